// Connectivity state from the platform's link reports, and the offline queue that runs
// when a link is up. The platform is replaced by a scripted source; failures are read from
// the toasts a narrow window shows.
#include "app/core/network/connectivity_controller.h"
#include "app/core/network/sync_queue_controller.h"
#include "app/services/api_services/api_base.h"
#include "app/core/ui/app_toast.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/snack_host.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QCoroTimer>
#include <QTest>

using namespace std::chrono_literals;
using Links = ConnectivitySource::Links;
// Drives the connectivity controller and the offline queue with link changes that the test itself
// reports, and judges the result by the published state, by a log of what the queued operations
// did and by the toasts in a window. Each case sets the static fields of the scripted source first
// and only then asks for a controller, since a controller subscribes and reads the current links
// when it is made. A report then travels from the source through the subscribed callback into the
// state, and a usable link starts the queue. Operations append to a shared log as they start,
// finish or are undone, so the expected lists check order as well as outcome. The source's fields,
// the log and the injected controllers outlive a case and are put back before the next one.
Q_DECLARE_METATYPE(AppConnectivity)
Q_DECLARE_METATYPE(Links)

namespace {

// A platform that reports what the test says; it can refuse to subscribe or to answer.
class ScriptedSource final : public ConnectivitySource {
public:
    // The source constructed last, as long as it lives. The factory hands ownership to the
    // controller, so this pointer is the test's only way to reach the object in use.
    static inline ScriptedSource *latest = nullptr;
    // Constructions since init() set it to zero. It tells retries apart from a single attempt: two
    // refused subscriptions followed by an accepted one give 3.
    static inline int made = 0;
    static inline int failSubscribes = 0;   // how many subscribe() calls fail first
    static inline bool failCurrent = false;
    // Read by current() and also written by report(), so asking and being told give the same
    // links.
    static inline Links now{LinkKind::wifi};

    ScriptedSource()
    {
        latest = this;
        ++made;
    }
    ~ScriptedSource() override
    {
        // A replacement may be constructed before its predecessor is destroyed. The pointer then
        // belongs to the replacement, and clearing it without this test would cut report() off
        // from the live source.
        if (latest == this)
            latest = nullptr;
    }
    bool subscribe(std::function<void(const Links &)> onChange) override
    {
        // A refusal uses up one planned failure and stores no callback. With failSubscribes at 2,
        // the first two calls return false and the third subscribes.
        if (failSubscribes > 0) {
            --failSubscribes;
            return false;
        }
        m_onChange = std::move(onChange);
        return true;
    }
    void unsubscribe() override { m_onChange = nullptr; }
    std::optional<Links> current() override
    {
        // Stands for a platform that accepts a subscription but cannot say what the links are now.
        // This is different from Links{}, which is an answer and means offline.
        if (failCurrent)
            return std::nullopt;
        return now;
    }

    static void report(const Links &links)
    {
        // Stored before the callback runs, so that code asking current() from inside the callback
        // already gets the new links.
        now = links;
        // Without a live, subscribed source a report only changes what the next current() returns.
        if (latest && latest->m_onChange)
            latest->m_onChange(links);
    }

private:
    // Empty until a subscription succeeds and again after unsubscribe(). report() tests it,
    // because calling an empty std::function throws.
    std::function<void(const Links &)> m_onChange;
};

// An explicit "no link" entry rather than an empty set; stateOf() checks that both mean offline.
const Links kOffline{LinkKind::none};
const Links kMobile{LinkKind::mobile};
const Links kWifi{LinkKind::wifi};

} // namespace

// One window and one source factory serve the whole run, while controllers are per case: init()
// resets the container, and the first instance() call in a case builds a new one. Settings of
// ScriptedSource made after that call miss the controller's first look at the links.
class tst_Connectivity : public QObject {
    Q_OBJECT

    QStringList m_log;   // what the operations did, in order
    std::unique_ptr<QWidget> m_window;

