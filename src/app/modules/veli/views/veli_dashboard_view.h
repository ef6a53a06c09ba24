#pragma once
// The parent's home page: welcome card of the active child, birthdays, the children's day,
// today's four tiles, quick actions, the coming weeks' events, the main menu and today's
// day-end summary.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <memory>

class VeliDashboardController;

class VeliDashboardView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliDashboardView(QWidget *parent = nullptr);
    ~VeliDashboardView() override;

private:
    std::shared_ptr<VeliDashboardController> m_c;
};
