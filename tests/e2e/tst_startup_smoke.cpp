// Starts the real bundle offscreen, waits for its window, asks it to stop with a signal and
// checks that it ends cleanly: exit code 0 and no sanitizer report.
#include "support/fake_backend.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Runs once per stop signal, each time with a client process, fake backend and home folder of its
// own. Both long waits poll with QTest::qWait(), which keeps the event loop turning for the
// backend and for the handlers that collect the output.
class tst_StartupSmoke : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startsShowsItsWindowAndStopsCleanly_data();
    void startsShowsItsWindowAndStopsCleanly();

private:
    QString m_program;
};

void tst_StartupSmoke::initTestCase()
{
    // A failed check here makes QtTest skip the signal rows, so they can rely on m_program naming
    // an executable file.
    const QString bundle = qEnvironmentVariable("ZANDREL_BUNDLE_DIR");
    QVERIFY2(!bundle.isEmpty(), "ZANDREL_BUNDLE_DIR is not set (run through ctest)");
    m_program = bundle + QStringLiteral("/zandrel");
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
}

void tst_StartupSmoke::startsShowsItsWindowAndStopsCleanly_data()
{
    QTest::addColumn<int>("stopSignal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_StartupSmoke::startsShowsItsWindowAndStopsCleanly()
{
    QFETCH(int, stopSignal);

    // The client talks to a fake backend on loopback and keeps its files in a folder of its own.
    FakeBackend backend;
    backend.setWarnUnscripted(false);
    // Declared before the process, so on leaving the test the process object is destroyed first
    // and the folder is removed after it.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Starts from the test's own environment, so the client inherits whatever is not replaced
    // below, such as library paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZANDREL_API_BASE_URL"), backend.baseUrl());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());

    QProcess process;
    process.setProcessEnvironment(environment);
    QByteArray out;
    QByteArray err;
    connect(&process, &QProcess::readyReadStandardOutput, this, [&] { out += process.readAllStandardOutput(); });
    connect(&process, &QProcess::readyReadStandardError, this, [&] { err += process.readAllStandardError(); });
    process.start(m_program, {});
    QVERIFY2(process.waitForStarted(30000), qPrintable(process.errorString()));

    // Generous limits: a sanitizer build starts slowly. The event loop keeps running so that
    // the fake backend can answer while we wait.
    const QRegularExpression shown(QStringLiteral("^zandrel: window shown: (.*)$"), QRegularExpression::MultilineOption);
    QDeadlineTimer deadline(120000);
    // Ends on the printed line, on the client's exit or after 120 s. A client that prints the line
    // and then dies still gets past the match below and is caught by the check for Running.
    while (!shown.match(QString::fromUtf8(out)).hasMatch() && process.state() == QProcess::Running
           && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    const auto match = shown.match(QString::fromUtf8(out));
    if (!match.hasMatch()) {
        process.kill();
        process.waitForFinished(10000);
        QFAIL(qPrintable(QStringLiteral("no window was shown; output:\n") + QString::fromUtf8(out + err)));
    }
    QCOMPARE(match.captured(1).trimmed(), QStringLiteral("Zivezov Idar"));
    QCOMPARE(process.state(), QProcess::Running);

    // QProcess::terminate() sends only SIGTERM, so the SIGINT row needs ::kill(). A result of 0
    // says that the signal was sent, not that the client acted on it.
    QCOMPARE(::kill(pid_t(process.processId()), stopSignal), 0);
    // A new limit, so a slow start takes nothing from the time to stop.
    deadline = QDeadlineTimer(120000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(10000);
        QFAIL(qPrintable(QStringLiteral("the client did not stop; output:\n") + QString::fromUtf8(out + err)));
    }
    out += process.readAllStandardOutput();
    err += process.readAllStandardError();
    const QByteArray all = out + err;
    // A client that does not handle the signal is ended by it, which QProcess reports as
    // CrashExit. The exit code means something only after a normal exit, so this check comes
    // first.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, all.constData());
    QVERIFY2(process.exitCode() == 0, all.constData());
    QVERIFY2(!all.contains("ERROR: AddressSanitizer"), all.constData());
    // UndefinedBehaviorSanitizer prints this and by default carries on, so the exit code can still
    // be 0.
    QVERIFY2(!all.contains("runtime error"), all.constData());
}

QTEST_MAIN(tst_StartupSmoke)
#include "tst_startup_smoke.moc"
