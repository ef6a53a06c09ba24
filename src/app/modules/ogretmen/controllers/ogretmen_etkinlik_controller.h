#pragma once
// The teacher's event calendar: the events of the shown month, saved and deleted here, and
// which of them the teacher may change (the events of the teacher's own classes). A change of
// month drops the previous month's events, so a late answer never lands on the new month and
// a failed month is an error, never the previous month's list. Open calendar pages share one
// controller.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/etkinlik_model.h"
#include "app/services/api_services/etkinlik_api_service.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>

#include <optional>

class OgretmenSinifSecimController;

class OgretmenEtkinlikController : public PageController {
public:
    OgretmenEtkinlikController();

    Rx<QDate> ay{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    // A month without events still shows its grid: an empty list is content here.
    LoadState<QList<Etkinlik>> etkinlikler{[](const QList<Etkinlik> &) { return false; }};
    SaveAction kaydetme;

    QString ayStr() const { return ay.peek().toString(QStringLiteral("yyyy-MM")); }
    std::optional<qint64> aktifSinifId() const;
    bool duzenlenebilir(const Etkinlik &e) const;
    OgretmenSinifSecimController &secim() const { return m_secim; }

    QCoro::Task<> yukle(bool forceRefresh = false);
    QDate oncekiAy();
    QDate sonrakiAy();
    // `saat` "HH:mm" (sent with ":00") or a stored text sent as it was; `args.saat` is ignored.
    QCoro::Task<bool> kaydet(EtkinlikApiService::KaydetArgs args);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<> reload() override { return yukle(true); }

    static inline const QString tag = QStringLiteral("etkinlik_takvimi");

protected:
    void onInit() override { spawn(yukle()); }

private:
    void aySec(QDate ilkGun);
    OgretmenSinifSecimController &m_secim;
};
