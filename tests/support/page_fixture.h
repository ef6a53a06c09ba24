#pragma once
// The page-test fixture: everything the view and session suites share.
//
//   initComponents() / initCore() / initSession()
//        the set-up of each kind of suite, once per process: bundled fonts, the captured
//        developer log, and (session) a private platform and the fake backend
//   reset()          a fresh session state between tests (no controllers, token, caches)
//   Shell            a bare window with the root navigator over the route table
//   AppWindow        the real root view (ZandrelApp, as main builds it) in a window
//   signIn(role)     a signed-in user of a role, through the real login against the fake
//   byName / click / type / textOf / fieldText   find and drive widgets by accessible name
//   visibleTexts, showsText, toastTexts, texts, loadPhaseOf, requests ...
//
//   void tst_X::init() { PageFixture::reset(); m_app = std::make_unique<AppWindow>(); }
//   void tst_X::kaydeder()
//   {
//       signIn(QStringLiteral("veli"));
//       m_app->open(AppRoutes::veliForgotPassword);
//       type(m_app->page(), QStringLiteral("E-posta"), QStringLiteral("veli@demo.zivezov"));
//       click(m_app->page(), QStringLiteral("Kod Gönder"));
//       QTRY_VERIFY(requests(QStringLiteral("auth/forgot_password_request")).size() == 1);
//   }
#include "app/core/page/load_state.h"
#include "app/core/refresh/refresh_registry.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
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
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/preferences.h"
#include "support/fake_backend.h"
#include "support/log_capture.h"
#include "support/platform/platform_sandbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace PageFixture {

// ---- Set-up ---------------------------------------------------------------------------------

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

inline std::shared_ptr<const AppThemeData> theme(AppRole role, bool dark)
{
    return std::make_shared<AppThemeData>(
        ThemeMerger::mergeV2(role, dark ? AppTheme::darkTheme(role) : AppTheme::lightTheme(role)));
}

inline void useTheme(bool dark, AppRole role = AppRole::kres) { AppThemeHost::apply(theme(role, dark)); }
inline void useTheme(AppRole role, bool dark) { AppThemeHost::apply(theme(role, dark)); }

// Component suites: fonts, the log, motion as the platform would allow it.
inline void initComponents()
{
    static bool done = false;
    if (done) return;
    done = true;
    AppFonts::registerBundled();
    devLog();
    AppThemeContext::setPlatformReducedMotion(false);
}

// Design-system suites: fonts, the log and a fresh preferences file.
inline void initCore()
{
    static bool done = false;
    if (done) return;
    done = true;
    AppFonts::registerBundled();
    devLog();
    static QTemporaryDir dir;
    Preferences::setFilePath(dir.filePath(QStringLiteral("prefs.ini")));
}

// Session and page suites: a private platform (boxes, preferences, secure store) for the whole
// process, the fake backend and the guest theme.
inline FakeBackend &initSession()
{
    static bool done = false;
    if (!done) {
        done = true;
        AppFonts::registerBundled();
        devLog();
        static PlatformSandbox sandbox;
        FakeBackend::shared().setWarnUnscripted(false);
        FakeBackend::shared().setDefaultReply(FakeBackend::Reply::ok());
        AppThemeHost::apply(theme(AppRole::misafir, false));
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
    auto &fake = initSession();
    fake.clear();
    fake.setDefaultReply(FakeBackend::Reply::ok());
    AppStartup::registerGlobalControllers();
    AppStartup::configureRouter();
    ApiBase::onSessionExpired = &AppStartup::sessionExpired;
}

// Lets what the navigator and closed controllers queued end now, not at the exit.
inline void finishPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void settle(int turns = 4)
{
    for (int i = 0; i < turns; ++i) QCoreApplication::processEvents();
}

// ---- Windows ----------------------------------------------------------------------------------

// What both windows offer: the root navigator, its current route and page, opening a route.
struct RootWindow {
    std::unique_ptr<QWidget> window;
    Navigator *navigator = nullptr;

    RootWindow() = default;
    RootWindow(const RootWindow &) = delete;
    virtual ~RootWindow()
    {
        SnackHost::closeAll();
        if (Router::root() == navigator)
            Router::setRoot(nullptr);
        window.reset();
        finishPending();
    }
    QString route() const { return navigator->currentRoute(); }
    QWidget *page() const { return navigator->currentPage(); }
    // Replaces every page with `route`.
    void open(const QString &route, const QVariant &arguments = {})
    {
        auto navigation = navigator->offAllNamed(route, arguments);
        Q_UNUSED(navigation)
        navigator->finishTransition();
        QCoreApplication::processEvents();
    }
    // Pushes `route` over the current page.
    void push(const QString &route, const QVariant &arguments = {})
    {
        auto navigation = navigator->toNamed(route, arguments);
        Q_UNUSED(navigation)
        settle();
    }
    void settle(int ms = 50)
    {
        QTest::qWait(ms);
        navigator->finishTransition();
    }

protected:
    void show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the test window was not exposed");
    }
};

