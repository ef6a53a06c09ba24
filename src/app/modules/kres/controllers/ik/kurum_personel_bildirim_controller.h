#pragma once
// HR notifications and the staff's own requests: marking a notification read, creating a
// request and answering one (always signed by the management).
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"
#include "app/records/kres/personel_bildirim_kayitlari.h"

class KurumPersonelBildirimController : public KurumPersonelIkController {
public:
    LoadState<QList<PersonelBildirimi>> bildirimler;
    LoadState<QList<PersonelTalebi>> talepler;
    SaveAction islem;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    // Notifications whose "okundu" is the number 0 or false.
    int okunmamisSayisi() const;
    // Requests waiting ("beklemede").
    int bekleyenTalepSayisi() const;

    QCoro::Task<bool> bildirimOkundu(qint64 id);
    QCoro::Task<bool> talepEkle(IkKayit fields);
    // A request for one staff member from the request form's fields.
    QCoro::Task<bool> talepEkle(qint64 personelId, QString tip, QString konu, QString aciklama);
    QCoro::Task<bool> talepCevapla(qint64 id, QString cevap, QString durum);
};

// The management's notes about staff members.
class KurumPersonelNotController : public KurumPersonelIkController {
public:
    LoadState<QList<PersonelNotu>> notlar;
    SaveAction kaydetme;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    QList<PersonelNotu> personelNotlari(qint64 personelId) const;
    QCoro::Task<bool> ekle(IkKayit fields);
    // A note on one staff member from the note form's fields.
    QCoro::Task<bool> ekle(qint64 personelId, QString baslik, QString icerik, QString kategori, bool onemli);
};
