#pragma once
// The nursery management's session.
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/modules/kres/navigation/kres_route_names.h"

class KresAuthController : public BaseAuthController {
public:
    QString role() const override { return QStringLiteral("kres"); }
    QString homeRoute() const override;

protected:
    // The next home starts with every tab at its root.
    QCoro::Task<> roleCleanup() override;
};
