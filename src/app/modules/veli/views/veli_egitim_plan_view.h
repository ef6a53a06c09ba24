#pragma once
// The parent's education plans: one card per weekly plan with its theme, outcomes, materials,
// progress and, when opened, its activities day by day.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class VeliEgitimPlanController;

class VeliEgitimPlanView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliEgitimPlanView(QWidget *parent = nullptr);
    ~VeliEgitimPlanView() override;

private:
    std::shared_ptr<VeliEgitimPlanController> m_c;
};
