#pragma once
// The login page of parents: the shared login page with this role's texts, colours
// and photo, signing in through VeliAuthController.
#include "app/modules/ortak/auth/views/role_login_scaffold.h"

class VeliLoginView : public RoleLoginScaffold {
    Q_OBJECT
public:
    explicit VeliLoginView(QWidget *parent = nullptr);
    static RoleLoginScaffold::Config config();
};
