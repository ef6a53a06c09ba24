// The internet probe: a name lookup with a time limit, reported in the developer log.
#include "app/services/internet_check_service.h"
#include "support/log_capture.h"

#include <QRegularExpression>
#include <QThread>
#include <QTest>

class tst_InternetCheck : public QObject {
    Q_OBJECT

    LogCapture m_log;

private Q_SLOTS:
    void init()
    {
        m_log.clear();
        InternetCheckService::lookupLimit = std::chrono::milliseconds(5000);
    }

    void cleanup() { InternetCheckService::stop(); }

    void answer_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<bool>("expected");

        QTest::newRow("a name that resolves") << "localhost" << 5000 << true;
        QTest::newRow("an address literal") << "127.0.0.1" << 5000 << true;
        QTest::newRow("a name that does not exist") << "yok.invalid" << 5000 << false;
        QTest::newRow("no time to answer") << "zivezov-probe.example" << 0 << false;
    }

    void answer()
    {
        QFETCH(QString, host);
        QFETCH(int, limitMs);
        InternetCheckService::host = host;
        InternetCheckService::lookupLimit = std::chrono::milliseconds(limitMs);
        QTEST(QCoro::waitFor(InternetCheckService::_hasInternet()), "expected");
    }

    void logLine_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("yes") << "localhost" << "VAR";
        QTest::newRow("no") << "yok.invalid" << "YOK";
    }

    void logLine()
    {
        QFETCH(QString, host);
        QFETCH(QString, verdict);
        InternetCheckService::host = host;
        QCoro::waitFor(InternetCheckService::_check());
        QCOMPARE(m_log.lines().size(), 1);
        const LogCapture::Line &logged = m_log.lines().first();
        QCOMPARE(logged.name, QStringLiteral("InternetCheck"));
        QCOMPARE(logged.level, 0);
        static const QRegularExpression line(QStringLiteral(
            R"(^\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}\] internet: (VAR|YOK)$)"));
        const auto m = line.match(logged.message);
        QVERIFY2(m.hasMatch(), qPrintable(logged.message));
        QCOMPARE(m.captured(1), verdict);
    }

    // The probe path many times over, with the answer and the limit falling due together
    // (the event loop is held up past both), limits that pass first, names that never
    // resolve, and the service stopped and restarted while probes are under way. Each probe
    // must resume exactly once and nothing may report into a finished one.
    void manyProbes()
    {
        const QStringList hosts{QStringLiteral("localhost"), QStringLiteral("127.0.0.1"),
                                QStringLiteral("yok.invalid")};
        for (int i = 0; i < 200; ++i) {
            InternetCheckService::host = hosts[i % hosts.size()];
            InternetCheckService::lookupLimit = std::chrono::milliseconds(i % 4);
            auto probe = InternetCheckService::_hasInternet();
            if (i % 5 == 0)
                InternetCheckService::start();
            if (i % 7 == 0)
                InternetCheckService::stop();
            // Holds the loop so that the answer and the limit are both due when it runs again.
            QThread::msleep(i % 3 == 0 ? 0 : 5);
            const bool yes = QCoro::waitFor(std::move(probe));
            if (InternetCheckService::lookupLimit.count() == 0)
                QVERIFY(!yes);
            // Let late answers and queued calls of this round arrive before the next one.
            QCoreApplication::processEvents();
        }
        InternetCheckService::stop();
        // A probe with time to answer still answers.
        InternetCheckService::host = QStringLiteral("localhost");
        InternetCheckService::lookupLimit = std::chrono::milliseconds(5000);
        QVERIFY(QCoro::waitFor(InternetCheckService::_hasInternet()));
    }

    void startChecksAtOnceAndRestarts()
    {
        InternetCheckService::host = QStringLiteral("localhost");
        InternetCheckService::start();
        QTRY_COMPARE(m_log.lines().size(), 1);
        InternetCheckService::start();   // replaces the timer and checks again
        QTRY_COMPARE(m_log.lines().size(), 2);
        QTest::qWait(100);
        QCOMPARE(m_log.lines().size(), 2);
    }
};

QTEST_MAIN(tst_InternetCheck)
#include "tst_internet_check.moc"
