// The nursery's two settings pages against the fake backend: the profile card's name, the
// links into the tab, the notification switches kept on this device, the theme choice, the
// password change (checks before any request, the server's verdict, one request per click),
// the dialogs' widths, and logout without a confirmation.
#include "support/focus_walk.h"
#include "support/page_fixture.h"

#include "app/core/theme/theme_controller.h"
#include "app/core/ui/app_text.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_ayarlar_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_ayarlar_view.h"
#include "app/modules/kres/views/kres_ayarlar_yonetim_view.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/routes/core/app_routes.h"
#include "platform/overlay/dialog_host.h"
#include "platform/reactive/di.h"
#include "platform/storage/preferences.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;

namespace {
const QString kSifre = QStringLiteral("profil/sifre_degistir");
} // namespace

// Each test starts with signInAs(), which leaves the home on screen. The helpers then build on
// each other: ayarlarTab() selects the tab, yonetim() opens the settings page from it, and
// openPasswordDialog() opens the dialog from there. The exception is profileCardWithoutUser(),
// which builds the view by itself. The three openers return null when a step fails, so a test
// checks the pointer with QVERIFY before using it. Clicks and lookups go by the visible Turkish
// labels, so a changed label in the app breaks these tests.
class tst_KresAyarlar : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;

    // The backend is one shared object, so replies registered in a test stay with it until they
    // are reset; init() calls reset() before each test.
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Events posted while others are being handled may need a further pass, hence the repeated
    // processEvents(). The 20 ms wait between the two rounds lets short timers fire, and the
    // second round handles what they posted.
    void frame()
    {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        QTest::qWait(20);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    // Null when the window's current page is something other than the home, which is how
    // signInAs() notices a login that led nowhere.
    KresHomeView *home() const { return qobject_cast<KresHomeView *>(m_app->page()); }

    // Finds the first T that is not hidden inside the window. Asking isVisibleTo() passes over
    // instances that exist in the tree but sit hidden, for example under another tab or page,
    // which a plain findChild() could return.
    template<class T>
    T *shown() const
    {
        for (auto *v : m_app->window->findChildren<T *>())
            if (v->isVisibleTo(m_app->window.get())) return v;
        return nullptr;
    }

    // A dialog that still exists but is hidden counts as closed, so callers can test for null
    // while it is on its way out.
    QWidget *dialog(const QString &name) const
    {
        auto *d = m_app->window->findChild<QWidget *>(name);
        return d && d->isVisible() ? d : nullptr;
    }

    // Signs in through the real login path with a user whose first and last name the test chooses.
    // The controller has to be registered and the login reply prepared before login() runs.
    // waitFor() spins the event loop until the coroutine ends, and settle() then gives the route
    // change time to show the home.
    void signInAs(const char *ad, const char *soyad)
    {
        auto user = userOf(QStringLiteral("kres"));
        user["ad"] = ad;
        user["soyad"] = soyad;
        auto &auth = Di::put(std::make_shared<KresAuthController>(), {.permanent = true});
        fake().on("POST", "auth/login", R::ok(boost::json::object{{"token", "tok-kres"}, {"user", user}})).times(1);
        QCoro::waitFor(auth.login(QStringLiteral("kres@demo.zivezov"), QStringLiteral("demo1234")));
        m_app->settle();
        QVERIFY(home());
    }

    // The settings tab of the home.
    KresAyarlarView *ayarlarTab()
    {
        // Index 4 is the settings tab in the home's navigation; reordering the tabs means changing
        // it here.
        home()->onSelect(4);
        frame();
        return shown<KresAyarlarView>();
    }

    // The settings page, as the tab's "Kreş Ayarları" row opens it.
    KresAyarlarYonetimView *yonetim()
    {
        // Begins at the tab each time, so the row must be reachable there. A test that already
        // opened the page has to pop it first, as notificationSwitchesStayOnThisDevice() does.
        auto *tab = ayarlarTab();
        if (!tab || !click(tab, QStringLiteral("Kreş Ayarları"))) return nullptr;
        m_app->settle(300);
        frame();
        return shown<KresAyarlarYonetimView>();
    }

    // The wait after the click lets the dialog finish opening, since dialog() reports a widget
    // that is not visible as null.
    QWidget *openPasswordDialog()
    {
        auto *page = yonetim();
        if (!page || !click(page, QStringLiteral("Şifre Değiştir"))) return nullptr;
        frame();
        QTest::qWait(200);
        return dialog(QStringLiteral("sifreDegistirDialog"));
    }

    // Fields are found by their labels, and the three labels must stay distinct: "Yeni Şifre" is
    // also the beginning of the repeat field's label.
    void fill(QWidget *d, const QString &mevcut, const QString &yeni, const QString &tekrar)
    {
        QVERIFY(type(d, QStringLiteral("Mevcut Şifre"), mevcut));
        QVERIFY(type(d, QStringLiteral("Yeni Şifre"), yeni));
        QVERIFY(type(d, QStringLiteral("Yeni Şifre (Tekrar)"), tekrar));
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    // The order matters: dialogs close while their window still exists, then the window goes with
    // its pages, and work still pending is finished last, so that nothing is carried into the next
    // test.
    void cleanup()
    {
        DialogHost::closeAll();
        m_app.reset();
        finishPending();
    }

    // Covers how the name is joined: both parts with one space, a lone first name without a
    // trailing space, and a fixed title when both are empty.
    void profileCardNamesTheManager_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("soyad");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full name") << "Ayşe" << "Yılmaz" << "Ayşe Yılmaz";
        QTest::newRow("first name only") << "Ayşe" << "" << "Ayşe";
        QTest::newRow("no name") << "" << "" << "Kreş Yöneticisi";
    }

    void profileCardNamesTheManager()
    {
        QFETCH(QString, ad);
        QFETCH(QString, soyad);
        signInAs(ad.toUtf8().constData(), soyad.toUtf8().constData());
        auto *tab = ayarlarTab();
        QVERIFY(tab);
        // QTEST compares with the "shown" column of the current row, so that column needs no
        // QFETCH.
        QTEST(tab->findChild<AppText *>(QStringLiteral("profilAdi"))->text(), "shown");
        QVERIFY(showsText(tab, QStringLiteral("Kreş Yönetimi")));
    }

    // The view is built directly, with no sign-in in this test, so it must cope with having no
    // user and show the same title as for an empty name.
    void profileCardWithoutUser()
    {
        KresAyarlarView view;
        view.resize(800, 600);
        QCOMPARE(view.findChild<AppText *>(QStringLiteral("profilAdi"))->text(), QStringLiteral("Kreş Yöneticisi"));
    }

    void tabRowsOpenPagesInsideTheTab_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        QTest::newRow("profile") << "Kreş Bilgileri" << "/kres/profil-duzenle" << "Kreş Profili";
        QTest::newRow("settings") << "Kreş Ayarları" << "/kres/ayarlar" << "Kreş Ayarları";
        QTest::newRow("personal data") << "KVKK Talepleri" << "/kres/kvkk" << "KVKK Talepleri";
        QTest::newRow("audit log") << "Audit Log" << "/kres/audit-log" << "Audit Log";
    }

    // A row pushes its page onto the settings tab's own stack. One entry with the expected route
    // and title shows the push happened once, and the unchanged window route shows that the home,
    // with its navigation, was not replaced.
    void tabRowsOpenPagesInsideTheTab()
    {
        QFETCH(QString, row);
        QFETCH(QString, route);
        QFETCH(QString, title);
        signInAs("Ayşe", "Yılmaz");
        auto *tab = ayarlarTab();
        QVERIFY(tab);
        QVERIFY(click(tab, row));
        frame();
        const auto stack = KresNavStackController::instance().stackFor(KresPage::ayarlar).peek();
        QCOMPARE(stack.size(), 1);
        QCOMPARE(stack.first().routeName, route);
        QCOMPARE(stack.first().title, title);
        QCOMPARE(m_app->route(), QStringLiteral("/kres/home"));
    }

    // The tab's own buttons, the logout among them, each mark their focus once.
    void tabStopsShowOneFocusMark()
    {
        signInAs("Ayşe", "Yılmaz");
        auto *tab = ayarlarTab();
        QVERIFY(tab);
        QVERIFY(byName(tab, QStringLiteral("Çıkış Yap")));
        // Keyboard focus needs an active window; without this the walk along the tab chain could
        // find no focused widget.
        QApplication::setActiveWindow(m_app->window.get());
        FocusMarks marks;
        walkTabChain(m_app->window.get(), marks, tab);
        // A failed check inside a helper returns from the helper alone, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed()) return;
        // Guards against an empty pass: with no stops walked, the list of doubled marks would be
        // empty as well.
        QVERIFY(marks.stops > 1);
        QVERIFY2(marks.doubled.isEmpty(), qPrintable(marks.doubled.join(QStringLiteral(", "))));
    }

    void notificationSwitchesStayOnThisDevice()
    {
        signInAs("Ayşe", "Yılmaz");
        auto *page = yonetim();
        QVERIFY(page);
        // First visit: every switch on, nothing stored.
        for (const auto &k : KresBildirimAyarlari::kategoriler()) {
            auto *sw = byName<QAbstractButton>(page, k.label);
            QVERIFY2(sw && sw->isChecked(), qPrintable(k.label));
        }
        // The switches are on by default without that default being written, so a missing key
        // means "on".
        for (const QString &key : Preferences::keys()) QVERIFY(!key.startsWith(QStringLiteral("kres_bildirim:")));

        QTest::mouseClick(byName<QAbstractButton>(page, QStringLiteral("Ödemeler")), Qt::LeftButton);
        frame();
        QCOMPARE(Preferences::getBool(QStringLiteral("kres_bildirim:odeme")), std::optional<bool>(false));
        // The switch is looked up again by name, so the check also holds if the page rebuilt it
        // after the click.
        QVERIFY(!byName<QAbstractButton>(page, QStringLiteral("Ödemeler"))->isChecked());
        // Turning one category off writes its own key and leaves the others unset, so "Mesajlar"
        // still follows the default.
        QVERIFY(!Preferences::contains(QStringLiteral("kres_bildirim:mesaj")));

        // Reopened: the stored value is read again.
        KresNav::popToRoot(KresPage::ayarlar);
        frame();
        auto *again = yonetim();
        QVERIFY(again);
        QVERIFY(!byName<QAbstractButton>(again, QStringLiteral("Ödemeler"))->isChecked());
        QVERIFY(byName<QAbstractButton>(again, QStringLiteral("Mesajlar"))->isChecked());
    }

    // The light theme has no row because it is the starting choice, which the test checks first;
    // selecting it would change nothing.
    void themeChoiceAppliesAndIsStored_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("stored");
        QTest::newRow("dark") << "Koyu Tema" << int(ThemeMode::dark) << "dark";
        QTest::newRow("system") << "Sistem" << int(ThemeMode::system) << "system";
    }

    // One click has to show in three places: the controller's mode, the stored preference and the
    // checked state of the choices. The old choice must also lose its mark, as exactly one theme
    // applies at a time.
    void themeChoiceAppliesAndIsStored()
    {
        QFETCH(QString, row);
        QFETCH(int, mode);
        QFETCH(QString, stored);
        signInAs("Ayşe", "Yılmaz");
        auto *page = yonetim();
        QVERIFY(page);
        QVERIFY(byName<QAbstractButton>(page, QStringLiteral("Açık Tema"))->isChecked());
        QVERIFY(click(page, row));
        frame();
        QCOMPARE(int(ThemeController::registered()->mode.peek()), mode);
        QCOMPARE(Preferences::getString(QString::fromUtf8(ThemeController::kPrefKey)), std::optional<QString>(stored));
        QVERIFY(byName<QAbstractButton>(page, row)->isChecked());
        QVERIFY(!byName<QAbstractButton>(page, QStringLiteral("Açık Tema"))->isChecked());
    }

    // The first two rows fail before any request: five characters are one short of the minimum of
    // six, and "abcdef" against "abcdeg" differs in the last letter. The other three use six
    // characters, the shortest accepted length, and leave the verdict to the server.
    void passwordChange_data()
    {
        QTest::addColumn<QString>("yeni");
        QTest::addColumn<QString>("tekrar");
        QTest::addColumn<QByteArray>("answer");   // empty: no request expected
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("closes");
        QTest::newRow("5 characters") << "abcde" << "abcde" << QByteArray() << "En az 6 karakter" << false;
        QTest::newRow("repeat differs") << "abcdef" << "abcdeg" << QByteArray() << "Yeni şifreler eşleşmiyor" << false;
        QTest::newRow("6 characters, accepted")
            << "abcdef" << "abcdef" << QByteArray(R"({"success":true,"message":"ok"})") << "Şifreniz güncellendi" << true;
        // The refusals arrive with HTTP status 200, so the verdict has to be read from "success"
        // in the body. The server's message becomes the toast, and an empty one is replaced by
        // "Başarısız".
        QTest::newRow("current one wrong")
            << "abcdef" << "abcdef" << QByteArray(R"({"success":false,"message":"Mevcut şifre hatalı"})")
            << "Mevcut şifre hatalı" << false;
        QTest::newRow("refused without message")
            << "abcdef" << "abcdef" << QByteArray(R"({"success":false,"message":""})") << "Başarısız" << false;
    }

    void passwordChange()
    {
        QFETCH(QString, yeni);
        QFETCH(QString, tekrar);
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        QFETCH(bool, closes);
        // No reply is prepared for the rows that must stay local; for them the request count below
        // has to be 0.
        if (!answer.isEmpty()) fake().on("POST", kSifre, 200, answer);
        signInAs("Ayşe", "Yılmaz");
        QWidget *d = openPasswordDialog();
        QVERIFY(d);
        fill(d, QStringLiteral("eski-parola"), yeni, tekrar);
        QVERIFY(click(d, QStringLiteral("Kaydet")));
        // The toast marks the end of the attempt in each row, so requests are counted after it and
        // not while one may still be on its way.
        QTRY_VERIFY(toastShows(toast));
        frame();
        const auto sent = requests(kSifre);
        QCOMPARE(sent.size(), answer.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            const auto body = sent.first().json().as_object();
            QCOMPARE(QString::fromStdString(std::string(body.at("mevcut").as_string())), QStringLiteral("eski-parola"));
            QCOMPARE(QString::fromStdString(std::string(body.at("yeni").as_string())), yeni);
        }
        // Waits for the dialog to go when it should close. For the other rows the comparison holds
        // as soon as the dialog is seen open, which is why frame() runs before it.
        QTRY_COMPARE(dialog(QStringLiteral("sifreDegistirDialog")) == nullptr, closes);
        if (!closes) {
            // The input stays for another try.
            QCOMPARE(fieldText(d, QStringLiteral("Yeni Şifre")), yeni);
            QCOMPARE(fieldText(d, QStringLiteral("Mevcut Şifre")), QStringLiteral("eski-parola"));
        }
        // Passwords never reach the developer log.
        QVERIFY(!logged(QStringLiteral("eski-parola")));
        QVERIFY(!logged(yeni));
    }

    // The reply is held back for 300 ms so that the second save and the cancel both land while the
    // first request is running. Had the cancel closed the dialog, the success toast would be
    // missing, as closingDuringTheRequestShowsNothing() shows.
    void passwordSavedOncePerRun()
    {
        fake().on("POST", kSifre, R::ok().delayed(300));
        signInAs("Ayşe", "Yılmaz");
        QWidget *d = openPasswordDialog();
        QVERIFY(d);
        fill(d, QStringLiteral("eski-parola"), QStringLiteral("yeni-parola"), QStringLiteral("yeni-parola"));
        QVERIFY(click(d, QStringLiteral("Kaydet")));
        click(d, QStringLiteral("Kaydet"));
        click(d, QStringLiteral("Vazgeç"));   // disabled while saving
        QTRY_VERIFY(toastShows(QStringLiteral("Şifreniz güncellendi")));
        QCOMPARE(requests(kSifre).size(), 1);
    }

    void closingDuringTheRequestShowsNothing()
    {
        fake().on("POST", kSifre, R::ok().delayed(300));
        signInAs("Ayşe", "Yılmaz");
        QWidget *d = openPasswordDialog();
        QVERIFY(d);
        fill(d, QStringLiteral("eski-parola"), QStringLiteral("yeni-parola"), QStringLiteral("yeni-parola"));
        QVERIFY(click(d, QStringLiteral("Kaydet")));
        DialogHost::closeAll();
        // The absence of a toast can't be waited for, so the test sleeps past the reply: 500 ms
        // against a delay of 300 ms. Checking sooner would pass without proving anything.
        QTest::qWait(500);
        // The request had already gone out when the dialog closed, so the password may well be
        // changed on the server; closing just silences the result.
        QCOMPARE(requests(kSifre).size(), 1);
        QVERIFY(!toastShows(QStringLiteral("Şifreniz güncellendi")));
    }

    void dialogWidths_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("password, wide") << "Şifre Değiştir" << "sifreDegistirDialog" << 1280 << 380 << "Mevcut Şifre";
        // In a window 400 wide the dialog's usual 380 gives way to 368, which is the window less
        // 32.
        QTest::newRow("password, 400 wide") << "Şifre Değiştir" << "sifreDegistirDialog" << 400 << 368 << "Mevcut Şifre";
        QTest::newRow("guide") << "Kullanım Kılavuzu" << "kilavuzDialog" << 1280 << 480 << "İstatistik & raporlar";
        QTest::newRow("what's new") << "Yenilikler" << "yeniliklerDialog" << 1280 << 460 << "v1.0.0";
    }

    void dialogWidths()
    {
        QFETCH(QString, row);
        // This local hides the dialog() helper, hence the calls through this-> further down.
        QFETCH(QString, dialog);
        QFETCH(int, window);
        QFETCH(int, width);
        QFETCH(QString, text);
        signInAs("Ayşe", "Yılmaz");
        auto *page = yonetim();
        QVERIFY(page);
        // The window is resized before the dialog opens, so the width is worked out for the new
        // size.
        m_app->window->resize(window, 800);
        frame();
        // The resize may switch the layout and replace the page, so the earlier pointer is not
        // used again.
        page = shown<KresAyarlarYonetimView>();
        QVERIFY(page);
        QVERIFY(click(page, row));
        frame();
        QTest::qWait(200);
        QWidget *d = this->dialog(dialog);
        QVERIFY(d);
        QCOMPARE(d->width(), width);
        // The expected text can be a plain text or the name of a control: for the password dialog
        // it is the label of an input field.
        QVERIFY(showsText(d, text) || byName(d, text));
        // The password dialog is left by its cancel button, the two information dialogs by their
        // "Tamam".
        const QString close = text == QStringLiteral("Mevcut Şifre") ? QStringLiteral("Vazgeç") : QStringLiteral("Tamam");
        QVERIFY2(click(d, close), qPrintable(visibleTexts(d).join(QLatin1Char('|'))));
        QTRY_VERIFY(!this->dialog(dialog));
    }

    void bothLogoutControlsSignOutAtOnce_data()
    {
        QTest::addColumn<bool>("fromSettingsPage");
        QTest::newRow("tab root") << false;
        QTest::newRow("settings page") << true;
    }

    void bothLogoutControlsSignOutAtOnce()
    {
        QFETCH(bool, fromSettingsPage);
        signInAs("Ayşe", "Yılmaz");
        // The two openers return different view types, so one side is cast to QWidget to give the
        // conditional a common type. A null result stays null and is caught below.
        QWidget *page = fromSettingsPage ? static_cast<QWidget *>(yonetim()) : ayarlarTab();
        QVERIFY(page);
        QVERIFY(click(page, QStringLiteral("Çıkış Yap")));
        QTRY_VERIFY(!Di::find<KresAuthController>().isAuthed());
        // Signed out with no dialog open means that the click was enough and no question was
        // asked.
        QVERIFY(!DialogHost::isOpen());
    }
};

// Supplies main() with an application object. The .moc include below is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(tst_KresAyarlar)
#include "tst_kres_ayarlar.moc"
