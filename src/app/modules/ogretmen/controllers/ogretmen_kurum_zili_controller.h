#pragma once
// The teacher's arrival bell: the latest notices of the parents on their way, each marked seen
// or done. Joins the shell's refresh, so the page reloads when it is shown again.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/ogretmen/kurum_zili_bildirimi.h"

#include <QCoroTask>
#include <QList>

class OgretmenKurumZiliController : public PageController {
public:
    static constexpr int kLimit = 50;

    LoadState<QList<KurumZiliBildirimi>> kayitlar;
    // One status change per notice at a time.
    SaveActions<qint64> durumlar;

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    // "goruldu" or "tamamlandi"; reloads after a success, a toast after a failure.
    QCoro::Task<bool> durumGuncelle(qint64 id, QString durum);

protected:
    void onInit() override;
};
