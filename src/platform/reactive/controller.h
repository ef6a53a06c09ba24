#pragma once
// Controller: a page's (or the application's) state and operations.
//
// Lifecycle
//   initialize()  runs onInit() once, then onReady() on the next event-loop turn. The container
//                 (Di) calls it when it registers or lazily creates a controller.
//   close()       idempotent: marks the controller closed, calls onClose(), cancels every own()ed
//                 subscription and deletes context() with its timers and connections. Di calls
//                 it when the controller is removed or its page is disposed. Destroying a
//                 controller that was never closed releases the same resources but does not call
//                 onClose() (a base destructor cannot reach the derived class).
//
// Resources that end with the controller
//   own(sub)             keeps a Subscription until close (cancelled at once when already closed)
//   context()            a QObject to use as connection context / timer parent; null once closed
//   startTimer(ms, fn)   a QTimer parented to context(); a one-shot timer deletes itself after
//                        firing (hold a QPointer if you may stop it)
//
// Async
//   keepAlive()          shared_ptr to this controller, taken at the top of a coroutine so the
//                        controller outlives every suspension; empty when the controller is not
//                        owned by a shared_ptr. After each co_await check isClosed() (and the
//                        page's own "still current" rule) before touching state.
//   spawn(task)          a detached task whose exception is logged under the controller's name.
#include "platform/reactive/async.h"
#include "platform/reactive/subscription.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

class QObject;
class QTimer;

class Controller : public std::enable_shared_from_this<Controller> {
public:
    Controller();
    virtual ~Controller();
    Controller(const Controller &) = delete;
    Controller &operator=(const Controller &) = delete;

    void initialize();
    bool isInitialized() const { return m_initialized; }

    void close();
    bool isClosed() const { return m_closed; }

    void own(Subscription subscription);
    QObject *context();
    QTimer *startTimer(std::chrono::milliseconds interval, std::function<void()> fn, bool repeating = true);

    std::shared_ptr<Controller> keepAlive() { return weak_from_this().lock(); }
    template<class T>
    std::shared_ptr<T> keepAlive()
    {
        return std::static_pointer_cast<T>(weak_from_this().lock());
    }

    void spawn(QCoro::Task<> task);

    // The demangled class name, used as the developer-log area of spawn() failures.
    QString logName() const;

protected:
    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

private:
    void releaseResources();

    std::vector<Subscription> m_subscriptions;
    QObject *m_context = nullptr;
    bool m_initialized = false;
    bool m_closed = false;
};

namespace rx_detail {
// "OgretmenYoklamaController" rather than the compiler's mangled name.
QString typeName(const std::type_info &type);
QString demangle(const char *mangledName);
}
