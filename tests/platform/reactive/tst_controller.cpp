// Controller lifecycle: init/ready/close order, what close releases, keepAlive, and that
// detached tasks never lose their exceptions.
#include "platform/reactive/controller.h"
#include "platform/reactive/workers.h"
#include "support/log_capture.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTimer>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Takes controllers through their life and checks the traces they leave. Probe records its
// lifecycle hooks in events, while its load() coroutine leaves its outcome in a static string. The
// free coroutines fail before suspending, fail afterwards, throw a plain int or succeed, and are
// run detached so that the captured log shows what became of them. Each test gets its own log
// capture. Timers, the ready step and resumed coroutines need a running event loop, so tests wait
// with QTRY macros, qWait or processEvents before they compare.
class Probe : public Controller {
public:
    QStringList events;
    // Static, so that a test can still read the outcome after the Probe has been destroyed.
    static inline QString lastLoad;

    // The shape every controller load has: keep the controller, await, check, then touch state.
    QCoro::Task<> load()
    {
        // Lives in the coroutine frame and so holds the controller across the suspension; without
        // it, the isClosed() call after the co_await could run on a destroyed object.
        auto self = keepAlive<Probe>();
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(5ms);
        co_await timer;
        lastLoad = isClosed() ? QStringLiteral("closed: dropped") : QStringLiteral("loaded");
    }

    Rx<int> value{0};
    std::function<void(Probe &)> initHook;

protected:
    void onInit() override
    {
        events << QStringLiteral("init");
        if (initHook)
            initHook(*this);
    }
    void onReady() override { events << QStringLiteral("ready"); }
    void onClose() override { events << QStringLiteral("close"); }
};

QCoro::Task<> failNow()
{
    throw std::runtime_error("boom now");
    // Unreachable, but the keyword makes this function a coroutine, so the throw ends up in the
    // task instead of leaving the call itself.
    co_return;
}

QCoro::Task<> failLater()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5ms);
    co_await timer;
    throw std::runtime_error("boom later");
}

// Writes through the pointer after suspending, so the caller's flag must outlive the task; the
// test waits for it before returning.
QCoro::Task<> succeed(bool *done)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5ms);
    co_await timer;
    *done = true;
}

QCoro::Task<> throwNonStd()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(1ms);
    co_await timer;
    // An int does not derive from std::exception, so a handler for that type does not match it.
    throw 42;
}

} // namespace

class tst_Controller : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void readyFollowsInitOnTheNextTurn();
    void closeBeforeReadySkipsReady();
    void closeReleasesEverything();
    void closeFromItsOwnTimerCallback();
    void oneShotTimerDeletesItself();
    void ownAfterCloseCancelsAtOnce();
    void keepAlive();
    void suspendedTaskKeepsControllerAlive_data();
    void suspendedTaskKeepsControllerAlive();
    void spawnLogsFailures_data();
    void spawnLogsFailures();
    void destroyedWithoutCloseReleasesResources();

private:
    std::unique_ptr<LogCapture> _log;
};

void tst_Controller::init()
{
    _log = std::make_unique<LogCapture>();
}

void tst_Controller::cleanup()
{
    _log.reset();
}

void tst_Controller::readyFollowsInitOnTheNextTurn()
{
    auto c = std::make_shared<Probe>();
    c->initialize();
    c->initialize(); // once only
    // Only "init" is there, because no event loop turn has run yet.
    QCOMPARE(c->events, QStringList{QStringLiteral("init")});
    QVERIFY(c->isInitialized());
    QTRY_COMPARE(c->events, (QStringList{QStringLiteral("init"), QStringLiteral("ready")}));
    c->close();
    c->close();
    QCOMPARE(c->events, (QStringList{QStringLiteral("init"), QStringLiteral("ready"), QStringLiteral("close")}));
}

void tst_Controller::closeBeforeReadySkipsReady()
{
    auto c = std::make_shared<Probe>();
    c->initialize();
    c->close();
    // Turns the event loop by hand, so that a ready step still queued would get its chance to run
    // and show up in events.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(c->events, (QStringList{QStringLiteral("init"), QStringLiteral("close")}));
}

void tst_Controller::closeReleasesEverything()
{
    Rx<int> source;
    auto c = std::make_shared<Probe>();
    int listened = 0, ticks = 0, connected = 0;
    c->own(ever(source, [&](int) { ++listened; }));
    c->own(debounce(source, [&](int) { ++listened; }, 10ms));
    QPointer<QTimer> timer = c->startTimer(5ms, [&] { ++ticks; });
    // A QPointer becomes null when its object is deleted, which lets the checks after close() see
    // that the timer and the context are really gone.
    QPointer<QObject> context = c->context();
    QTimer sender;
    QObject::connect(&sender, &QTimer::timeout, c->context(), [&] { ++connected; });
    QVERIFY(timer && timer->isActive());
    QCOMPARE(source.listenerCount(), std::size_t(2));

    // The `ever` listener runs at once and brings listened to 1; the debounced one is still
    // waiting out its 10 ms when close() comes.
    source = 1; // the debounce timer is running now
    c->close();
    QCOMPARE(source.listenerCount(), std::size_t(0));
    QVERIFY(!timer);
    QVERIFY(!context);
    QVERIFY(!c->context());
    QVERIFY(!c->startTimer(5ms, [&] { ++ticks; }));
    QVERIFY(c->isClosed());

    // Started only after close(): the connection had the deleted context as its receiver, so the
    // timeout must reach nobody.
    sender.start(1ms);
    source = 2;
    // Well beyond the 5 ms timer and the 10 ms debounce, so anything still alive would have fired.
    QTest::qWait(50);
    QCOMPARE(listened, 1); // only `ever`, before close
    QCOMPARE(ticks, 0);
    QCOMPARE(connected, 0);
}

