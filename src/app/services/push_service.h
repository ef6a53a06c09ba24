#pragma once
// Push notifications: nothing is registered or received on this platform; logout only
// withdraws a push token stored by an earlier version.
#include <QCoroTask>

class PushService {
public:
    PushService() = delete;

    static constexpr const char *kTokenPreference = "fcm_push_token";

    // Notes once that push handling was set up; nothing else happens here.
    static void init();
    static bool initialised() { return _initialised; }
    // Nothing to do on this platform.
    static void afterLogin() {}
    // Withdraws the stored push token; true when there is none or the backend dropped it.
    // A failure keeps the token so that the next logout tries again.
    static QCoro::Task<bool> clearToken();

private:
    static inline bool _initialised = false;
};
