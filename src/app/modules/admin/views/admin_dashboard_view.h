#pragma once
// The administrators' home page: the platform summary as statistic cards, shortcuts, recent
// activity, entry cards, the users per role and the summary's time.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class AdminDashboardController;

class AdminDashboardView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminDashboardView(QWidget *parent = nullptr);
    ~AdminDashboardView() override;

private:
    std::shared_ptr<AdminDashboardController> m_c;
};
