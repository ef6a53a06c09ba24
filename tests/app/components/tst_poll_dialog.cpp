/*
 * Runs the poll participation dialog against a scripted backend and checks its lists, summary,
 * retry, size and ways of closing. A test scripts the GET answer first, then calls open(), which
 * starts run() as a coroutine and waits until the dialog appears under the shared window. The
 * coroutine sets m_done when the dialog's call returns, so waiting for that flag proves that
 * closing really ended the call. The window, the fake backend and the flag are shared by the
 * tests, and init() brings them back to a known state.
 */
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/modules/ortak/widgets/anket_katilim_dialog.h"
#include "support/page_fixture.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/overlay_host.h"
#include "support/fake_backend.h"
#include "support/platform/platform_sandbox.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;

namespace {
// Used both to script the answer and to look up the recorded requests, so it has to match the path
// the dialog asks for.
const QString kPath = QStringLiteral("anket/katilim");

// Builds the answer's person objects, splitting a name at its first space: "Ada Yıldız" becomes ad
// "Ada" and soyad "Yıldız". Ids count up from firstId; lists() starts the second list at 100 so
// the two lists share no id.
json::array people(const QStringList &names, int firstId = 1)
{
    json::array out;
    int id = firstId;
    for (const QString &n : names)
        out.push_back(json::object{{"id", id++}, {"ad", n.section(QLatin1Char(' '), 0, 0).toStdString()},
                                   {"soyad", n.section(QLatin1Char(' '), 1).toStdString()}});
    return out;
}

// The title is taken by value because the coroutine goes on after the caller's string may be gone.
// The window and the flag are only pointed to and must outlive the call.
QCoro::Task<> run(QWidget *ctx, int id, QString title, bool *done)
{
    co_await showAnketKatilimDialog(ctx, id, title);
    *done = true;
}
} // namespace

