/*
 * Takes the contact verification sheet through sending a code, checking it, counting down, sending
 * again and closing, with a scripted backend in place of the server. A test scripts its answers,
 * then open() starts the coroutine ac() and waits for the sheet to appear under the shared window.
 * The sheet works through its channels one after the other, asking for a code and then checking
 * what was typed. When it closes, ac() stores the set of verified channels in m_sonuc, which stays
 * without a value until then. init() closes what the last test left and clears the shared state
 * before the next one starts.
 */
#include "app/core/page/load_region.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/modules/ortak/widgets/iletisim_dogrula_sheet.h"
#include "app/services/api_services/api_base.h"
#include "support/page_fixture.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/modal_layer.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/snack_host.h"
#include "support/fake_backend.h"
#include "support/platform/platform_sandbox.h"

#include <QLineEdit>
#include <QTest>

using namespace PageFixture;

namespace {
// The two calls of the sheet: this one asks for a code to be sent, the one below checks the code
// that was typed.
const QString kGonder = QStringLiteral("profil/iletisim_kod_gonder");
const QString kDogrula = QStringLiteral("profil/iletisim_dogrula");

// A running call of the sheet and the value it completes with.
struct Acik {
    std::optional<QSet<IletisimKanal>> sonuc;
    QCoro::Task<> task;
};

// The list is held by value, so it lives as long as the coroutine. The result is written only when
// the sheet has finished, which lets a test tell "still open" from "closed with nothing verified".
QCoro::Task<> ac(QWidget *ctx, QList<IletisimKanalIstek> istekler, std::optional<QSet<IletisimKanal>> *sonuc)
{
    *sonuc = co_await showIletisimDogrulaSheet(ctx, istekler);
}

QStringList toastMessages()
{
    QStringList out;
    for (ToastWidget *t : ToastWidget::shown()) out << t->message();
    return out;
}
} // namespace

