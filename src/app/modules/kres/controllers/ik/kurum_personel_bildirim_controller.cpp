/*
 * Serves two controllers: one for staff notifications and staff requests, the other for notes
 * about staff. Their lists are filled through listeYukle(), and their writes go through eylem(),
 * which is given a request taking the institution id and a message. The unread count, the pending
 * count and one person's notes are worked out from the lists already loaded, without asking the
 * backend.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_bildirim_controller.h"

#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_personel_api_service.h"

#include <algorithm>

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
    // QCoro tasks start when they are called, so this request is under way before the first one is
    // awaited. Awaiting each call directly would run them one after the other.
    auto talep = listeYukle(talepler, &KresPersonelApiService::talepListesi, QStringLiteral("personel_talep"), force,
                            QStringLiteral("Personel talepleri yüklenemedi"));
    co_await std::move(bildirim);
    // Both tasks are awaited, so load() finishes only when the two lists are done.
    co_await std::move(talep);
}

// Gives 0 while the list has no value, so 0 does not prove that everything has been read.
int KurumPersonelBildirimController::okunmamisSayisi() const
{
    if (!bildirimler.hasValue()) return 0;
    return int(std::ranges::count_if(bildirimler.value(), &PersonelBildirimi::okunmamis));
}

int KurumPersonelBildirimController::bekleyenTalepSayisi() const
{
    if (!talepler.hasValue()) return 0;
    return int(std::ranges::count_if(talepler.value(), &PersonelTalebi::bekliyor));
}

// Shares the action islem with talepEkle() and talepCevapla(), so its state alone does not tell
// which of these writes is running.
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

// Packs the form's values under the backend's keys and passes them to the overload above, which
// does the sending.
QCoro::Task<bool> KurumPersonelBildirimController::talepEkle(qint64 personelId, QString tip, QString konu, QString aciklama)
{
    return talepEkle(IkKayit{{"personel_id", personelId},
                             {"tip", ApiKeys::str(tip)},
                             {"konu", ApiKeys::str(konu)},
                             {"aciklama", ApiKeys::str(aciklama)}});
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

// Filters the loaded notes in their list order and returns copies. The result is empty both when
// the person has no notes and when the list has no value yet.
QList<PersonelNotu> KurumPersonelNotController::personelNotlari(qint64 personelId) const
{
    QList<PersonelNotu> out;
    if (!notlar.hasValue()) return out;
    for (const PersonelNotu &n : notlar.value())
        if (n.personelId == personelId) out.append(n);
    return out;
}

QCoro::Task<bool> KurumPersonelNotController::ekle(IkKayit fields)
{
    return eylem(kaydetme, [fields](int kurum) { return KresPersonelApiService::personelNotEkle(kurum, fields); },
                 QStringLiteral("Not eklendi"));
}

QCoro::Task<bool> KurumPersonelNotController::ekle(qint64 personelId, QString baslik, QString icerik, QString kategori, bool onemli)
{
    // Naming IkKayit picks the one-argument overload. The texts are converted to UTF-8, and onemli
    // goes out as a JSON boolean, not as text.
    return ekle(IkKayit{{"personel_id", personelId},
                        {"baslik", baslik.toStdString()},
                        {"icerik", icerik.toStdString()},
                        {"kategori", kategori.toStdString()},
                        {"onemli", onemli}});
}