    // The toasts on screen: message and action label.
    static QList<QPair<QString, QString>> toasts()
    {
        QList<QPair<QString, QString>> out;
        // A toast without an action button gives an empty second string, so comparing the pairs
        // also checks whether the button is there.
        for (ToastWidget *t : ToastWidget::shown())
            out.append({t->message(), t->actionButton() ? t->actionButton()->text() : QString()});
        return out;
    }

    // Builds an operation that logs "start", runs the optional hook, sleeps and then either logs
    // "done" or throws. A success therefore leaves "start x", "done x", and a failure that is
    // undone leaves "start x", "undo x: sunucu reddetti".
    SyncOp op(const QString &name, bool fails = false, std::function<void()> whileRunning = {})
    {
        SyncOp o;
        o.id = name;
        o.label = name + QStringLiteral(" yoklaması");
        // A coroutine lambda reads its captures from the closure, not from the coroutine frame.
        // name and fails are used after the sleep, so the SyncOp holding this closure has to live
        // until the task has ended, even if it leaves the queue meanwhile.
        o.run = [this, name, fails, whileRunning]() -> QCoro::Task<> {
            m_log << "start " + name;
            // Runs before the first suspension, so whatever the hook does to the link, the queue
            // or the session happens while this operation is under way.
            if (whileRunning)
                whileRunning();
            // Gives control back to the event loop. Without a suspension an operation could finish
            // inside enqueue() or report(), and no case could see the queue busy.
            co_await QCoro::sleepFor(5ms);
            if (fails)
                throw std::runtime_error("sunucu reddetti");
            m_log << "done " + name;
        };
        o.onError = [this, name](const QString &error) { m_log << "undo " + name + ": " + error; };
        return o;
    }

