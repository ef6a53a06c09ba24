// The three-step password reset as a user goes through it: the channel and its field, the
// checks that send nothing, the code and the reset token, each failure's message, and the
// requests that reached the backend.
#include "support/page_fixture.h"

#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/sayfalar/forgot_password_view.h"
#include "app/services/api_services/api_base.h"
#include "app/widgets/phone_form_field.h"
#include "platform/router/navigator.h"
#include "platform/storage/preferences.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

// Each test opens a reset page in its own window frame, plays the user by mouse and keyboard, and
// compares the page's state, its toasts and the requests the fake backend recorded. Backend
// answers are scripted by path before the click that triggers them, since a request goes out as
// soon as the page accepts the input. The page moves through steps 0, 1 and 2 (identifier, code,
// new password), and later tests reach step 2 through a shared helper. The last four functions
// leave the page aside and check the phone field's normalizing and validating through data rows.
class tst_ForgotPassword : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    // One shared instance serves the whole process, so answers scripted here are the ones the page
    // under test receives, and the requests it records can be read back after the click.
    FakeBackend &fake() { return FakeBackend::shared(); }

    // The reset page pushed over the parent's login page, as its link does.
    ForgotPasswordView *openReset(const QString &role = QStringLiteral("veli"))
    {
        m_shell->open(QLatin1Char('/') + role + QStringLiteral("/login"));
        auto navigation = m_shell->navigator->toNamed(QLatin1Char('/') + role + QStringLiteral("/forgot-password"));
        Q_UNUSED(navigation)
        m_shell->settle();
        // The cast gives null when the route led to some other page. Tests that skip a check of
        // their own rely on routes() to prove that the three role paths do produce this view.
        return qobject_cast<ForgotPasswordView *>(m_shell->page());
    }

    // Being class members, this helper and type() below hide the fixture's functions of the same
    // names, whatever their parameters. A test that wants the fixture's lookup by accessible name
    // has to write PageFixture::click or PageFixture::type.
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        // The field is emptied first, so a second call replaces the text instead of adding to it.
        // Typing key by key, rather than calling setText, sends the text through the field's input
        // limits as a user's keys would go.
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Steps 0 and 1 done: the page waits for the new password.
    ForgotPasswordView *atNewPassword()
    {
        // Both answers are in place before the page opens. The reset path is left alone, so a
        // caller may script its answer beforehand, as failures() does.
        fake().on("POST", "auth/forgot_password_request", FakeBackend::Reply::ok(nullptr, QStringLiteral("Kod gönderildi")));
        fake().on("POST", "auth/forgot_password_verify",
                  FakeBackend::Reply::ok(boost::json::object{{"reset_token", "rt-55"}}, QStringLiteral("Kod doğrulandı")));
        auto *page = openReset();
        type(page->identifierEdit(), QStringLiteral("veli@demo.zivezov"));
        click(page->mainButton());
        // On a failed wait the macro executes a plain return, which would not compile in a
        // function that returns a pointer. The lambda takes that return; the test is then marked
        // as failed, but the helper carries on and still hands back the page.
        [&] { QTRY_COMPARE(page->step(), 1); }();
        type(page->codeEdit(), QStringLiteral("123456"));
        click(page->mainButton());
        [&] { QTRY_COMPARE(page->step(), 2); }();
        return page;
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init()
    {
        // Runs before each data row as well as before each plain test. The shared state is reset
        // ahead of the new shell, so the shell is not built on what the previous test left behind.
        reset();
        m_shell = std::make_unique<Shell>();
    }
    // Qt Test calls this even after a failed check has left a test early, so a shell does not
    // outlive its test and the next init() starts without one.
    void cleanup() { m_shell.reset(); }

    void routes_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QColor>("primary");
        QTest::newRow("nursery") << "kres" << "Kreş — Şifremi Unuttum" << QColor(0xFF8C42);
        QTest::newRow("teacher") << "ogretmen" << "Öğretmen — Şifremi Unuttum" << QColor(0x9B7EDE);
        QTest::newRow("parent") << "veli" << "Veli — Şifremi Unuttum" << QColor(0xEC4899);
    }

    // The role in the path has to come back from the page and select its heading:
    // "/ogretmen/forgot-password" gives role "ogretmen" and the teacher heading. The checks after
    // that are the same for the three roles, as the first step does not depend on who asks.
    void routes()
    {
        QFETCH(QString, role);
        auto *page = openReset(role);
        QVERIFY(page);
        QCOMPARE(page->role(), role);
        QTEST(page->heading(), "heading");
        QCOMPARE(page->step(), 0);
        QCOMPARE(page->channel(), QStringLiteral("email"));
        QCOMPARE(page->stepTitle(), QStringLiteral("Doğrulama yöntemi"));
        QCOMPARE(page->stepSubtitle(),
                 QStringLiteral("Hesabınıza bağlı e-posta adresine veya cep telefonuna 6 haneli kod gönderelim."));
        QVERIFY(showsText(page, QStringLiteral("Şifremi Unuttum")));
        // The role is part of the picture's name, for example reset_kres, so the rows do not share
        // one name.
        shot(m_shell->window.get(), QStringLiteral("reset_") + role);
    }

    void emptyIdentifier_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("message");
        QTest::newRow("e-mail") << "email" << "E-posta zorunlu";
        QTest::newRow("telephone") << "phone" << "Telefon zorunlu";
    }

    // Three blanks stand for a field that looks filled but holds nothing usable. Both channels
    // must refuse it, each with a message that names its own kind of identifier.
    void emptyIdentifier()
    {
        QFETCH(QString, channel);
        QFETCH(QString, message);
        auto *page = openReset();
        click(page->channelButton(channel));
        type(page->identifierEdit(), QStringLiteral("   "));
        click(page->mainButton());
        QTRY_VERIFY(toastShows(QStringLiteral("|") + message));
        // Checking for the missing request makes sense only after the toast has appeared, because
        // by then the click has been handled. Asked earlier, the backend would have no request
        // simply because nothing had happened yet.
        QVERIFY(!fake().lastRequest(QStringLiteral("auth/forgot_password_request")));
        QCOMPARE(page->step(), 0);
    }

    // An address left in the telephone field, or a number in the e-mail field, would be of the
    // wrong kind for the channel, so a switch empties the field in both directions. The field is
    // fetched again after each switch instead of being kept in a variable.
    void channelSwitchClearsTheField()
    {
        auto *page = openReset();
        type(page->identifierEdit(), QStringLiteral("veli@demo.zivezov"));
        click(page->channelButton(QStringLiteral("phone")));
        QCOMPARE(page->channel(), QStringLiteral("phone"));
        QVERIFY(page->identifierEdit()->text().isEmpty());
        // Digits only, at most ten; pasted separators are dropped.
        type(page->identifierEdit(), QStringLiteral("5a55-000 0003 99"));
        // Without the letter, the dash and the blanks the keys are 555000000399, twelve digits.
        // The first ten stay and the final 99 is refused. PhoneFormField::normalize differs here:
        // its rows below expect the last ten digits of a longer number.
        QCOMPARE(page->identifierEdit()->text(), QStringLiteral("5550000003"));
        shot(m_shell->window.get(), QStringLiteral("reset_phone"));
        click(page->channelButton(QStringLiteral("email")));
        QVERIFY(page->identifierEdit()->text().isEmpty());
    }

    void wholeReset()
    {
        fake().on("POST", "auth/forgot_password_request", FakeBackend::Reply::ok(nullptr, QStringLiteral("Kod gönderildi")));
        fake().on("POST", "auth/forgot_password_verify",
                  FakeBackend::Reply::ok(boost::json::object{{"reset_token", "rt-55"}}, QStringLiteral("Kod doğrulandı")));
        fake().on("POST", "auth/forgot_password_reset", FakeBackend::Reply::ok(nullptr, QStringLiteral("Şifreniz güncellendi")));
        auto *page = openReset();
        // The channel is chosen before the number is typed, since a switch clears the field.
        click(page->channelButton(QStringLiteral("phone")));
        type(page->identifierEdit(), QStringLiteral("5550000003"));
        click(page->mainButton());
        QTRY_COMPARE(page->step(), 1);
        QVERIFY(toastShows(QStringLiteral("|Kod gönderildi")));
        // The whole object is compared, so a field too many fails just like a missing or wrong
        // one. The order of the fields plays no part in the comparison.
        QCOMPARE(fake().lastRequest(QStringLiteral("auth/forgot_password_request"))->jsonObject(),
                 (boost::json::object{{"role", "veli"}, {"channel", "phone"}, {"identifier", "5550000003"}}));
        QCOMPARE(page->stepTitle(), QStringLiteral("Kodu girin"));
        // The subtitle follows the channel chosen in step 0; codeChecks() expects the e-mail
        // wording at the same step.
        QCOMPARE(page->stepSubtitle(), QStringLiteral("Telefonunuza gelen 6 haneli kodu girin."));
        // The code field refuses letters and a seventh digit.
        type(page->codeEdit(), QStringLiteral("12a34567"));
        // The letter drops out, which leaves 1234567; the seventh digit no longer fits and 123456
        // remains.
        QCOMPARE(page->codeEdit()->text(), QStringLiteral("123456"));
        shot(m_shell->window.get(), QStringLiteral("reset_code"));
        click(page->mainButton());
        QTRY_COMPARE(page->step(), 2);
        // Role, channel and identifier are sent again with the code, so the page has to hold on to
        // the values of step 0 after it has left that step.
        QCOMPARE(fake().lastRequest(QStringLiteral("auth/forgot_password_verify"))->jsonObject(),
                 (boost::json::object{{"role", "veli"}, {"channel", "phone"}, {"identifier", "5550000003"}, {"code", "123456"}}));
        QCOMPARE(page->stepTitle(), QStringLiteral("Yeni şifre"));
        // Passwords are sent exactly as typed, a trailing blank included.
        QTest::keyClicks(page->newPasswordField()->edit(), QStringLiteral("yeni-sifre "));
        QTest::keyClicks(page->repeatField()->edit(), QStringLiteral("yeni-sifre "));
        shot(m_shell->window.get(), QStringLiteral("reset_new_password"));
        click(page->mainButton());
        // From here the reset page is no longer the current one, so the remaining checks read the
        // backend, the toasts and the preferences and do not touch the page pointer.
        QTRY_COMPARE(m_shell->route(), QStringLiteral("/veli/login"));
        // The last request identifies the account by the token alone: role, channel, identifier
        // and code are not repeated. The password keeps its trailing blank, where trimming would
        // store something other than what the user typed.
        QCOMPARE(fake().lastRequest(QStringLiteral("auth/forgot_password_reset"))->jsonObject(),
                 (boost::json::object{{"reset_token", "rt-55"}, {"new_password", "yeni-sifre "}}));
        QVERIFY(toastShows(QStringLiteral("|Şifreniz güncellendi")));
        // Nothing of the reset is kept.
        for (const QString &key : Preferences::keys())
            QVERIFY(!Preferences::getString(key).value_or(QString()).contains(QLatin1String("rt-55")));
    }

    // Three ways of staying short of step 2 in one run: a code that is too short, a success answer
    // that lacks the token, and the user's own return to the first step. They share one page, so
    // their order matters for the request count at the end.
    void codeChecks()
    {
        fake().on("POST", "auth/forgot_password_request", FakeBackend::Reply::ok(nullptr, QStringLiteral("Kod gönderildi")));
        auto *page = openReset();
        type(page->identifierEdit(), QStringLiteral("veli@demo.zivezov"));
        click(page->mainButton());
        QTRY_COMPARE(page->step(), 1);
        QCOMPARE(page->stepSubtitle(), QStringLiteral("E-postanıza gelen 6 haneli kodu girin."));
        type(page->codeEdit(), QStringLiteral("12345"));
        click(page->mainButton());
        QTRY_VERIFY(toastShows(QStringLiteral("|Kod 6 haneli olmalı")));
        // Five digits are stopped on the page itself, before the backend is asked.
        QVERIFY(!fake().lastRequest(QStringLiteral("auth/forgot_password_verify")));
        // A success without a reset token keeps the page on the code.
        fake().on("POST", "auth/forgot_password_verify", FakeBackend::Reply::ok(boost::json::object{}));
        type(page->codeEdit(), QStringLiteral("123456"));
        click(page->mainButton());
        QTRY_VERIFY(toastShows(QStringLiteral("|Sunucu yanıtı geçersiz")));
        // Without a token the last step would have nothing to send, so the answer counts as
        // invalid even though the backend reported success.
        QCOMPARE(page->step(), 1);
        // Back to the first step: channel and identifier stay, the code goes.
        click(page->resendLink());
        QCOMPARE(page->step(), 0);
        QCOMPARE(page->identifierEdit()->text(), QStringLiteral("veli@demo.zivezov"));
        click(page->mainButton());
        QTRY_COMPARE(page->step(), 1);
        QVERIFY(page->codeEdit()->text().isEmpty());
        // The two requests come from the two clicks on the main button. The resend link adds none;
        // it leads back to step 0, where the user has to send again.
        QCOMPARE(fake().requests(QStringLiteral("auth/forgot_password_request")).size(), 2);
    }

    // The middle column is a keyword that failures() turns into a backend behaviour: "refused"
    // answers with a message, which the toast repeats; "empty" answers without one, so the page's
    // own text for that step appears; "hang" leaves the request unanswered until the timeout.
    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        QTest::newRow("request refused") << "auth/forgot_password_request" << QByteArray("refused") << "|Hesap bulunamadı";
        QTest::newRow("request empty message") << "auth/forgot_password_request" << QByteArray("empty") << "|Kod gönderilemedi";
        QTest::newRow("request timeout") << "auth/forgot_password_request" << QByteArray("hang") << "|Sunucu zaman aşımı";
        QTest::newRow("verify refused") << "auth/forgot_password_verify" << QByteArray("refused") << "|Hesap bulunamadı";
        QTest::newRow("verify empty message") << "auth/forgot_password_verify" << QByteArray("empty") << "|Kod doğrulanamadı";
        QTest::newRow("reset empty message") << "auth/forgot_password_reset" << QByteArray("empty") << "|Şifre güncellenemedi";
    }

    // One body serves the three steps. It scripts the failure, walks the page to the step that
    // sends the request in question, submits, and expects the busy state to end with the page
    // still on that step.
    void failures()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        if (answer == "hang") {
            // The limit is shortened to 300 ms before the page sends anything, so the row meets
            // the timeout quickly instead of waiting for the normal one.
            ApiBase::_timeoutsForTests.request = std::chrono::milliseconds(300);
            fake().hang("POST", path);
        } else {
            fake().on("POST", path, FakeBackend::Reply::fail(answer == "refused" ? QStringLiteral("Hesap bulunamadı") : QString(), 400));
        }
        // The step follows from the end of the path: "..._request" gives 0, "..._verify" gives 1,
        // and what remains, "..._reset", gives 2.
        const int step = path.endsWith(QLatin1String("request")) ? 0 : path.endsWith(QLatin1String("verify")) ? 1 : 2;
        ForgotPasswordView *page = nullptr;
        if (step == 0) {
            page = openReset();
            type(page->identifierEdit(), QStringLiteral("veli@demo.zivezov"));
        } else if (step == 1) {
            // atNewPassword() is no use for this row: it would script a successful verify over the
            // failing one set above and then wait for step 2.
            fake().on("POST", "auth/forgot_password_request", FakeBackend::Reply::ok());
            page = openReset();
            type(page->identifierEdit(), QStringLiteral("veli@demo.zivezov"));
            click(page->mainButton());
            QTRY_COMPARE(page->step(), 1);
            type(page->codeEdit(), QStringLiteral("654321"));
        } else {
            page = atNewPassword();
            QTest::keyClicks(page->newPasswordField()->edit(), QStringLiteral("123456"));
            QTest::keyClicks(page->repeatField()->edit(), QStringLiteral("123456"));
        }
        click(page->mainButton());
        // Checked without waiting, because the page must be busy by the time the click returns.
        // Were it set later, a quick second click could send the request twice.
        QVERIFY(page->isBusy());
        QVERIFY(page->mainButton()->isBusy());
        QTRY_VERIFY(toastShows(toast));
        QVERIFY(!page->isBusy());
        QCOMPARE(page->step(), step);
        ApiBase::_timeoutsForTests = ApiTimeouts{};
    }

    // Each row breaks one rule and satisfies the other. "12345" is repeated correctly but has five
    // characters, one below the minimum; "yeni-sifre" and "yeni-sifr3" both have ten and differ in
    // the last one.
    void passwordChecks_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("toast");
        QTest::newRow("five characters") << "12345" << "12345" << "|Şifre en az 6 karakter olmalı";
        QTest::newRow("different") << "yeni-sifre" << "yeni-sifr3" << "|Şifreler eşleşmiyor";
    }

    void passwordChecks()
    {
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, toast);
        auto *page = atNewPassword();
        QTest::keyClicks(page->newPasswordField()->edit(), password);
        QTest::keyClicks(page->repeatField()->edit(), repeat);
        click(page->mainButton());
        QTRY_VERIFY(toastShows(toast));
        QVERIFY(!fake().lastRequest(QStringLiteral("auth/forgot_password_reset")));
        QCOMPARE(page->step(), 2);
        // A refused password stays in the field, so the user can correct it instead of typing it
        // again.
        QCOMPARE(page->newPasswordField()->text(), password);
    }

    // The button belongs to the first field, yet it switches both, so the user can compare the two
    // entries by eye.
    void eyeButtonShowsBoth()
    {
        auto *page = atNewPassword();
        QCOMPARE(page->newPasswordField()->edit()->echoMode(), QLineEdit::Password);
        QCOMPARE(page->repeatField()->edit()->echoMode(), QLineEdit::Password);
        click(page->newPasswordField()->toggleButton());
        QCOMPARE(page->newPasswordField()->edit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(page->repeatField()->edit()->echoMode(), QLineEdit::Normal);
    }

    void closingDuringRequest()
    {
        fake().on("POST", "auth/forgot_password_request", FakeBackend::Reply::ok(nullptr, QStringLiteral("Kod gönderildi")).delayed(300));
        auto *page = openReset();
        type(page->identifierEdit(), QStringLiteral("veli@demo.zivezov"));
        click(page->mainButton());
        // Confirms that the request is under way before the page is closed; otherwise the test
        // would cover an ordinary way back.
        QVERIFY(page->isBusy());
        click(page->findChild<QAbstractButton *>(QStringLiteral("backButton")));
        m_shell->settle();
        QCOMPARE(m_shell->route(), QStringLiteral("/veli/login"));
        // The answer is delayed by 300 ms, so 450 ms takes the test past its arrival, at a time
        // when the page that asked has been left.
        QTest::qWait(450);
        // The late answer changes nothing; a new page starts afresh.
        auto navigation = m_shell->navigator->toNamed(QStringLiteral("/veli/forgot-password"));
        Q_UNUSED(navigation)
        m_shell->settle();
        auto *again = qobject_cast<ForgotPasswordView *>(m_shell->page());
        QCOMPARE(again->step(), 0);
        QCOMPARE(again->channel(), QStringLiteral("email"));
        QVERIFY(again->identifierEdit()->text().isEmpty());
    }

    // Through the real root view, by accessible name: a reset the backend refuses keeps what
    // the user typed, and a second click while the request runs sends nothing more.
    void failedResetKeepsInput()
    {
        // The shell built by init() is dropped before the full application window is created, so
        // the two do not exist side by side. cleanup() later resets an empty pointer, which does
        // nothing.
        m_shell.reset();
        AppWindow app;
        fake().on("POST", "auth/forgot_password_request", FakeBackend::Reply::ok(nullptr, QStringLiteral("Kod gönderildi")));
        fake().on("POST", "auth/forgot_password_verify",
                  FakeBackend::Reply::ok(boost::json::object{{"reset_token", "rt-9"}}));
        fake().on("POST", "auth/forgot_password_reset",
                  FakeBackend::Reply::fail(QStringLiteral("Bağlantı kesildi"), 500).delayed(200));
        app.open(QStringLiteral("/veli/login"));
        app.push(QStringLiteral("/veli/forgot-password"));
        QWidget *page = app.page();
        QVERIFY(PageFixture::type(page, QStringLiteral("E-posta"), QStringLiteral("veli@demo.zivezov")));
        QVERIFY(PageFixture::click(page, QStringLiteral("Kod Gönder")));
        QTRY_COMPARE(textOf(page, QStringLiteral("Kodu girin")), QStringLiteral("Kodu girin"));
        QVERIFY(PageFixture::type(page, QStringLiteral("Doğrulama kodu"), QStringLiteral("123456")));
        QVERIFY(PageFixture::click(page, QStringLiteral("Doğrula")));
        QTRY_VERIFY(byName(page, QStringLiteral("Yeni şifre")));
        QVERIFY(PageFixture::type(page, QStringLiteral("Yeni şifre"), QStringLiteral("yeni-sifre")));
        QVERIFY(PageFixture::type(page, QStringLiteral("Yeni şifre (tekrar)"), QStringLiteral("yeni-sifre")));
        auto *button = byName<AuthPrimaryButton>(page, QStringLiteral("Şifremi Yenile"));
        QVERIFY(button);
        // The two clicks follow each other with no wait between them, and the answer comes 200 ms
        // later, so the second falls within the first request. The single recorded request below
        // shows that it was ignored.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QTRY_VERIFY(toastShows(QStringLiteral("|Bağlantı kesildi")));
        QCOMPARE(requests(QStringLiteral("auth/forgot_password_reset")).size(), 1);
        QCOMPARE(app.route(), QStringLiteral("/veli/forgot-password"));
        QCOMPARE(fieldText(page, QStringLiteral("Yeni şifre")), QStringLiteral("yeni-sifre"));
        QCOMPARE(fieldText(page, QStringLiteral("Yeni şifre (tekrar)")), QStringLiteral("yeni-sifre"));
    }

    void phoneNormalize_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("digits");
        QTest::newRow("+90") << "+90 555 000 00 03" << "5550000003";
        QTest::newRow("0090") << "0090 5550000003" << "5550000003";
        QTest::newRow("leading 0") << "05550000003" << "5550000003";
        QTest::newRow("dashes") << "555-000-00-03" << "5550000003";
        QTest::newRow("no digits") << "telefon" << "";
        QTest::newRow("five digits") << "55500" << "55500";
        // Together the rows describe a simple rule: numbers longer than ten digits keep their last
        // ten, whatever precedes them, so 125550000003 loses its 12. Ten digits or fewer stay as
        // they are, which is why 9055500000 keeps a 90 that only looks like a country code.
        QTest::newRow("twelve other digits") << "125550000003" << "5550000003";
        QTest::newRow("ten starting 90") << "9055500000" << "9055500000";
    }

    void phoneNormalize()
    {
        QFETCH(QString, written);
        QTEST(PhoneFormField::normalize(written), "digits");
        // The initial value given to the constructor must come out in the same form as from the
        // static function, so a stored number in any notation can be handed to the field.
        PhoneFormField field(QStringLiteral("Telefon"), false, written);
        QTEST(field.text(), "digits");
    }

    void phoneValidation_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("message");
        QTest::newRow("required empty") << "" << true << "Bu alan zorunlu";
        QTest::newRow("optional empty") << "" << false << "";
        // Optional means that the field may be left empty, not that its content goes unchecked:
        // nine digits are refused here although nothing is required.
        QTest::newRow("nine digits") << "555000000" << false << "Telefon 10 haneli olmalı";
        QTest::newRow("not starting with 5") << "9055500000" << true << "5 ile başlamalı";
        QTest::newRow("valid") << "5550000003" << true << "";
    }

    void phoneValidation()
    {
        QFETCH(QString, value);
        QFETCH(bool, required);
        // No value means no complaint; it is turned into an empty string so that valid rows can
        // state "" as their expected message.
        QTEST(PhoneFormField::validate(value, required).value_or(QString()), "message");
    }
};

QTEST_MAIN(tst_ForgotPassword)
#include "tst_forgot_password.moc"
