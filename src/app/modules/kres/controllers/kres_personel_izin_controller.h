#pragma once
// The staff's leave: the rows (cached per institution under "personel_izin", fetched again
// after 60 s or when forced), adding and changing a leave, approving, rejecting and deleting
// one. Registered once for the staff module.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/modules/kres/controllers/personel_satir.h"
#include "platform/reactive/rx.h"

#include <optional>

class KresPersonelIzinController : public PageController {
public:
    using Row = PersonelSatir::Row;
    using Rows = PersonelSatir::Rows;
    static inline const QString kDataset = QStringLiteral("personel_izin");

    LoadState<Rows> izinler;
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
    QCoro::Task<bool> ekle(Row form);
    QCoro::Task<bool> guncelle(Row form);
    QCoro::Task<> durumGuncelle(qint64 id, QString durum);
    QCoro::Task<bool> sil(qint64 id);

    const Rows rows() const;   // const: a loop over it reads the shared rows
    Rows filtrelenmis() const;
    int bekleyenSayisi() const;
    int onaylananSayisi() const;
    int reddedilenSayisi() const;
    // Days from the first to the last day, both counted; 0 when either is no date.
    static int _gunFarki(const QString &bas, const QString &bit);

protected:
    void onInit() override;

private:
    int say(const char *durum) const;
    Rows held() const;
    int m_sonKurum = 0;
    bool m_acik = false;
};
