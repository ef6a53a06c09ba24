#pragma once
// The platform administrators' session.
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/app_routes.h"

class AdminAuthController : public BaseAuthController {
public:
    QString role() const override { return QStringLiteral("admin"); }
    QString homeRoute() const override { return AppRoutes::adminHome; }

protected:
    // Empties the shell's breadcrumb trails (the push counter goes on).
    QCoro::Task<> roleCleanup() override;
};
