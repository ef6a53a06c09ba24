// The administrators' shell against the fake backend: the sign-in lands on the dashboard, the
// sidebar switches pages, deeper screens are numbered crumbs, back requests pop or go home,
// the settings ask before logging out, "Hakkında" shows the running version and "Destek" the
// deployment's support line.
#include "admin_fixture.h"

#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/routes/admin/admin_routes.h"
#include "app/modules/admin/views/admin_dashboard_view.h"
#include "app/modules/admin/views/admin_sayfalar.h"
#include "app/modules/admin/views/admin_users_view.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/modules/kesfet/contact_links.h"
#include "app/routes/core/app_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QCoreApplication>

using namespace PageFixture;
using AdminFixture::clickConfirm;

// Opens the administrators' pages in a whole window and follows where the tab, the pushed screens
// and the window's route end up. Switching tabs changes the page held by AdminNav while the route
// stays at adminHome; pushed screens are kept for each page as crumbs in AdminTabNav. Both are
// reached through shared accessors rather than through the window, so a test compares against
// values it read itself. Replies are scripted before a page opens, and the window is rebuilt for
// each test.
class tst_AdminShell : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() { return m_app->window.get(); }
    // Null whenever the window's current page is not the administrators' home, so it is used only
    // after AdminFixture::open() has brought the shell up.
    AdminHomeView *home() { return qobject_cast<AdminHomeView *>(m_app->page()); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        AdminFixture::scriptEmpty(fake());
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void signInLandsOnTheDashboard()
    {
        auto *dash = AdminFixture::open<AdminDashboardView>(*m_app, AdminPage::home);
        QVERIFY(dash);
        QCOMPARE(m_app->route(), AppRoutes::adminHome);
        QStringList labels;
        for (const NavDestination &d : home()->shell()->destinations()) labels << d.label;
        // The order matters as well as the names: onSelect() takes a position in this list, where
        // 1 is "Kullanıcılar" and 8 is "Ayarlar".
        QCOMPARE(labels, (QStringList{"Ana Sayfa", "Kullanıcılar", "Başvurular", "Duyurular", "Mesajlar", "KVKK", "Aktivite",
                                      "Bildirimler", "Ayarlar"}));
        QTRY_VERIFY(showsText(dash, QStringLiteral("Son güncelleme: -")));
    }

    // A summary whose counts cannot be read is an error with a retry, not a skeleton for good.
    void unreadableSummaryIsAnError()
    {
        auto okunur = std::make_shared<bool>(false);
        fake().on("GET", "admin/ozet", [okunur](const FakeBackend::Request &) {
            if (*okunur) return FakeBackend::Reply::ok(boost::json::object{{"kres_toplam", 4}});
            // The reply succeeds but its count is a word, so the error has to come from reading
            // the contents and not from a failed request.
            return FakeBackend::Reply::ok(boost::json::object{{"kres_toplam", "çok"}});
        });
        auto *dash = AdminFixture::open<AdminDashboardView>(*m_app, AdminPage::home);
        QVERIFY(dash);
        QTRY_COMPARE(loadPhaseOf(dash), QStringLiteral("loadError"));
        QVERIFY(!showsText(dash, QStringLiteral("Son güncelleme: -")));
        *okunur = true;
        // The flag is set before this click, so the retry's read already gets the number 4.
        QVERIFY(click(dash, QStringLiteral("Tekrar dene")));
        // The reply holds no update time, hence the "-". Its absence before the retry and its
        // presence now tell an unread summary from a shown one.
        QTRY_VERIFY(showsText(dash, QStringLiteral("Son güncelleme: -")));
    }

    // Deeper screens carry the route, "#" and a counter shared by every tab; the same route on
    // top pushes nothing; back pops it, and on another page with nothing pushed goes home.
    void crumbsAndBack()
    {
        QVERIFY(AdminFixture::open<AdminDashboardView>(*m_app, AdminPage::home));
        auto &nav = AdminTabNav::instance();
        // The counter is shared and need not start at zero, so expectations are relative to it: if
        // it stands at 5, the first crumb is "user/17#6".
        const int start = nav.counter();
        auto first = nav.push(AdminPage::users, [] { return new QWidget; }, QStringLiteral("user/17"), QStringLiteral("Ali"));
        Q_UNUSED(first)
        QTRY_COMPARE(nav.crumbsOf(AdminPage::users).peek().size(), 1);
        QCOMPARE(nav.crumbsOf(AdminPage::users).peek().first().route,
                 QStringLiteral("user/17#") + QString::number(start + 1));
        // The title differs but the route is the same, so the push is recognised by its route
        // without the "#" number. Neither the crumbs nor the counter may change.
        auto again = nav.push(AdminPage::users, [] { return new QWidget; }, QStringLiteral("user/17"), QStringLiteral("Başka"));
        Q_UNUSED(again)
        QCOMPARE(nav.crumbsOf(AdminPage::users).peek().size(), 1);
        QCOMPARE(nav.counter(), start + 1);
        // The screens were pushed onto the users page while the dashboard was open. Users has to
        // be the shown page for the first back request to find the crumb.
        AdminNav::_ensureNav().goUsers();
        // Three back requests take three paths: the first pops the crumb and stays on users, the
        // second goes home, and the third returns false because home has nothing left to undo.
        QVERIFY(home()->handleBack());
        QTRY_COMPARE(nav.crumbsOf(AdminPage::users).peek().size(), 0);
        QCOMPARE(AdminNav::_ensureNav().page.peek(), AdminPage::users);
        QVERIFY(home()->handleBack());
        QCOMPARE(AdminNav::_ensureNav().page.peek(), AdminPage::home);
        QVERIFY(!home()->handleBack());
    }

    void sidebarEntryOfTheShownPageReturnsToItsRoot()
    {
        QVERIFY(AdminFixture::open<AdminUsersView>(*m_app, AdminPage::users));
        auto &nav = AdminTabNav::instance();
        auto pushed = nav.push(AdminPage::users, [] { return new QWidget; }, QStringLiteral("user/3"), QStringLiteral("Ali"));
        Q_UNUSED(pushed)
        QTRY_COMPARE(nav.crumbsOf(AdminPage::users).peek().size(), 1);
        // Position 1 is the users page already on show, so selecting it removes the pushed screen
        // instead of switching pages.
        home()->onSelect(1);
        QTRY_COMPARE(nav.crumbsOf(AdminPage::users).peek().size(), 0);
        home()->onSelect(8);
        QCOMPARE(AdminNav::_ensureNav().page.peek(), AdminPage::ayarlar);
    }

    // On a wide window an operations tile switches the shell; the AI tile opens its own page.
    void operationsTiles()
    {
        auto *page = AdminFixture::open<AdminIslemlerView>(*m_app, AdminPage::islemler);
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("KVKK Talepleri")));
        QCOMPARE(AdminNav::_ensureNav().page.peek(), AdminPage::kvkk);
        // The tile only changed the page inside the shell; the window's route is the same as
        // before.
        QCOMPARE(m_app->route(), AppRoutes::adminHome);
        // The page pointer is used again after KVKK was shown, so this relies on the shell keeping
        // the page's widget while another page is in front.
        AdminNav::_ensureNav().goIslemler();
        QTRY_VERIFY(byName(page, QStringLiteral("Zivezov Idar AI")));
        QVERIFY(click(page, QStringLiteral("Zivezov Idar AI")));
        QTRY_COMPARE(m_app->route(), AppRoutes::zandrelAi);
    }

    void logoutAsksFirst_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("Vazgeç stays signed in") << false;
        QTest::newRow("Çıkış signs out") << true;
    }
    void logoutAsksFirst()
    {
        QFETCH(bool, confirm);
        auto *page = AdminFixture::open<AdminSettingsView>(*m_app, AdminPage::ayarlar);
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Çıkış")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Oturumu kapatmak istediğine emin misin?")));
        QWidget *dialog = nullptr;
        // The settings page has its own "Çıkış", so a name alone is not enough. The loop does not
        // stop at the first hit: the last visible match is kept, and that has to be the dialog's
        // button.
        for (QWidget *w : win()->findChildren<QWidget *>())
            if (w->accessibleName() == (confirm ? QStringLiteral("Çıkış") : QStringLiteral("Vazgeç")) && w->isVisible()) dialog = w;
        QVERIFY(dialog);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->rect().center());
        if (confirm) {
            QTRY_COMPARE(m_app->route(), AppRoutes::roleSelection);
            QVERIFY(!Di::find<AdminAuthController>().isAuthed());
        } else {
            // Staying signed in is the absence of a change, so a wrong sign-out gets 200 ms to
            // show before the session and route are checked.
            QTest::qWait(200);
            QVERIFY(Di::find<AdminAuthController>().isAuthed());
            QCOMPARE(m_app->route(), AppRoutes::adminHome);
        }
    }

    void aboutShowsTheRunningVersion()
    {
        const QString was = QCoreApplication::applicationVersion();
        // An unusual version set at run time proves that the dialog reads it from the application;
        // a fixed text such as "v1.0.0" would not follow it.
        QCoreApplication::setApplicationVersion(QStringLiteral("3.4.5"));
        auto *page = AdminFixture::open<AdminSettingsView>(*m_app, AdminPage::ayarlar);
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Hakkında")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("v3.4.5")));
        QVERIFY(!showsText(win(), QStringLiteral("v1.0.0")));
        QCoreApplication::setApplicationVersion(was);
    }

    // The support line is the deployment's, the one the public pages show.
    void supportShowsTheDeploymentsTelephone()
    {
        // Checks the configured number at its source first, so a later mismatch points to the
        // settings page and not to the configuration.
        QCOMPARE(ContactLinks::supportPhone(), QStringLiteral("+90 850 555 12 34"));
        auto *page = AdminFixture::open<AdminSettingsView>(*m_app, AdminPage::ayarlar);
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Destek / Yardım")));
        QTRY_VERIFY(showsText(win(), QStringLiteral("Telefon: +90 850 555 12 34")));
    }
};

QTEST_MAIN(tst_AdminShell)
#include "tst_admin_shell.moc"
