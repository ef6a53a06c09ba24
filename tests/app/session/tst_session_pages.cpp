// The public pages as a visitor meets them: the onboarding's three slides and its stored flag,
// the permissions page's forward, the landing page's two designs and where each action leads,
// and the about page with its contact links.
#include "support/focus_walk.h"
#include "support/page_fixture.h"

#include "app/core/preferences/user_preferences.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/kesfet/contact_links.h"
#include "app/modules/kesfet/views/about_app_view.h"
#include "app/modules/kesfet/views/role_selection_view.h"
#include "app/modules/ortak/onboarding/controllers/onboarding_controller.h"
#include "app/modules/ortak/onboarding/onboarding_prefs.h"
#include "app/modules/ortak/onboarding/views/onboarding_view.h"
#include "app/modules/ortak/splash/controllers/splash_controller.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/preferences.h"
#include "platform/system/link_opener.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <QTest>

using namespace PageFixture;

namespace {

// Addresses handed to the link hook, in click order. The list is shared by the hook and the tests.
// init() empties it, so sizes and indexes count from zero in each test.
QList<QUrl> g_opened;
// The answer the hook gives for each address. aboutLinksThatCannotOpen sets it to false, and
// init() puts it back to true, so that failure does not leak into the next test.
bool g_openerWorks = true;

} // namespace

