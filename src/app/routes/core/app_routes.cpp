/*
 * Runs a navigation as a detached coroutine, with one awaited Router call per Go value.
 */
#include "app/routes/core/app_routes.h"

#include "platform/reactive/async.h"
#include "platform/router/router.h"

namespace {

// Takes everything by value: go() returns while this may still be suspended, and its reference
// parameters could be gone by then.
QCoro::Task<> open(QString route, QVariant arguments, AppRoutes::Go how, std::optional<int> id)
{
    switch (how) {
    case AppRoutes::Go::replace:
        co_await Router::offNamed(std::move(route), std::move(arguments), id);
        break;
    case AppRoutes::Go::clearAll:
        co_await Router::offAllNamed(std::move(route), std::move(arguments), id);
        break;
    case AppRoutes::Go::push:
        co_await Router::toNamed(std::move(route), std::move(arguments), id);
        break;
    }
}

} // namespace

void AppRoutes::go(const QString &route, const QVariant &arguments, Go how, std::optional<int> navigatorId)
{
    spawnDetached(open(route, arguments, how, navigatorId), QStringLiteral("router"));
}