class tst_Verification : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initComponents();
        m_fake = &FakeBackend::shared();
        m_fake->setWarnUnscripted(false);
        m_sandbox = std::make_unique<PlatformSandbox>();
        m_window.resize(420, 800);
        m_window.show();
        OverlayHost::install(&m_window);
        // Toasts that are raised without a widget of their own appear in the test window.
        AppToast::setContextProvider([this] { return &m_window; });
        // The countdown is driven by hand.
        IletisimDogrulaSheet::tickMs() = 100000000;
    }
    void init()
    {
        useTheme(false);
        m_fake->clear();
        DialogHost::closeAll(&m_window);
        // Toasts of the last test would otherwise still be found by toastMessages().
        SnackHost::closeAll();
        QTRY_COMPARE(DialogHost::openCount(&m_window), 0);
        // The last test's sheet is deleted once its layer has faded out.
        QTRY_VERIFY(!m_window.findChild<IletisimDogrulaSheet *>());
        m_task.reset();
        // Cleared after the closing above, because ending the last call may still write its result
        // here.
        m_sonuc.reset();
    }

    void emptyListShowsNothing()
    {
        // waitFor() runs the event loop until the call returns. With no channel to verify it must
        // end by itself, without a sheet and without a request.
        const QSet<IletisimKanal> got = QCoro::waitFor(showIletisimDogrulaSheet(&m_window, {}));
        QVERIFY(got.isEmpty());
        QCOMPARE(DialogHost::openCount(&m_window), 0);
        QCOMPARE(m_fake->requests().size(), 0);
    }

    void failedCodeRequestMovesOn()
    {
        // Answers by channel: the e-mail code fails without a message, the telephone code is sent.
        m_fake->on("POST", kGonder, [](const FakeBackend::Request &r) {
            return r.jsonObject().at("kanal").as_string() == "email" ? FakeBackend::Reply::fail(QString())
                                                                     : FakeBackend::Reply::ok();
        });
        IletisimDogrulaSheet *s = open({{IletisimKanal::eposta, QStringLiteral("veli@ornek.com")},
                                        {IletisimKanal::telefon, QStringLiteral("5321234567")}});
        // These texts are read before the failure has been handled, so they still belong to the
        // first step.
        QCOMPARE(s->adimMetni(), QStringLiteral("Adım 1/2"));
        QCOMPARE(s->baslik(), QStringLiteral("E-posta Doğrulama"));
        QCOMPARE(s->talimat(), QStringLiteral("veli@ornek.com adresine gönderilen 6 haneli kodu girin."));
        // The second request comes without any input: a channel whose code could not be sent is
        // skipped and the next one starts.
        QVERIFY(m_fake->waitForRequests(kGonder, 2));
        QTRY_COMPARE(s->aktifIndex(), 1);
        QTRY_VERIFY(s->kodGonderildi());
        QCOMPARE(s->adimMetni(), QStringLiteral("Adım 2/2"));
        QCOMPARE(s->baslik(), QStringLiteral("Telefon Doğrulama"));
        QCOMPARE(s->talimat(), QStringLiteral("5321234567 numarasına gönderilen 6 haneli kodu girin."));
        // The server gave no reason, so the toast shows the sheet's general text.
        QVERIFY(toastMessages().contains(QStringLiteral("Kod gönderilemedi")));
        const auto reqs = m_fake->requests(kGonder);
        // On the wire the channels are called "email" and "phone", and the new contact value goes
        // along with the request.
        QCOMPARE(reqs[0].jsonObject(), (boost::json::object{{"kanal", "email"}, {"yeni_deger", "veli@ornek.com"}}));
        QCOMPARE(reqs[1].jsonObject(), (boost::json::object{{"kanal", "phone"}, {"yeni_deger", "5321234567"}}));
        // The server's own message when it gives one.
        DialogHost::closeAll(&m_window);
    }

    void shortCodeIsRefusedHere()
    {
        m_fake->on("POST", kGonder, FakeBackend::Reply::ok());
        IletisimDogrulaSheet *s = open({{IletisimKanal::eposta, QStringLiteral("veli@ornek.com")}});
        QTRY_VERIFY(s->kodGonderildi());
        // The button is enabled although the field is still empty; the length is checked only when
        // it is pressed.
        QVERIFY(s->dogrulaButonu()->isEnabled());
        // The letter is dropped while typing, which leaves five digits, one short of a full code.
        QTest::keyClicks(s->kodAlani(), QStringLiteral("12a345"));
        QCOMPARE(s->kodAlani()->text(), QStringLiteral("12345"));
        QTest::mouseClick(s->dogrulaButonu(), Qt::LeftButton);
        QCOMPARE(s->hataMetni(), std::optional<QString>(QStringLiteral("6 haneli kodu girin")));
        // Gives a request sent by mistake time to show up before the count below is taken.
        QTest::qWait(20);
        QCOMPARE(m_fake->requests(kDogrula).size(), 0);
        // Typing clears the message; more than six digits never get in.
        QTest::keyClicks(s->kodAlani(), QStringLiteral("67"));
        QCOMPARE(s->hataMetni(), std::nullopt);
        // The field held 12345, so the 6 still fits and the 7 is dropped.
        QCOMPARE(s->kodAlani()->text(), QStringLiteral("123456"));
        DialogHost::closeAll(&m_window);
    }

    void wrongCodes()
    {
        m_fake->on("POST", kGonder, FakeBackend::Reply::ok());
        // The first two refusals carry the server's text, the later ones none, so the expected
        // messages change to the sheet's own after the second try.
        m_fake->on("POST", kDogrula, FakeBackend::Reply::fail(QStringLiteral("Kod yanlış")))
            .times(2)
            .then(FakeBackend::Reply::fail(QString()))
            .times(10);
        IletisimDogrulaSheet *s = open({{IletisimKanal::telefon, QStringLiteral("5321234567")}});
        QTRY_VERIFY(s->kodGonderildi());
        const QStringList expected{"Kod yanlış", "Kod yanlış", "Kod hatalı", "Kod hatalı"};
        for (int i = 0; i < 4; ++i) {
            // Puts the round's number at the end, giving 111110 to 111113, so a full six-digit
            // code is sent every time.
            s->kodAlani()->setText(QStringLiteral("11111%1").arg(i));
            // Return in the field has to start the check just as the button does.
            QTest::keyClick(s->kodAlani(), Qt::Key_Return);
            QTRY_COMPARE(s->hataliDeneme(), i + 1);
            QCOMPARE(s->hataMetni().value_or(QString()), expected[i]);
            QVERIFY(!s->dogrulaniyor());
        }
        // The fifth wrong code is one too many: the sheet closes by itself with an empty result
        // and a toast, so the test waits for the result and no longer reads the sheet.
        s->kodAlani()->setText(QStringLiteral("999999"));
        QTest::mouseClick(s->dogrulaButonu(), Qt::LeftButton);
        QTRY_VERIFY(m_sonuc.has_value());
        QVERIFY(m_sonuc->isEmpty());
        QVERIFY(toastMessages().contains(QStringLiteral("Çok fazla hatalı deneme. Lütfen tekrar deneyin.")));
        const auto checks = m_fake->requests(kDogrula);
        // Four codes in the loop and this last one; none was held back or sent twice.
        QCOMPARE(checks.size(), 5);
        QCOMPARE(checks.last().jsonObject(), (boost::json::object{{"kanal", "phone"}, {"kod", "999999"}}));
    }

    void checkUnderWayShowsBusyAndRunsOnce()
    {
        m_fake->on("POST", kGonder, FakeBackend::Reply::ok());
        // The delay keeps the check running long enough to look at the sheet in between.
        m_fake->on("POST", kDogrula, FakeBackend::Reply::fail(QStringLiteral("Kod yanlış")).delayed(400));
        IletisimDogrulaSheet *s = open({{IletisimKanal::telefon, QStringLiteral("5321234567")}});
        QTRY_VERIFY(s->kodGonderildi());
        s->kodAlani()->setText(QStringLiteral("123456"));
        QTest::mouseClick(s->dogrulaButonu(), Qt::LeftButton);
        // While the answer is awaited: the field and the button wait with it.
        QTRY_VERIFY(s->dogrulaButonu()->isBusy());
        QVERIFY(s->dogrulaniyor());
        QVERIFY(!s->kodAlani()->isEnabled());
        QVERIFY(!s->dogrulaButonu()->isEnabled());
        // Calls the check directly, past the disabled button. It must do nothing while one is
        // running, as the single request counted below confirms.
        s->dogrula();
        QTRY_COMPARE(s->hataliDeneme(), 1);
        QCOMPARE(s->hataMetni().value_or(QString()), QStringLiteral("Kod yanlış"));
        QVERIFY(!s->dogrulaButonu()->isBusy());
        QVERIFY(s->kodAlani()->isEnabled());
        QCOMPARE(m_fake->requests(kDogrula).size(), 1);
        DialogHost::closeAll(&m_window);
    }

    // The timer's interval was set to 100000000 ms, more than a day, so the seconds pass only
    // through tick() and the test needs no real minute.
    void countdown()
    {
        m_fake->on("POST", kGonder, FakeBackend::Reply::ok());
        IletisimDogrulaSheet *s = open({{IletisimKanal::eposta, QStringLiteral("a@b.co")}});
        QTRY_VERIFY(s->kodGonderildi());
        // isHidden() looks at the widget's own flag, so the result does not depend on whether its
        // parents are visible.
        QVERIFY(s->tekrarGonderButonu()->isHidden());
        // The values are checked before each tick: 60 in the first round, 1 in the last. The
        // sixtieth tick then leads to 0 and brings out the button.
        for (int n = 60; n >= 1; --n) {
            QCOMPARE(s->geriSayim(), n);
            QCOMPARE(s->geriSayimMetni(), QStringLiteral("%1 sn sonra tekrar gönderebilirsiniz").arg(n));
            QVERIFY(s->tekrarGonderButonu()->isHidden());
            s->tick();
        }
        QCOMPARE(s->geriSayim(), 0);
        QVERIFY(!s->tekrarGonderButonu()->isHidden());
        QCOMPARE(s->tekrarGonderButonu()->label(), QStringLiteral("Tekrar Gönder"));
        // Asking again starts a new minute.
        QTest::mouseClick(s->tekrarGonderButonu(), Qt::LeftButton);
        QVERIFY(m_fake->waitForRequests(kGonder, 2));
        // The new count starts only when the answer is in, not when the request is sent, so it has
        // to be waited for.
        QTRY_COMPARE(s->geriSayim(), 60);
        QVERIFY(s->tekrarGonderButonu()->isHidden());
        DialogHost::closeAll(&m_window);
    }

    void closingKeepsWhatWasVerified_data()
    {
        QTest::addColumn<bool>("dismiss");
        QTest::addColumn<bool>("emailKept");
        // The two ways of closing differ: swiping away returns an empty set even though the e-mail
        // was verified, while the close button returns what was verified so far.
        QTest::newRow("swiped away") << true << false;
        QTest::newRow("close button") << false << true;
    }
    void closingKeepsWhatWasVerified()
    {
        QFETCH(bool, dismiss);
        QFETCH(bool, emailKept);
        m_fake->on("POST", kGonder, FakeBackend::Reply::ok());
        m_fake->on("POST", kDogrula, FakeBackend::Reply::ok());
        IletisimDogrulaSheet *s = open({{IletisimKanal::eposta, QStringLiteral("veli@ornek.com")},
                                        {IletisimKanal::telefon, QStringLiteral("5321234567")}});
        QTRY_VERIFY(s->kodGonderildi());
        s->kodAlani()->setText(QStringLiteral("123456"));
        s->dogrula();
        QTRY_COMPARE(s->aktifIndex(), 1);
        // At this point the e-mail counts as verified in both rows, so a difference in the result
        // can come only from how the sheet is closed.
        QVERIFY(s->dogrulanan().contains(IletisimKanal::eposta));
        QCOMPARE(m_fake->requests(kDogrula).first().jsonObject(), (boost::json::object{{"kanal", "email"}, {"kod", "123456"}}));
        // Waits for the telephone's code as well, so that the sheet is closed with no request
        // under way.
        QTRY_VERIFY(s->kodGonderildi());
        // dismiss() acts on the modal layer around the sheet, and its return value tells whether
        // the layer agreed to close.
        if (dismiss) QVERIFY(ModalLayer::containing(s)->dismiss(true));
        else QTest::mouseClick(s->kapatButonu(), Qt::LeftButton);
        QTRY_VERIFY(m_sonuc.has_value());
        QCOMPARE(m_sonuc->contains(IletisimKanal::eposta), emailKept);
        QVERIFY(!m_sonuc->contains(IletisimKanal::telefon));
        QTRY_COMPARE(DialogHost::openCount(&m_window), 0);
    }

    void bothVerified()
    {
        m_fake->on("POST", kGonder, FakeBackend::Reply::ok());
        m_fake->on("POST", kDogrula, FakeBackend::Reply::ok());
        IletisimDogrulaSheet *s = open({{IletisimKanal::eposta, QStringLiteral("veli@ornek.com")},
                                        {IletisimKanal::telefon, QStringLiteral("5321234567")}});
        // The second verification closes the sheet, which is then deleted. The guarded pointer
        // becomes null in that case instead of pointing at freed memory.
        QPointer<IletisimDogrulaSheet> guard(s);
        for (int i = 0; i < 2; ++i) {
            // The index is part of the condition because a code that was sent for the first
            // channel must not pass for the second one.
            QTRY_VERIFY(guard && guard->kodGonderildi() && guard->aktifIndex() == i);
            guard->kodAlani()->setText(QStringLiteral("654321"));
            guard->dogrula();
            // Only the first round has a next step to wait for; after the second the sheet may
            // already be gone.
            if (i == 0) QTRY_COMPARE(guard->aktifIndex(), 1);
        }
        QTRY_VERIFY(m_sonuc.has_value());
        QCOMPARE(*m_sonuc, (QSet<IletisimKanal>{IletisimKanal::eposta, IletisimKanal::telefon}));
    }

    void codeRequestRegion()
    {
        // Without the delay the loading phase could be over before the checks below see it.
        m_fake->on("POST", kGonder, FakeBackend::Reply::ok().delayed(200));
        IletisimDogrulaSheet *s = open({{IletisimKanal::eposta, QStringLiteral("a@b.co")}});
        QVERIFY(m_fake->waitForRequest(kGonder));
        // While the code is on its way: "Tekrar Gönder" spins, nothing can be verified yet.
        QVERIFY(s->gonderiliyor());
        QCOMPARE(s->kodBolgesi()->shownPhase(), LoadPhase::loading);
        // isVisibleTo(s) asks whether the button would be seen if the sheet were shown, so it also
        // takes the containers in between into account.
        QVERIFY(s->tekrarGonderButonu()->isVisibleTo(s));
        QVERIFY(s->tekrarGonderButonu()->isBusy());
        QVERIFY(!s->dogrulaButonu()->isEnabled());
        QTRY_VERIFY(s->kodGonderildi());
        QTRY_COMPARE(s->kodBolgesi()->shownPhase(), LoadPhase::data);
        QCOMPARE(s->kodBolgesi()->findChild<QWidget *>(QStringLiteral("loadContent"))->isVisibleTo(s), true);
        // Once the code is sent, the countdown takes the place of the button that was shown during
        // loading.
        auto *geriSayim = s->kodBolgesi()->findChild<AppText *>(QStringLiteral("dogrulaGeriSayim"));
        QVERIFY(geriSayim && geriSayim->isVisibleTo(s));
        QCOMPARE(geriSayim->text(), QStringLiteral("60 sn sonra tekrar gönderebilirsiniz"));
        QVERIFY(!s->tekrarGonderButonu()->isVisibleTo(s));
        QVERIFY(s->dogrulaButonu()->isEnabled());
        DialogHost::closeAll(&m_window);
    }

    void resendStillRunningWhenTheNextChannelStarts()
    {
        int emailRequests = 0;
        m_fake->on("POST", kGonder, [&emailRequests](const FakeBackend::Request &r) {
            // The telephone's request never gets an answer. If its code is later reported as sent,
            // that can only come from the e-mail's late answer.
            if (r.jsonObject().at("kanal").as_string() == "phone") return FakeBackend::Reply::hang();
            // The resend answers late, after the e-mail has been verified.
            return ++emailRequests == 1 ? FakeBackend::Reply::ok() : FakeBackend::Reply::ok().delayed(300);
        });
        m_fake->on("POST", kDogrula, FakeBackend::Reply::ok());
        IletisimDogrulaSheet *s = open({{IletisimKanal::eposta, QStringLiteral("veli@ornek.com")},
                                        {IletisimKanal::telefon, QStringLiteral("5321234567")}});
        QTRY_VERIFY(s->kodGonderildi());
        // Runs the whole waiting time down, so that the button for sending again becomes usable.
        for (int n = 0; n < IletisimDogrulaSheet::kBeklemeSn; ++n) s->tick();
        QTest::mouseClick(s->tekrarGonderButonu(), Qt::LeftButton);
        QVERIFY(m_fake->waitForRequests(kGonder, 2));
        QVERIFY(s->gonderiliyor());
        // The first code can still be checked while the second request is running, so the sheet
        // moves on with that request open.
        s->kodAlani()->setText(QStringLiteral("123456"));
        s->dogrula();
        QTRY_COMPARE(s->aktifIndex(), 1);
        // The telephone asks for its own code at once.
        QVERIFY(m_fake->waitForRequests(kGonder, 3));
        QCOMPARE(m_fake->requests(kGonder).last().jsonObject(),
                 (boost::json::object{{"kanal", "phone"}, {"yeni_deger", "5321234567"}}));
        // The e-mail resend's late answer does not count for the telephone.
        QTest::qWait(500);
        QCOMPARE(emailRequests, 2);
        // The telephone is still waiting for its own code: it is not marked as sent, its request
        // counts as running, and no new countdown has begun.
        QVERIFY(!s->kodGonderildi());
        QVERIFY(s->gonderiliyor());
        QVERIFY(!s->dogrulaButonu()->isEnabled());
        QCOMPARE(s->geriSayim(), 0);
        DialogHost::closeAll(&m_window);
    }

    void lateAnswersAreDropped()
    {
        m_fake->on("POST", kGonder, FakeBackend::Reply::ok().delayed(200));
        IletisimDogrulaSheet *s = open({{IletisimKanal::eposta, QStringLiteral("a@b.co")}});
        QVERIFY(m_fake->waitForRequest(kGonder));
        QVERIFY(s->gonderiliyor());
        // Closes the sheet with the request still open. The result must come at once, as an empty
        // set, without waiting for the answer.
        QVERIFY(ModalLayer::containing(s)->dismiss(true));
        QTRY_VERIFY(m_sonuc.has_value());
        QVERIFY(m_sonuc->isEmpty());
        // The answer arrives after the sheet is gone; nothing breaks.
        QTest::qWait(300);
        QCOMPARE(DialogHost::openCount(&m_window), 0);
    }

private:
    // Moves the list into the coroutine and then tries up to 500 times, 10 ms apart, to find the
    // sheet. After about five seconds qFatal ends the program, since there is no sheet to return.
    IletisimDogrulaSheet *open(QList<IletisimKanalIstek> istekler)
    {
        m_task.emplace(ac(&m_window, std::move(istekler), &m_sonuc));
        // The sheet is there once the call has opened it (a QVERIFY here could not return).
        for (int i = 0; i < 500; ++i) {
            if (auto *sheet = m_window.findChild<IletisimDogrulaSheet *>()) return sheet;
            QTest::qWait(10);
        }
        qFatal("the verification sheet did not open");
    }

    FakeBackend *m_fake = nullptr;
    std::unique_ptr<PlatformSandbox> m_sandbox;
    QWidget m_window;
    // No value while the sheet is open, an empty set when it closed with nothing to report,
    // otherwise the verified channels.
    std::optional<QSet<IletisimKanal>> m_sonuc;
    std::optional<QCoro::Task<>> m_task;
};

QTEST_MAIN(tst_Verification)
#include "tst_verification.moc"
