#pragma once
// Shared set-up of the session and public-page suites: a private platform (boxes,
// preferences, secure store), the fake backend, bundled fonts and theme, a captured developer
// log, and a window with the root navigator over the application's route table. Grabs of the
// pages go to $ZANDREL_SHOTS when it is set (to look at them; nothing is compared).
#include "app/core/refresh/refresh_registry.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/services/personel_cache_service.h"
#include "app/modules/ortak/auth/session_hooks.h"
#include "app/services/aktivite_takip_service.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "app/services/rp_cache.h"
#include "main.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/snack_host.h"
#include "platform/reactive/di.h"
#include "platform/secure/secure_store.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/preferences.h"
#include "support/fake_backend.h"
#include "support/log_capture.h"
#include "support/platform/platform_sandbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <memory>

namespace SessionTestEnv {

// The developer log, captured for the whole run.
inline LogCapture &devLog()
{
    static LogCapture capture;
    return capture;
}

// What reached it, as "name|message".
inline QStringList logLines()
{
    QStringList out;
    for (const LogCapture::Line &line : devLog().lines())
        out << line.name + QLatin1Char('|') + line.message;
    return out;
}

inline bool logged(const QString &needle)
{
    for (const QString &line : logLines()) {
        if (line.contains(needle))
            return true;
    }
    return false;
}

// Everything the suites share, made once per process.
inline FakeBackend &init()
{
    static bool done = false;
    if (!done) {
        done = true;
        AppFonts::registerBundled();
        devLog();
        // Lives for the whole process: the suites never touch the user's real files.
        static PlatformSandbox sandbox;
        FakeBackend::shared().setWarnUnscripted(false);
        FakeBackend::shared().setDefaultReply(FakeBackend::Reply::ok());
        AppThemeHost::apply(std::make_shared<AppThemeData>(
            ThemeMerger::mergeV2(AppRole::misafir, AppTheme::lightTheme(AppRole::misafir))));
    }
    return FakeBackend::shared();
}

// A fresh session state: no controllers, no token, empty caches and preferences.
inline void reset()
{
    SnackHost::closeAll();
    Di::reset();
    ApiBase::_resetForTests();
    QCoro::waitFor(SecureStore::instance().remove(QStringLiteral("auth_jwt_token")));
    ApiBase::logoutGeneration = 0;
    CacheService::_resetForTests();
    RpCache::_resetForTests();
    PersonelCacheService::_resetForTests();
    CacheService::init();
    RpCache::init();
    QCoro::waitFor(PersonelCacheService::init());
    CacheService::clear();
    RpCache::clearAll();
    QCoro::waitFor(PersonelCacheService::clearAll());
    Preferences::clear();
    RefreshRegistry::_resetForTests();
    LogoutHooks::_resetForTests();
    LoginHooks::_resetForTests();
    AktiviteTakip::instance()._resetForTests();
    devLog().clear();
    auto &fake = init();
    fake.clear();
    fake.setDefaultReply(FakeBackend::Reply::ok());
    AppStartup::registerGlobalControllers();
    AppStartup::configureRouter();
    ApiBase::onSessionExpired = &AppStartup::sessionExpired;
}

// A window with the root navigator, the overlay host and the route table.
struct Shell {
    std::unique_ptr<QWidget> window;
    Navigator *navigator = nullptr;

    explicit Shell(QSize size = {1280, 800})
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator(window.get());
        layout->addWidget(navigator);
        Router::setRoot(navigator);
        OverlayHost::install(window.get());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the test window was not exposed");
    }
    ~Shell()
    {
        SnackHost::closeAll();
        if (Router::root() == navigator)
            Router::setRoot(nullptr);
        window.reset();
        finishPending();
    }
    // The navigator closed the controllers of its pages, which ends their own waits, and ended
    // the navigations still open; those answer from the event loop: let them end with the
    // shell, not at the exit of the process. (The global controllers stay until the next
    // reset: a new shell may already be in place.)
    static void finishPending()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString route() const { return navigator->currentRoute(); }
    QWidget *page() const { return navigator->currentPage(); }
    void open(const QString &route, const QVariant &arguments = {})
    {
        auto navigation = navigator->offAllNamed(route, arguments);
        Q_UNUSED(navigation)
        navigator->finishTransition();
        QCoreApplication::processEvents();
    }
    void settle(int ms = 50)
    {
        QTest::qWait(ms);
        navigator->finishTransition();
    }
};

// Every text a user can read under `root`: labels, painted texts and button captions.
inline QStringList visibleTexts(const QWidget *root)
{
    QStringList out;
    if (!root)
        return out;
    const auto add = [&out](const QWidget *w, const QString &text) {
        if (w->isVisibleTo(w->window()) && !text.isEmpty())
            out.append(text);
    };
    for (const QLabel *l : root->findChildren<QLabel *>())
        add(l, l->text());
    for (const AppText *t : root->findChildren<AppText *>())
        add(t, t->text());
    for (const QAbstractButton *b : root->findChildren<QAbstractButton *>())
        add(b, b->text());
    return out;
}

inline bool showsText(const QWidget *root, const QString &needle)
{
    for (const QString &t : visibleTexts(root)) {
        if (t.contains(needle))
            return true;
    }
    return false;
}

// The toasts on screen: "title|message" of each, oldest first.
inline QStringList toastTexts()
{
    QStringList out;
    for (const ToastWidget *t : ToastWidget::shown())
        out.append(t->title().value_or(QString()) + QLatin1Char('|') + t->message());
    return out;
}

inline bool toastShows(const QString &needle)
{
    for (const QString &t : toastTexts()) {
        if (t.contains(needle))
            return true;
    }
    return false;
}

inline void shot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("ZANDREL_SHOTS");
    if (dir.isEmpty() || !widget)
        return;
    // After the entrance of the page.
    QTest::qWait(900);
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

template<class T>
T *findChild(const QWidget *root, const QString &name)
{
    return root ? root->findChild<T *>(name) : nullptr;
}

} // namespace SessionTestEnv
