#pragma once
// The nursery's events of one month, the month shown and the classes an event may belong to.
// A change of month drops the previous month's events at once, so a month whose load fails or
// is still running never shows another month's rows.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/kres/sinif_model.h"
#include "app/records/ortak/etkinlik_model.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QList>

#include <optional>

class KresEtkinlikController : public PageController {
public:
    LoadState<QList<Etkinlik>> etkinlikler;
    LoadState<QList<SinifModel>> siniflar;
    Rx<QDate> seciliAy{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    SaveAction kaydetme;

    struct Girdi {
        std::optional<qint64> id;
        QString ad;
        std::optional<QString> aciklama;
        QDate tarih;
        std::optional<QDate> bitisTarihi;
        bool bitisTemizle = false;   // an end date removed while editing is sent empty
        std::optional<QString> saat;   // "HH:MM" or "HH:MM:SS"; empty: cleared on an edit
        std::optional<qint64> sinifId;
        bool tumKres = false;   // an edit moved the event to the whole nursery
        EtkinlikTip tip = EtkinlikTip::etkinlik;
        bool ozelGun = false;   // the stored flag of an edited event
    };

    static qint64 kresId();
    QString ayStr() const { return seciliAy.peek().toString(QStringLiteral("yyyy-MM")); }

    QCoro::Task<> siniflariYukle();
    QCoro::Task<> yukle(bool forceRefresh = true);
    QCoro::Task<> reload() override;
    QCoro::Task<bool> kaydet(Girdi girdi);
    QCoro::Task<bool> sil(qint64 id);
    QDate aySec(QDate ay);
    QDate oncekiAy() { return aySec(seciliAy.peek().addMonths(-1)); }
    QDate sonrakiAy() { return aySec(seciliAy.peek().addMonths(1)); }

protected:
    void onInit() override;
};
