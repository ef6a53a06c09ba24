#pragma once
// The nursery's events of one month with the parent's attendance answers, and the academic
// calendar of the current term. A change of month starts from nothing: another month's events
// never show under the month shown, and a failed load is an error.
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/ortak/akademik_takvim_model.h"
#include "app/records/ortak/etkinlik_model.h"
#include "platform/reactive/rx.h"

#include <QDate>
#include <QSet>

#include <optional>

class VeliEtkinlikController : public PageController {
public:
    static QDate ayBasi(const QDate &d) { return QDate(d.year(), d.month(), 1); }

    LoadState<QList<Etkinlik>> etkinlikler;
    Rx<QDate> ay{ayBasi(QDate::currentDate())};
    Rx<std::optional<QDate>> seciliGun;
    // The answer to each event (by event id); each keeps its buttons disabled until its own
    // answer ends.
    SaveActions<qint64> katilimlar;

    QString ayStr() const { return ay.peek().toString(QStringLiteral("yyyy-MM")); }
    bool buAydaMi() const { return ay.peek() == ayBasi(QDate::currentDate()); }
    void buAy() { ay = ayBasi(QDate::currentDate()); }
    QDate oncekiAy();
    QDate sonrakiAy();

    QCoro::Task<> yukle(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    // The answer of one child to one event, shown at once and restored when refused.
    QCoro::Task<bool> katilimVer(qint64 cocukId, QString durum, qint64 etkinlikId);

    // The kind an event is shown as: a special day among ordinary events counts as "Özel Gün".
    static EtkinlikTip gorunenTip(const Etkinlik &e);

protected:
    void onInit() override;

private:
    QList<Etkinlik> liste() const;
    LoadScope<QString> _kapsam;   // the month
};

class VeliAkademikTakvimController : public PageController {
public:
    static const QList<std::pair<QString, QString>> &filtreler();
    // The term of `gun`: from August on the year and the next, before it the previous and this.
    static QString donemOf(const QDate &gun);

    Rx<QDate> ay{QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1)};
    Rx<QString> filtre{QStringLiteral("tum")};
    // The term's entries; a failed first load is the calendar's error, never an empty term.
    LoadState<QList<ortak::AkademikOlay>> durum;

    QString donemYili() const { return donemOf(QDate::currentDate()); }
    // The entries shown (tracked reads): all of them, and those of the chosen type.
    QList<ortak::AkademikOlay> olaylar() const;
    QList<ortak::AkademikOlay> filtreliListe() const;
    void oncekiAy() { ay = ay.peek().addMonths(-1); }
    void sonrakiAy() { ay = ay.peek().addMonths(1); }
    QCoro::Task<> yenile(bool forceRefresh = false);
    QCoro::Task<> reload() override;

protected:
    void onInit() override;
};