// A bare window with the root navigator, the overlay host and the route table.
struct Shell : RootWindow {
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
        show();
    }
    static void finishPending() { PageFixture::finishPending(); }
};

// The application's root view as main builds it (theme host, text scale, overlay host, root
// navigator); it opens the splash first, which open() replaces.
struct AppWindow : RootWindow {
    ZandrelApp *app = nullptr;

    explicit AppWindow(QSize size = {1280, 800})
    {
        window = std::make_unique<QWidget>();
        window->resize(size);
        app = AppStartup::showRootView(window.get());
        navigator = app->navigator();
        show();
    }
};

// ---- Session ----------------------------------------------------------------------------------

// The user the fake backend signs in for `role`.
inline boost::json::object userOf(const QString &role, qint64 id = 4)
{
    return boost::json::object{{"id", id},           {"role", role.toStdString()}, {"email", "kisi@demo.zivezov"},
                               {"phone", nullptr},    {"ad", "Murat"},              {"soyad", "Demir"},
                               {"foto_url", nullptr}, {"kres_id", 1},               {"aktif", 1}};
}

// Signs in as `role` ("kres", "ogretmen", "veli", "sofor", "admin") through that role's own
// login against the fake backend; true when the session holds the token afterwards.
bool signIn(const QString &role, qint64 userId = 4);

// ---- Finding and driving widgets --------------------------------------------------------------

// The visible widget under `root` whose accessible name is `name` (the first in creation
// order); null when none.
template<class T = QWidget>
T *byName(const QWidget *root, const QString &name)
{
    if (!root)
        return nullptr;
    for (T *w : root->findChildren<T *>()) {
        if (w->accessibleName() == name && w->isVisibleTo(root->window()))
            return w;
    }
    return nullptr;
}

// Clicks the named control; false when it is missing or disabled.
inline bool click(const QWidget *root, const QString &name)
{
    QWidget *w = byName(root, name);
    if (!w || !w->isEnabled())
        return false;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return true;
}

// The named field's line edit (the field itself, or the one it holds); a button or a title of
// the same name is passed over.
inline QLineEdit *fieldOf(const QWidget *root, const QString &name)
{
    QLineEdit *edit = nullptr;
    for (QWidget *w : root ? root->findChildren<QWidget *>() : QList<QWidget *>()) {
        if (w->accessibleName() != name || !w->isVisibleTo(root->window()))
            continue;
        edit = qobject_cast<QLineEdit *>(w);
        if (!edit)
            edit = w->findChild<QLineEdit *>();
        if (edit)
            break;
    }
    return edit;
}

// What the named field holds.
inline QString fieldText(const QWidget *root, const QString &name)
{
    QLineEdit *edit = fieldOf(root, name);
    return edit ? edit->text() : QString();
}

// Types into the named field after clearing it.
inline bool type(const QWidget *root, const QString &name, const QString &text)
{
    QLineEdit *edit = fieldOf(root, name);
    if (!edit)
        return false;
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
    return true;
}

// As type(), for any text: every character goes as a key event carrying it (QTest's key
// clicks take ASCII only), so "ayşe" or "ırmak" reach the field as typed.
inline bool typeText(const QWidget *root, const QString &name, const QString &text)
{
    QLineEdit *edit = fieldOf(root, name);
    if (!edit)
        return false;
    edit->setFocus();
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &erase);
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &release);
    }
    return true;
}

// The text a user reads on the named widget: a label's, a painted text's, a button's caption or
// a field's content.
inline QString textOf(const QWidget *root, const QString &name)
{
    QWidget *w = byName(root, name);
    if (auto *l = qobject_cast<QLabel *>(w)) return l->text();
    if (auto *t = qobject_cast<AppText *>(w)) return t->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text();
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    return {};
}

// Texts of the visible AppText children, in creation order.
inline QStringList texts(const QWidget *root)
{
    QStringList out;
    for (AppText *t : root->findChildren<AppText *>())
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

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

// What the load region under `root` shows: "loadSkeleton", "loadError", "loadEmpty",
// "loadContent"; empty without a region.
inline QString loadPhaseOf(const QWidget *root)
{
    if (!root)
        return {};
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (w->objectName() == QLatin1String("loadRegion")) {
            for (const QObject *child : w->children()) {
                const QVariant phase = child->property("loadPhase");
                if (phase.isValid() && static_cast<const QWidget *>(child)->isVisibleTo(w))
                    return phase.toString();
            }
        }
    }
    return {};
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

// The requests that reached the fake backend on `path` (a pattern as FakeBackend reads it).
inline QList<FakeBackend::Request> requests(const QString &path)
{
    return FakeBackend::shared().requests(path);
}

// Grabs `widget` into $ZANDREL_SHOTS when it is set (to look at; nothing is compared).
inline void shot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("ZANDREL_SHOTS");
    if (dir.isEmpty() || !widget)
        return;
    QTest::qWait(900);   // after the entrance of the page
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

template<class T>
T *findChild(const QWidget *root, const QString &name)
{
    return root ? root->findChild<T *>(name) : nullptr;
}

} // namespace PageFixture
