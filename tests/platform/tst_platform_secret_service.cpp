// The keychain store against a Secret Service: a keyring daemon on a private session bus, as a
// GNOME-like desktop has it. The token written is an item of the service's collection, the
// program's next start (a second process on the same bus) reads it back, and after the
// sign-out's removal it is gone for that start too.
#include "platform/secure/secure_store.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace {

const QString kToken = QStringLiteral("auth_jwt_token");
// The argument that makes this program the next start: it reads the token through the store
// the program uses and prints what it found.
constexpr const char *kNextStart = "--next-start";

int nextStart()
{
    const SecureResult read = QCoro::waitFor(SecureStore::instance().read(kToken));
    if (!read.ok) {
        std::printf("error %s\n", qPrintable(read.error));
        return 1;
    }
    std::printf("%s\n", read.value ? qPrintable(QStringLiteral("token ") + *read.value) : "none");
    return 0;
}

} // namespace

class tst_PlatformSecretService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void tokenLivesInTheServiceUntilSignOut();

private:
    // The items of the service's default collection, as any client of the bus sees them.
    int collectionItems();
    QString dbusSend(const QStringList &args);
    // What a new process of this program reads from the store.
    QString readByNextStart();

    QTemporaryDir _dir;
    QProcess _bus;
    QProcess _keyring;
};

void tst_PlatformSecretService::initTestCase()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (daemon.isEmpty() || keyring.isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("dbus-send")).isEmpty())
        QSKIP("no dbus-daemon or gnome-keyring-daemon (scripts/bootstrap installs them)");
    // The keyring keeps its files under the home and runtime folders of this run only.
    QVERIFY(QDir().mkpath(_dir.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(_dir.filePath(QStringLiteral("run"))));
    QFile::setPermissions(_dir.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(_dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(_dir.filePath(QStringLiteral("run"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(_dir.filePath(QStringLiteral("home/.local/share"))));
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");

    _bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY(_bus.waitForStarted());
    QVERIFY(_bus.waitForReadyRead(30000));
    const QByteArray address = _bus.readLine().trimmed();
    QVERIFY(!address.isEmpty());
    // Set before anything in this process talks to a session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    // Unlocked with a password of this run: nothing asks the user.
    _keyring.start(keyring, {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    QVERIFY(_keyring.waitForStarted());
    _keyring.write("zandrel-test");
    _keyring.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(dbusSend({QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.ListNames")})
                                 .contains(QStringLiteral("org.freedesktop.secrets")),
                             30000);
    QTRY_COMPARE_WITH_TIMEOUT(collectionItems(), 0, 30000);
}

void tst_PlatformSecretService::cleanupTestCase()
{
    for (QProcess *p : {&_keyring, &_bus}) {
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
}

QString tst_PlatformSecretService::dbusSend(const QStringList &args)
{
    QProcess p;
    const bool bus = args.first() == QLatin1String("/org/freedesktop/DBus");
    p.start(QStringLiteral("dbus-send"), QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                                     QStringLiteral("--dest=") + (bus ? QStringLiteral("org.freedesktop.DBus") : QStringLiteral("org.freedesktop.secrets"))}
                                             + args);
    if (!p.waitForFinished(10000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString tst_PlatformSecretService::readByNextStart()
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kNextStart)});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("no end");
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

int tst_PlatformSecretService::collectionItems()
{
    const QString reply = dbusSend({QStringLiteral("/org/freedesktop/secrets/aliases/default"), QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                    QStringLiteral("string:org.freedesktop.Secret.Collection"), QStringLiteral("string:Items")});
    if (!reply.contains(QLatin1String("array")))
        return -1;
    return int(reply.count(QRegularExpression(QStringLiteral("object path \"/org/freedesktop/secrets/collection/"))));
}

void tst_PlatformSecretService::tokenLivesInTheServiceUntilSignOut()
{
    {
        KeychainSecureStore store;
        const SecureResult written = QCoro::waitFor(store.write(kToken, QStringLiteral("jwt-abc")));
        QVERIFY2(written.ok, qPrintable(written.error));
    }
    QCOMPARE(collectionItems(), 1);

    // The program's next start: the sign-in is remembered.
    QCOMPARE(readByNextStart(), QStringLiteral("token jwt-abc"));
    KeychainSecureStore store;

    // Sign-out removes it from the service, not only from this process.
    const SecureResult removed = QCoro::waitFor(store.remove(kToken));
    QVERIFY2(removed.ok, qPrintable(removed.error));
    QCOMPARE(collectionItems(), 0);
    QCOMPARE(readByNextStart(), QStringLiteral("none"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], kNextStart) == 0)
        return nextStart();
    tst_PlatformSecretService test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_platform_secret_service.moc"
