#pragma once
// The nursery management's session.
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/app_routes.h"

class KresAuthController : public BaseAuthController {
public:
    QString role() const override { return QStringLiteral("kres"); }
    QString homeRoute() const override { return AppRoutes::kresHome; }

protected:
    // The next home starts with every tab at its root.
    QCoro::Task<> roleCleanup() override;
};
