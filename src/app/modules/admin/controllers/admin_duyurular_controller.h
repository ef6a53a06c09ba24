#pragma once
// Platform announcements: the list the backend gives the administrator, publishing one to a
// chosen nursery and deleting one. The nursery options are read on first use and kept.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/modules/admin/controllers/admin_islem_sonucu.h"
#include "app/records/admin/kres_secenek.h"
#include "app/records/ortak/duyuru_models.h"

class AdminDuyurularController : public PageController {
public:
    LoadState<QList<Duyuru>> duyurular;
    LoadState<QList<KresSecenek>> kresler;
    SaveAction yayinlama;
    SaveAction silme;

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    // Reads the nursery options unless they are here or on their way.
    void kresleriYukle();
    QCoro::Task<> kresleriYenile();
    QCoro::Task<AdminIslemSonucu> olustur(QString baslik, QString icerik, int kresId);
    QCoro::Task<AdminIslemSonucu> sil(int id);

protected:
    void onInit() override;

private:
    bool m_kreslerIstendi = false;
};
