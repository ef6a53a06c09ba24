#pragma once
// Personal-data deletion requests: the list for a status filter, and a decision (complete or
// cancel) on a pending one. Another filter starts the list afresh, so rows of the earlier
// filter never stand under the newly chosen one; one decision runs at a time.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/modules/admin/controllers/admin_islem_sonucu.h"
#include "app/records/admin/kvkk_talep.h"

#include <optional>

class AdminKvkkController : public PageController {
public:
    LoadState<QList<admin::KvkkTalep>> talepler;
    Rx<std::optional<KvkkDurum>> durumFiltre;
    SaveAction isleme;

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    void durumSec(std::optional<KvkkDurum> durum);
    // `islem` is "tamamla" or "iptal". The message is the toast's: the success text, the
    // server's refusal or the fallback.
    QCoro::Task<AdminIslemSonucu> isle(admin::KvkkTalep talep, QString islem);

protected:
    void onInit() override;
};
