// The internet probe: a name lookup with a time limit, reported in the developer log.
#include "app/services/internet_check_service.h"
#include "platform/log/dev_log.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

QStringList g_log;
void captureLog(const QString &name, int level, const QString &message)
{
    g_log.append(name + QLatin1Char('|') + QString::number(level) + QLatin1Char('|') + message);
}

} // namespace

class tst_InternetCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { DevLog::setSink(captureLog); }

    void init()
    {
        g_log.clear();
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
        QCOMPARE(g_log.size(), 1);
        static const QRegularExpression line(QStringLiteral(
            R"(^InternetCheck\|0\|\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}\] internet: (VAR|YOK)$)"));
        const auto m = line.match(g_log.first());
        QVERIFY2(m.hasMatch(), qPrintable(g_log.first()));
        QCOMPARE(m.captured(1), verdict);
    }

    void startChecksAtOnceAndRestarts()
    {
        InternetCheckService::host = QStringLiteral("localhost");
        InternetCheckService::start();
        QTRY_COMPARE(g_log.size(), 1);
        InternetCheckService::start();   // replaces the timer and checks again
        QTRY_COMPARE(g_log.size(), 2);
        QTest::qWait(100);
        QCOMPARE(g_log.size(), 2);
    }
};

QTEST_MAIN(tst_InternetCheck)
#include "tst_internet_check.moc"
