#pragma once
// The login page of the nursery management: the shared login page with this role's texts, colours
// and photo, signing in through KresAuthController.
#include "app/modules/ortak/auth/views/role_login_scaffold.h"

class KresLoginView : public RoleLoginScaffold {
    Q_OBJECT
public:
    explicit KresLoginView(QWidget *parent = nullptr);
    static RoleLoginScaffold::Config config();
};
