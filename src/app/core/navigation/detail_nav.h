#pragma once
// Operations on the nested detail navigator (registered under the key 1; its empty root
// route is "/detail/empty"), and the guarded opening of a named route.
#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

class DetailNav {
public:
    static constexpr int kNavigatorId = 1;
    static constexpr const char *kEmptyRoute = "/detail/empty";

    // Pushes the named route on the detail navigator and returns its result; none (and no
    // navigation) when no detail navigator is mounted.
    static std::optional<QCoro::Task<QVariant>> push(const QString &routeName, const QVariant &arguments = {});
    // Pops the detail navigator until "/detail/empty" is on top; nothing when none is mounted.
    static void clearToEmpty();
};

class SafeNav {
public:
    // Opens a known route on the root navigator and waits until that page closes; an empty,
    // unknown or failing route lands on "/bildirimler" when that name is known.
    static QCoro::Task<> toNamed(QString routeName);
    // The known route names, built once on first use (tests reset it).
    static void resetKnownRoutes();
};
