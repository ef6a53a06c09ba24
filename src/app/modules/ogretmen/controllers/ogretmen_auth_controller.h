/*
 * Ties the shared auth base to the teacher's role string and home route.
 */
#pragma once
// The teacher's session.
#include "app/modules/ortak/auth/base_auth_controller.h"

class OgretmenAuthController : public BaseAuthController {
public:
    QString role() const override { return QStringLiteral("ogretmen"); }
    QString homeRoute() const override;
};
