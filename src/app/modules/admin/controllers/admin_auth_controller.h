#pragma once
// The platform administrators' session.
#include "app/modules/ortak/auth/base_auth_controller.h"

class AdminAuthController : public BaseAuthController {
public:
    QString role() const override { return QStringLiteral("admin"); }
    QString homeRoute() const override;

protected:
    // Empties the shell's breadcrumb trails (the push counter goes on).
    QCoro::Task<> roleCleanup() override;
};
