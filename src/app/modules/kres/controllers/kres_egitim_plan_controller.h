#pragma once
// The nursery's weekly education plans: every plan of the institution, the one whose week is
// shown, its activities and the list's status filter, and every write on plans and activities.
// A failed or malformed list is an error with a retry, never an empty or stale list; the
// activities of a plan chosen earlier never land on a later choice.
#include "app/core/page/load_state.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/save_actions.h"
#include "app/records/kres/egitim_plan_model.h"
#include "app/services/api_services/egitim_plan_api_service.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QList>
#include <QPair>

#include <optional>

class KresEgitimPlanController : public PageController {
public:
    using Plan = kres::EgitimPlan;
    using Aktivite = kres::EgitimPlanAktivite;
    using Gruplu = QList<QPair<QString, QList<Aktivite>>>;

    LoadState<QList<Plan>> planlar;
    Rx<std::optional<Plan>> seciliPlan;
    LoadState<QList<Aktivite>> aktiviteler;
    Rx<QString> filtre{QStringLiteral("tum")};
    // Writes of one plan and of one activity (0: a new one) run one at a time; writes of
    // different rows run side by side.
    SaveActions<qint64> planYazma;
    SaveActions<qint64> aktiviteYazma;

    // The day codes of the week in order, with their labels and short labels.
    static const QStringList &gunKodlari();
    static QString gunEtiketi(const QString &kod);
    static QString gunKisa(const QString &kod);
    // "Aktif", "Tamamlandı", else "Taslak".
    static QString durumEtiketi(const QString &durum);

    bool yukleniyor() const { return planlar.isLoading(); }
    QList<Plan> filtreliListe() const;
    // Each of the seven days with its activities, in the order of the answer; an unknown day
    // code is under none.
    Gruplu aktivitelerGruplu() const;

    QCoro::Task<> yenile(bool forceRefresh = false);
    void planSec(const Plan &plan);
    QCoro::Task<> aktiviteleriYukle();
    QCoro::Task<> reload() override;

    QCoro::Task<bool> planKaydet(EgitimPlanApiService::KaydetArgs args);
    QCoro::Task<bool> planSil(qint64 id);
    QCoro::Task<bool> aktiviteKaydet(EgitimPlanApiService::AktiviteArgs args);
    QCoro::Task<bool> aktiviteSil(qint64 id);

protected:
    void onInit() override { spawn(yenile()); }
};
