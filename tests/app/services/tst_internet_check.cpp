// The internet probe: a name lookup with a time limit, reported in the developer log.
#include "app/services/internet_check_service.h"
#include "support/log_capture.h"

#include <QRegularExpression>
#include <QtTest>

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
