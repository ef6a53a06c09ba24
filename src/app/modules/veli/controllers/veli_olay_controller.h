#pragma once
// The active child's incident records and the parent's "read and informed" acknowledgement,
// shown at once and undone when the backend refuses it.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/olay_model.h"

#include <QList>

#include <optional>

class VeliOlayController : public PageController {
public:
    LoadState<QList<OlayKaydi>> kayitlar;
    // The acknowledgement of each record (by id) while it is being sent.
    SaveActions<qint64> onaylaniyor;

    QCoro::Task<> yukle();
    QCoro::Task<> reload() override { return yukle(); }
    // True when the backend accepted the acknowledgement.
    QCoro::Task<bool> onayla(qint64 id);

    static QList<OlayKaydi> oku(const boost::json::value &data);

protected:
    void onInit() override;

private:
    LoadScope<std::optional<qint64>> _kapsam;   // the child
};
