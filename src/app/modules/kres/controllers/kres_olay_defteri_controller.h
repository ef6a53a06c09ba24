#pragma once
// The institution's incident and accident log, read-only: every incident the teachers recorded,
// or only those the parent has not yet acknowledged.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/records/kres/kres_olay_model.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <boost/json/value.hpp>

class KresOlayDefteriController : public PageController {
public:
    LoadState<QList<KresOlayKaydi>> kayitlar;
    Rx<bool> sadeceBekleyen{false};

    static QList<KresOlayKaydi> oku(const boost::json::value &data);

    qint64 bekleyenSayisi() const;
    void bekleyenFiltre(bool deger);

    using PageController::load;
    QCoro::Task<> load();
    QCoro::Task<> reload() override { return load(); }

protected:
    void onInit() override;

private:
    LoadScope<bool> m_kapsam;
};