void tst_Controller::closeFromItsOwnTimerCallback()
{
    auto c = std::make_shared<Probe>();
    int ticks = 0;
    // The callback closes the controller that owns the running timer. It captures c by reference,
    // so the timer holds no share of its own controller.
    c->startTimer(1ms, [&] {
        ++ticks;
        c->close();
    });
    QTRY_VERIFY(c->isClosed());
    // Time enough for a repeating 1 ms timer to tick again if closing had not stopped it.
    QTest::qWait(20);
    QCOMPARE(ticks, 1);
}

void tst_Controller::oneShotTimerDeletesItself()
{
    auto c = std::make_shared<Probe>();
    int fired = 0;
    // The last argument, false, makes the timer fire once; the pointer then clears without any
    // close().
    QPointer<QTimer> timer = c->startTimer(1ms, [&] { ++fired; }, false);
    QVERIFY(timer);
    QTRY_VERIFY(!timer);
    QCOMPARE(fired, 1);
}

void tst_Controller::ownAfterCloseCancelsAtOnce()
{
    Rx<int> source;
    auto c = std::make_shared<Probe>();
    c->close();
    int calls = 0;
    // A closed controller will not release anything later, so own() has to cancel the subscription
    // on the spot, or the listener would stay on source.
    c->own(ever(source, [&](int) { ++calls; }));
    QCOMPARE(source.listenerCount(), std::size_t(0));
}

void tst_Controller::keepAlive()
{
    auto c = std::make_shared<Probe>();
    std::shared_ptr<Probe> typed = c->keepAlive<Probe>();
    QCOMPARE(typed.get(), c.get());
    QCOMPARE(c->keepAlive().get(), static_cast<Controller *>(c.get()));

    Probe unowned; // not held by a shared_ptr: nothing to keep alive
    QVERIFY(!unowned.keepAlive());
}

void tst_Controller::suspendedTaskKeepsControllerAlive_data()
{
    QTest::addColumn<bool>("closeWhileSuspended");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("stays open") << false << QStringLiteral("loaded");
    QTest::newRow("closed meanwhile") << true << QStringLiteral("closed: dropped");
}

void tst_Controller::suspendedTaskKeepsControllerAlive()
{
    QFETCH(bool, closeWhileSuspended);
    QFETCH(QString, outcome);

    auto c = std::make_shared<Probe>();
    // Observes the lifetime without prolonging it.
    std::weak_ptr<Probe> weak = c;
    Probe::lastLoad.clear();
    // The task runs up to its first co_await within this call, so load() has taken its own share
    // before c is reset below.
    c->spawn(c->load());
    if (closeWhileSuspended)
        c->close();
    c.reset(); // the last owner outside the task lets go
    QVERIFY(!weak.expired());
    QTRY_VERIFY(weak.expired()); // released when the task ends
    // Finding the controller closed is an ordinary outcome for load(), not a failure, so neither
    // row logs anything.
    QVERIFY(_log->lines().isEmpty());
    QCOMPARE(Probe::lastLoad, outcome);
}

void tst_Controller::spawnLogsFailures_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("logged"); // empty: nothing is logged

    QTest::newRow("throws before suspending") << 0 << QStringLiteral("detached task failed: boom now");
    QTest::newRow("throws after a co_await") << 1 << QStringLiteral("detached task failed: boom later");
    QTest::newRow("throws a non-exception") << 2
                                            << QStringLiteral("detached task failed with an unknown exception");
    QTest::newRow("succeeds") << 3 << QString();
}

void tst_Controller::spawnLogsFailures()
{
    QFETCH(int, which);
    QFETCH(QString, logged);

    auto c = std::make_shared<Probe>();
    bool done = false;
    switch (which) {
    case 0: c->spawn(failNow()); break;
    case 1: c->spawn(failLater()); break;
    // Goes through the free function with a name given by the caller; the other cases use the
    // controller's spawn(), which logs under the class name.
    case 2: spawnDetached(throwNonStd(), QStringLiteral("free")); break;
    default: c->spawn(succeed(&done)); break;
    }
    if (logged.isEmpty()) {
        // Waits for the end of the task first, since an empty log proves nothing while it is still
        // running.
        QTRY_VERIFY(done);
        QVERIFY(_log->lines().isEmpty());
        return;
    }
    QTRY_COMPARE(_log->lines().size(), 1);
    QCOMPARE(_log->lines().first().message, logged);
    QCOMPARE(_log->lines().first().level, 1000);
    // The expected name includes the namespace, so renaming or moving Probe changes this text.
    QCOMPARE(_log->lines().first().name, which == 2 ? QStringLiteral("free") : QStringLiteral("(anonymous namespace)::Probe"));
}

void tst_Controller::destroyedWithoutCloseReleasesResources()
{
    Rx<int> source;
    QPointer<QTimer> timer;
    {
        // Leaves the block without close(), so destruction alone must remove the listener and the
        // timer.
        auto c = std::make_shared<Probe>();
        c->own(ever(source, [](int) {}));
        timer = c->startTimer(5ms, [] {});
    }
    QCOMPARE(source.listenerCount(), std::size_t(0));
    QVERIFY(!timer);
}

QTEST_GUILESS_MAIN(tst_Controller)
#include "tst_controller.moc"
