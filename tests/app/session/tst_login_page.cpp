// The shared login page as a user meets it: what the fields accept and answer, the remembered
// login name (never the password), the busy state, the links and the two layouts, and what
// reached the backend.
#include "support/page_fixture.h"

#include "app/modules/ortak/auth/views/role_login_scaffold.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/storage/preferences.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {

// The preference keys are derived from this title, so it has to match the one the parent's login
// page uses. With another text the tests would look at entries that the page does not read or
// write.
const QString kVeli = QStringLiteral("Veli Girişi");

// Builds a successful login answer: a token and the user it belongs to. The role is a parameter
// because the account's role has to suit the login page that asked.
boost::json::object loginAnswer(const char *role)
{
    return boost::json::object{{"token", "tok-1"},
                               {"user", boost::json::object{{"id", 4}, {"role", role}, {"email", "veli@demo.zivezov"},
                                                            {"ad", "Murat"}, {"soyad", "Demir"}, {"kres_id", 1}}}};
}

} // namespace

// The tests open a role's login page in a fresh shell, fill it by keyboard and mouse, and check
// three places: the page, the preferences and the requests recorded by the fake backend. Many of
// them turn on the order within one submit: validation comes first, then the choice about
// remembering is stored, and the backend's answer decides what follows. Preferences set before the
// page opens stand for an earlier visit, since the page reads them as it is created. Answers are
// scripted before the login is sent.
class tst_LoginPage : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Gives null if the route shows a page of another type. It does not wait for the page to
    // settle, so a test that depends on the end of the transition has to do that itself.
    RoleLoginScaffold *openLogin(const QString &route = QStringLiteral("/veli/login"))
    {
        m_shell->open(route);
        auto *page = qobject_cast<RoleLoginScaffold *>(m_shell->page());
        return page;
    }

    // The old text is removed with a selection and Backspace, so clearing also arrives as a key
    // press. An empty text leaves the field focused and empty, which the validation rows use. This
    // member hides the fixture's type(), while click() still means the fixture's function.
    static void type(AuthTextField *field, const QString &text)
    {
        field->edit()->setFocus();
        field->edit()->selectAll();
        QTest::keyClick(field->edit(), Qt::Key_Backspace);
        QTest::keyClicks(field->edit(), text);
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        // Preferences outlive a page, and several tests below write them, so the state is reset
        // before each test and data row; a remembered name would otherwise turn up in the next
        // first visit.
        reset();
        m_shell = std::make_unique<Shell>();
    }
    void cleanup() { m_shell.reset(); }

    void firstVisit()
    {
        auto *page = openLogin();
        QVERIFY(page);
        // With nothing stored the choice to remember is on, and both the page's value and the box
        // have to say so.
        QVERIFY(page->rememberMe());
        QVERIFY(page->rememberBox()->isChecked());
        QVERIFY(page->identifierField()->text().isEmpty());
        QVERIFY(page->passwordField()->edit()->echoMode() == QLineEdit::Password);
        QVERIFY(showsText(page, QStringLiteral("Hesabınıza giriş yapın")));
        QVERIFY(showsText(page, QStringLiteral("Tekrar hoş geldiniz")));
        QVERIFY(showsText(page, QStringLiteral("Veli Girişi")));
        shot(m_shell->window.get(), QStringLiteral("login_veli_wide"));
    }

    // Keys typed while the page is still coming in reach the first field left to fill.
    void keysTypedAsThePageComesIn_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::newRow("first visit") << QString();
        QTest::newRow("login name remembered") << QStringLiteral("veli@demo.zivezov");
    }

    // Typing starts as soon as the route has changed, before the shell has settled. The keys go to
    // whatever widget holds the focus, as a real keyboard's would, so the test fails if the focus
    // arrives late or moves on while the page comes in.
    void keysTypedAsThePageComesIn()
    {
        QFETCH(QString, remembered);
        if (!remembered.isEmpty())
            Preferences::setString(RoleLoginScaffold::userPrefKey(kVeli), remembered);
        m_shell->open(QStringLiteral("/role-selection"));
        m_shell->settle();
        // The application reports a focus widget only for its active window, so the window is made
        // active before the focus is asked for.
        QApplication::setActiveWindow(m_shell->window.get());
        QVERIFY(click(m_shell->page(), QStringLiteral("Veli")));
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/veli/login"));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, QStringLiteral("abcd"));
        m_shell->settle();
        auto *page = qobject_cast<RoleLoginScaffold *>(m_shell->page());
        QVERIFY(page);
        if (remembered.isEmpty()) {
            QCOMPARE(page->identifierField()->text(), QStringLiteral("abcd"));
            QVERIFY(page->passwordField()->text().isEmpty());
        } else {
            // With the name already filled in, the first field left to fill is the password. The
            // four letters must land there and leave the name unchanged.
            QCOMPARE(page->identifierField()->text(), remembered);
            QCOMPARE(page->passwordField()->text(), QStringLiteral("abcd"));
        }
    }

    // Opening the page is enough to delete a stored password; no login is needed. The second check
    // shows that opening does not record a choice about remembering, which is left to a submit.
    void leftoverPasswordEntryIsDeleted()
    {
        Preferences::setString(RoleLoginScaffold::passPrefKey(kVeli), QStringLiteral("eski-parola"));
        openLogin();
        QVERIFY(!Preferences::contains(RoleLoginScaffold::passPrefKey(kVeli)));
        QVERIFY(!Preferences::contains(RoleLoginScaffold::flagPrefKey(kVeli)));
    }

    void remembered_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    // The backend refuses the login on purpose: the page then stays open and can be inspected, and
    // the test shows that the choice is stored even when the login fails. The second half opens
    // the page again and expects it to act on what was stored.
    void remembered()
    {
        QFETCH(bool, remember);
        fake().on("POST", "auth/login", FakeBackend::Reply::fail(QStringLiteral("E-posta/telefon veya şifre hatalı"), 400));
        auto *page = openLogin();
        // The box starts out checked, so one click turns it off.
        if (!remember)
            QTest::mouseClick(page->rememberBox(), Qt::LeftButton);
        QCOMPARE(page->rememberMe(), remember);
        type(page->identifierField(), QStringLiteral("  veli@demo.zivezov  "));
        type(page->passwordField(), QStringLiteral("yanlis1"));
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        // The request is awaited before the idle state. A page that had not started yet would also
        // count as idle, and the checks below would run too early.
        QTRY_VERIFY(fake().lastRequest(QStringLiteral("auth/login")));
        QTRY_VERIFY(!page->isBusy());

        // Off is stored as an explicit false and not by a missing entry, because a missing flag
        // means on at the next visit.
        QCOMPARE(Preferences::getBool(RoleLoginScaffold::flagPrefKey(kVeli)), std::optional<bool>(remember));
        // The name is stored without the blanks around it, while the field still shows them as
        // typed.
        if (remember)
            QCOMPARE(Preferences::getString(RoleLoginScaffold::userPrefKey(kVeli)), QStringLiteral("veli@demo.zivezov"));
        else
            QVERIFY(!Preferences::contains(RoleLoginScaffold::userPrefKey(kVeli)));
        QVERIFY(!Preferences::contains(RoleLoginScaffold::passPrefKey(kVeli)));
        // The failed login leaves the page idle with both fields filled.
        QCOMPARE(page->identifierField()->text(), QStringLiteral("  veli@demo.zivezov  "));
        QCOMPARE(page->passwordField()->text(), QStringLiteral("yanlis1"));
        QTRY_VERIFY(toastShows(QStringLiteral("Giriş başarısız|E-posta/telefon veya şifre hatalı")));
        // Nothing of the password is kept anywhere in the preferences.
        for (const QString &key : Preferences::keys())
            QVERIFY(Preferences::getString(key).value_or(QString()) != QLatin1String("yanlis1"));

        // The next visit.
        m_shell->open(QStringLiteral("/role-selection"));
        auto *again = openLogin();
        QCOMPARE(again->rememberMe(), remember);
        QCOMPARE(again->identifierField()->text(), remember ? QStringLiteral("veli@demo.zivezov") : QString());
        QVERIFY(again->passwordField()->text().isEmpty());
    }

    // Each role's keys come from its own page title, so a name remembered for the nursery fills
    // the nursery page and leaves the parent's page empty.
    void rolesHaveTheirOwnEntries()
    {
        Preferences::setBool(RoleLoginScaffold::flagPrefKey(QStringLiteral("Kreş Girişi")), true);
        Preferences::setString(RoleLoginScaffold::userPrefKey(QStringLiteral("Kreş Girişi")), QStringLiteral("kres@demo.zivezov"));
        auto *veli = openLogin();
        QVERIFY(veli->identifierField()->text().isEmpty());
        auto *kres = openLogin(QStringLiteral("/kres/login"));
        QCOMPARE(kres->identifierField()->text(), QStringLiteral("kres@demo.zivezov"));
    }

    void corruptPreferenceKeepsDefaults()
    {
        // A flag stored as text and a login name stored as a number read as absent.
        Preferences::setString(RoleLoginScaffold::flagPrefKey(kVeli), QStringLiteral("belki"));
        Preferences::setInt(RoleLoginScaffold::userPrefKey(kVeli), 42);
        auto *page = openLogin();
        QVERIFY(page->rememberMe());
        QVERIFY(page->identifierField()->text().isEmpty());
        // Reading an entry of the wrong type must not change it: 42 is still there after the page
        // has opened with its defaults.
        QCOMPARE(Preferences::getInt(RoleLoginScaffold::userPrefKey(kVeli)), std::optional<int>(42));
    }

    void validation_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("identifierError");
        QTest::addColumn<QString>("passwordError");
        QTest::newRow("both empty") << "" << "" << "Bu alan zorunlu" << "En az 4 karakter";
        QTest::newRow("blank identifier") << "   " << "demo1234" << "Bu alan zorunlu" << "";
        // Three characters are one short of the minimum. The identifier in this row is valid, so
        // the error has to appear at the password alone.
        QTest::newRow("three characters") << "veli@demo.zivezov" << "abc" << "" << "En az 4 karakter";
    }

    void validation()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, password);
        auto *page = openLogin();
        type(page->identifierField(), identifier);
        type(page->passwordField(), password);
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        // Nothing is expected to happen after a refused submit, so there is no event to wait for.
        // The short pause gives a request sent by mistake time to reach the backend before its
        // absence is checked.
        QTest::qWait(50);
        QTEST(page->identifierField()->error(), "identifierError");
        QTEST(page->passwordField()->error(), "passwordError");
        QVERIFY(!fake().lastRequest(QStringLiteral("auth/login")));
        // Refused input leaves the preferences alone. In remembered() the flag is stored although
        // the backend refuses, so storing comes after validation and does not depend on the
        // answer.
        QVERIFY(!Preferences::contains(RoleLoginScaffold::flagPrefKey(kVeli)));
        QVERIFY(!page->isBusy());
        shot(m_shell->window.get(), QStringLiteral("login_veli_errors_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    // The two fields are treated differently: blanks around the identifier are removed, whereas
    // four blanks as a password count as four characters, pass the minimum and go out unchanged.
    void blanksOfThePasswordAreSent()
    {
        fake().on("POST", "auth/login", FakeBackend::Reply::fail(QStringLiteral("hatalı"), 400));
        auto *page = openLogin();
        type(page->identifierField(), QStringLiteral(" 5550000003 "));
        type(page->passwordField(), QStringLiteral("    "));
        QTest::keyClick(page->passwordField()->edit(), Qt::Key_Return);
        const auto request = fake().waitForRequest(QStringLiteral("auth/login"));
        QVERIFY(request);
        // A telephone number travels under the same "email" key as an address.
        QCOMPARE(request->jsonObject().at("email"), boost::json::value("5550000003"));
        QCOMPARE(request->jsonObject().at("password"), boost::json::value("    "));
    }

    // The answer is held back for 300 ms, and in that time the login is tried again by both
    // routes, the Return key and the button. Disabling the button covers just one of them; Return
    // in the password field has to be refused by the page itself.
    void oneLoginAtATime()
    {
        fake().on("POST", "auth/login", FakeBackend::Reply::fail(QStringLiteral("hatalı"), 400).delayed(300));
        auto *page = openLogin();
        type(page->identifierField(), QStringLiteral("veli@demo.zivezov"));
        type(page->passwordField(), QStringLiteral("demo1234"));
        QTest::keyClick(page->passwordField()->edit(), Qt::Key_Return);
        QVERIFY(page->isBusy());
        QVERIFY(page->loginButton()->isBusy());
        QVERIFY(!page->loginButton()->isEnabled());
        shot(m_shell->window.get(), QStringLiteral("login_veli_busy"));
        QTest::keyClick(page->passwordField()->edit(), Qt::Key_Return);
        QTest::mouseClick(page->loginButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->isBusy());
        // Counted after the page is idle again, so a second login that had merely been queued
        // would show up as well.
        QCOMPARE(fake().requests(QStringLiteral("auth/login")).size(), 1);
    }

    void successOpensTheHome()
    {
        fake().on("POST", "auth/login", FakeBackend::Reply::ok(loginAnswer("veli")));
        auto *page = openLogin();
        type(page->identifierField(), QStringLiteral("veli@demo.zivezov"));
        // Return in the first field moves on to the password instead of submitting; the keys that
        // follow rely on that focus.
        QTest::keyClick(page->identifierField()->edit(), Qt::Key_Return);
        QVERIFY(page->passwordField()->edit()->hasFocus());
        QTest::keyClicks(page->passwordField()->edit(), QStringLiteral("demo1234"));
        QTest::keyClick(page->passwordField()->edit(), Qt::Key_Return);
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/veli/home"));
        // A depth of one means that the home has replaced the login page, so going back does not
        // lead to the login form of a user who is already signed in.
        QCOMPARE(m_shell->navigator->depth(), 1);
        QVERIFY(Di::find<VeliAuthController>().isAuthed());
        // The focus lands in the home where a screen reader can name it, not on the window's frame.
        const auto focusName = [] {
            QAccessibleInterface *a = QApplication::focusWidget() ? QAccessible::queryAccessibleInterface(QApplication::focusWidget()) : nullptr;
            return a ? a->text(QAccessible::Name) : QString();
        };
        // The focus may settle some time after the route has changed, hence the repeated check. On
        // failure the message gives the class of the widget that holds the focus, or says that
        // there is none.
        QTRY_VERIFY2(!focusName().isEmpty(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus"));
    }

    void eyeButton()
    {
        auto *page = openLogin();
        type(page->passwordField(), QStringLiteral("demo1234"));
        QVERIFY(page->isObscured());
        QTest::mouseClick(page->passwordField()->toggleButton(), Qt::LeftButton);
        QVERIFY(!page->isObscured());
        QCOMPARE(page->passwordField()->edit()->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(page->passwordField()->toggleButton(), Qt::LeftButton);
        QCOMPARE(page->passwordField()->edit()->echoMode(), QLineEdit::Password);
    }

    // The link to a new password exists for the nursery, teacher and parent pages, and the link to
    // sign up for the nursery alone.
    void links_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("forgot");
        QTest::addColumn<bool>("signUp");
        QTest::newRow("nursery") << "/kres/login" << true << true;
        QTest::newRow("teacher") << "/ogretmen/login" << true << false;
        QTest::newRow("parent") << "/veli/login" << true << false;
        QTest::newRow("driver") << "/sofor/login" << false << false;
        QTest::newRow("administrator") << "/admin/login" << false << false;
    }

    void links()
    {
        QFETCH(QString, route);
        QFETCH(bool, forgot);
        QFETCH(bool, signUp);
        auto *page = openLogin(route);
        QVERIFY(page);
        // A role without the link has a null pointer here, not a hidden widget, so code that uses
        // these accessors has to test for null first.
        QCOMPARE(page->forgotLink() != nullptr, forgot);
        QCOMPARE(page->registerLink() != nullptr, signUp);
        QCOMPARE(showsText(page, QStringLiteral("Hesabınız yok mu?")), signUp);
        // Section 1 of "/kres/login", split at the slashes, is "kres", as the part before the
        // first slash is empty. The same expression below builds "/kres/forgot-password".
        shot(m_shell->window.get(), QStringLiteral("login") + route.section(QLatin1Char('/'), 1, 1));
        if (forgot) {
            QTest::mouseClick(page->forgotLink(), Qt::LeftButton);
            m_shell->settle();
            QCOMPARE(m_shell->route(), QLatin1Char('/') + route.section(QLatin1Char('/'), 1, 1) + QStringLiteral("/forgot-password"));
            QCOMPARE(m_shell->navigator->depth(), 2);
        }
    }

    // The arrow has two cases. With nothing beneath the login page there is nothing to return to,
    // so it opens the landing page; when pushed over another page it goes back to that one, and
    // the depth falls from 2 to 1.
    void backArrow()
    {
        // The only page: back to the landing page.
        auto *page = openLogin();
        QTest::mouseClick(page->findChild<QAbstractButton *>(QStringLiteral("backButton")), Qt::LeftButton);
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        // Pushed over the landing page: returns to it.
        auto navigation = m_shell->navigator->toNamed(QStringLiteral("/kres/login"));
        Q_UNUSED(navigation)
        m_shell->settle();
        QCOMPARE(m_shell->navigator->depth(), 2);
        auto *kres = qobject_cast<RoleLoginScaffold *>(m_shell->page());
        QTest::mouseClick(kres->findChild<QAbstractButton *>(QStringLiteral("backButton")), Qt::LeftButton);
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/role-selection"));
        QCOMPARE(m_shell->navigator->depth(), 1);
    }

    // 599 and 600 stand on either side of the limit: the desktop layout begins at a width of
    // exactly 600.
    void layouts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::newRow("599") << 599 << false;
        QTest::newRow("600") << 600 << true;
        QTest::newRow("1600") << 1600 << true;
    }

    // Each row starts in its own layout, crosses the limit and returns: 599 goes to 1280 and back,
    // 1600 to 420 and back. Text typed before the first change must still be there after it, so
    // the layouts have to share one form instead of building a new one.
    void layouts()
    {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        m_shell->window->resize(width, 820);
        auto *page = openLogin();
        type(page->identifierField(), QStringLiteral("veli@demo.zivezov"));
        QTRY_COMPARE(page->isDesktopLayout(), desktop);
        // The form and what was typed survive a change of layout.
        m_shell->window->resize(desktop ? 420 : 1280, 820);
        QTRY_COMPARE(page->isDesktopLayout(), !desktop);
        QCOMPARE(page->identifierField()->text(), QStringLiteral("veli@demo.zivezov"));
        QVERIFY(page->form()->isVisible());
        m_shell->window->resize(width, 820);
        QTRY_COMPARE(page->isDesktopLayout(), desktop);
        shot(m_shell->window.get(), QStringLiteral("login_veli_") + QString::number(width));
    }
};

QTEST_MAIN(tst_LoginPage)
#include "tst_login_page.moc"