class tst_PollDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initComponents();
        m_fake = &FakeBackend::shared();
        m_fake->setWarnUnscripted(false);
        m_sandbox = std::make_unique<PlatformSandbox>();
        m_window.resize(800, 700);
        m_window.show();
        OverlayHost::install(&m_window);
    }
    void init()
    {
        useTheme(false);
        m_fake->clear();
        DialogHost::closeAll(&m_window);
        // open() returns the first dialog it finds under the window, so one left from the last
        // test has to be gone before the next starts.
        QTRY_VERIFY(!m_window.findChild<AnketKatilimDialog *>());
        // Reset only after the closing above, because ending the previous call sets the flag to
        // true.
        m_done = false;
        m_task.reset();
    }

    void lists_data()
    {
        QTest::addColumn<QStringList>("voted");
        QTest::addColumn<QStringList>("notVoted");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("emptyFirst");
        QTest::addColumn<QString>("emptySecond");
        // 2 of 3 is 66.7 percent and is shown as 67, so the share is rounded rather than cut off.
        QTest::newRow("two of three") << QStringList{"Ada Yıldız", "Can Demir"} << QStringList{"Ece Kaya"}
                                      << "Katılım: 2/3 (%67)" << QStringList{"Katılan (2)", "Katılmayan (1)"} << "" << "";
        QTest::newRow("nobody voted") << QStringList{} << QStringList{"Ece Kaya", "Deniz Ak"} << "Katılım: 0/2 (%0)"
                                      << QStringList{"Katılan (0)", "Katılmayan (2)"} << "Henüz kimse oy vermedi." << "";
        QTest::newRow("everybody voted") << QStringList{"Ada Yıldız"} << QStringList{} << "Katılım: 1/1 (%100)"
                                         << QStringList{"Katılan (1)", "Katılmayan (0)"} << ""
                                         << "Hedef kitledeki herkes oy verdi 🎉";
        // With nobody in the audience there is no share to work out, so the summary leaves the
        // percentage out instead of dividing by zero. Both lists still show their own empty text.
        QTest::newRow("empty audience") << QStringList{} << QStringList{} << "Katılım: 0/0"
                                        << QStringList{"Katılan (0)", "Katılmayan (0)"} << "Henüz kimse oy vermedi."
                                        << "Hedef kitledeki herkes oy verdi 🎉";
        QTest::newRow("one of three rounds down") << QStringList{"Ada Yıldız"} << QStringList{"B C", "D E"}
                                                  << "Katılım: 1/3 (%33)" << QStringList{"Katılan (1)", "Katılmayan (2)"} << "" << "";
    }
    void lists()
    {
        QFETCH(QStringList, voted);
        QFETCH(QStringList, notVoted);
        m_fake->on("GET", kPath, FakeBackend::Reply::ok(json::object{{"katilanlar", people(voted)},
                                                                      {"katilmayanlar", people(notVoted, 100)}}));
        AnketKatilimDialog *d = open(17, QStringLiteral("Piknik yeri"));
        // The answer is handled by the event loop, so straight after opening the dialog must still
        // be loading.
        QVERIFY(d->yukleniyor());
        QTRY_VERIFY(!d->yukleniyor());
        QTEST(d->ozet(), "summary");
        QTEST(d->sekmeler(), "tabs");
        // The dialog gets first name and surname apart, so equality with the original list also
        // shows that they are joined again with one space and kept in order.
        QCOMPARE(d->isimler(0), voted);
        QCOMPARE(d->isimler(1), notVoted);
        QTEST(d->bosMetin(0), "emptyFirst");
        QTEST(d->bosMetin(1), "emptySecond");
        QCOMPARE(d->seciliSekme(), 0);
        d->sekmeSec(1);
        QCOMPARE(d->seciliSekme(), 1);
        // The poll's id travels in the query string, as text.
        const auto req = m_fake->lastRequest(kPath);
        QCOMPARE(req->queryValue(QStringLiteral("anket_id")), QStringLiteral("17"));
        QVERIFY(texts(d).contains(QStringLiteral("Piknik yeri")));
        // The close button ends the dialog and its call.
        QTest::mouseClick(d->kapatButonu(), Qt::LeftButton);
        QTRY_VERIFY(m_done);
    }

    void failureAndRetry_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A message from the server is shown word for word; an empty one is replaced by the
        // dialog's own text.
        QTest::newRow("server message") << "Bu anketin sahibi değilsiniz" << "Bu anketin sahibi değilsiniz";
        QTest::newRow("no message") << "" << "Katılım bilgisi alınamadı";
    }
    void failureAndRetry()
    {
        QFETCH(QString, message);
        // The answers are used in turn: the first request fails, and the one sent by the retry
        // button succeeds.
        m_fake->on("GET", kPath, FakeBackend::Reply::fail(message))
            .then(FakeBackend::Reply::ok(json::object{{"katilanlar", people({"Ada Yıldız"})}, {"katilmayanlar", json::array{}}}));
        AnketKatilimDialog *d = open(5, QStringLiteral("Gezi"));
        QTRY_VERIFY(!d->yukleniyor());
        // value_or turns a missing error into a failed comparison. Only after this check has
        // passed does the next line call value().
        QTEST(d->hata().value_or(QString()), "shown");
        QVERIFY(texts(d).contains(d->hata().value()));
        QCOMPARE(d->tekrarButonu()->label(), QStringLiteral("Tekrar dene"));
        QTest::mouseClick(d->tekrarButonu(), Qt::LeftButton);
        // The click is delivered before mouseClick() returns, so the retry must already be loading
        // here, with no wait.
        QVERIFY(d->yukleniyor());
        QTRY_VERIFY(!d->yukleniyor());
        QCOMPARE(d->hata(), std::nullopt);
        QCOMPARE(d->ozet(), QStringLiteral("Katılım: 1/1 (%100)"));
        QCOMPARE(m_fake->requests(kPath).size(), 2);
    }

    void unreadableAnswerIsAFailure()
    {
        // The request succeeds, but the id is text where a number is needed. The dialog has to
        // treat this like a failed request and keep no half-read data.
        m_fake->on("GET", kPath, FakeBackend::Reply::ok(json::object{
                                     {"katilanlar", json::array{json::object{{"id", "abc"}, {"ad", "X"}}}},
                                     {"katilmayanlar", json::array{}}}));
        AnketKatilimDialog *d = open(5, QStringLiteral("Gezi"));
        QTRY_VERIFY(!d->yukleniyor());
        QCOMPARE(d->hata(), std::optional<QString>(QStringLiteral("Katılım bilgisi alınamadı")));
        QVERIFY(!d->katilim());
    }

    void size_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QSize>("dialog");
        // Both narrow rows come to 92 percent of the window: 400 gives 368, and 479 gives 440.68,
        // rounded to 441. From 480 on the width is fixed at 420, so the dialog gets narrower at
        // that step.
        QTest::newRow("400 wide") << 400 << QSize(368, 520);
        QTest::newRow("479 wide") << 479 << QSize(441, 520);
        QTest::newRow("480 wide") << 480 << QSize(420, 520);
        QTest::newRow("1200 wide") << 1200 << QSize(420, 520);
    }
    void size()
    {
        QFETCH(int, window);
        QTEST(AnketKatilimDialog::dialogSize(window), "dialog");
        m_fake->on("GET", kPath, FakeBackend::Reply::ok(json::object{{"katilanlar", json::array{}}, {"katilmayanlar", json::array{}}}));
        // The window gets its width before the dialog opens. The calculated size was checked
        // above; this part checks that the widget on screen really takes it.
        m_window.resize(window, 700);
        AnketKatilimDialog *d = open(1, QStringLiteral("x"));
        QFETCH(QSize, dialog);
        QTRY_COMPARE(d->size(), dialog);
        DialogHost::closeAll(&m_window);
        // The window is shared, so the later tests need its usual size back.
        m_window.resize(800, 700);
    }

    void tapOutsideCloses()
    {
        m_fake->on("GET", kPath, FakeBackend::Reply::ok(json::object{{"katilanlar", json::array{}}, {"katilmayanlar", json::array{}}}));
        AnketKatilimDialog *d = open(1, QStringLiteral("x"));
        QTRY_VERIFY(!d->yukleniyor());
        QVERIFY(DialogHost::isDialogOpen(&m_window));
        // Climbs from the dialog to the ancestor lying directly in the window, which is the layer
        // that receives clicks beside the dialog. The click at (5, 5) hits its corner.
        QWidget *layer = d->parentWidget();
        while (layer && layer->parentWidget() != &m_window) layer = layer->parentWidget();
        QVERIFY(layer);
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(m_done);
    }

    void lateAnswerIsDropped()
    {
        m_fake->on("GET", kPath, FakeBackend::Reply::ok(json::object{{"katilanlar", json::array{}}, {"katilmayanlar", json::array{}}}).delayed(200));
        AnketKatilimDialog *d = open(1, QStringLiteral("x"));
        // Closing must happen while the request is under way, so the test first makes sure that it
        // was sent.
        QVERIFY(m_fake->waitForRequest(kPath));
        QVERIFY(d->yukleniyor());
        DialogHost::closeAll(&m_window);
        QTRY_VERIFY(m_done);
        // Longer than the 200 ms delay, so the answer falls due after the dialog has been closed.
        QTest::qWait(300);
        QVERIFY(!m_window.findChild<AnketKatilimDialog *>());
    }

private:
    // Starts the call and looks for the dialog up to 500 times, 10 ms apart, so for about five
    // seconds. It has to return a pointer, which rules out QVERIFY; qFatal ends the program
    // instead.
    AnketKatilimDialog *open(int id, const QString &title)
    {
        m_task.emplace(run(&m_window, id, title, &m_done));
        for (int i = 0; i < 500; ++i) {
            if (auto *d = m_window.findChild<AnketKatilimDialog *>()) return d;
            QTest::qWait(10);
        }
        qFatal("the participation dialog did not open");
    }

    FakeBackend *m_fake = nullptr;
    std::unique_ptr<PlatformSandbox> m_sandbox;
    QWidget m_window;
    bool m_done = false;
    std::optional<QCoro::Task<>> m_task;
};

QTEST_MAIN(tst_PollDialog)
#include "tst_poll_dialog.moc"
