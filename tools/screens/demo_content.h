#pragma once
// Gallery-only sample content: a role's sidebar entries and a page body with figures and a
// list, so the shell is shown as a user would see it. Not part of the application.
#include "app/core/shell/adaptive_shell.h"
#include "app/core/theme/app_role.h"

#include <QWidget>

namespace Demo {

struct RoleDemo {
    AppRole role;
    QString key;           // file-name part
    QString homeTitle;     // the role's home caption
    QString userName;
    QString userRole;
    QList<NavDestination> destinations;
    QString pageTitle;
    QString pageSubtitle;
};

QList<RoleDemo> roles();
QWidget *railHeader(const RoleDemo &demo);
QWidget *railFooter(const RoleDemo &demo);
// The page body: a greeting, four figure cards and a list of today's entries.
QWidget *pageBody(const RoleDemo &demo, bool mobile, int columns);

} // namespace Demo
