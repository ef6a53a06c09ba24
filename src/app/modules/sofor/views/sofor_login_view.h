#pragma once
// The login page of bus drivers: the shared login page with this role's texts, colours
// and photo, signing in through SoforAuthController.
#include "app/modules/ortak/auth/views/role_login_scaffold.h"

class SoforLoginView : public RoleLoginScaffold {
    Q_OBJECT
public:
    explicit SoforLoginView(QWidget *parent = nullptr);
    static RoleLoginScaffold::Config config();
};
