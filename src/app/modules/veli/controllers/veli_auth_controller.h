#pragma once
// The parent's session; adds the active child.
#include "app/modules/ortak/auth/base_auth_controller.h"

#include <optional>

class VeliAuthController : public BaseAuthController {
public:
    // The id of the parent's active child; kept in step by the parent's children controller.
    Rx<std::optional<qint64>> aktifCocukId;

    QString role() const override { return QStringLiteral("veli"); }
    QString homeRoute() const override;

protected:
    // Clears the active child and the shell's breadcrumb trails and empties the children
    // controller, which stays registered for the next sign-in.
    QCoro::Task<> roleCleanup() override;
};
