#pragma once
// The teacher's session.
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_route_names.h"

class OgretmenAuthController : public BaseAuthController {
public:
    QString role() const override { return QStringLiteral("ogretmen"); }
    QString homeRoute() const override;
};