// Drives the real pages through a Shell, which holds the window and the navigator. init() builds a
// new one for each test. Tests open a route, click or swipe, then check the route, the navigator's
// depth or the recorded links. The link hook and the contact details are set once for the whole
// run. Where the outcome may come after a turn of the event loop, the check polls with QTRY_* or
// follows settle().
class tst_SessionPages : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;

    // Opens the route and casts whatever page is showing. The result is null if another page came
    // up, which onboardingFirstSlide checks before anything else.
    OnboardingView *onboarding()
    {
        m_shell->open(QStringLiteral("/onboarding"));
        return qobject_cast<OnboardingView *>(m_shell->page());
    }

    // Sends a real mouse press and release to the widget's centre, in its own coordinates, so the
    // page's event handling is exercised too. The widget is dereferenced at once and must not be
    // null.
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initSession();
        // The hook only records the address and reports g_openerWorks, so a test can play both a
        // link that opens and one that does not.
        LinkOpener::setHook([](const QUrl &url) {
            g_opened.append(url);
            return g_openerWorks;
        });
        ContactLinks::setForTests(QStringLiteral("zivezovidar.com"), QStringLiteral("+90 850 555 12 34"));
    }
    void init()
    {
        // The fixture's reset comes before the new Shell, so the shell is built on the state the
        // reset leaves.
        reset();
        g_opened.clear();
        g_openerWorks = true;
        m_shell = std::make_unique<Shell>();
    }
    // Destroys the shell between tests. Page and widget pointers taken in a test must not be kept
    // beyond it.
    void cleanup() { m_shell.reset(); }

    // ---- onboarding

    void onboardingFirstSlide()
    {
        auto *view = onboarding();
        QVERIFY(view);
        // isVisible() is also false while a parent is hidden. The skip button's check below needs
        // every parent shown, so it proves that the back button itself is what is hidden.
        QVERIFY(!view->backButton()->isVisible());
        QCOMPARE(view->primaryButton()->text(), QStringLiteral("Devam Et"));
        QVERIFY(view->skipButton()->isVisible());
        QCOMPARE(view->currentSlide()->accessibleName(), QStringLiteral("Kreş Yönetimi"));
        shot(m_shell->window.get(), QStringLiteral("onboarding_1_wide"));
    }

    void onboardingPagesThrough()
    {
        auto *view = onboarding();
        auto &c = Di::find<OnboardingController>();
        click(view->primaryButton());
        QTRY_COMPARE(c.currentPage.peek(), 1);
        QTRY_VERIFY(view->backButton()->isVisible());
        QCOMPARE(view->currentSlide()->accessibleName(), QStringLiteral("Öğretmen"));
        // A swipe does what the button does.
        view->swipe(true);
        QTRY_COMPARE(c.currentPage.peek(), 2);
        QTRY_COMPARE(view->primaryButton()->text(), QStringLiteral("Başlayalım! 🚀"));
        QTRY_VERIFY(!view->skipButton()->isVisible());
        QTRY_VERIFY(view->backButton()->isVisible());
        shot(m_shell->window.get(), QStringLiteral("onboarding_3_wide"));
        // Stepping back to the second slide and forward again brings the visitor to the last slide
        // twice. The flag must still be unset then, because only the button pressed there
        // completes the onboarding.
        click(view->backButton());
        QTRY_COMPARE(c.currentPage.peek(), 1);
        view->swipe(true);
        QTRY_COMPARE(c.currentPage.peek(), 2);
        // waitFor() runs the event loop until the coroutine has finished, which lets this plain
        // function use its result.
        QVERIFY(!QCoro::waitFor(OnboardingPrefs::isOnboardingCompleted()));
        click(view->primaryButton());
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        // A depth of 1 means the landing page took the onboarding's place, so going back cannot
        // lead to the slides again.
        QCOMPARE(m_shell->navigator->depth(), 1);
        QVERIFY(QCoro::waitFor(OnboardingPrefs::isOnboardingCompleted()));
    }

    void onboardingSkip()
    {
        auto *view = onboarding();
        click(view->skipButton());
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        // Comparing with a filled optional separates three cases: stored true, stored false and no
        // readable value. Only the first one passes.
        QCOMPARE(Preferences::getBool(QStringLiteral("onboarding_completed_v1")), std::optional<bool>(true));
        // The next start never shows it again.
        SplashController::decisionDelay = std::chrono::milliseconds(10);
        // With the flag stored by the skip above, the splash has to choose the landing page over
        // the onboarding. The delay of 10 ms keeps the decision well within the polling time of
        // the check.
        m_shell->open(QStringLiteral("/splash"));
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/role-selection"));
    }

    void onboardingFlagReading_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("completed");
        QTest::newRow("absent") << "" << false;
        QTest::newRow("false") << "false" << false;
        QTest::newRow("true") << "true" << true;
        // Here the key holds the text "true", not a flag. It must count as not completed, so a
        // value of the wrong kind is not converted.
        QTest::newRow("text") << "text" << false;
    }

    void onboardingFlagReading()
    {
        QFETCH(QString, stored);
        // Each kind of value is written through its own setter, since the kind matters here as
        // much as the content. A row that matches neither branch writes nothing, and that leaves
        // the key missing.
        if (stored == QLatin1String("true") || stored == QLatin1String("false"))
            Preferences::setBool(QStringLiteral("onboarding_completed_v1"), stored == QLatin1String("true"));
        else if (stored == QLatin1String("text"))
            Preferences::setString(QStringLiteral("onboarding_completed_v1"), QStringLiteral("true"));
        // QTEST compares the result with the "completed" column of the current row.
        QTEST(QCoro::waitFor(OnboardingPrefs::isOnboardingCompleted()), "completed");
    }

    // Resizes one live view across the layout limit in both directions. The slide reached before
    // the first change must survive it, so the page number may not belong to a single layout.
    void onboardingLayouts()
    {
        m_shell->window->resize(1280, 800);
        auto *view = onboarding();
        QTRY_VERIFY(view->isWideLayout());
        click(view->primaryButton());
        auto &c = Di::find<OnboardingController>();
        QTRY_COMPARE(c.currentPage.peek(), 1);
        // 1199 is already narrow while 1280 is wide. The second slide must still be current after
        // the switch.
        m_shell->window->resize(1199, 800);
        QTRY_VERIFY(!view->isWideLayout());
        QCOMPARE(c.currentPage.peek(), 1);
        m_shell->window->resize(420, 800);
        QTRY_VERIFY(!view->isWideLayout());
        // Controls span the width on a narrow window (24 from each side).
        QCOMPARE(view->primaryButton()->parentWidget()->width(), 420 - 48);
        shot(m_shell->window.get(), QStringLiteral("onboarding_2_narrow"));
        m_shell->window->resize(1600, 900);
        QTRY_VERIFY(view->isWideLayout());
        // In the wide layout the controls stop at 600 and no longer follow the window: the narrow
        // rule would give 1600 - 48 = 1552.
        QCOMPARE(view->primaryButton()->parentWidget()->width(), 600);
    }

    // ---- permissions

    void permissionsForward_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("route");
        QTest::newRow("none") << QVariant() << "/role-selection";
        QTest::newRow("next") << QVariant(QVariantMap{{QStringLiteral("next"), QStringLiteral("/kres/login")}}) << "/kres/login";
        // A QVariant holding 5 would convert to the text "5" without complaint. This row makes
        // sure that only a real text is taken as a route and that anything else falls back to the
        // landing page.
        QTest::newRow("next a number") << QVariant(QVariantMap{{QStringLiteral("next"), 5}}) << "/role-selection";
        QTest::newRow("next a map") << QVariant(QVariantMap{{QStringLiteral("next"), QVariantMap{}}}) << "/role-selection";
    }

    void permissionsForward()
    {
        QFETCH(QVariant, argument);
        m_shell->open(QStringLiteral("/permissions"), argument);
        QFETCH(QString, route);
        // The page forwards by itself, so the route is polled and not read once. The depth of 1
        // afterwards shows that the permissions page does not stay underneath.
        QTRY_COMPARE(m_shell->route(), route);
        QCOMPARE(m_shell->navigator->depth(), 1);
    }

    // ---- landing page

    void landingDesigns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("content");
        // 599 and 600 are the two sides of the design limit. The content width of 0 is a filler,
        // because landingDesigns compares that column only for wide rows.
        QTest::newRow("599") << 599 << false << 0;
        QTest::newRow("600") << 600 << true << 880;
        QTest::newRow("1200") << 1200 << true << 1100;
        QTest::newRow("1600") << 1600 << true << 1280;
    }

    void landingDesigns()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        QFETCH(int, content);
        // The window gets its size before the page opens, so the page is created for that width.
        m_shell->window->resize(width, 860);
        m_shell->open(QStringLiteral("/role-selection"));
        auto *view = qobject_cast<RoleSelectionView *>(m_shell->page());
        QVERIFY(view);
        QTRY_COMPARE(view->isWideDesign(), wide);
        if (wide)
            QCOMPARE(RoleSelectionView::contentWidthFor(width), content);
        shot(m_shell->window.get(), QStringLiteral("landing_") + QString::number(width));
    }

    // Each row pairs a button's object name with the login route it leads to. The brand button is
    // listed with the four role cards because it opens a login in the same way.
    void landingCards_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("route");
        QTest::newRow("nursery") << "roleCard_kres" << "/kres/login";
        QTest::newRow("teacher") << "roleCard_ogretmen" << "/ogretmen/login";
        QTest::newRow("parent") << "roleCard_veli" << "/veli/login";
        QTest::newRow("driver") << "roleCard_sofor" << "/sofor/login";
        QTest::newRow("brand") << "brandButton" << "/admin/login";
    }

    void landingCards()
    {
        QFETCH(QString, card);
        QFETCH(QString, route);
        m_shell->open(QStringLiteral("/role-selection"));
        // findChild() searches all descendants by object name and returns null when nothing fits.
        // It has to be checked before click() uses it.
        auto *w = m_shell->page()->findChild<QAbstractButton *>(card);
        QVERIFY(w);
        click(w);
        m_shell->settle();
        QCOMPARE(m_shell->route(), route);
        // Pushed: the login page's back arrow returns to the landing page.
        QCOMPARE(m_shell->navigator->depth(), 2);
    }

    void carousel()
    {
        m_shell->window->resize(420, 860);
        m_shell->open(QStringLiteral("/role-selection"));
        auto *view = qobject_cast<RoleSelectionView *>(m_shell->page());
        QTRY_VERIFY(!view->isWideDesign());
        auto *mobile = qobject_cast<MobileRoleSelection *>(view->currentDesign());
        QVERIFY(mobile);
        // The carousel counts pages from 3000, which leaves room to swipe back from the first
        // slide. The counters below follow the page modulo 4: 3000 gives 0 and shows 01, one step
        // back to 2999 gives 3 and shows 04, and two steps forward to 3001 give 1 and show 02.
        QCOMPARE(mobile->page(), 3000);
        QCOMPARE(mobile->counter(), QStringLiteral("01   /   04"));
        QCOMPARE(mobile->slide()->accessibleName(), QStringLiteral("Veli"));
        shot(m_shell->window.get(), QStringLiteral("landing_carousel_veli"));
        // false swipes backwards and true forwards. The counter is compared without waiting, so it
        // has to change within the call.
        mobile->swipe(false);
        QCOMPARE(mobile->counter(), QStringLiteral("04   /   04"));
        QCOMPARE(mobile->slide()->accessibleName(), QStringLiteral("Şoför"));
        shot(m_shell->window.get(), QStringLiteral("landing_carousel_sofor"));
        mobile->swipe(true);
        mobile->swipe(true);
        QCOMPARE(mobile->counter(), QStringLiteral("02   /   04"));
        QCOMPARE(mobile->slide()->accessibleName(), QStringLiteral("Öğretmen"));
        // The button and a tap on the slide open the same login.
        click(mobile->loginButton());
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/ogretmen/login"));
        // The mobile pointer is used again after this, so the landing page has to stay alive
        // beneath the login page and not be rebuilt on return.
        m_shell->navigator->back();
        m_shell->settle();
        // Back on the landing page the carousel is where it was.
        QCOMPARE(mobile->counter(), QStringLiteral("02   /   04"));
        QTest::mouseClick(mobile, Qt::LeftButton, {}, QPoint(200, 200));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/ogretmen/login"));
    }

    void carouselBottomBar()
    {
        m_shell->window->resize(420, 860);
        m_shell->open(QStringLiteral("/role-selection"));
        auto *view = qobject_cast<RoleSelectionView *>(m_shell->page());
        QTRY_VERIFY(!view->isWideDesign());
        // The static_cast checks nothing. It relies on the wait above, which proves that the
        // narrow design is the current one.
        auto *bar = static_cast<MobileRoleSelection *>(view->currentDesign())->bottomBar();
        click(bar->findChild<QAbstractButton *>(QStringLiteral("navWebsite")));
        // The link may be opened after the click has returned, so the size is awaited first. It
        // also guards last(), which must not be called on an empty list.
        QTRY_COMPARE(g_opened.size(), 1);
        QCOMPARE(g_opened.last(), QUrl(QStringLiteral("https://zivezovidar.com")));
        click(bar->findChild<QAbstractButton *>(QStringLiteral("navContact")));
        QTRY_COMPARE(g_opened.size(), 2);
        QCOMPARE(g_opened.last(), QUrl(QStringLiteral("https://wa.me/908505551234")));
        click(bar->findChild<QAbstractButton *>(QStringLiteral("navAbout")));
        m_shell->settle();
        // The about page is recognised by its type and not by a route, in line with aboutPage,
        // which opens it through a builder with an empty name.
        QVERIFY(qobject_cast<AboutAppView *>(m_shell->page()));
        QCOMPARE(m_shell->navigator->depth(), 2);
    }

    // ---- about page

    void aboutPage()
    {
        m_shell->open(QStringLiteral("/role-selection"));
        // Router::to() receives a function that creates the page. Its result is held until the
        // test ends, and Q_UNUSED merely quiets the warning about the unread variable.
        auto navigation = Router::to([] { return new AboutAppView; }, QString());
        Q_UNUSED(navigation)
        m_shell->settle();
        auto *about = qobject_cast<AboutAppView *>(m_shell->page());
        QVERIFY(about);
        shot(m_shell->window.get(), QStringLiteral("about"));
        // The telephone row and the call to action open the chat; both web-site entries the site.
        for (const char *name : {"contactPhone", "whatsAppCta"})
            click(about->findChild<QAbstractButton *>(QString::fromLatin1(name)));
        for (const char *name : {"contactWebsite", "websiteLink"})
            click(about->findChild<QAbstractButton *>(QString::fromLatin1(name)));
        // All four clicks are made before this wait. The indexes below therefore depend on the
        // click order: telephone row, call to action, then the two web-site entries.
        QTRY_COMPARE(g_opened.size(), 4);
        QCOMPARE(g_opened[0], QUrl(QStringLiteral("https://wa.me/908505551234")));
        QCOMPARE(g_opened[1], g_opened[0]);
        QCOMPARE(g_opened[2], QUrl(QStringLiteral("https://zivezovidar.com")));
        QCOMPARE(g_opened[3], g_opened[2]);
        QVERIFY(showsText(about, QStringLiteral("+90 850 555 12 34")));
        QVERIFY(showsText(about, QStringLiteral("WhatsApp ile İletişim")));
        // The close button returns to the landing page.
        click(about->closeButton());
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
    }

    // The contact rows and the call to action each mark their focus once.
    void aboutStopsShowOneFocusMark()
    {
        m_shell->open(QStringLiteral("/role-selection"));
        auto navigation = Router::to([] { return new AboutAppView; }, QString());
        Q_UNUSED(navigation)
        m_shell->settle();
        auto *about = qobject_cast<AboutAppView *>(m_shell->page());
        QVERIFY(about);
        // Qt gives keyboard focus only to widgets of the active window. Without this the walk
        // along the tab chain would find no focus to examine.
        QApplication::setActiveWindow(m_shell->window.get());
        FocusMarks marks;
        walkTabChain(m_shell->window.get(), marks, about);
        // A failed check inside a helper function only leaves that helper. The test has to ask for
        // the failure itself, or it would go on with half-filled marks.
        if (QTest::currentTestFailed()) return;
        // Without a minimum number of stops, a walk that reached nothing would pass with an empty
        // list of doubled marks.
        QVERIFY(marks.stops > 3);
        QVERIFY2(marks.doubled.isEmpty(), qPrintable(marks.doubled.join(QStringLiteral(", "))));
    }

    void aboutLinksThatCannotOpen()
    {
        // The hook now records each address and reports failure, which the page has to turn into a
        // message.
        g_openerWorks = false;
        m_shell->open(QStringLiteral("/role-selection"));
        auto navigation = Router::to([] { return new AboutAppView; }, QString());
        Q_UNUSED(navigation)
        m_shell->settle();
        auto *about = qobject_cast<AboutAppView *>(m_shell->page());
        click(about->findChild<QAbstractButton *>(QStringLiteral("contactWebsite")));
        QTRY_VERIFY(toastShows(QStringLiteral("Web sitesi açılamadı|Bağlantı kurulamadı, lütfen tekrar deneyin.")));
        click(about->findChild<QAbstractButton *>(QStringLiteral("whatsAppCta")));
        QTRY_VERIFY(toastShows(QStringLiteral("WhatsApp açılamadı|Bağlantı kurulamadı, lütfen tekrar deneyin.")));
        click(about->findChild<QAbstractButton *>(QStringLiteral("whatsAppCta")));
        // A second failed attempt must show its own message. The count of 2 includes the one from
        // the click before, so equal texts are not merged.
        QTRY_COMPARE(toastTexts().count(QStringLiteral("WhatsApp açılamadı|Bağlantı kurulamadı, lütfen tekrar deneyin.")), 2);
        QCOMPARE(m_shell->page(), static_cast<QWidget *>(about));
    }

    void aboutCompactDensity()
    {
        // Reads the margins afresh on each call. QTRY_COMPARE evaluates its expression repeatedly,
        // so a value read once beforehand would never show the change.
        const auto margins = [](AboutAppView *about) {
            return about->column()->layout()->contentsMargins();
        };
        auto navigation = Router::to([] { return new AboutAppView; }, QString());
        Q_UNUSED(navigation)
        m_shell->settle();
        auto *about = qobject_cast<AboutAppView *>(m_shell->page());
        QCOMPARE(margins(about), QMargins(24, 8, 24, 32));
        // The user's density preference reaches the theme; the gaps shrink by a quarter.
        UserPreferencesController::instance().density = AppDensity::compact;
        // Setting the preference is only half of the change: the theme is merged again and handed
        // to the host for the open page to follow. With the factor 0.75, 24 becomes 18, 8 becomes
        // 6 and 32 becomes 24.
        AppThemeHost::apply(std::make_shared<AppThemeData>(
            ThemeMerger::mergeV2(AppRole::misafir, AppTheme::lightTheme(AppRole::misafir))));
        QTRY_COMPARE(margins(about), QMargins(18, 6, 18, 24));
        // The preference and the applied theme live outside the shell, so the test puts both back
        // itself.
        UserPreferencesController::instance().density = AppDensity::comfortable;
        AppThemeHost::apply(std::make_shared<AppThemeData>(
            ThemeMerger::mergeV2(AppRole::misafir, AppTheme::lightTheme(AppRole::misafir))));
    }

    void aboutScrollsOnShortWindows()
    {
        m_shell->window->resize(420, 500);
        auto navigation = Router::to([] { return new AboutAppView; }, QString());
        Q_UNUSED(navigation)
        m_shell->settle();
        auto *about = qobject_cast<AboutAppView *>(m_shell->page());
        // Gives the layout time to settle at the small size. The scroll bar has its range only
        // once the content has been laid out.
        QTest::qWait(50);
        QVERIFY(about->scrollArea()->verticalScrollBar()->maximum() > 0);
        const QPoint closeAt = about->closeButton()->pos();
        about->scrollArea()->verticalScrollBar()->setValue(about->scrollArea()->verticalScrollBar()->maximum());
        QCOMPARE(about->closeButton()->pos(), closeAt);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc include follows because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_SessionPages)
#include "tst_session_pages.moc"
