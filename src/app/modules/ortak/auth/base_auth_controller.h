#pragma once
// The session of one role: signs a user in with "auth/login", signs the user out by tearing
// down every piece of session state in a fixed order, and checks the session with the backend
// on every return to the foreground. It reports its own failures; callers only wait for it.
#include "app/records/ortak/user_model.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include <chrono>
#include <memory>

class BaseAuthController : public Controller {
public:
    // The signed-in user of this role; null at creation and after logout.
    Rx<std::shared_ptr<const UserModel>> user;

    // The backend's role string of the subclass, and its home route.
    virtual QString role() const = 0;
    virtual QString homeRoute() const = 0;

    bool isAuthed() const { return user.peek() != nullptr; }
    // "auth." followed by the role: the developer-log name of the session.
    QString logName() const { return QStringLiteral("auth.") + role(); }

    QCoro::Task<> login(QString identifier, QString password);
    QCoro::Task<> logout();

    // The cache entry that holds the signed-in user between runs.
    static constexpr const char *kMeCacheKey = "auth:me:v2";
    // How long logout waits for the push token to be withdrawn.
    static inline std::chrono::milliseconds pushClearLimit{3000};
    // After logout, the role theme goes back to the guest this much later.
    static inline std::chrono::milliseconds themeClearDelay{350};
    // Those later theme clears still to come (tests wait for them instead of for a time).
    static int _pendingThemeClears() { return s_pendingThemeClears; }

    // The resume check (public for the lifecycle controller and tests).
    QCoro::Task<> _onAppResumed();

    // Whether the user object names the same account as the one cached under "auth:me:v2".
    static bool _isCachedUser(const boost::json::object &user);

protected:
    void onInit() override;
    void onClose() override;
    // The role's own part of logout, after the user is cleared.
    virtual QCoro::Task<> roleCleanup();

private:
    static inline int s_pendingThemeClears = 0;
    void _applyV2Role();
    void _baslatMesajRozeti();
    void _failInvalidAnswer(const QString &identifier, bool tokenNull, const QString &userType);
};
