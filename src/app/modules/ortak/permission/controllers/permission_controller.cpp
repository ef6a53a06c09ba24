/*
 * Picks the follow-up route from the navigation arguments during init, stores it, then queues a
 * jump that replaces the open pages.
 */
#include "app/modules/ortak/permission/controllers/permission_controller.h"

#include "platform/router/router.h"

#include <QMetaObject>
#include "app/routes/core/app_routes.h"

QString PermissionController::nextRouteOf(const QVariant &arguments)
{
    // A hash is accepted as well as a map, since toMap() converts both; a missing "next" yields an
    // invalid QVariant and falls through to the default.
    if (arguments.typeId() == QMetaType::QVariantMap || arguments.typeId() == QMetaType::QVariantHash) {
        const QVariant next = arguments.toMap().value(QStringLiteral("next"));
        if (next.typeId() == QMetaType::QString)
            return next.toString();
    }
    return AppRoutes::roleSelection;
}

void PermissionController::onInit()
{
    _nextRoute = nextRouteOf(Router::arguments());
    _initPermissions();
}

void PermissionController::_initPermissions()
{
    _navigateNext();
}

void PermissionController::_navigateNext()
{
    // After the current step of the event loop: the page is built by then.
    const QString route = _nextRoute;
    // The lambda holds its own copy of the route, so it reads no controller member when it runs.
    QMetaObject::invokeMethod(context(), [route] {
        auto navigation = Router::offAllNamed(route);
        Q_UNUSED(navigation)
    }, Qt::QueuedConnection);
}
