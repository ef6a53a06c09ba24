// Usage statistics: screen names, visit and session records, the lifecycle mapping and the
// batched sends to the fake backend.
#include "app/services/aktivite_takip_service.h"
#include "app/services/network/http_exchange.h"
#include "app/services/api_services/api_base.h"
#include "platform/secure/secure_store.h"
#include "support/fake_backend.h"

#include <QTest>

// Drives the tracker's single instance with route changes and lifecycle states, then checks the
// records it queues and the JSON it posts. Time passes for the records only when a test moves the
// clock, so durations come out exact. A test starts the tracker, feeds it steps, and reads the
// pending queues or the request the fake backend received. The tracker, the API session and the
// backend outlive a single test, so they are put back to a known state before the next one.
Q_DECLARE_METATYPE(AppLifecycleState)

namespace {

// The tracker reads this through the hook set in initTestCase(). It stands still while
// QTest::qWait() or an awaited send runs, so waiting for the backend adds nothing to a duration.
QDateTime g_now;
const QString kPath = QStringLiteral("istatistik/kaydet.php");

void advance(qint64 ms)
{
    g_now = g_now.addMSecs(ms);
}

// Records carry local time as text in this layout, so times are compared as strings, to the
// second.
QString fmt(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// Qt Test calls init() before each data row as well as before each plain test, so rows cannot see
// each other's records.
class tst_AktiviteTakip : public QObject {
    Q_OBJECT

    FakeBackend *m_fake = nullptr;

    static AktiviteTakip &t() { return AktiviteTakip::instance(); }

    // A session closed by a pause after `seconds`, then resumed.
    static void oneSession(int seconds)
    {
        // Resuming first restarts the session clock, so the record covers just `seconds`. No
        // screen is opened here, so a call adds a session record and no visit. The tracker must
        // have been started.
        t().didChangeAppLifecycleState(AppLifecycleState::resumed);
        advance(seconds * 1000);
        t().didChangeAppLifecycleState(AppLifecycleState::paused);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_fake = &FakeBackend::shared();
        m_fake->setWarnUnscripted(false);
        SecureStore::setInstance(std::make_unique<MemorySecureStore>());
        // The lambda reads g_now at each call, so later changes to the clock need no new hook.
        AktiviteTakip::_nowForTests = [] { return g_now; };
    }

    void init()
    {
        // Tests leave loggingOut, logoutGeneration or the token changed. The reset therefore comes
        // first and the token after it, since without a token a flush drops its records unsent.
        ApiBase::_resetForTests();
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("tok")));
        t()._resetForTests();
        m_fake->clear();
        // The default answer is success. A test that needs another one clears the script again
        // before adding its own.
        m_fake->on("POST", kPath, FakeBackend::Reply::ok());
        g_now = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::LocalTime);
    }

    void normalize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");   // "<none>" when nothing is recorded

        QTest::newRow("query cut") << "/kres/home?sekme=2&x=1" << "/kres/home";
        QTest::newRow("root") << "/" << "<none>";
        // Cutting at the question mark leaves nothing, which counts as blank.
        QTest::newRow("starts with a question mark") << "?sekme=2" << "<none>";
        QTest::newRow("blank") << "   " << "<none>";
        QTest::newRow("trimmed") << "  kres:anasayfa \n" << "kres:anasayfa";
        QTest::newRow("long name") << QString(150, QLatin1Char('a')) << QString(120, QLatin1Char('a'));
    }

    void normalize()
    {
        QFETCH(QString, name);
        QTEST(AktiviteTakip::_normalize(name).value_or(QStringLiteral("<none>")), "expected");
    }

    void visits_data()
    {
        QTest::addColumn<QStringList>("steps");   // "name@ms-after-previous"
        QTest::addColumn<QStringList>("recorded");   // "name:seconds"

        // Seconds are cut, not rounded: 10500 ms gives 10. The last visit in a row stays open and
        // so never shows up in `recorded`.
        QTest::newRow("a visit closes when the next starts") << QStringList{"/a@0", "/b@10500"} << QStringList{"/a:10"};
        QTest::newRow("same name keeps one visit") << QStringList{"/a@0", "/a@5000", "/b@5000"} << QStringList{"/a:10"};
        QTest::newRow("query does not make a new visit") << QStringList{"/a@0", "/a?x=1@3000", "/b@3000"}
                                                         << QStringList{"/a:6"};
        // /a lasts 999 ms and is dropped; /b lasts exactly 1000 ms and is kept as 1.
        QTest::newRow("under a second is not recorded") << QStringList{"/a@0", "/b@999", "/c@1000"}
                                                        << QStringList{"/b:1"};
        // The root neither closes /a nor opens a visit, so /a runs on for 2000 + 2000 ms.
        QTest::newRow("root is ignored") << QStringList{"/a@0", "/@2000", "/b@2000"} << QStringList{"/a:4"};
        // 86400000 ms is exactly 24 hours, so the upper limit itself is already excluded.
        QTest::newRow("a day or more is not recorded") << QStringList{"/a@0", "/b@86400000"} << QStringList{};
    }

    void visits()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, recorded);
        t().baslat();
        const QDateTime firstStart = g_now;
        for (const QString &step : steps) {
            const auto parts = step.split(QLatin1Char('@'));
            // The delay passes before the route changes, so it lengthens the visit that is still
            // open.
            advance(parts[1].toLongLong());
            t().rotaDegisti(parts[0]);
        }
        QStringList got;
        for (const auto &r : t().bekleyenEkranlar())
            got << QString::fromStdString(std::string(r.at("ekran").as_string())) + ":"
                       + QString::number(r.at("sure_sn").as_int64());
        QCOMPARE(got, recorded);
        // `zaman` is the start of the visit. Only /a opens at the first step with no delay, so the
        // row whose first record is /b skips this check.
        if (!recorded.isEmpty() && recorded.first().startsWith(QLatin1String("/a")))
            QCOMPARE(QString::fromStdString(std::string(t().bekleyenEkranlar().first().at("zaman").as_string())),
                     fmt(firstStart));
    }

    // baslat() is left out on purpose: until it runs, neither a route nor a pause leaves a trace.
    void offDoesNothing()
    {
        t().rotaDegisti(QStringLiteral("/a"));
        t().didChangeAppLifecycleState(AppLifecycleState::paused);
        QVERIFY(!t().ekran());
        QVERIFY(t().bekleyenOturumlar().isEmpty());
    }

    void lifecycle_data()
    {
        QTest::addColumn<AppLifecycleState>("state");
        QTest::addColumn<int>("sessions");   // session records after the state came
        QTest::addColumn<bool>("screenKept");

        QTest::newRow("inactive") << AppLifecycleState::inactive << 0 << true;
        QTest::newRow("resumed") << AppLifecycleState::resumed << 0 << true;
        QTest::newRow("hidden") << AppLifecycleState::hidden << 1 << false;
        QTest::newRow("paused") << AppLifecycleState::paused << 1 << false;
        QTest::newRow("detached") << AppLifecycleState::detached << 1 << false;
    }

    void lifecycle()
    {
        QFETCH(AppLifecycleState, state);
        QFETCH(int, sessions);
        QFETCH(bool, screenKept);
        m_fake->clear();
        m_fake->on("POST", kPath, FakeBackend::Reply::fail(QStringLiteral("kapalı")));   // keep the records
        t().baslat();
        t().rotaDegisti(QStringLiteral("/kres/home"));
        advance(30000);
        t().didChangeAppLifecycleState(state);
        QCOMPARE(t().ekran().has_value(), screenKept);
        if (sessions) {
            // A flush empties the queue while its request is out, and the refusal puts the records
            // back. Hence the wait for the request first, then for the records to return.
            QTRY_COMPARE(m_fake->requests(kPath).size(), 1);
            QTRY_COMPARE(int(t().bekleyenOturumlar().size()), sessions);
            const auto &s = t().bekleyenOturumlar().first();
            QCOMPARE(s.at("platform").as_string(), "windows");
            QCOMPARE(s.at("sure_sn").as_int64(), 30);
            QCOMPARE(QString::fromStdString(std::string(s.at("bitis").as_string())), fmt(g_now));
            // The pause closed the open visit along with the session.
            QCOMPARE(t().bekleyenEkranlar().size(), 1);
        } else {
            QCOMPARE(t().bekleyenOturumlar().size(), 0);
        }
    }

    void resumeRestartsTheClocks()
    {
        t().baslat();
        t().rotaDegisti(QStringLiteral("/a"));
        advance(50000);
        t().didChangeAppLifecycleState(AppLifecycleState::inactive);
        advance(50000);
        t().didChangeAppLifecycleState(AppLifecycleState::resumed);
        advance(7000);
        t().rotaDegisti(QStringLiteral("/b"));
        // The 100 seconds before the resume are not counted, only the 7 after it.
        QCOMPARE(t().bekleyenEkranlar().first().at("sure_sn").as_int64(), 7);
    }

    void twentiethRecordSends()
    {
        t().baslat();
        ApiBase::loggingOut = true;   // keeps the periodic and lifecycle sends out of the way
        for (int i = 0; i < 19; ++i) {
            t().rotaDegisti(QStringLiteral("/s%1").arg(i));
            advance(2000);
        }
        // The first route closes nothing, so 19 routes leave 18 records, with /s18 still open.
        QCOMPARE(t().bekleyenEkranlar().size(), 18);
        ApiBase::loggingOut = false;
        t().rotaDegisti(QStringLiteral("/s19"));   // the 19th record: below the mark
        // The wait gives a send started too early time to reach the backend and be seen.
        QTest::qWait(50);
        QVERIFY(m_fake->requests(kPath).isEmpty());
        advance(2000);
        t().rotaDegisti(QStringLiteral("/s20"));   // the 20th
        const auto sent = m_fake->waitForRequest(kPath);
        QVERIFY(sent);
        const auto body = sent->jsonObject();
        QCOMPARE(body.at("ekranlar").as_array().size(), std::size_t(20));
        QCOMPARE(body.at("oturumlar").as_array().size(), std::size_t(0));
        QCOMPARE(sent->header("Authorization"), QByteArray("Bearer tok"));
        QTRY_VERIFY(t().bekleyenEkranlar().isEmpty());
    }

    void failedSendKeepsTheNewest()
    {
        m_fake->clear();
        // The delay keeps the first batch out while the next 100 sessions are recorded.
        m_fake->on("POST", kPath, FakeBackend::Reply::fail(QStringLiteral("hata")).delayed(300));
        t().baslat();
        ApiBase::loggingOut = true;
        for (int i = 0; i < 150; ++i)
            oneSession(2);
        // Despite its name this is the start of the 51st session. 150 returned and 100 new records
        // make 250; the queue keeps 200, so the oldest 50 go and index 50 becomes the first. At 2
        // seconds each it starts at 10:01:40.
        const QString sixthFirst = QString::fromStdString(std::string(t().bekleyenOturumlar()[50].at("baslangic").as_string()));
        ApiBase::loggingOut = false;
        auto sending = t()._flush();   // takes the 150 and waits for the answer
        QVERIFY(t().bekleyenOturumlar().isEmpty());
        ApiBase::loggingOut = true;
        for (int i = 0; i < 100; ++i)
            oneSession(2);
        ApiBase::loggingOut = false;
        QCoro::waitFor(sending);
        const auto &left = t().bekleyenOturumlar();
        QCOMPARE(left.size(), 200);
        QCOMPARE(QString::fromStdString(std::string(left.first().at("baslangic").as_string())), sixthFirst);
    }

    void logoutSendsTheLastRecords_data()
    {
        QTest::addColumn<bool>("network");
        QTest::newRow("sent") << true;
        QTest::newRow("no network: lost") << false;
    }

    void logoutSendsTheLastRecords()
    {
        QFETCH(bool, network);
        m_fake->clear();
        if (network)
            m_fake->on("POST", kPath, FakeBackend::Reply::ok());
        else
            m_fake->drop("POST", kPath);
        t().baslat();
        advance(5000);
        t().rotaDegisti(QStringLiteral("/veli/home"));
        advance(12000);
        // Stopping closes the visit and the session and waits for their send. The session lasts 5
        // + 12 = 17 seconds, the visit only the last 12.
        QCoro::waitFor(t().durdur());
        const auto sent = m_fake->lastRequest(kPath);
        // The fake logs a dropped request too, so both rows can check the body.
        QVERIFY(sent);
        const auto body = sent->jsonObject();
        QCOMPARE(body.at("oturumlar").as_array().size(), std::size_t(1));
        QCOMPARE(body.at("oturumlar").as_array()[0].as_object().at("sure_sn").as_int64(), 17);
        QCOMPARE(body.at("ekranlar").as_array()[0].as_object().at("ekran").as_string(), "/veli/home");
        QVERIFY(!t().aktif());
        // Unlike a failed send during use, a failed last send does not put its records back.
        QVERIFY(t().bekleyenOturumlar().isEmpty());
        QVERIFY(t().bekleyenEkranlar().isEmpty());
    }

    // A send still waiting when the session ends is cancelled by the logout: its records are
    // not kept for whoever signs in next.
    void aSendTheLogoutCancelledKeepsNothing()
    {
        m_fake->clear();
        m_fake->hang("POST", kPath);
        t().baslat();
        t().rotaDegisti(QStringLiteral("/a"));
        advance(3000);
        t().rotaDegisti(QStringLiteral("/b"));
        auto sending = t()._flush();
        // The request must be out before the cancel, or there would be no waiting send to end.
        QVERIFY(m_fake->waitForRequest(kPath));
        // Raised before the cancel, so the send resumes under another generation than the one it
        // began in.
        ++ApiBase::logoutGeneration;
        HttpExchange::cancel();
        QCoro::waitFor(sending);
        QVERIFY(t().bekleyenEkranlar().isEmpty());
        QVERIFY(t().bekleyenOturumlar().isEmpty());
    }

    void noTokenDropsWithoutSending()
    {
        t().baslat();
        t().rotaDegisti(QStringLiteral("/a"));
        advance(3000);
        t().rotaDegisti(QStringLiteral("/b"));
        // The token goes only after /a has been recorded, so the flush has something to discard.
        QCoro::waitFor(ApiBase::setToken(std::nullopt));
        QCoro::waitFor(t()._flush());
        QVERIFY(t().bekleyenEkranlar().isEmpty());
        QVERIFY(m_fake->requests(kPath).isEmpty());
    }
};

QTEST_MAIN(tst_AktiviteTakip)
#include "tst_aktivite_takip.moc"
