#pragma once
// The arrival bell's notices: the latest fifty, and marking one seen or done.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/kres/kurum_zili_model.h"

#include <QList>

class KresKurumZiliController : public PageController {
public:
    // A failed first load is an error with a retry, never "no notices" while parents may be
    // at the door.
    LoadState<QList<KurumZiliBildirim>> kayitlar;
    SaveActions<qint64> durumlar;

    QCoro::Task<> reload() override;
    // True when the backend took the new status (and the list has been reloaded).
    QCoro::Task<bool> durumGuncelle(qint64 id, QString durum);

protected:
    void onInit() override { spawn(reload()); }
};