    static void settle(SyncQueueController &q)
    {
        // Passes at once when the queue is idle, so callers must already have started a flush. A
        // timeout returns from settle() alone, and the caller's comparisons still run.
        QTRY_VERIFY_WITH_TIMEOUT(!q.busy.peek(), 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ConnectivityController::setSourceFactory([] { return std::make_unique<ScriptedSource>(); });
        // Short enough that two retries, about 100 ms, fit easily into the waits of
        // bootstrapRetry().
        ConnectivityController::retryDelay = 50ms;
        m_window = std::make_unique<QWidget>();
        OverlayHost::install(m_window.get());
        m_window->resize(390, 800);   // narrow: the toast is a bar with its action button
        m_window->show();
        AppToast::setContextProvider([this] { return m_window.get(); });
    }

    void init()
    {
        // Goes before the counters are zeroed, so that a case counts only the sources made for its
        // own controller.
        Di::reset();
        ConnectivityController::setSourceFactory([] { return std::make_unique<ScriptedSource>(); });
        ScriptedSource::made = 0;
        ScriptedSource::failSubscribes = 0;
        ScriptedSource::failCurrent = false;
        // Cases that do not choose a link start on wifi, where enqueue() begins to send by itself.
        ScriptedSource::now = kWifi;
        m_log.clear();
        SnackHost::closeAll();
        // One pass of the event loop may not finish the closing of old toasts, which is why some
        // cases first record those still shown.
        QCoreApplication::processEvents();
    }

    void cleanupTestCase()
    {
        Di::reset();
        SnackHost::closeAll();
        // The provider captures this and hands out the window, so it is removed before both go.
        AppToast::setContextProvider({});
    }

    // ---- Connectivity ----------------------------------------------------------------

    void stateOf_data()
    {
        QTest::addColumn<Links>("links");
        QTest::addColumn<AppConnectivity>("state");

        // The rows fix an order of precedence: "none" or an empty set is offline, otherwise wifi
        // or ethernet makes it online, and what is left is metered. Here wifi outweighs mobile.
        QTest::newRow("wifi and mobile") << Links{LinkKind::wifi, LinkKind::mobile} << AppConnectivity::online;
        QTest::newRow("mobile alone") << kMobile << AppConnectivity::metered;
        // "none" wins even beside a usable link, so it has to be tested before the others.
        QTest::newRow("no link together with wifi") << Links{LinkKind::none, LinkKind::wifi} << AppConnectivity::offline;
        QTest::newRow("nothing reported") << Links{} << AppConnectivity::offline;
        QTest::newRow("ethernet") << Links{LinkKind::ethernet} << AppConnectivity::online;
        // A vpn does not tell what carries it, and alone it counts as metered.
        QTest::newRow("vpn") << Links{LinkKind::vpn} << AppConnectivity::metered;
        QTest::newRow("bluetooth and other") << Links{LinkKind::bluetooth, LinkKind::other} << AppConnectivity::metered;
    }

    void stateOf()
    {
        QFETCH(Links, links);
        QTEST(ConnectivityController::_stateOf(links), "state");
    }

    void followsReportsAndTellsOnlyChanges()
    {
        ScriptedSource::now = kMobile;
        auto &c = ConnectivityController::instance();
        QCOMPARE(c.state.peek(), AppConnectivity::metered);
        QList<AppConnectivity> seen;
        // Listening does not deliver the present value: seen starts empty although the state is
        // already metered.
        auto sub = c.state.listen([&seen](const AppConnectivity &s) { seen << s; });
        ScriptedSource::report(kMobile);
        ScriptedSource::report({LinkKind::vpn});
        ScriptedSource::report(kOffline);
        ScriptedSource::report(kWifi);
        ScriptedSource::report({LinkKind::ethernet});
        // The five reports map to metered, metered, offline, online, online. Starting from
        // metered, only the third and fourth change the state, so two values are heard.
        QCOMPARE(seen, (QList<AppConnectivity>{AppConnectivity::offline, AppConnectivity::online}));
        QCOMPARE(&ConnectivityController::instance(), &c);
    }

    void bootstrapRetry_data()
    {
        QTest::addColumn<int>("failSubscribes");
        QTest::addColumn<bool>("failCurrent");
        QTest::addColumn<int>("sourcesMade");        // after the retries have had their time
        QTest::addColumn<AppConnectivity>("state");

        QTest::newRow("platform answers") << 0 << false << 1 << AppConnectivity::metered;
        // Each retry builds a new source instead of subscribing again on the refused one, hence
        // two refusals and three sources.
        QTest::newRow("subscribing fails twice") << 2 << false << 3 << AppConnectivity::metered;
        // The subscription holds, so no second source is made. The state stays online, the value
        // used when the platform gives no answer, although the scripted link is mobile.
        QTest::newRow("asking fails after subscribing: no retry") << 0 << true << 1 << AppConnectivity::online;
    }

    void bootstrapRetry()
    {
        QFETCH(int, failSubscribes);
        QFETCH(bool, failCurrent);
        QFETCH(int, sourcesMade);
        ScriptedSource::failSubscribes = failSubscribes;
        ScriptedSource::failCurrent = failCurrent;
        ScriptedSource::now = kMobile;
        auto &c = ConnectivityController::instance();
        QTRY_COMPARE_WITH_TIMEOUT(ScriptedSource::made, sourcesMade, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(c._hasSubscription(), 5000);
        QTest::qWait(200);   // room for a retry that must not come
        // The wait before this was four times the retry delay, so a surplus retry would have
        // raised the count by now.
        QCOMPARE(ScriptedSource::made, sourcesMade);
        QTEST(c.state.peek(), "state");
        // A later change always gets through.
        ScriptedSource::report(kOffline);
        QCOMPARE(c.state.peek(), AppConnectivity::offline);
    }

    // ---- Offline queue ---------------------------------------------------------------

    void offlineOnlyQueues()
    {
        ScriptedSource::now = kOffline;
        auto &q = SyncQueueController::instance();
        q.enqueue(op("a"));
        q.enqueue(op("b"));
        // Longer than the 5 ms an operation sleeps, so one started by mistake would show in the
        // log.
        QTest::qWait(20);
        QCOMPARE(m_log, QStringList{});
        QCOMPARE(q.queue.peek().size(), 2);

        ScriptedSource::report(kMobile);
        settle(q);
        // Operations run one after another: "b" starts only once "a" is done. A metered link is
        // enough to send.
        QCOMPARE(m_log, (QStringList{"start a", "done a", "start b", "done b"}));
        QVERIFY(q.queue.peek().isEmpty());
    }

    void failureInTheMiddle()
    {
        ScriptedSource::now = kOffline;
        auto &q = SyncQueueController::instance();
        q.enqueue(op("a"));
        q.enqueue(op("b", true));
        q.enqueue(op("c"));
        ScriptedSource::report(kWifi);
        settle(q);
        // A failed operation is undone and leaves the queue, and the ones behind it still run.
        QCOMPARE(m_log, (QStringList{"start a", "done a", "start b", "undo b: sunucu reddetti", "start c", "done c"}));
        QTRY_COMPARE(toasts(), (QList<QPair<QString, QString>>{{"b yoklaması senkronize edilemedi", "Tekrar dene"}}));
        QVERIFY(q.queue.peek().isEmpty());
    }

    void retryRunsAtOnce()
    {
        auto &q = SyncQueueController::instance();
        q.enqueue(op("b", true));
        settle(q);
        QTRY_COMPARE(ToastWidget::shown().size(), 1);
        QAbstractButton *retry = ToastWidget::shown().first()->actionButton();
        QVERIFY(retry);
        m_log.clear();
        QTest::mouseClick(retry, Qt::LeftButton);
        // Checked with no turn of the event loop after the click, so the retry has to start inside
        // the click handler.
        QVERIFY(q.busy.peek());   // running at once
        settle(q);
        QCOMPARE(m_log, (QStringList{"start b", "undo b: sunucu reddetti"}));
        // The failed retry raises its own toast beside the first one.
        QTRY_COMPARE(ToastWidget::shown().size(), 2);
    }

    void linkDropsMidway()
    {
        ScriptedSource::now = kOffline;
        auto &q = SyncQueueController::instance();
        q.enqueue(op("a"));
        // The link goes while "b" is being sent. "b" may finish, but the flush has to look at the
        // link again before it takes "c".
        q.enqueue(op("b", false, [] { ScriptedSource::report(kOffline); }));
        q.enqueue(op("c"));
        ScriptedSource::report(kWifi);
        settle(q);
        QCOMPARE(m_log, (QStringList{"start a", "done a", "start b", "done b"}));
        QCOMPARE(q.queue.peek().size(), 1);
        QCOMPARE(q.queue.peek().first().id, QStringLiteral("c"));

        ScriptedSource::report(kMobile);
        settle(q);
        QCOMPARE(m_log.last(), QStringLiteral("done c"));
        QVERIFY(q.queue.peek().isEmpty());
    }

    // Work kept on failure is neither undone nor dropped nor overtaken; it runs again when the
    // link comes back or another request is answered, not at once because a link is up.
    void aKeptOperationWaitsForTheBackend_data()
    {
        QTest::addColumn<bool>("linkReturns");
        QTest::newRow("the link comes back") << true;
        QTest::newRow("another request is answered") << false;
    }
    void aKeptOperationWaitsForTheBackend()
    {
        QFETCH(bool, linkReturns);
        const QList<ToastWidget *> before = ToastWidget::shown();   // a previous case's, still closing
        auto &q = SyncQueueController::instance();
        SyncOp kept = op("b", true);
        kept.keepOnFailure = true;
        q.enqueue(kept, true);   // its first send failed just now
        q.enqueue(op("c"));
        QVERIFY(!q.busy.peek());   // waits for the backend
        if (linkReturns) {
            ScriptedSource::report(kOffline);
            // Wifi was up from the start, so the link has to go and come back before it counts as
            // returned.
            ScriptedSource::report(kWifi);
        } else {
            q.backendAnswered();
        }
        // Waits for the start itself. settle() alone would pass if the queue had not become busy
        // yet.
        QTRY_COMPARE(m_log, QStringList{"start b"});
        settle(q);
        // "b" failed again and keeps its place at the head, with "c" still waiting behind it.
        QCOMPARE(q.queue.peek().size(), 2);
        QCOMPARE(q.queue.peek().first().id, QStringLiteral("b"));
        for (ToastWidget *t : ToastWidget::shown())
            QVERIFY2(before.contains(t), qPrintable(t->message()));   // no failure message
    }

    void flushWhileFlushingReturns()
    {
        ScriptedSource::now = kOffline;
        auto &q = SyncQueueController::instance();
        q.enqueue(op("a"));
        ScriptedSource::report(kWifi);
        QVERIFY(q.busy.peek());
        QCoro::waitFor(q.flush());   // returns at once; the running flush goes on
        // Still busy after the second flush() has returned, so that call neither waited for the
        // running flush nor ended it.
        QVERIFY(q.busy.peek());
        settle(q);
        QCOMPARE(m_log, (QStringList{"start a", "done a"}));
    }

    void producerReplacesTheRunningOperation()
    {
        ScriptedSource::now = kOffline;
        auto &q = SyncQueueController::instance();
        q.enqueue(op("a", false, [this] {
            // A newer mark for the same child replaces the one being sent.
            auto &queue = SyncQueueController::instance().queue;
            queue.removeIf([](const SyncOp &o) { return o.id == QLatin1String("a"); });
            SyncQueueController::instance().enqueue(op("a2"));
        }));
        q.enqueue(op("b"));
        ScriptedSource::report(kWifi);
        settle(q);
        // When "a" completes the queue holds "b" and "a2". Removing whatever is at the head at
        // that moment would lose "b", so the finished operation has to be told apart from its
        // successors.
        QCOMPARE(m_log, (QStringList{"start a", "done a", "start b", "done b", "start a2", "done a2"}));
        QVERIFY(q.queue.peek().isEmpty());
    }

    // What a session queued is never run after it ended, neither the operation waiting nor the
    // one that was running, and its failure tells the next user nothing.
    void anEndedSessionSendsNothing_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("the logout drops the queue") << true;
        QTest::newRow("a new session begins without it") << false;
    }

    void anEndedSessionSendsNothing()
    {
        QFETCH(bool, dropped);
        const QList<ToastWidget *> before = ToastWidget::shown();
        ScriptedSource::now = kOffline;
        auto &q = SyncQueueController::instance();
        SyncOp running = op("a", true, [&q, dropped] {
            ++ApiBase::logoutGeneration;   // the session ends while this one is on its way
            if (dropped)
                q.dropAll();
        });
        // Within one session this flag would keep the failed operation queued. The end of the
        // session outweighs it.
        running.keepOnFailure = true;
        q.enqueue(running);
        q.enqueue(op("b"));
        ScriptedSource::report(kWifi);
        settle(q);
        QCOMPARE(m_log, QStringList{"start a"});   // no undo, no "b"
        // Holds in both rows, so a flush that finds the session changed discards the leftovers
        // even if nobody called dropAll().
        QVERIFY(q.queue.peek().isEmpty());
        for (ToastWidget *t : ToastWidget::shown())
            QVERIFY2(before.contains(t), qPrintable(t->message()));
        // The next session's own work still goes.
        q.enqueue(op("c"));
        settle(q);
        QCOMPARE(m_log, (QStringList{"start a", "start c", "done c"}));
    }
};

QTEST_MAIN(tst_Connectivity)
#include "tst_connectivity.moc"
