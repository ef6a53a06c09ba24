// A keychain that never answers: every call of the keychain store still ends, with an
// error value, once its time limit runs out. The suite starts a private session bus on
// which the wallet and the Secret Service can be "activated" but never come up, so calls to
// them wait; a late answer to a call that has ended touches nothing that is gone.
#include "platform/secure/secure_store.h"

#include <QCoroTask>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {
const QStringList kSilentServices{QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.freedesktop.secrets")};
} // namespace

class tst_PlatformKeychainLimit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void silentKeychainGivesErrorsAfterTheLimit();
    void storeMayGoWhileACallWaits();

private:
    QTemporaryDir _dir;
    QProcess _bus;
};

void tst_PlatformKeychainLimit::initTestCase()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed; a silent keychain cannot be set up");
    const QString services = _dir.filePath(QStringLiteral("services"));
    QVERIFY(QDir().mkpath(services));
    // The wallet's stand-in records its process id (so it can be ended) and never registers.
    // The Secret Service's gives up after a second: its late failure reaches a call that has
    // already ended. Whichever backend QtKeychain picks, the calls wait.
    const auto standIn = [&](const QString &name, const QByteArray &run) {
        QFile service(services + QLatin1Char('/') + name + QStringLiteral(".service"));
        QVERIFY(service.open(QIODevice::WriteOnly));
        service.write("[D-BUS Service]\nName=" + name.toLatin1() + "\nExec=/bin/sh -c 'echo $$ > "
                      + QFile::encodeName(_dir.filePath(name + QStringLiteral(".pid"))) + "; " + run + "'\n");
    };
    standIn(QStringLiteral("org.kde.kwalletd5"), "exec sleep 300");
    standIn(QStringLiteral("org.freedesktop.secrets"), "sleep 1; exit 1");
    QFile config(_dir.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                 "<busconfig><type>session</type><listen>unix:path="
                 + QFile::encodeName(_dir.filePath(QStringLiteral("bus")))
                 + "</listen><servicedir>" + QFile::encodeName(services)
                 + "</servicedir><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    config.close();

    _bus.start(daemon, {QStringLiteral("--config-file=") + config.fileName(),
                        QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY(_bus.waitForStarted());
    QVERIFY(_bus.waitForReadyRead(30000));
    const QByteArray address = _bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Set before anything in this process talks to a session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    qputenv("KDE_SESSION_VERSION", "5");
}

void tst_PlatformKeychainLimit::cleanupTestCase()
{
    for (const QString &name : kSilentServices) {
        QFile pidFile(_dir.filePath(name + QStringLiteral(".pid")));
        if (!pidFile.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const qint64 pid = pidFile.readAll().trimmed().toLongLong(&ok);
        if (ok && pid > 0)
            QProcess::execute(QStringLiteral("kill"), {QString::number(pid)});
    }
    if (_bus.state() != QProcess::NotRunning) {
        _bus.kill();
        _bus.waitForFinished();
    }
}

void tst_PlatformKeychainLimit::silentKeychainGivesErrorsAfterTheLimit()
{
    KeychainSecureStore store(std::chrono::milliseconds(300));
    const SecureResult written = QCoro::waitFor(store.write(QStringLiteral("auth_jwt_token"), QStringLiteral("t")));
    QVERIFY(!written.ok);
    QVERIFY2(written.error.contains(QStringLiteral("did not answer")), qPrintable(written.error));

    // The next calls are not stuck behind the first one: they end the same way.
    const SecureResult read = QCoro::waitFor(store.read(QStringLiteral("auth_jwt_token")));
    QVERIFY(!read.ok);
    QVERIFY(!read.value);
    QVERIFY2(read.error.contains(QStringLiteral("did not answer")), qPrintable(read.error));
    const SecureResult removed = QCoro::waitFor(store.remove(QStringLiteral("auth_jwt_token")));
    QVERIFY(!removed.ok);
    // The keychain's late answers to the ended calls arrive and touch nothing that is gone.
    QTest::qWait(2500);
}

void tst_PlatformKeychainLimit::storeMayGoWhileACallWaits()
{
    // Installing another store ends the old one while its calls still wait for the keychain.
    auto store = std::make_unique<KeychainSecureStore>(std::chrono::milliseconds(300));
    QCoro::Task<SecureResult> pending = store->read(QStringLiteral("auth_jwt_token"));
    store.reset();
    const SecureResult read = QCoro::waitFor(std::move(pending));
    QVERIFY(!read.ok);
    QVERIFY2(read.error.contains(QStringLiteral("within 300 ms")), qPrintable(read.error));
    QTest::qWait(2500);
}

QTEST_GUILESS_MAIN(tst_PlatformKeychainLimit)
#include "tst_platform_keychain_limit.moc"
