#pragma once
// The parent's personal-data deletion requests: list, create, withdraw. One write runs at a
// time (both go through `islem`). A failed first load is the page's error, never "no request".
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/veli/kvkk_talep_model.h"
#include "platform/reactive/rx.h"

#include <optional>

class VeliKvkkController : public PageController {
public:
    LoadState<QList<veli::KvkkTalep>> talepler;
    SaveAction islem;

    QCoro::Task<> yukle() { co_await load(talepler, source(), true); }
    QCoro::Task<> reload() override { return yukle(); }
    QCoro::Task<bool> talepOlustur(int cocukId, std::optional<QString> gerekce);
    QCoro::Task<> iptal(qint64 talepId);

    static QList<veli::KvkkTalep> decode(const boost::json::value &data);

protected:
    void onInit() override { spawn(yukle()); }

private:
    static LoadSource<QList<veli::KvkkTalep>> source();
};
