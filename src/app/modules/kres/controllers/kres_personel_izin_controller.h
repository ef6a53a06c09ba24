#pragma once
// The staff's leave: the rows (cached per institution under "personel_izin", fetched again
// after 60 s or when forced), adding and changing a leave, approving, rejecting and deleting
// one. Registered once for the staff module.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/modules/kres/controllers/personel_satir.h"
#include "app/records/kres/personel_kayitlari.h"
#include "platform/reactive/rx.h"

#include <optional>

// The leave form's fields as typed and trimmed; `id` 0 for a new leave.
struct IzinFormu {
    qint64 id = 0;
    qint64 personelId = 0;
    QString personelAdi, izinTuru, baslangic, bitis, aciklama;
    int gunSayisi = 0;
};

class KresPersonelIzinController : public PageController {
public:
    using Row = PersonelSatir::Row;
    using Rows = PersonelSatir::Rows;
    static inline const QString kDataset = QStringLiteral("personel_izin");

    // The leave rows as records, each keeping its row as sent.
    LoadState<QList<PersonelIzni>> izinler;
    // A status code, or none for every status.
    Rx<std::optional<QString>> durumFiltresi;
    // Adding or changing a leave.
    SaveAction kaydetme;
    // Deciding on or deleting one leave.
    SaveActions<qint64> islem;

    QCoro::Task<> load(bool force = false);
    QCoro::Task<> reload() override { return load(true); }
    // A tab showing the leave rows opened: their cache-first load. Nothing is read before.
    void ac();
    bool acik() const { return m_acik; }
    // A new leave waits for a decision. True when the backend took it.
    QCoro::Task<bool> ekle(IzinFormu form);
    QCoro::Task<bool> guncelle(IzinFormu form);
    QCoro::Task<> durumGuncelle(qint64 id, QString durum);
    QCoro::Task<bool> sil(qint64 id);

    const QList<PersonelIzni> kayitlar() const;   // const: a loop over it reads the shared rows
    // The rows of the status filter, as records.
    QList<PersonelIzni> filtrelenmis() const;
    int bekleyenSayisi() const;
    int onaylananSayisi() const;
    int reddedilenSayisi() const;
    // Days from the first to the last day, both counted; 0 when either is no date.
    static int _gunFarki(const QString &bas, const QString &bit);

protected:
    void onInit() override;

private:
    int say(const char *durum) const;
    // The rows as sent, untracked, and the records read from new rows.
    Rows held() const;
    void setRows(const Rows &rows);
    int m_sonKurum = 0;
    bool m_acik = false;
};
