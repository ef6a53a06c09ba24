#pragma once
// The weekly education plans of the parent's children's classes (cached half an hour) and, per
// opened plan, its activities. An activity load that fails is that plan's error with a retry,
// never "no activities".
#include "app/core/page/page_controller.h"
#include "app/records/ortak/egitim_plan_model.h"
#include "platform/reactive/rx.h"

#include <QSet>

#include <map>
#include <memory>

class VeliEgitimPlanController : public PageController {
public:
    using Aktiviteler = QList<ortak::EgitimPlanAktivite>;

    LoadState<QList<ortak::EgitimPlan>> planlar;
    Rx<QSet<qint64>> acikPlanlar;

    // The activities of one plan (made on first use; loading until its first fetch ends).
    LoadState<Aktiviteler> &aktiviteler(qint64 planId);

    QCoro::Task<> yenile(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    QCoro::Task<> aktiviteCek(qint64 planId);
    void planToggle(qint64 planId);

protected:
    void onInit() override;

private:
    std::map<qint64, std::unique_ptr<LoadState<Aktiviteler>>> _aktiviteler;
    QSet<qint64> _istendi;   // plans whose activities were asked since the last refresh
};
