#pragma once
// The figures of the parent's dashboard for the active child: today's attendance row, the
// payment summary, today's day-end report and the current month's events. Every load
// remembers the child it was started for; an answer for another child is dropped, and a
// failed load is an error on its tile (never "not marked", "awaited" or a spinner for ever).
#include "app/core/page/load_scope.h"
#include "app/core/page/page_controller.h"
#include "app/records/ortak/duyuru_models.h"
#include "app/records/ortak/etkinlik_model.h"
#include "app/records/ortak/gun_sonu_model.h"
#include "app/records/ortak/odeme_model.h"
#include "app/records/ortak/yoklama_model.h"

#include <QDate>

#include <optional>

class VeliDashboardController : public PageController {
public:
    VeliDashboardController();

    LoadState<std::optional<YoklamaKaydi>> yoklama;
    LoadState<std::optional<OdemeOzet>> odeme;
    LoadState<std::optional<GunSonuModel>> gunSonu;
    // The events of the month that holds `bugun` (the calendar page's browsing never moves it).
    LoadState<QList<Etkinlik>> etkinlikler;
    // The newest announcement (none when there is none).
    LoadState<std::optional<Duyuru>> sonDuyuru;

    // The child the figures are for (none without an active child).
    std::optional<qint64> cocukId() const { return _kapsam.key().value_or(std::nullopt); }
    // "today", replaceable by tests.
    QDate bugun = QDate::currentDate();

    QCoro::Task<> reload() override;
    QCoro::Task<> yenile(bool forceRefresh);
    // The desktop's pull-to-refresh: the children list and every figure, asked anew.
    void tazele();

    // Events from today on (by start or end date), earliest first.
    QList<Etkinlik> yaklasanlar() const;
    // Counts of the four weeks from the start of this week (Monday).
    static std::array<int, 4> haftalikSayim(const QList<Etkinlik> &events, const QDateTime &now);
    // Whether a day-end report has content (any of the counted fields).
    static bool icerikVar(const GunSonuModel &r);

protected:
    void onInit() override;

private:
    LoadScope<std::optional<qint64>> _kapsam;   // the child
};
