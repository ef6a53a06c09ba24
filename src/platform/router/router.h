#pragma once
// The process-wide router: the named route table, the unknown-route page, the default
// transition, the root navigator and nested navigators by id, and the current route as the
// rest of the application sees it. The static navigation calls act on the root navigator
// unless a nested navigator's id is given.
#include "platform/router/route.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <optional>

class Navigator;

class Router : public QObject {
    Q_OBJECT
public:
    static Router &instance();

    // The route table. Names are compared exactly with a route's path; a later entry with a
    // name already present replaces the earlier one.
    static void setRoutes(const QList<RouteDef> &routes);
    static void addRoutes(const QList<RouteDef> &routes);
    static std::optional<RouteDef> find(const QString &path);
    static bool hasRoute(const QString &name);           // the name's path is in the table
    static QStringList routeNames();
    // What a name outside the table opens; by default a "page not found" page with a way back.
    static void setUnknownRoute(const RouteDef &route);
    static RouteDef unknownRoute();
    // Where the "page not found" page leads when there is no page to go back to.
    static void setInitialRoute(const QString &name);
    static QString initialRoute();
    static void setDefaultTransition(Transition transition, int durationMs = 250);
    static Transition defaultTransition();
    static int defaultDurationMs();

    // Splits "/x?id=3" into "/x" and {"id": "3"}.
    static QString pathOf(const QString &name);
    static QMap<QString, QString> parametersOf(const QString &name);

    static void setRoot(Navigator *navigator);
    static Navigator *root();
    static Navigator *nested(int id);                    // null when none is mounted
    static Navigator *navigator(std::optional<int> id = {});

    // Conveniences on the root navigator, or on the nested one with `id`. Without that
    // navigator nothing opens and the result is invalid at once.
    static QCoro::Task<QVariant> toNamed(QString name, QVariant arguments = {}, std::optional<int> id = {});
    static QCoro::Task<QVariant> offNamed(QString name, QVariant arguments = {}, std::optional<int> id = {});
    static QCoro::Task<QVariant> offAllNamed(QString name, QVariant arguments = {}, std::optional<int> id = {});
    static QCoro::Task<QVariant> to(PageBuilder builder, QString name, PushOptions options = {},
                                    std::optional<int> id = {});
    // On the root: closes the topmost dialog or sheet, or else pops the top page.
    static bool back(const QVariant &result = {}, std::optional<int> id = {});
    static void until(const std::function<bool(const QString &name)> &predicate, std::optional<int> id = {});
    static bool canPop(std::optional<int> id = {});

    // The current route: while a page is being built, the route being built; otherwise the
    // latest change reported by the root (or a nested navigator that reports routing).
    static Routing routing();
    // The latest reported change, whatever is being built (a builder that wants the arguments
    // of the navigation before its own).
    static Routing lastRouting();
    static QString currentRoute();
    static QString previousRoute();
    static QVariant arguments();
    static QMap<QString, QString> parameters();
    static bool isDialogOpen();
    static bool isBottomSheetOpen();

Q_SIGNALS:
    // Every change of the current route; dialogs and sheets report their opening and closing
    // with `isDialog` / `isBottomSheet` set and the page route unchanged.
    void routingChanged(const Routing &routing);

private:
    friend class Navigator;
    Router();
    static void registerNested(int id, Navigator *navigator);
    static void unregisterNested(int id, Navigator *navigator);
    static void report(const Routing &routing);
    static void beginBuild(const RouteInfo &route, quint64 scope);
    static void endBuild();
    static quint64 buildingScope();

    QHash<QString, RouteDef> _routes;
    std::optional<RouteDef> _unknown;
    QString _initialRoute;
    Transition _defaultTransition = Transition::FadeIn;
    int _defaultDurationMs = 250;
    QPointer<Navigator> _root;
    QHash<int, QPointer<Navigator>> _nested;
    Routing _routing;
    QList<QPair<RouteInfo, quint64>> _building;   // routes being built, with their page scopes
};
