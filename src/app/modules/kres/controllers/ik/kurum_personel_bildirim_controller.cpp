#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/kres_personel_api_service.h"

void KurumPersonelBildirimController::sifirla()
{
    bildirimler.reset();
    talepler.reset();
}

QCoro::Task<> KurumPersonelBildirimController::load(bool force)
{
    auto self = keepAlive();
    // Side by side: one slow list never holds back the other's warning.
    auto bildirim = listeYukle(bildirimler, &KresPersonelApiService::bildirimListesi, QStringLiteral("personel_bildirim"), force,
                               QStringLiteral("İK bildirimleri yüklenemedi"));
    auto talep = listeYukle(talepler, &KresPersonelApiService::talepListesi, QStringLiteral("personel_talep"), force,
                            QStringLiteral("Personel talepleri yüklenemedi"));
    co_await std::move(bildirim);
    co_await std::move(talep);
}

int KurumPersonelBildirimController::okunmamisSayisi() const
{
    int n = 0;
    if (!bildirimler.hasValue()) return 0;
    for (const IkKayit &b : bildirimler.value()) {
        const auto *v = b.if_contains("okundu");
        if (!v) continue;
        if ((v->is_bool() && !v->get_bool()) || (v->is_number() && JsonParse::numberAsInt(*v) == 0)) ++n;
    }
    return n;
}

int KurumPersonelBildirimController::bekleyenTalepSayisi() const
{
    int n = 0;
    if (!talepler.hasValue()) return 0;
    for (const IkKayit &t : talepler.value()) n += Ik::metin(t, "durum") == QStringLiteral("beklemede") ? 1 : 0;
    return n;
}

QCoro::Task<bool> KurumPersonelBildirimController::bildirimOkundu(qint64 id)
{
    return eylem(islem, [id](int kurum) { return KresPersonelApiService::bildirimOkundu(kurum, int(id)); },
                 QString());
}

QCoro::Task<bool> KurumPersonelBildirimController::talepEkle(IkKayit fields)
{
    return eylem(islem, [fields](int kurum) { return KresPersonelApiService::talepEkle(kurum, fields); },
                 QStringLiteral("Talep oluşturuldu"));
}

QCoro::Task<bool> KurumPersonelBildirimController::talepCevapla(qint64 id, QString cevap, QString durum)
{
    return eylem(islem,
                 [id, cevap, durum](int kurum) { return KresPersonelApiService::talepCevapla(kurum, int(id), cevap, durum); },
                 QStringLiteral("Talep cevaplandı"));
}

void KurumPersonelNotController::sifirla() { notlar.reset(); }

QCoro::Task<> KurumPersonelNotController::load(bool force)
{
    co_await listeYukle(notlar, &KresPersonelApiService::personelNotListesi, QStringLiteral("personel_not"), force,
                        QStringLiteral("Personel notları yüklenemedi"));
}

IkListe KurumPersonelNotController::personelNotlari(qint64 personelId) const
{
    IkListe out;
    if (!notlar.hasValue()) return out;
    for (const IkKayit &n : notlar.value())
        if (Ik::id(n, "personel_id") == personelId) out.append(n);
    return out;
}

QCoro::Task<bool> KurumPersonelNotController::ekle(IkKayit fields)
{
    return eylem(kaydetme, [fields](int kurum) { return KresPersonelApiService::personelNotEkle(kurum, fields); },
                 QStringLiteral("Not eklendi"));
}

QCoro::Task<bool> KurumPersonelNotController::ekle(qint64 personelId, QString baslik, QString icerik, QString kategori, bool onemli)
{
    return ekle(IkKayit{{"personel_id", personelId},
                        {"baslik", baslik.toStdString()},
                        {"icerik", icerik.toStdString()},
                        {"kategori", kategori.toStdString()},
                        {"onemli", onemli}});
}
