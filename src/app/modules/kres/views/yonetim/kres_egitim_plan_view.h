#pragma once
// The nursery's weekly education plans: the plan list with its status filter beside (or, on a
// narrow body, before) the chosen plan's week of activities, and the plan and activity forms.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <QList>

#include <memory>
#include <optional>

#include "app/modules/kres/controllers/kres_egitim_plan_controller.h"

class HeaderAction;

class KresEgitimPlanView : public KresPageScaffold {
    Q_OBJECT
public:
    // The width from which the list and the week are shown side by side.
    static constexpr int kGenis = 1100;

    explicit KresEgitimPlanView(QWidget *parent = nullptr);

    static void planFormu(QWidget *context, std::shared_ptr<KresEgitimPlanController> c,
                          std::optional<kres::EgitimPlan> mevcut);
    static void aktiviteFormu(QWidget *context, std::shared_ptr<KresEgitimPlanController> c, qint64 planId,
                              std::optional<QString> gun, std::optional<kres::EgitimPlanAktivite> mevcut);

private:
    std::shared_ptr<KresEgitimPlanController> m_c;
};

// "Yeni Plan" in the shell's header, where the page's own bar is not shown.
QList<HeaderAction> kresEgitimPlanHeaderActions();
