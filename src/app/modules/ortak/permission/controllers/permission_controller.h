#pragma once
// The first-run permissions step. On the desktop nothing is asked at run time: the page only
// forwards, at once, to the route named in its argument ("next"), or to the landing page.
#include "platform/reactive/controller.h"

#include <QString>
#include <QVariant>

class PermissionController : public Controller {
public:
    QString nextRoute() const { return _nextRoute; }
    // The route to forward to: the argument's "next" when the argument is a map and that entry
    // is a text; "/role-selection" otherwise.
    static QString nextRouteOf(const QVariant &arguments);

protected:
    void onInit() override;

private:
    void _initPermissions();
    void _navigateNext();

    QString _nextRoute;
};
