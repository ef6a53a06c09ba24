/*
 * Builds the process-wide test state once, returns it to a fresh start between tests, then drives
 * and reads pages as a user would. The one-off set-ups guard themselves with static flags, and
 * what they create lives until the process ends. A session test runs reset(), builds a window, and
 * passes through signIn(), which scripts the fake backend, before its route opens. The lookups by
 * accessible name report a missing widget as false, null or empty text and do not fail the test,
 * so callers must check the result.
 */
#include "support/page_fixture.h"

#include "app/services/network/http_exchange.h"
#include "app/core/refresh/refresh_registry.h"

#include <QPlainTextEdit>
#include <QTest>
#include "app/core/security/app_lifecycle_controller.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/services/personel_cache_service.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ortak/auth/session_hooks.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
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
#include "support/platform/platform_sandbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace PageFixture {

LogCapture &devLog()
{
    // Created on the first call and kept to the end of the process, so a second LogCapture made
    // after that trips the assertion in its constructor.
    static LogCapture capture;
    return capture;
}

QStringList logLines()
{
    QStringList out;
    for (const LogCapture::Line &line : devLog().lines())
        out << line.name + QLatin1Char('|') + line.message;
    return out;
}

bool logged(const QString &needle)
{
    for (const QString &line : logLines()) {
        if (line.contains(needle))
            return true;
    }
    return false;
}

std::shared_ptr<const AppThemeData> theme(AppRole role, bool dark)
{
    return std::make_shared<AppThemeData>(
        ThemeMerger::mergeV2(role, dark ? AppTheme::darkTheme(role) : AppTheme::lightTheme(role)));
}

void useTheme(bool dark, AppRole role)
{
    AppThemeHost::apply(theme(role, dark));
}

void useTheme(AppRole role, bool dark)
{
    AppThemeHost::apply(theme(role, dark));
}

void initComponents()
{
    static bool done = false;
    if (done) return;
    done = true;
    AppFonts::registerBundled();
    devLog();
    AppThemeContext::setPlatformReducedMotion(false);
}

void initCore()
{
    static bool done = false;
    if (done) return;
    done = true;
    AppFonts::registerBundled();
    devLog();
    // Static, so the folder that holds the preferences file outlives every test of the suite.
    static QTemporaryDir dir;
    Preferences::setFilePath(dir.filePath(QStringLiteral("prefs.ini")));
}

FakeBackend &initSession()
{
    // Only the first call sets things up; later calls just return the shared backend, which lets
    // reset() use this as its accessor.
    static bool done = false;
    if (!done) {
        done = true;
        AppFonts::registerBundled();
        devLog();
        static PlatformSandbox sandbox;
        // A request no test has scripted gets a plain ok without a warning, so a page's side
        // requests need no script of their own.
        FakeBackend::shared().setWarnUnscripted(false);
        FakeBackend::shared().setDefaultReply(FakeBackend::Reply::ok());
        AppThemeHost::apply(theme(AppRole::misafir, false));
    }
    return FakeBackend::shared();
}

void reset()
{
    // Teardown comes first, then the stores, then the backend, and the start-up wiring last, so
    // nothing of the previous test runs against the new state.
    SnackHost::closeAll();
    Di::reset();
    // Requests the previous test left waiting end here: a late one must not take this test's
    // answers or count among its requests.
    HttpExchange::cancel();
    finishPending();
    ApiBase::_resetForTests();
    QCoro::waitFor(SecureStore::instance().remove(QStringLiteral("auth_jwt_token")));
    ApiBase::logoutGeneration = 0;
    // Each cache is reset, opened again and only then cleared, so entries an earlier test stored
    // are gone even if opening finds them.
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
    AppLifecycleController::followsSystem = false;
    LogoutHooks::_resetForTests();
    LoginHooks::_resetForTests();
    AktiviteTakip::instance()._resetForTests();
    // Also drops the lines that the teardown above has logged.
    devLog().clear();
    auto &fake = initSession();
    // A request the previous test had already sent reaches the fake now, before it is cleared,
    // not among this test's requests.
    for (qsizetype seen = -1, i = 0; i < 10 && fake.requests().size() != seen; ++i) {
        // Stops once a 10 ms wait brings no new request, or after ten waits. With counts of 2, 3
        // and 3 it waits twice; the start at -1 forces one wait even when there are no requests
        // yet.
        seen = fake.requests().size();
        QTest::qWait(10);
    }
    fake.clear();
    fake.setDefaultReply(FakeBackend::Reply::ok());
    // Di::reset() took the controllers away and ApiBase was reset as well, so the start-up wiring
    // is put back here, on the clean state.
    AppStartup::registerGlobalControllers();
    AppStartup::configureRouter();
    ApiBase::onSessionExpired = &AppStartup::sessionExpired;
}

