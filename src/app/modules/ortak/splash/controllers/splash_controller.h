#pragma once
// Decides at every start which page comes first: the onboarding of a first-time user, the
// landing page of a visitor without a session, or the home of the signed-in role (from the
// cached user at once, checked with the backend in the background). Also drives the splash
// screen's staged entrance.
#include "app/core/page/page_controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include <chrono>
#include <optional>

class SplashController : public PageController {
public:
    Rx<QString> statusText{QStringLiteral("Yükleniyor...")};
    Rx<bool> showLogo{false};
    Rx<bool> showTitle{false};
    Rx<bool> showLoader{false};

    // The decision's wait; tests shorten it.
    static inline std::chrono::milliseconds decisionDelay{1800};

    struct AuthDestination {
        QString route;
        std::optional<boost::json::object> user;
    };

    static QCoro::Task<AuthDestination> _resolveDestination();
    static QString _routeForRole(const QString &role);
    static void _seedAuthController(const boost::json::object &user);
    static QCoro::Task<> _revalidateMe();

protected:
    void onInit() override;

private:
    QCoro::Task<> _startAnimations();
    QCoro::Task<> _initializeApp();
};
