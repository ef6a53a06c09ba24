#pragma once
// The vocabulary of navigation: a named route of the table, one opened route on a navigator's
// stack, a change of the current route, and observers of a navigator.
#include "platform/router/transition.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

using PageBuilder = std::function<QWidget *()>;

// One entry of the route table.
struct RouteDef {
    QString name;                         // compared exactly with a route's path
    PageBuilder page;                     // called each time the route is opened
    std::function<void()> binding;        // optional; registers the page's controllers first
    Transition transition = Transition::Default;
    std::optional<int> durationMs;        // else the router's default duration
};

// One route on a navigator's stack.
struct RouteInfo {
    quint64 key = 0;                      // unique for each opening; 0 for "no route"
    QString name;                         // as opened, query included ("/x?id=3")
    QString path;                         // the name without its query ("/x")
    QVariant arguments;
    QMap<QString, QString> parameters;    // from the query
    QPointer<QWidget> page;
    bool named = false;                   // opened by name through the route table
    bool isValid() const { return key != 0; }
};

// What a push may override for one route. Named before awaiting, as DialogOptions
// (dialog_host.h): an aggregate temporary inside a co_await expression is destroyed twice.
struct PushOptions {
    QVariant arguments;
    std::optional<Transition> transition;
    std::optional<int> durationMs;
    std::function<void()> binding;        // pages pushed directly may bring their own binding
};

// A change of the current route as the router reports it.
struct Routing {
    QString current;                      // the route now on top (a page route)
    QString previous;
    QVariant arguments;
    QString removed;                      // the route a replace or a removal took away
    bool isBack = false;
    bool isDialog = false;                // a dialog opened or closed; the page did not change
    bool isBottomSheet = false;
    int navigatorId = -1;                 // -1: the root navigator
};

// Hooks of one navigator, called after its stack changed. `previous` is the route that was on
// top before (push, replace) or is on top now (pop, remove); it is invalid when there is none.
class RouteObserver {
public:
    virtual ~RouteObserver() = default;
    virtual void didPush(const RouteInfo &route, const RouteInfo &previous) { Q_UNUSED(route) Q_UNUSED(previous) }
    virtual void didPop(const RouteInfo &route, const RouteInfo &previous) { Q_UNUSED(route) Q_UNUSED(previous) }
    virtual void didReplace(const RouteInfo &newRoute, const RouteInfo &oldRoute) { Q_UNUSED(newRoute) Q_UNUSED(oldRoute) }
    virtual void didRemove(const RouteInfo &route, const RouteInfo &previous) { Q_UNUSED(route) Q_UNUSED(previous) }
};
