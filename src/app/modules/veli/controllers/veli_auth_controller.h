#pragma once
// The parent's session; adds the active child.
#include "app/modules/ortak/auth/base_auth_controller.h"

#include <optional>

class VeliAuthController : public BaseAuthController {
public:
    // The id of the parent's active child; kept in step by the parent's children controller.
    Rx<std::optional<qint64>> aktifCocukId;

    QString role() const override { return QStringLiteral("veli"); }
    QString homeRoute() const override { return QStringLiteral("/veli/home"); }

protected:
    // The active child goes first; the tab stacks and the children controller follow through
    // the logout hooks of the parent's shell.
    QCoro::Task<> roleCleanup() override;
};
