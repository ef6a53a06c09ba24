#pragma once
// Nursery applications under review: the list in three tabs by status, and the review actions
// (approve, reject with an optional reason, put back to pending), one at a time for the whole
// page, each followed by a reload.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/modules/admin/controllers/admin_islem_sonucu.h"
#include "app/records/ortak/kres_basvuru_model.h"

class AdminKresBasvurularController : public PageController {
public:
    // An empty list is shown as three empty tabs, not as "no data".
    LoadState<QList<KresBasvuru>> basvurular{[](const QList<KresBasvuru> &) { return false; }};
    // Runs while an action and the reload that ends it run.
    SaveAction islemde;

    QList<KresBasvuru> bekleyen() const { return durumda(KresBasvuruDurum::beklemede); }
    QList<KresBasvuru> onaylanan() const { return durumda(KresBasvuruDurum::onaylandi); }
    QList<KresBasvuru> reddedilen() const { return durumda(KresBasvuruDurum::reddedildi); }

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    QCoro::Task<AdminIslemSonucu> onayla(KresBasvuru basvuru);
    QCoro::Task<AdminIslemSonucu> reddet(KresBasvuru basvuru, QString redNedeni);
    QCoro::Task<AdminIslemSonucu> geriAl(KresBasvuru basvuru);

protected:
    void onInit() override;

private:
    QList<KresBasvuru> durumda(KresBasvuruDurum durum) const;
    QCoro::Task<AdminIslemSonucu> islem(qint64 id, std::function<QCoro::Task<ApiResponse>()> gonder, QString yedek,
                                        QString basari);
};
