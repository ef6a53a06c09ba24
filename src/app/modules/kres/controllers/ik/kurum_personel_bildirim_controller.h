#pragma once
// HR notifications and the staff's own requests: marking a notification read, creating a
// request and answering one (always signed by the management).
#include "app/modules/kres/controllers/ik/kurum_personel_ik.h"

class KurumPersonelBildirimController : public KurumPersonelIkController {
public:
    LoadState<IkListe> bildirimler;
    LoadState<IkListe> talepler;
    SaveAction islem;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    // Notifications whose "okundu" is the number 0 or false.
    int okunmamisSayisi() const;
    // Requests whose "durum" is "beklemede".
    int bekleyenTalepSayisi() const;

    QCoro::Task<bool> bildirimOkundu(qint64 id);
    QCoro::Task<bool> talepEkle(IkKayit fields);
    QCoro::Task<bool> talepCevapla(qint64 id, QString cevap, QString durum);
};

// The management's notes about staff members.
class KurumPersonelNotController : public KurumPersonelIkController {
public:
    LoadState<IkListe> notlar;
    SaveAction kaydetme;

    QCoro::Task<> load(bool force = false) override;
    void sifirla() override;

    IkListe personelNotlari(qint64 personelId) const;
    QCoro::Task<bool> ekle(IkKayit fields);
    // A note on one staff member from the note form's fields.
    QCoro::Task<bool> ekle(qint64 personelId, QString baslik, QString icerik, QString kategori, bool onemli);
};
