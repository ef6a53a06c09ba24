#pragma once
// The login page of the platform administrators: the shared login page with this role's texts, colours
// and photo, signing in through AdminAuthController.
#include "app/modules/ortak/auth/views/role_login_scaffold.h"

class AdminLoginView : public RoleLoginScaffold {
    Q_OBJECT
public:
    explicit AdminLoginView(QWidget *parent = nullptr);
    static RoleLoginScaffold::Config config();
};
