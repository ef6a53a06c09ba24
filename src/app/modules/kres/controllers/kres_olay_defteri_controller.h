#pragma once
// The institution's incident and accident log, read-only: every incident the teachers recorded,
// or only those the parent has not yet acknowledged.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "platform/reactive/rx.h"

#include <QList>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

class KresOlayDefteriController : public PageController {
public:
    LoadState<QList<boost::json::object>> kayitlar;
    Rx<bool> sadeceBekleyen{false};

    // Awaiting the parent unless "veli_onay_tarihi" holds a readable date (empty text does not).
    static bool bekliyor(const boost::json::object &olay);
    static QList<boost::json::object> oku(const boost::json::value &data);
    // The child's name: "cocuk_adi", else the first and last name joined.
    static QString cocukAdi(const boost::json::object &olay);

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
