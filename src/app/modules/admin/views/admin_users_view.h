#pragma once
// The platform's accounts (AdminUsersView): role tabs, search, active chips, the count line
// and one row per account with its on/off switch; AdminUserDetailView shows one account.
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/records/ortak/user_model.h"

#include <memory>

class AdminUsersController;

class AdminUsersView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminUsersView(QWidget *parent = nullptr);
    ~AdminUsersView() override;

private:
    std::shared_ptr<AdminUsersController> m_c;
};

class AdminUserDetailView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit AdminUserDetailView(UserModel user, QWidget *parent = nullptr);
    ~AdminUserDetailView() override;

private:
    std::shared_ptr<AdminUsersController> m_c;
    UserModel m_user;
};

// Switches an account after asking (switching off is asked first), then tells the outcome.
void adminAktifPasif(QWidget *context, const std::shared_ptr<AdminUsersController> &c, const UserModel &user);
