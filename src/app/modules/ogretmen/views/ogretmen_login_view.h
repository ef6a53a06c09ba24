#pragma once
// The login page of teachers: the shared login page with this role's texts, colours
// and photo, signing in through OgretmenAuthController.
#include "app/modules/ortak/auth/views/role_login_scaffold.h"

class OgretmenLoginView : public RoleLoginScaffold {
    Q_OBJECT
public:
    explicit OgretmenLoginView(QWidget *parent = nullptr);
    static RoleLoginScaffold::Config config();
};
