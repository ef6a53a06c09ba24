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
//   openAs(role, route, arguments)   a window's page as that signed-in user opens it
//   byName / click / type / typeLines / textOf / fieldText   find and drive widgets by accessible name
//   visibleTexts, showsText, toastTexts, texts, loadPhaseOf, requests ...
//
//   void tst_X::init() { PageFixture::reset(); m_app = std::make_unique<AppWindow>(); }
//   void tst_X::kaydeder()
//   {
//       QWidget *page = m_app->openAs(QStringLiteral("veli"), AppRoutes::veliForgotPassword);
//       QVERIFY(page);
//       type(page, QStringLiteral("E-posta"), QStringLiteral("veli@demo.zivezov"));
//       click(page, QStringLiteral("Kod Gönder"));
//       QTRY_VERIFY(requests(QStringLiteral("auth/forgot_password_request")).size() == 1);
//   }
#include "app/core/theme/app_role.h"
#include "support/fake_backend.h"
#include "support/log_capture.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

struct AppThemeData;
class Navigator;
class QLineEdit;
class ZandrelApp;

namespace PageFixture {

// ---- Set-up ---------------------------------------------------------------------------------

// The developer log, captured for the whole run.
LogCapture &devLog();

// What reached it, as "name|message".
QStringList logLines();

bool logged(const QString &needle);

std::shared_ptr<const AppThemeData> theme(AppRole role, bool dark);

void useTheme(bool dark, AppRole role = AppRole::kres);
void useTheme(AppRole role, bool dark);

// Component suites: fonts, the log, motion as the platform would allow it.
void initComponents();

// Design-system suites: fonts, the log and a fresh preferences file.
void initCore();

// Session and page suites: a private platform (boxes, preferences, secure store) for the whole
// process, the fake backend and the guest theme.
FakeBackend &initSession();

// A fresh session state: no controllers, no token, empty caches and preferences.
void reset();

// Lets what the navigator and closed controllers queued end now, not at the exit.
void finishPending();

void settle(int turns = 4);

// ---- Windows ----------------------------------------------------------------------------------

// How openAs reaches its route.
struct OpenOptions {
    // The signed-in user's id.
    qint64 userId = 4;
    // Pushes the route over the role's home instead of replacing it.
    bool push = false;
    // Runs between the sign-in and the route (picks the active child, waits for the home's
    // first reads); the route is not opened when it failed the test.
    std::function<void()> signedIn;
};

// What both windows offer: the root navigator, its current route and page, opening a route.
struct RootWindow {
    std::unique_ptr<QWidget> window;
    Navigator *navigator = nullptr;

    RootWindow() = default;
    RootWindow(const RootWindow &) = delete;
    virtual ~RootWindow();
    QString route() const;
    QWidget *page() const;
    // Replaces every page with `route`.
    void open(const QString &route, const QVariant &arguments = {});
    // Pushes `route` over the current page.
    void push(const QString &route, const QVariant &arguments = {});
    // Signs in as `role` (see signIn) and opens `route` in place of every page (over the home
    // with `.push`); the page, or null when the sign-in failed. The home the sign-in lands on
    // is kept, not built a second time.
    QWidget *openAs(const QString &role, const QString &route, const QVariant &arguments = {},
                    const OpenOptions &options = {});
    void settle(int ms = 50);

protected:
    void show();
};

// A bare window with the root navigator, the overlay host and the route table.
struct Shell : RootWindow {
    explicit Shell(QSize size = {1280, 800});
    static void finishPending() { PageFixture::finishPending(); }
};

// The application's root view as main builds it (theme host, text scale, overlay host, root
// navigator); it opens the splash first, which open() replaces.
struct AppWindow : RootWindow {
    ZandrelApp *app = nullptr;

    explicit AppWindow(QSize size = {1280, 800});
};

// ---- Session ----------------------------------------------------------------------------------

// The user the fake backend signs in for `role`.
boost::json::object userOf(const QString &role, qint64 id = 4);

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
bool click(const QWidget *root, const QString &name);

// Clicks the named menu button and returns the menu it opened (a child of the button), null
// when none opened. menuSec also runs the entry labelled `entry` and closes the menu; false when
// the button, the menu or an enabled entry of that label is missing.
class QMenu *openMenu(const QWidget *root, const QString &button);
bool menuSec(const QWidget *root, const QString &button, const QString &entry);

// The named field's line edit (the field itself, or the one it holds); a button or a title of
// the same name is passed over.
QLineEdit *fieldOf(const QWidget *root, const QString &name);

// What the named field holds.
QString fieldText(const QWidget *root, const QString &name);

// Types into the named field after clearing it.
bool type(const QWidget *root, const QString &name, const QString &text);

// As type(), for any text: every character goes as a key event carrying it (QTest's key
// clicks take ASCII only), so "ayşe" or "ırmak" reach the field as typed.
bool typeText(const QWidget *root, const QString &name, const QString &text);

// Types into the named multi-line field after clearing it, "\n" as the Return key; false when
// there is none.
bool typeLines(const QWidget *root, const QString &name, const QString &text);

// The text a user reads on the named widget: a label's, a painted text's, a button's caption or
// a field's content.
QString textOf(const QWidget *root, const QString &name);

// Texts of the visible AppText children, in creation order.
QStringList texts(const QWidget *root);

// Every text a user can read under `root`: labels, painted texts and button captions.
QStringList visibleTexts(const QWidget *root);

bool showsText(const QWidget *root, const QString &needle);

// What the load region under `root` shows: "loadSkeleton", "loadError", "loadEmpty",
// "loadContent", or "loadWaiting" (blank while a large cached entry is read); empty without a
// region.
QString loadPhaseOf(const QWidget *root);
// The same for the innermost region shown, where a region's content is another region (a
// list shown once the list it depends on has loaded).
QString innermostLoadPhaseOf(const QWidget *root);

// The toasts on screen: "title|message" of each, oldest first.
QStringList toastTexts();

bool toastShows(const QString &needle);

// The requests that reached the fake backend on `path` (a pattern as FakeBackend reads it).
QList<FakeBackend::Request> requests(const QString &path);

// Grabs `widget` into $ZANDREL_SHOTS when it is set (to look at; nothing is compared).
void shot(QWidget *widget, const QString &name);

template<class T>
T *findChild(const QWidget *root, const QString &name)
{
    return root ? root->findChild<T *>(name) : nullptr;
}

} // namespace PageFixture
