#pragma once
// The nursery management's session.
#include "app/modules/ortak/auth/base_auth_controller.h"

class KresAuthController : public BaseAuthController {
public:
    QString role() const override { return QStringLiteral("kres"); }
    QString homeRoute() const override;

protected:
    // The next home starts with every tab at its root.
    QCoro::Task<> roleCleanup() override;
};
