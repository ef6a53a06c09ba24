/*
 * Takes a controller from initialize() to close() and ties its subscriptions, timers and
 * connections to that span. onInit runs at once, while onReady is queued on the context object, so
 * deleting that object also drops the pending call. close() and the destructor both end in
 * releaseResources(), which may run twice because it empties what it takes.
 */
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define ZD_HAS_CXXABI 1
#endif

Controller::Controller() = default;

Controller::~Controller()
{
    releaseResources();
}

void Controller::initialize()
{
    if (m_initialized || m_closed)
        return;
    m_initialized = true;
    // A controller first found inside a region's build must not add its own reads to the region.
    rx_detail::NoTracking noTracking;
    onInit();
    // onInit may have closed the controller, and context() would then be null.
    if (m_closed)
        return;
    // Queued on the context: a controller closed or destroyed before then never gets onReady.
    QMetaObject::invokeMethod(context(), [this] {
        if (!m_closed)
            onReady();
    }, Qt::QueuedConnection);
}

void Controller::close()
{
    if (m_closed)
        return;
    const auto self = keepAlive(); // onClose or a cancelled listener may drop the last owner
    // Set before onClose(), so that a nested close() returns at once and own() cancels whatever it
    // is still given.
    m_closed = true;
    {
        rx_detail::NoTracking noTracking;
        onClose();
    }
    releaseResources();
}

void Controller::releaseResources()
{
    // Moved to a local first, because a cancelled listener may reach this controller again and
    // must find the list empty. Cancelling runs newest first.
    auto subscriptions = std::move(m_subscriptions);
    m_subscriptions.clear();
    for (auto it = subscriptions.rbegin(); it != subscriptions.rend(); ++it)
        it->cancel();
    delete std::exchange(m_context, nullptr);
}

void Controller::own(Subscription subscription)
{
    if (m_closed) {
        subscription.cancel();
        return;
    }
    m_subscriptions.push_back(std::move(subscription));
}

QObject *Controller::context()
{
    if (m_closed)
        return nullptr;
    if (!m_context) {
        m_context = new QObject;
        m_context->setObjectName(logName());
    }
    return m_context;
}

QTimer *Controller::startTimer(std::chrono::milliseconds interval, std::function<void()> fn, bool repeating)
{
    QObject *ctx = context();
    if (!ctx)
        return nullptr;
    auto *timer = new QTimer(ctx);
    timer->setSingleShot(!repeating);
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, ctx, [timer, repeating, fn = std::move(fn)] {
        // Must come before fn(): fn may close the controller, which deletes the context and this
        // timer with it.
        if (!repeating)
            timer->deleteLater();
        fn();
    });
    timer->start();
    return timer;
}

void Controller::spawn(QCoro::Task<> task)
{
    spawnDetached(std::move(task), logName());
}

QString Controller::logName() const
{
    // typeid on the object gives the derived class, but only Controller while the base constructor
    // or destructor runs.
    return rx_detail::typeName(typeid(*this));
}

namespace rx_detail {

QString demangle(const char *mangledName)
{
#ifdef ZD_HAS_CXXABI
    int status = 0;
    char *name = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    // When demangling fails `name` is null, the mangled name is returned, and free() on null does
    // nothing.
    const QString result = QString::fromLatin1(status == 0 && name ? name : mangledName);
    std::free(name);
    return result;
#else
    return QString::fromLatin1(mangledName);
#endif
}

QString typeName(const std::type_info &type)
{
    return demangle(type.name());
}

} // namespace rx_detail
