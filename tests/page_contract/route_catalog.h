#pragma once
// Every route a signed-in role can open, derived from the code's own tables: the route names
// of app_routes.h, the application's route table and the role shells' tables. A new route is
// covered without editing this list; a name that belongs to no role and is not one of the few
// public pages is reported (uncoveredRoutes).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace PageContract {

struct RouteCase {
    QString role;          // "kres", "ogretmen", "veli", "sofor", "admin"
    QString name;          // the AppRoutes constant ("kresDevamsizlik")
    QString route;         // its value ("/kres/devamsizlik")
    QVariant arguments;    // a realistic argument from the stand-in's seed, where the page needs one
    // How it is opened: "global" (the root navigator), "table" (the role shell's table builds
    // the page: routes opened only inside a shell), "place" (the root page of a place of the
    // driver's or the administrators' shell, which has no route of its own: `place`) or the
    // name of a driver of its own.
    QString driver;
    int place = -1;
};

// The parent's child portfolio, reached only from a child's page in the parent's shell.
inline const QString kChildPortfolioDriver = QStringLiteral("veli child portfolio");

struct RouteConstant {
    QString name;
    QString route;
};

// The constants of app_routes.h, in file order (read from the source tree).
QList<RouteConstant> routeConstants();

// The pages nobody signed in opens: splash, first run, role choice, sign-ins, sign-up, resets.
const QStringList &publicRoutes();

// The routes of a role, in app_routes.h order, then the places of its shell that no route opens
// (the driver's and the administrators' pages: "/sofor/home#gecmis").
QList<RouteCase> routesOf(const QString &role);

const QStringList &roles();

// Constants in no role's list and not public ("name value" each).
QStringList uncoveredRoutes();

} // namespace PageContract
