#pragma once
// The weekly education plans of the parent's children's classes (cached half an hour) and, per
// opened plan, its activities. An activity load that fails is that plan's error with a retry,
// never "no activities".
#include "app/core/page/page_controller.h"
#include "app/modules/ortak/models/egitim_plan_model.h"
#include "platform/reactive/rx.h"

#include <QMap>
#include <QSet>

class VeliEgitimPlanController : public PageController {
public:
    // What an opened plan's activity area shows.
    struct AktiviteDurumu {
        bool yukleniyor = false;
        QString hata;                      // not empty: the last fetch failed
        QList<ortak::EgitimPlanAktivite> liste;
    };

    LoadState<QList<ortak::EgitimPlan>> planlar;
    Rx<QMap<qint64, AktiviteDurumu>> aktiviteler;
    Rx<QSet<qint64>> acikPlanlar;

    QCoro::Task<> yenile(bool forceRefresh = false);
    QCoro::Task<> reload() override;
    QCoro::Task<> aktiviteCek(qint64 planId);
    void planToggle(qint64 planId);

protected:
    void onInit() override;

private:
    QMap<qint64, int> _cekmeNo;   // the newest fetch of each plan wins
};
