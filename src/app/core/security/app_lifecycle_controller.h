#pragma once
// Watches the application's lifecycle and, on every return to the foreground, runs the
// session's resume check, flushes the offline queue and reloads the active tab.
#include "platform/reactive/controller.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class AppLifecycleController : public Controller {
public:
    using ResumeCallback = std::function<QCoro::Task<>()>;

    // The session's resume check; set by the auth controller initialised last.
    ResumeCallback onResume;
    // Which controller set onResume, so that only its own close removes it.
    const void *onResumeOwner = nullptr;

    // The registered controller, or a new one registered permanently.
    static AppLifecycleController &instance();
    static AppLifecycleController *registered();

    // What happens on a return to the foreground (also called by tests).
    QCoro::Task<> resumed();

    // Feeds one lifecycle change; a change to active after the application had left the
    // foreground counts as a return.
    void applicationStateChanged(Qt::ApplicationState state);

    // Whether the platform's own state changes are followed. Tests turn it off: their windows
    // come and go and flip the state, which is no return to the foreground; they feed changes
    // by hand.
    static inline bool followsSystem = true;

protected:
    void onInit() override;

private:
    std::optional<Qt::ApplicationState> _last;
    bool _wasActive = false;
};
