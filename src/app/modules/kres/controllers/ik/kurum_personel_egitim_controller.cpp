/*
 * Keeps four independent lists (trainings, assignments, certificates, contracts) and loads just
 * those that something has opened. `load` walks the lists and passes each one wanted to `yukle`,
 * which knows its request, cache name and message. The warnings load certificates and contracts
 * alone, and the due lists are filtered from what those two hold. Every change runs under the one
 * `islem` through `eylem`, so no two overlap, and a success forces a reload of the opened lists.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_egitim_controller.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_personel_api_service.h"

// `m_acilan` is left as it is, so the next `load` still knows which lists were shown and fills
// them again.
void KurumPersonelEgitimController::sifirla()
{
    egitimler.reset();
    atamalar.reset();
    sertifikalar.reset();
    sozlesmeler.reset();
}

QCoro::Task<> KurumPersonelEgitimController::yukle(const LoadStateBase &liste, bool force)
{
    // The list is recognised by its address because each one has its own record type, which
    // `listeYukle` needs at compile time. A list that is none of the four loads nothing, so a new
    // list needs a branch here as well as a place in `load` and `sifirla`.
    if (&liste == &egitimler)
        co_await listeYukle(egitimler, &KresPersonelApiService::egitimKatalogu, QStringLiteral("personel_egitim"), force,
                            QStringLiteral("Eğitim kataloğu yüklenemedi"));
    else if (&liste == &atamalar)
        co_await listeYukle(atamalar, &KresPersonelApiService::atamaListesi, QStringLiteral("personel_egitim_atama"), force,
                            QStringLiteral("Eğitim atamaları yüklenemedi"));
    else if (&liste == &sertifikalar)
        co_await listeYukle(sertifikalar, &KresPersonelApiService::sertifikaListesi, QStringLiteral("personel_sertifika"), force,
                            QStringLiteral("Sertifikalar yüklenemedi"));
    else if (&liste == &sozlesmeler)
        co_await listeYukle(sozlesmeler, &KresPersonelApiService::sozlesmeListesi, QStringLiteral("personel_sozlesme"), force,
                            QStringLiteral("Sözleşmeler yüklenemedi"));
}

void KurumPersonelEgitimController::listeAc(LoadStateBase &liste)
{
    // Remembered before the load starts, so showing the sub-tab again does not start a second one.
    // From then on `load` includes this list.
    if (m_acilan.contains(&liste)) return;
    m_acilan.insert(&liste);
    spawn(yukle(liste, false));
}

QCoro::Task<> KurumPersonelEgitimController::load(bool force)
{
    auto self = keepAlive();
    // Each list has its own freshness: a fresh catalogue never keeps a stale due list.
    const std::initializer_list<const LoadStateBase *> listeler{&egitimler, &atamalar, &sertifikalar, &sozlesmeler};
    for (const LoadStateBase *liste : listeler) {
        // Certificates and contracts also count as opened when only the warnings were; the other
        // two need `ac` or `listeAc`.
        const bool uyari = liste == &sertifikalar || liste == &sozlesmeler;
        if (!tumuAcik() && !m_acilan.contains(liste) && !(uyari && uyarilarAcik())) continue;
        co_await yukle(*liste, force);
        // The loads run one after another, so a page closed during one stops the remaining
        // requests.
        if (isClosed()) co_return;
    }
}

QCoro::Task<> KurumPersonelEgitimController::uyariYukle(bool force)
{
    auto self = keepAlive();
    // Side by side: one slow list never holds back the other's warning.
    auto sertifika = yukle(sertifikalar, force);
    // A QCoro task starts running when it is called, so both requests are under way before the
    // first await. Awaiting each call directly would run them in turn.
    auto sozlesme = yukle(sozlesmeler, force);
    co_await std::move(sertifika);
    co_await std::move(sozlesme);
}

bool KurumPersonelEgitimController::vadesiGelir(const QString &tarih, int gun, const QDateTime &simdi)
{
    // The cast makes the whole product 64-bit, the type `addSecs` takes.
    const QDateTime sinir = simdi.addSecs(qint64(gun) * 24 * 3600);
    const QString text = tarih.trimmed();
    const auto d = JsonParse::parseDateTime(QStringView(text));
    // An empty or unreadable date is never due, so such a record raises no warning.
    if (!d) return false;
    // Expired and expiring today are due too; a date alone is due once its day is within reach.
    return text.size() <= 10 ? d->date() <= sinir.date() : *d <= sinir;
}

QList<PersonelSertifika> KurumPersonelEgitimController::suresiDolanSertifikalar(const QDateTime &simdi) const
{
    QList<PersonelSertifika> out;
    if (!sertifikalar.hasValue()) return out;
    // There is no lower bound, so a certificate that expired long ago stays in the list for as
    // long as the backend returns it.
    for (const PersonelSertifika &s : sertifikalar.value())
        if (vadesiGelir(s.gecerlilikTarihi, 30, simdi)) out.append(s);
    return out;
}

QList<PersonelSozlesme> KurumPersonelEgitimController::suresiYaklasanSozlesmeler(const QDateTime &simdi) const
{
    QList<PersonelSozlesme> out;
    if (!sozlesmeler.hasValue()) return out;
    // Only running contracts count; one that is no longer active is left out even when its end
    // date is near.
    for (const PersonelSozlesme &s : sozlesmeler.value())
        if (s.aktif() && vadesiGelir(s.bitisTarihi, 60, simdi)) out.append(s);
    return out;
}

QCoro::Task<bool> KurumPersonelEgitimController::egitimEkle(YeniEgitim e)
{
    // The body is built here and copied into the lambda, because the request outlives this call
    // and its parameter `e`.
    const IkKayit fields{{"ad", ApiKeys::str(e.ad)}, {"kategori", ApiKeys::str(e.kategori)}, {"sure_saat", e.sureSaat},
                         {"zorunlu", e.zorunlu}};
    return eylem(islem, [fields](int kurum) { return KresPersonelApiService::egitimEkle(kurum, fields); },
                 QStringLiteral("Eğitim eklendi"));
}

QCoro::Task<bool> KurumPersonelEgitimController::egitimSil(qint64 id)
{
    return eylem(islem, [id](int kurum) { return KresPersonelApiService::egitimSil(kurum, int(id)); }, QStringLiteral("Silindi"));
}

QCoro::Task<bool> KurumPersonelEgitimController::ata(qint64 personelId, qint64 egitimId)
{
    // The assignment carries only the two ids; the reload in `eylem` brings the resulting row if
    // the assignments have been opened.
    return eylem(islem,
                 [personelId, egitimId](int kurum) {
                     return KresPersonelApiService::atamaEkle(kurum, IkKayit{{"personel_id", personelId}, {"egitim_id", egitimId}});
                 },
                 QStringLiteral("Eğitim atandı"));
}

QCoro::Task<bool> KurumPersonelEgitimController::atamaTamamla(qint64 id)
{
    return eylem(islem, [id](int kurum) { return KresPersonelApiService::atamaTamamla(kurum, int(id)); }, QStringLiteral("Tamamlandı"));
}

QCoro::Task<bool> KurumPersonelEgitimController::sertifikaSil(qint64 id)
{
    return eylem(islem, [id](int kurum) { return KresPersonelApiService::sertifikaSil(kurum, int(id)); }, QStringLiteral("Silindi"));
}

QCoro::Task<bool> KurumPersonelEgitimController::sozlesmeEkle(YeniSozlesme s)
{
    IkKayit fields{{"personel_id", s.personelId}, {"sozlesme_tipi", ApiKeys::str(s.sozlesmeTipi)},
                   {"baslangic_tarihi", ApiKeys::str(s.baslangicTarihi)}};
    // A contract without an end date is sent without the key, not with an empty text.
    if (!s.bitisTarihi.isEmpty()) fields["bitis_tarihi"] = ApiKeys::str(s.bitisTarihi);
    return eylem(islem, [fields](int kurum) { return KresPersonelApiService::personelSozlesmeEkle(kurum, fields); },
                 QStringLiteral("Sözleşme eklendi"));
}

QCoro::Task<bool> KurumPersonelEgitimController::sozlesmeFeshet(qint64 id)
{
    return eylem(islem, [id](int kurum) { return KresPersonelApiService::sozlesmeFeshet(kurum, int(id)); }, QStringLiteral("Feshedildi"));
}
