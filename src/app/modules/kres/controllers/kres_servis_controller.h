#pragma once
// The nursery's bus service: routes, vehicles, drivers, the daily log of a chosen day, the
// buses' live positions with one route's trace, the service report with the latest trips and
// vehicle records, and every save and delete of those. One controller serves the page and all
// of its tabs; a route's children sheet has a small controller of its own
// (KresServisCocukController) for the two lists it reads.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/cocuk_model.h"
#include "app/records/ortak/kres_servis_model.h"
#include "app/services/api_services/servis_api_service.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QDateTime>
#include <QGeoCoordinate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QTimer;

// A form value read from what the user typed: the value, or the message to show.
template<class T>
struct ServisGirdi {
    std::optional<T> value;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

class KresServisController : public PageController {
public:
    KresServisController();
    ~KresServisController() override;

    LoadState<QList<ServisGuzergah>> guzergahlar;
    LoadState<QList<ServisArac>> araclar;
    LoadState<QList<ServisSofor>> soforler;
    // The log of `seciliTarih`; back to a first load when the day changes, so one day's rows
    // never stand under another.
    LoadState<QList<kres::ServisGunlukLog>> loglar;
    Rx<QDate> seciliTarih{QDate::currentDate()};

    LoadState<QList<ServisCanliOzet>> canliServisler;
    // The time the live cards judge staleness by; it moves on every poll tick, answered or not.
    Rx<QDateTime> canliSaat{QDateTime::currentDateTime()};
    Rx<std::optional<qint64>> izGuzergahId;
    LoadState<QList<QGeoCoordinate>> izNoktalari;
    // The boarding points of the route in `izGuzergahId`; emptied when another route is chosen.
    LoadState<QList<QGeoCoordinate>> durakNoktalari;

    LoadState<ServisRapor> rapor{[](const ServisRapor &) { return false; }};
    LoadState<QList<ServisSefer>> seferler{[](const QList<ServisSefer> &) { return false; }};
    LoadState<QList<ServisAracDurum>> aracDurumlari{[](const QList<ServisAracDurum> &) { return false; }};

    SaveAction guzergahKaydetme;
    SaveAction aracKaydetme;
    SaveAction soforKaydetme;
    SaveAction logKaydetme;
    // Child additions, removals and boarding rewrites, one at a time per child.
    SaveActions<qint64> cocukIslemleri;
    SaveActions<qint64> silmeler;

    QString seciliTarihStr() const;
    bool canliPollAcik() const;

    QCoro::Task<> reload() override { return refreshAll(); }
    QCoro::Task<> refreshAll();
    QCoro::Task<> yukleGuzergahlar();
    QCoro::Task<> yukleAraclar();
    QCoro::Task<> yukleSoforler();
    QCoro::Task<> yukleLog();
    QCoro::Task<> tarihiDegistir(QDate tarih);

    QCoro::Task<> tumServisleriYukle();
    void canliPollBaslat();
    void canliPollDurdur();
    QCoro::Task<> izGoster(qint64 guzergahId);

    QCoro::Task<> raporYukle();
    QCoro::Task<> seferAracYukle();
    QCoro::Task<> seferGecmisiYukle();
    QCoro::Task<> aracDurumlariYukle();

    // The children of a route, as the sheet and the trace read them.
    static LoadSource<QList<ServisGuzergahCocuk>> guzergahCocuklari(qint64 guzergahId);

    // Saves answer true when the backend took the record; a refusal leaves every list as it
    // was and the caller's dialog open with its input.
    QCoro::Task<bool> guzergahKaydet(ServisApiService::GuzergahArgs args);
    QCoro::Task<bool> aracKaydet(ServisApiService::AracArgs args);
    QCoro::Task<bool> soforKaydet(ServisApiService::SoforArgs args);
    QCoro::Task<bool> logEkle(ServisApiService::LogArgs args);
    QCoro::Task<bool> cocukEkle(ServisApiService::CocukEkleArgs args);
    QCoro::Task<bool> cocukCikar(qint64 cocukId, qint64 guzergahId);
    QCoro::Task<bool> guzergahSil(qint64 id);
    QCoro::Task<bool> aracSil(qint64 id);
    QCoro::Task<bool> soforSil(qint64 id);

    // Form checks shared by the page's dialogs.
    // A calendar date as yyyy-MM-dd, typed so or as "30.06.2025"; empty is no date.
    static ServisGirdi<QString> tarihOku(const QString &text);
    // A whole number; empty is none.
    static ServisGirdi<qint64> tamSayiOku(const QString &text);

protected:
    void onInit() override;
    void onClose() override;

private:
    std::unique_ptr<QTimer> m_canliTimer;
};

// The two lists of a route's children sheet: the children on the route and the nursery's
// children who could be added. Lives with the sheet; answers after it closed land nowhere.
class KresServisCocukController : public PageController {
public:
    explicit KresServisCocukController(qint64 guzergahId) : m_guzergahId(guzergahId) {}

    LoadState<QList<ServisGuzergahCocuk>> atananlar{[](const QList<ServisGuzergahCocuk> &) { return false; }};
    LoadState<QList<CocukModel>> tumCocuklar{[](const QList<CocukModel> &) { return false; }};

    qint64 guzergahId() const { return m_guzergahId; }
    // The nursery's children not on this route, in the children list's order; empty until
    // both lists have arrived.
    QList<CocukModel> eklenebilir() const;

    QCoro::Task<> reload() override;

protected:
    void onInit() override { spawn(reload()); }

private:
    qint64 m_guzergahId;
};