void finishPending()
{
    // Two passes in this order: a general pass leaves deleteLater() requests made at the current
    // loop level waiting, and handling the ordinary events may add more of them. The second pass
    // names that event type and so carries them out.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void settle(int turns)
{
    // Several turns, because handling one event may post another. This does not wait for time to
    // pass; use RootWindow::settle() for timers.
    for (int i = 0; i < turns; ++i) QCoreApplication::processEvents();
}

boost::json::object userOf(const QString &role, qint64 id)
{
    return boost::json::object{{"id", id},           {"role", role.toStdString()}, {"email", "kisi@demo.zivezov"},
                               {"phone", nullptr},    {"ad", "Murat"},              {"soyad", "Demir"},
                               {"foto_url", nullptr}, {"kres_id", 1},               {"aktif", 1}};
}

bool click(const QWidget *root, const QString &name)
{
    // byName() skips hidden widgets, so a control that exists but is not shown counts as missing.
    QWidget *w = byName(root, name);
    if (!w || !w->isEnabled())
        return false;
    // The event goes straight to the widget, so something lying over it does not stop the click.
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return true;
}

QMenu *openMenu(const QWidget *root, const QString &button)
{
    // May be null, but then click() fails too and the function returns before the pointer is used.
    QWidget *b = byName(root, button);
    if (!click(root, button)) return nullptr;
    QMenu *menu = nullptr;
    // The search starts after the click has returned, so the menu must be opened without blocking.
    // When none appears, null comes back after the default timeout of five seconds.
    QTest::qWaitFor([&] {
        for (QMenu *m : b->findChildren<QMenu *>())
            if (m->isVisible()) menu = m;
        return menu != nullptr;
    });
    return menu;
}

bool menuSec(const QWidget *root, const QString &button, const QString &entry)
{
    QMenu *menu = openMenu(root, button);
    if (!menu) return false;
    QAction *chosen = nullptr;
    // The label must match exactly, including any "&" that marks a shortcut letter. With two
    // enabled entries of the same label the last one is taken.
    for (QAction *a : menu->actions())
        if (a->text() == entry && a->isEnabled()) chosen = a;
    // The window is active again before the entry runs, as after a real choice: what the entry
    // shows (a toast, a dialog) opens over it, not over the closing menu.
    menu->close();
    QTest::qWaitFor([] { return !QApplication::activePopupWidget(); });
    root->window()->activateWindow();
    // The result is ignored on purpose: where the platform does not activate the window, this
    // costs half a second and the entry still runs.
    QTest::qWaitFor([root] { return QApplication::activeWindow() == root->window(); }, 500);
    // The action is used after its menu has closed, so the menu must not delete itself on closing.
    if (chosen) chosen->trigger();
    return chosen != nullptr;
}

QLineEdit *fieldOf(const QWidget *root, const QString &name)
{
    QLineEdit *edit = nullptr;
    // A null root gives an empty list, hence a null result.
    for (QWidget *w : root ? root->findChildren<QWidget *>() : QList<QWidget *>()) {
        if (w->accessibleName() != name || !w->isVisibleTo(root->window()))
            continue;
        // The name may sit on the line edit or on a widget round it. A match that holds no line
        // edit does not end the search. Only the named widget is tested for visibility, not the
        // edit inside it.
        edit = qobject_cast<QLineEdit *>(w);
        if (!edit)
            edit = w->findChild<QLineEdit *>();
        if (edit)
            break;
    }
    return edit;
}

QString fieldText(const QWidget *root, const QString &name)
{
    // A missing field and an empty one both read as empty text; use fieldOf() to tell them apart.
    QLineEdit *edit = fieldOf(root, name);
    return edit ? edit->text() : QString();
}

bool type(const QWidget *root, const QString &name, const QString &text)
{
    QLineEdit *edit = fieldOf(root, name);
    if (!edit)
        return false;
    edit->setFocus();
    // Clears by program, so QLineEdit sends textChanged but not textEdited for it; typeText()
    // erases with a key instead, which counts as an edit by the user.
    edit->clear();
    QTest::keyClicks(edit, text);
    return true;
}

bool typeText(const QWidget *root, const QString &name, const QString &text)
{
    QLineEdit *edit = fieldOf(root, name);
    if (!edit)
        return false;
    edit->setFocus();
    edit->selectAll();
    QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &erase);
    for (const QChar ch : text) {
        // The edit inserts the event's text, so the key code can stay unknown. A character outside
        // the basic plane goes as two events, one for each UTF-16 unit.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &release);
    }
    return true;
}

