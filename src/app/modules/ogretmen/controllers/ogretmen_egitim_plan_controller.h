#pragma once
// The teacher's weekly education plans: the plans of the chosen class, the open plan with its
// activities, the status filter, and every write of the plan page. A change of class drops the
// previous class's plans and opening a plan drops the previous plan's activities, so a late
// answer never lands on the new choice. Open plan pages share one controller.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/ortak/egitim_plan_model.h"
#include "app/services/api_services/egitim_plan_api_service.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QMap>
#include <QSet>

#include <optional>

class OgretmenSinifSecimController;

class OgretmenEgitimPlanController : public PageController {
public:
    using Plan = ortak::EgitimPlan;
    using Aktivite = ortak::EgitimPlanAktivite;

    OgretmenEgitimPlanController();

    LoadState<QList<Plan>> planlar;
    Rx<std::optional<Plan>> seciliPlan;
    LoadState<QList<Aktivite>> aktiviteler;
    Rx<QString> durumFiltre{QStringLiteral("tum")};
    Rx<QSet<qint64>> isaretlenenler;
    SaveAction kaydetme;

    static const QStringList &gunKodlari();
    std::optional<qint64> sinifId() const;
    OgretmenSinifSecimController &secim() const { return m_secim; }
    bool duzenlenebilirMi(const Plan &plan) const;
    QList<Plan> filtreliListe(const QList<Plan> &liste) const;
    static QMap<QString, QList<Aktivite>> grupla(const QList<Aktivite> &liste);

    QCoro::Task<> yenile();
    QCoro::Task<> planSec(Plan plan);
    void planKapat();
    QCoro::Task<bool> planKaydet(EgitimPlanApiService::KaydetArgs args);
    QCoro::Task<bool> planSil(qint64 id);
    QCoro::Task<bool> aktiviteKaydet(EgitimPlanApiService::AktiviteArgs args);
    QCoro::Task<bool> aktiviteSil(qint64 id);
    QCoro::Task<> aktiviteUygulandiToggle(Aktivite aktivite);
    QCoro::Task<> reload() override { return yenile(); }

    static inline const QString tag = QStringLiteral("egitim_plan");

protected:
    void onInit() override;

private:
    OgretmenSinifSecimController &m_secim;

    QCoro::Task<> aktiviteYukle(qint64 planId);
};
