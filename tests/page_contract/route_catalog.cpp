/*
 * Builds, per role, the list of route cases the checks walk. The route constants are read at run
 * time from the text of the route headers, so a constant added there in the same form enters the
 * list without an edit here. Each constant then gets its roles, from a table of shared routes or
 * else from its prefix, together with the argument and the driver that open it. The places inside
 * the driver's and the admin's home are added from their page enums. A constant that is neither
 * public nor matched to a role comes out in uncoveredRoutes.
 */
#include "page_contract/route_catalog.h"

#include "app/modules/admin/navigation/admin_page.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/sofor/navigation/sofor_page.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_routes.h"
#include "app/modules/veli/navigation/veli_routes.h"
#include "app/routes/admin/admin_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "app/routes/sofor/sofor_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "app/routes/core/app_routes.h"
#include "platform/router/router.h"

#include <QFile>
#include <QRegularExpression>
#include <QVariantMap>

namespace PageContract {

namespace {

QString sourceFile(const QString &relative)
{
    // With the variable unset the root is empty and the path starts at "/src/...", which
    // routeConstants answers by stopping the run if nothing can be read there.
    const QString root = qEnvironmentVariable("ZANDREL_SOURCE_DIR");
    return root + QLatin1Char('/') + relative;
}

// Routes shared by several roles: the roles that open them (their own menus link them).
QStringList sharedRoles(const QString &route)
{
    if (route == AppRoutes::bildirimler)
        return {QStringLiteral("kres"), QStringLiteral("ogretmen"), QStringLiteral("veli")};
    if (route == AppRoutes::akisOlustur)
        return {QStringLiteral("ogretmen")};
    if (route == AppRoutes::zandrelAi)
        return {QStringLiteral("veli"), QStringLiteral("admin")};
    if (route == AppRoutes::zandrelAiAyarlar)
        return {QStringLiteral("veli")};
    return {};
}

// The order decides: a public route has no role even when its prefix names one, and the shared
// table wins over the prefix. An empty list therefore means either public or unclaimed;
// uncoveredRoutes tells the two apart.
QStringList rolesOf(const QString &route)
{
    if (publicRoutes().contains(route))
        return {};
    const QStringList shared = sharedRoles(route);
    if (!shared.isEmpty())
        return shared;
    for (const QString &role : roles()) {
        // The separator after the role is part of each test: "/kres/x", "inline:kres-x" and
        // "kres.x" belong to kres, while "/kresx" does not.
        if (route.startsWith(QLatin1Char('/') + role + QLatin1Char('/')) || route.startsWith(QStringLiteral("inline:") + role + QLatin1Char('-'))
            || route.startsWith(role + QLatin1Char('.')))
            return {role};
    }
    return {};
}

// The seed's records the pages with an argument open: child 1 (Ada Demir, class 1, the demo
// teacher's and parent's), chat 1 (the demo parent's with the demo teacher).
QVariant argumentsFor(const QString &route)
{
    if (route == AppRoutes::kresCocukDetay)
        return QVariantMap{{QStringLiteral("cocuk_id"), 1}};
    const QStringList childPages{AppRoutes::ogretmenCocukDetay, AppRoutes::ogretmenSaglikDetay, AppRoutes::ogretmenOlayDetay,
                                 AppRoutes::ogretmenGozlemDetay, AppRoutes::ogretmenGelisimDetay};
    if (childPages.contains(route))
        return QVariantMap{{QStringLiteral("id"), 1},       {QStringLiteral("cocuk_id"), 1}, {QStringLiteral("ad"), QStringLiteral("Ada")},
                           {QStringLiteral("soyad"), QStringLiteral("Demir")}, {QStringLiteral("sinif_id"), 1}};
    if (route == AppRoutes::veliMesajDetay)
        return QVariantMap{{QStringLiteral("sohbet_id"), qint64(1)}};
    return {};
}

// The first match wins, so the portfolio keeps its own driver whatever the router or the teacher's
// table says, and a route known to both router and table opens as "global".
QString driverFor(const QString &role, const QString &route)
{
    if (route == AppRoutes::veliCocukDetayPortfolyo)
        return kChildPortfolioDriver;
    if (Router::hasRoute(route))
        return QStringLiteral("global");
    if (role == QLatin1String("kres") && KresRoutes::find(route))
        return QStringLiteral("table");
    if (role == QLatin1String("ogretmen") && OgretmenContentRoutes::contains(route))
        return QStringLiteral("table");
    // A route found nowhere still gets a driver, so it stays in the list and is tried instead of
    // dropping out unnoticed.
    return QStringLiteral("global");
}

} // namespace

// These strings are also the prefixes rolesOf looks for in a route, so a role's name and its
// routes' prefix must stay the same.
const QStringList &roles()
{
    static const QStringList list{QStringLiteral("kres"), QStringLiteral("ogretmen"), QStringLiteral("veli"),
                                  QStringLiteral("sofor"), QStringLiteral("admin")};
    return list;
}

const QStringList &publicRoutes()
{
    static const QStringList list{AppRoutes::splash,        AppRoutes::onboarding,         AppRoutes::permissions,
                                  AppRoutes::roleSelection, AppRoutes::adminLogin,         AppRoutes::soforLogin,
                                  AppRoutes::kresLogin,     AppRoutes::kresForgotPassword, AppRoutes::kresRegister,
                                  AppRoutes::ogretmenLogin, AppRoutes::ogretmenForgotPassword, AppRoutes::veliLogin,
                                  AppRoutes::veliForgotPassword};
    return list;
}

QList<RouteConstant> routeConstants()
{
    // The shared names and each role's own.
    static const QStringList headers{
        QStringLiteral("src/app/routes/core/app_routes.h"),
        QStringLiteral("src/app/routes/kres/kres_routes.h"),
        QStringLiteral("src/app/routes/ogretmen/ogretmen_routes.h"),
        QStringLiteral("src/app/routes/veli/veli_routes.h"),
        QStringLiteral("src/app/routes/sofor/sofor_routes.h"),
        QStringLiteral("src/app/routes/admin/admin_routes.h"),
    };
    // Captures the constant's name and its literal; \s also spans line breaks, so a wrapped
    // declaration matches. The pattern itself contains )" and needs the "re" delimiter to keep the
    // raw string open. A constant declared in another form is not seen, by uncoveredRoutes either.
    static const QRegularExpression constant(
        QStringLiteral(R"re(inline\s+const\s+QString\s+(\w+)\s*=\s*QStringLiteral\("([^"]*)"\))re"));
    QList<RouteConstant> out;
    for (const QString &header : headers) {
        QFile file(sourceFile(header));
        // Stops the whole run, since a skipped header would only make the list shorter and the
        // checks would pass over its routes.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("%s cannot be read (ZANDREL_SOURCE_DIR=%s)", qPrintable(header), qPrintable(qEnvironmentVariable("ZANDREL_SOURCE_DIR")));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto it = constant.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            out.append({match.captured(1), match.captured(2)});
        }
    }
    return out;
}

// Constants come first, in header order, then the places. A shared route appears once in the list
// of each of its roles; an unknown role gets an empty list.
QList<RouteCase> routesOf(const QString &role)
{
    QList<RouteCase> out;
    for (const RouteConstant &c : routeConstants()) {
        if (rolesOf(c.route).contains(role))
            out.append({role, c.name, c.route, argumentsFor(c.route), driverFor(role, c.route)});
    }
    // Section 1 is the text after the leading slash: a home "/sofor/home" with the place "X" gives
    // the name "soforHome_X" and the route "/sofor/home#X", distinct from the home's own. The
    // enum's value goes along as the index.
    const auto place = [&](const QString &home, const QString &name, int index) {
        out.append({role, home.section(QLatin1Char('/'), 1, 1) + QStringLiteral("Home_") + name,
                    home + QLatin1Char('#') + name, {}, QStringLiteral("place"), index});
    };
    if (role == QLatin1String("sofor")) {
        for (SoforPage p : SoforPages::all()) place(AppRoutes::soforHome, SoforPages::name(p), int(p));
    } else if (role == QLatin1String("admin")) {
        for (AdminPage p : AdminPages::all()) place(AppRoutes::adminHome, AdminPages::name(p), int(p));
    }
    return out;
}

QStringList uncoveredRoutes()
{
    QStringList out;
    for (const RouteConstant &c : routeConstants()) {
        // The public test is needed because rolesOf returns an empty list for public routes too.
        if (!publicRoutes().contains(c.route) && rolesOf(c.route).isEmpty())
            out.append(c.name + QLatin1Char(' ') + c.route);
    }
    return out;
}

} // namespace PageContract
