// The dialog that sends an account's login details: which channels a user can use, one request
// per tap, the sent state, a failure that leaves the channel usable, and an answer that arrives
// after the dialog closed.
#include "app/routes/core/app_routes.h"
#include "support/focus_walk.h"
#include "support/page_fixture.h"

#include "app/modules/kres/views/kres_hesap_bilgi_dialog.h"
#include "platform/overlay/dialog_host.h"

#include <QApplication>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
using Kanal = KresHesapBilgiController::Kanal;

namespace {
// The same path serves both channels; the body's "kanal" tells them apart.
const QString kBilgilendir = QStringLiteral("kres/kullanici/bilgilendir");
} // namespace

// Each test gets its own window and signed-in session. The dialog runs as a coroutine, so the
// class keeps both the window and the task until cleanup takes them down in order.
class tst_KresHesapBilgi : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;

    FakeBackend &fake() { return FakeBackend::shared(); }

    // Starts the dialog, gives it 200 ms to appear and looks it up under the window. The result is
    // null when no dialog is found or it is not visible, so callers check it first.
    KresHesapBilgiDialog *open(const QString &email, const QString &telefon)
    {
        auto task = kresGirisBilgilendirDialog(m_shell->window.get(), email, QStringLiteral("Öğretmen"),
                                               QStringLiteral("Gizli-123"), telefon, 42);
        m_dialogTask = std::make_unique<QCoro::Task<>>(std::move(task));
        QTest::qWait(200);
        auto *d = m_shell->window->findChild<KresHesapBilgiDialog *>();
        return d && d->isVisible() ? d : nullptr;
    }

    // Holds the running dialog's task after open has returned, since the dialog stays up for the
    // rest of the test.
    std::unique_ptr<QCoro::Task<>> m_dialogTask;

    // Lets queued events run, waits 20 ms for short timers, then runs what those have queued, so
    // that a check after it sees the settled state.
    void frame()
    {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        QTest::qWait(20);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    // The backend is reset before the window is built, so no answer or request of an earlier test
    // reaches it. A failed sign-in keeps the test body from running.
    void init()
    {
        reset();
        m_shell = std::make_unique<Shell>(QSize(1000, 800));
        m_shell->open(AppRoutes::roleSelection);
        QVERIFY(signIn(QStringLiteral("kres")));
        m_shell->settle();
    }
    // The order matters: dialogs are closed while their window still exists, then the task is
    // dropped, then the window, and last the work still pending is finished.
    void cleanup()
    {
        DialogHost::closeAll();
        m_dialogTask.reset();
        m_shell.reset();
        finishPending();
    }

    void channelsFollowTheAddresses_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<bool>("sms");
        QTest::addColumn<bool>("eposta");
        QTest::addColumn<QString>("smsLine");
        QTest::addColumn<QString>("epostaLine");
        // The blanks around the address must be gone in the line the user reads.
        QTest::newRow("both") << " ayse@demo.zivezov " << "5321234567" << true << true << "5321234567" << "ayse@demo.zivezov";
        QTest::newRow("no telephone") << "ayse@demo.zivezov" << "" << false << true << "Telefon girilmedi"
                                      << "ayse@demo.zivezov";
        // A number made of blanks counts as no number, so this row expects the same as the empty
        // one.
        QTest::newRow("telephone of blanks") << "ayse@demo.zivezov" << "   " << false << true << "Telefon girilmedi"
                                             << "ayse@demo.zivezov";
        QTest::newRow("neither") << "" << "" << false << false << "Telefon girilmedi" << "E-posta girilmedi";
    }

    void channelsFollowTheAddresses()
    {
        QFETCH(QString, email);
        QFETCH(QString, telefon);
        QFETCH(bool, sms);
        QFETCH(bool, eposta);
        QFETCH(QString, smsLine);
        QFETCH(QString, epostaLine);
        auto *d = open(email, telefon);
        QVERIFY(d);
        QVERIFY(showsText(d, QStringLiteral("Öğretmen için giriş bilgilerini (e-posta + şifre)")));
        QCOMPARE(d->kanalButonu(Kanal::sms)->isEnabled(), sms);
        QCOMPARE(d->kanalButonu(Kanal::email)->isEnabled(), eposta);
        // The description carries the address a channel would use, or the reason it is closed.
        QCOMPARE(d->kanalButonu(Kanal::sms)->accessibleDescription(), smsLine);
        QCOMPARE(d->kanalButonu(Kanal::email)->accessibleDescription(), epostaLine);
        // A disabled channel sends nothing; the password is never on screen.
        click(d, QStringLiteral("SMS ile Gönder"));
        // The results of both clicks are ignored, because in some rows the button is meant to be
        // disabled. The count below decides: 2 requests for "both", 1 without a telephone, 0 for
        // "neither".
        click(d, QStringLiteral("E-posta ile Gönder"));
        frame();
        QCOMPARE(requests(kBilgilendir).size(), int(sms) + int(eposta));
        QVERIFY(!showsText(d, QStringLiteral("Gizli-123")));
        QVERIFY(click(d, QStringLiteral("Kapat")));
        QTRY_VERIFY(!DialogHost::isOpen());
    }

    // The channel buttons mark their focus once, with their own outline.
    void channelsShowOneFocusMark()
    {
        auto *d = open(QStringLiteral("ayse@demo.zivezov"), QStringLiteral("5321234567"));
        QVERIFY(d);
        // Keyboard focus needs an active window, so the window is made active before the walk
        // along the tab chain.
        QApplication::setActiveWindow(d->window());
        FocusMarks marks;
        walkTabChain(d->window(), marks, d);
        // A failed check inside the helper only leaves the helper, so the test has to ask for the
        // failure and stop here itself.
        if (QTest::currentTestFailed()) return;
        // At least two stops are required; a walk that reached nothing would otherwise pass the
        // check for doubled marks.
        QVERIFY(marks.stops > 1);
        QVERIFY2(marks.doubled.isEmpty(), qPrintable(marks.doubled.join(QStringLiteral(", "))));
    }

    void sentChannelIsFinalTheOtherStaysUsable()
    {
        // The answer is held back for 200 ms so that the second tap comes while the first request
        // is still running.
        fake().on("POST", kBilgilendir, R::ok().delayed(200));
        auto *d = open(QStringLiteral("ayse@demo.zivezov"), QStringLiteral("5321234567"));
        QVERIFY(d);
        QVERIFY(click(d, QStringLiteral("SMS ile Gönder")));
        // A second quick tap does not send again.
        QTest::mouseClick(d->kanalButonu(Kanal::sms), Qt::LeftButton);
        frame();
        // frame takes only a little over 20 ms of the 200, so this sees the button locked during
        // the sending and not yet by the success.
        QVERIFY(!d->kanalButonu(Kanal::sms)->isEnabled());
        QTRY_VERIFY(toastShows(QStringLiteral("SMS gönderildi")));
        frame();
        QCOMPARE(requests(kBilgilendir).size(), 1);
        const auto body = requests(kBilgilendir).first().json().as_object();
        QCOMPARE(body.at("id").to_number<int>(), 42);
        QCOMPARE(std::string(body.at("kanal").as_string()), std::string("sms"));
        QCOMPARE(std::string(body.at("sifre").as_string()), std::string("Gizli-123"));
        // After success the button stays disabled under a new name, while the other channel can
        // still be used.
        QCOMPARE(d->kanalButonu(Kanal::sms)->accessibleName(), QStringLiteral("Gönderildi"));
        QVERIFY(!d->kanalButonu(Kanal::sms)->isEnabled());
        QVERIFY(d->kanalButonu(Kanal::email)->isEnabled());
        // The password has to be in the request body, as checked above, but must not turn up in
        // the log.
        QVERIFY(!logged(QStringLiteral("Gizli-123")));
    }

    void failureKeepsTheChannelUsable_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("toast");
        // The HTTP status is 200 and only the body says no, so the refusal has to be read from
        // "success".
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"SMS servisi kapalı"})") << "SMS servisi kapalı";
    }

    void failureKeepsTheChannelUsable()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, toast);
        // Only the first request is refused; the second succeeds, which lets the test go through a
        // real second try on the same button.
        fake().on("POST", kBilgilendir, 200, answer).times(1).then(R::ok());
        auto *d = open(QStringLiteral("ayse@demo.zivezov"), QStringLiteral("5321234567"));
        QVERIFY(d);
        QVERIFY(click(d, QStringLiteral("SMS ile Gönder")));
        QTRY_VERIFY(toastShows(toast));
        // The button may open again a little after the toast, so this is waited for. Its name must
        // also be back to the one for sending.
        QTRY_VERIFY(d->kanalButonu(Kanal::sms)->isEnabled());
        QCOMPARE(d->kanalButonu(Kanal::sms)->accessibleName(), QStringLiteral("SMS ile Gönder"));
        QVERIFY(click(d, QStringLiteral("SMS ile Gönder")));
        QTRY_VERIFY(toastShows(QStringLiteral("SMS gönderildi")));
        QCOMPARE(requests(kBilgilendir).size(), 2);
    }

    // Closing the dialog does not take the request back: it is still counted, but its late answer
    // must not raise a toast.
    void answerAfterClosingShowsNothing()
    {
        fake().on("POST", kBilgilendir, R::ok().delayed(300));
        auto *d = open(QStringLiteral("ayse@demo.zivezov"), QStringLiteral("5321234567"));
        QVERIFY(d);
        QVERIFY(click(d, QStringLiteral("E-posta ile Gönder")));
        QVERIFY(click(d, QStringLiteral("Kapat")));
        // The wait of 500 ms is longer than the 300 ms delay, so the answer has come by the time
        // the toast is looked for.
        QTest::qWait(500);
        QCOMPARE(requests(kBilgilendir).size(), 1);
        QVERIFY(!toastShows(QStringLiteral("E-posta gönderildi")));
    }
};

// Provides main with a QApplication; the moc output below is needed because the test class is
// declared in this .cpp file.
QTEST_MAIN(tst_KresHesapBilgi)
#include "tst_kres_hesap_bilgi.moc"
