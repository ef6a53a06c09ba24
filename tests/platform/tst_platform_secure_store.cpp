// The protected credential store: the in-memory fake used by other suites, the process-wide
// instance, and the real keychain store turning an unavailable keychain into error values.
#include "platform/secure/secure_store.h"

#include <QCoroTask>
#include <QTest>

// Exercises the credential store at three levels: a memory store used directly, the replaceable
// process-wide instance, and a keychain store that has no service to talk to. The calls are
// coroutines, so each test blocks on them with QCoro::waitFor and then inspects the returned ok,
// value and error. Two things are shared by the whole process: the bus address, set once before
// the first test, and the installed instance, which is reset after each test.
class tst_PlatformSecureStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void memoryStoreKeepsValues();
    void memoryStoreFailingMode_data();
    void memoryStoreFailingMode();
    void instanceIsKeychainUnlessReplaced();
    void keychainWithoutServiceGivesErrors_data();
    void keychainWithoutServiceGivesErrors();

private:
    // Only lends a unique path: the no-bus entry is never created in it, so the bus address names
    // a socket that does not exist.
    QTemporaryDir _dir;
};

// Runs once before the tests. The order matters because Qt keeps one session bus connection per
// process, and an address set after the first use would come too late.
void tst_PlatformSecureStore::initTestCase()
{
    // No Secret Service and no wallet: the session bus address points at nothing, so the
    // keychain cannot be reached, whatever the machine running the tests has.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            QByteArray("unix:path=") + QFile::encodeName(_dir.filePath(QStringLiteral("no-bus"))));
}

// Also runs after a test that stopped at a failed check, so a memory store installed there does
// not reach the next test.
void tst_PlatformSecureStore::cleanup()
{
    SecureStore::setInstance(nullptr);
}

void tst_PlatformSecureStore::memoryStoreKeepsValues()
{
    MemorySecureStore store;
    SecureResult r = QCoro::waitFor(store.read(QStringLiteral("auth_jwt_token")));
    QVERIFY(r.ok);
    // A key that was never written is a successful read without a value, not an error.
    QVERIFY(!r.value);

    QVERIFY(QCoro::waitFor(store.write(QStringLiteral("auth_jwt_token"), QStringLiteral("t1"))).ok);
    // An empty value is stored on purpose: the later read must give an optional that holds an
    // empty string, which differs from the empty optional of a missing key.
    QVERIFY(QCoro::waitFor(store.write(QStringLiteral("ai_apikey_groq"), QString())).ok);
    r = QCoro::waitFor(store.read(QStringLiteral("auth_jwt_token")));
    QVERIFY(r.ok);
    QCOMPARE(r.value, std::optional<QString>(QStringLiteral("t1")));
    QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("ai_apikey_groq"))).value, std::optional<QString>(QString()));

    QVERIFY(QCoro::waitFor(store.remove(QStringLiteral("auth_jwt_token"))).ok);
    QVERIFY(QCoro::waitFor(store.remove(QStringLiteral("auth_jwt_token"))).ok);   // already gone
    QCOMPARE(store.peek(QStringLiteral("auth_jwt_token")), std::nullopt);
    QCOMPARE(store.peek(QStringLiteral("ai_apikey_groq")), std::optional<QString>(QString()));
}

void tst_PlatformSecureStore::memoryStoreFailingMode_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("read") << QStringLiteral("read");
    QTest::newRow("write") << QStringLiteral("write");
    QTest::newRow("remove") << QStringLiteral("remove");
}

void tst_PlatformSecureStore::memoryStoreFailingMode()
{
    QFETCH(QString, operation);
    MemorySecureStore store;
    // Written while the store still works, so each operation has something to lose: a value to
    // read, overwrite or remove.
    QVERIFY(QCoro::waitFor(store.write(QStringLiteral("k"), QStringLiteral("old"))).ok);
    store.setFailing(true);
    SecureResult r;
    if (operation == QLatin1String("read"))
        r = QCoro::waitFor(store.read(QStringLiteral("k")));
    else if (operation == QLatin1String("write"))
        r = QCoro::waitFor(store.write(QStringLiteral("k"), QStringLiteral("new")));
    else
        r = QCoro::waitFor(store.remove(QStringLiteral("k")));
    QVERIFY(!r.ok);
    // The key does hold "old" at this point, yet a failed read must not hand it out.
    QVERIFY(!r.value);
    QVERIFY(!r.error.isEmpty());
    // A failed call changes nothing.
    QCOMPARE(store.peek(QStringLiteral("k")), std::optional<QString>(QStringLiteral("old")));
    // The peek above still answered in failing mode. With the mode off, an ordinary read must find
    // the old value too.
    store.setFailing(false);
    QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("k"))).value, std::optional<QString>(QStringLiteral("old")));
}

void tst_PlatformSecureStore::instanceIsKeychainUnlessReplaced()
{
    QVERIFY(dynamic_cast<KeychainSecureStore *>(&SecureStore::instance()));
    auto memory = std::make_unique<MemorySecureStore>();
    // Taken before the move, which leaves the unique_ptr null. The pointer is not used after the
    // instance is reset below.
    auto *raw = memory.get();
    SecureStore::setInstance(std::move(memory));
    QCOMPARE(&SecureStore::instance(), raw);
    QVERIFY(QCoro::waitFor(SecureStore::instance().write(QStringLiteral("k"), QStringLiteral("v"))).ok);
    QCOMPARE(raw->peek(QStringLiteral("k")), std::optional<QString>(QStringLiteral("v")));
    SecureStore::setInstance(nullptr);
    QVERIFY(dynamic_cast<KeychainSecureStore *>(&SecureStore::instance()));
}

void tst_PlatformSecureStore::keychainWithoutServiceGivesErrors_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("write") << QStringLiteral("write");
    QTest::newRow("read") << QStringLiteral("read");
    QTest::newRow("remove") << QStringLiteral("remove");
}

void tst_PlatformSecureStore::keychainWithoutServiceGivesErrors()
{
    QFETCH(QString, operation);
    // The time limit is far away: the answer has to come from the keychain failing, not
    // from the limit running out.
    KeychainSecureStore store(std::chrono::minutes(5));
    SecureResult r;
    if (operation == QLatin1String("read"))
        r = QCoro::waitFor(store.read(QStringLiteral("auth_jwt_token")));
    else if (operation == QLatin1String("write"))
        r = QCoro::waitFor(store.write(QStringLiteral("auth_jwt_token"), QStringLiteral("secret-token")));
    else
        r = QCoro::waitFor(store.remove(QStringLiteral("auth_jwt_token")));
    QVERIFY(!r.ok);
    QVERIFY(!r.value);
    QVERIFY(!r.error.isEmpty());
    // Only the write row passes this text in, so that is the row where the check bites: an error
    // message must not repeat the value being stored.
    QVERIFY(!r.error.contains(QStringLiteral("secret-token")));
    QVERIFY(!r.error.contains(QStringLiteral("did not answer")));
}

QTEST_GUILESS_MAIN(tst_PlatformSecureStore)
#include "tst_platform_secure_store.moc"