bool typeLines(const QWidget *root, const QString &name, const QString &text)
{
    // Unlike fieldOf(), this needs the name on the text edit itself; a named wrapper round it is
    // not found.
    auto *edit = byName<QPlainTextEdit>(root, name);
    if (!edit)
        return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Return goes between lines, not after each: "a\n\nb" splits into "a", "" and "b" and
        // sends two Returns, while "a\n" sends one.
        if (i > 0)
            QTest::keyClick(edit, Qt::Key_Return);
        for (const QChar ch : lines.at(i)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(edit, &release);
        }
    }
    return true;
}

QString textOf(const QWidget *root, const QString &name)
{
    // Takes the first visible widget of that name whatever its type. If that is none of the four
    // types below, the result is empty even when a later widget of the same name has text.
    QWidget *w = byName(root, name);
    if (auto *l = qobject_cast<QLabel *>(w)) return l->text();
    if (auto *t = qobject_cast<AppText *>(w)) return t->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text();
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    return {};
}

QStringList texts(const QWidget *root)
{
    QStringList out;
    // Visibility is measured up to `root`, so this also works on a root that was not shown. `root`
    // must not be null, unlike in visibleTexts().
    for (AppText *t : root->findChildren<AppText *>())
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

QStringList visibleTexts(const QWidget *root)
{
    QStringList out;
    if (!root)
        return out;
    // Visibility is measured up to the window, so a hidden parent above `root` hides everything.
    // The result is grouped by kind, labels before painted texts before buttons, and does not
    // follow the order on screen.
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

bool showsText(const QWidget *root, const QString &needle)
{
    // The needle must lie within the text of one widget; a sentence split over two labels is not
    // found.
    for (const QString &t : visibleTexts(root)) {
        if (t.contains(needle))
            return true;
    }
    return false;
}

QString loadPhaseOf(const QWidget *root)
{
    if (!root)
        return {};
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (w->objectName() == QLatin1String("loadRegion")) {
            // The phase is a property on a direct child of the region, and the first visible child
            // with one decides. The cast relies on only widgets carrying that property. A region
            // without such a child is passed over for the next one.
            for (const QObject *child : w->children()) {
                const QVariant phase = child->property("loadPhase");
                if (phase.isValid() && static_cast<const QWidget *>(child)->isVisibleTo(w))
                    return phase.toString();
            }
        }
    }
    return {};
}

QString innermostLoadPhaseOf(const QWidget *root)
{
    if (!root)
        return {};
    for (const QWidget *w : root->findChildren<QWidget *>(QStringLiteral("loadRegion"))) {
        // A region is innermost when no phase is found beneath it. Its own phase is then read from
        // its parent, since loadPhaseOf() looks only below its argument. With region A holding
        // region B that shows "loadSkeleton", A is skipped because B's phase is found under it,
        // and B gives "loadSkeleton".
        if (w->isVisibleTo(root) && loadPhaseOf(w).isEmpty())
            return loadPhaseOf(w->parentWidget());
    }
    return {};
}

QStringList toastTexts()
{
    QStringList out;
    // A toast without a title gives "|message", so the separator is there either way.
    for (const ToastWidget *t : ToastWidget::shown())
        out.append(t->title().value_or(QString()) + QLatin1Char('|') + t->message());
    return out;
}

bool toastShows(const QString &needle)
{
    for (const QString &t : toastTexts()) {
        if (t.contains(needle))
            return true;
    }
    return false;
}

QList<FakeBackend::Request> requests(const QString &path)
{
    return FakeBackend::shared().requests(path);
}

void shot(QWidget *widget, const QString &name)
{
    // Read before the wait below, so an ordinary run without the variable loses no time.
    const QString dir = qEnvironmentVariable("ZANDREL_SHOTS");
    if (dir.isEmpty() || !widget)
        return;
    QTest::qWait(900);   // after the entrance of the page
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

RootWindow::~RootWindow()
{
    SnackHost::closeAll();
    // The router must let go of the navigator before the window deletes it. A newer window may
    // already have set its own root, for example when a test assigns a new one over the old, and
    // that root is left alone.
    if (Router::root() == navigator)
        Router::setRoot(nullptr);
    window.reset();
    finishPending();
}

QString RootWindow::route() const
{
    return navigator->currentRoute();
}

QWidget *RootWindow::page() const
{
    return navigator->currentPage();
}

void RootWindow::open(const QString &route, const QVariant &arguments)
{
    // The result is held until this function returns and is not awaited; the transition is
    // finished by hand instead.
    auto navigation = navigator->offAllNamed(route, arguments);
    Q_UNUSED(navigation)
    navigator->finishTransition();
    QCoreApplication::processEvents();
}

QWidget *RootWindow::openAs(const QString &role, const QString &route, const QVariant &arguments,
                            const OpenOptions &options)
{
    if (!signIn(role, options.userId))
        return nullptr;
    settle();
    if (options.signedIn) {
        options.signedIn();
        // A failed QVERIFY inside the callback only returns from the callback, so the failure has
        // to be picked up here.
        if (QTest::currentTestFailed())
            return nullptr;
    }
    // Nothing is opened when the sign-in already left the wanted route as the only page and no
    // arguments were given. The same route with arguments is opened again, so that they reach the
    // page.
    if (options.push)
        push(route, arguments);
    else if (route != this->route() || navigator->depth() != 1 || arguments.isValid())
        open(route, arguments);
    settle(100);
    return page();
}

void RootWindow::push(const QString &route, const QVariant &arguments)
{
    auto navigation = navigator->toNamed(route, arguments);
    Q_UNUSED(navigation)
    settle();
}

void RootWindow::settle(int ms)
{
    // The wait comes first, so a transition that starts during it is finished as well.
    QTest::qWait(ms);
    navigator->finishTransition();
}

void RootWindow::show()
{
    window->show();
    // A window that is not exposed only warns; the test goes on and may still pass.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the test window was not exposed");
}

Shell::Shell(QSize size)
{
    window = std::make_unique<QWidget>();
    window->resize(size);
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The window owns the navigator as its child, so the plain pointer is valid only while
    // `window` lives.
    navigator = new Navigator(window.get());
    layout->addWidget(navigator);
    Router::setRoot(navigator);
    OverlayHost::install(window.get());
    show();
}

AppWindow::AppWindow(QSize size)
{
    window = std::make_unique<QWidget>();
    window->resize(size);
    app = AppStartup::showRootView(window.get());
    // Borrowed from the root view, so that the RootWindow methods work here as they do in a Shell.
    navigator = app->navigator();
    show();
}

namespace {

template<class T>
BaseAuthController &authOf()
{
    return Di::put<T>({.permanent = true});
}

} // namespace

bool signIn(const QString &role, qint64 userId)
{
    BaseAuthController *c = nullptr;
    if (role == QLatin1String("kres"))
        c = &authOf<KresAuthController>();
    else if (role == QLatin1String("ogretmen"))
        c = &authOf<OgretmenAuthController>();
    else if (role == QLatin1String("veli"))
        c = &authOf<VeliAuthController>();
    else if (role == QLatin1String("sofor"))
        c = &authOf<SoforAuthController>();
    else if (role == QLatin1String("admin"))
        c = &authOf<AdminAuthController>();
    // An unknown role ends here, before anything is scripted on the backend.
    if (!c)
        return false;
    // The token is built from the role, as "tok-veli", so the comparison at the end does not
    // accept one left over from another role.
    const QString token = QStringLiteral("tok-") + role;
    FakeBackend::shared()
        .on("POST", QStringLiteral("auth/login"),
            FakeBackend::Reply::ok(boost::json::object{{"token", token.toStdString()}, {"user", userOf(role, userId)}}))
        .times(1);
    // The reply must be scripted before this call, which runs the event loop until the login has
    // ended.
    QCoro::waitFor(c->login(QStringLiteral("kisi@demo.zivezov"), QStringLiteral("parola-123")));
    return ApiBase::heldToken() == token;
}

} // namespace PageFixture
