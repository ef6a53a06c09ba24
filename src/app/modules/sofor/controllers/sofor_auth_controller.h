/*
 * Supplies the shared session base with the driver's role string and home route.
 */
#pragma once
// The bus driver's session.
#include "app/modules/ortak/auth/base_auth_controller.h"

class SoforAuthController : public BaseAuthController {
public:
    // The session entry in the .cpp file uses the same string; change both together.
    QString role() const override { return QStringLiteral("sofor"); }
    QString homeRoute() const override;
};
