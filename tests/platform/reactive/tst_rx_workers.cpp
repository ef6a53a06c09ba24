// Workers over every observable kind: how many calls a burst of changes gives, with which
// value, and that cancelling stops them (timers included).
#include "platform/reactive/workers.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// Every fixed wait below is three periods, 120 ms, long enough for a timer that should not be
// running to show itself.
constexpr auto kPeriod = 40ms;

// The three observable kinds, each mutated the same way; the worker reports the value it saw
// as text so that one table covers all of them.
struct Sources {
    Rx<int> rx{0};
    RxList<int> list;
    RxMap<int, int> map;

    // Any kind other than rx and list goes to the map. There the key is always 0, so each change
    // overwrites the previous value, while the list grows by one entry.
    void change(const QString &kind, int v)
    {
        if (kind == QLatin1String("rx"))
            rx = v;
        else if (kind == QLatin1String("list"))
            list.append(v);
        else
            map.insert(0, v);
    }

    // Turns each kind's callback value into one int: the value itself, the last list entry, or the
    // map entry at key 0. The callback copies seen because the parameter is gone once start()
    // returns. The template argument is written out because V cannot be deduced from a lambda
    // passed as a std::function.
    Subscription start(const QString &kind, const QString &worker, std::function<void(int)> seen)
    {
        if (kind == QLatin1String("rx"))
            return make<int>(rx, worker, [seen](const int &v) { seen(v); });
        if (kind == QLatin1String("list"))
            return make<QList<int>>(list, worker, [seen](const QList<int> &v) { seen(v.last()); });
        return make<QMap<int, int>>(map, worker, [seen](const QMap<int, int> &v) { seen(v.value(0)); });
    }

    // Works on the common base of the three kinds, so the choice of worker is written once. A name
    // that is not listed ends up as interval, so a mistyped name in a table would not be noticed
    // here.
    template<class V>
    static Subscription make(const RxBase<V> &source, const QString &worker, std::function<void(const V &)> fn)
    {
        if (worker == QLatin1String("ever"))
            return ever(source, fn);
        if (worker == QLatin1String("once"))
            return once(source, fn);
        if (worker == QLatin1String("debounce"))
            return debounce(source, fn, kPeriod);
        return interval(source, fn, kPeriod);
    }
};

} // namespace

class tst_RxWorkers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void burst_data();
    void burst();
    void cancelStopsWorker_data();
    void cancelStopsWorker();
    void debounceRestartsOnEveryChange();
    void intervalStartsANewWindowAfterFiring();
    void workerCancelsItselfInItsCallback_data();
    void workerCancelsItselfInItsCallback();
    void equalValueIsNoChange();
};

void tst_RxWorkers::burst_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("worker");
    QTest::addColumn<QList<int>>("calls"); // values seen after changes 1, 2, 3 in one turn

    // Three kinds times four workers give twelve rows, and the expected calls depend on the worker
    // only.
    for (const char *kind : {"rx", "list", "map"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::addRow("%s ever", kind) << k << QStringLiteral("ever") << QList<int>{1, 2, 3};
        QTest::addRow("%s once", kind) << k << QStringLiteral("once") << QList<int>{1};
        QTest::addRow("%s debounce", kind) << k << QStringLiteral("debounce") << QList<int>{3};
        // One call with 3, not 1: interval reports the value that is current when its window ends,
        // not the one that opened it.
        QTest::addRow("%s interval", kind) << k << QStringLiteral("interval") << QList<int>{3};
    }
}

void tst_RxWorkers::burst()
{
    QFETCH(QString, kind);
    QFETCH(QString, worker);
    QFETCH(QList<int>, calls);

    Sources s;
    QList<int> seen;
    // The subscription stays in scope for the whole test; letting it go would end the worker.
    auto sub = s.start(kind, worker, [&](int v) { seen << v; });
    s.change(kind, 1);
    s.change(kind, 2);
    s.change(kind, 3);
    // Passes as soon as the lists match, so by itself it would miss an extra call. The wait and
    // second comparison below cover that.
    QTRY_COMPARE(seen, calls);
    // Nothing more arrives later.
    QTest::qWait(int(kPeriod.count()) * 3);
    QCOMPARE(seen, calls);
}

void tst_RxWorkers::cancelStopsWorker_data()
{
    QTest::addColumn<QString>("worker");
    for (const char *w : {"ever", "once", "debounce", "interval"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

void tst_RxWorkers::cancelStopsWorker()
{
    QFETCH(QString, worker);
    Sources s;
    int calls = 0;
    auto sub = s.start(QStringLiteral("rx"), worker, [&](int) { ++calls; });
    s.change(QStringLiteral("rx"), 1); // timed workers have a timer running now
    // The number depends on the worker: ever and once react to the change itself, while the timed
    // ones are still waiting. Comparing with a snapshot lets one test serve all four.
    const int callsBeforeCancel = calls;
    sub.cancel();
    s.change(QStringLiteral("rx"), 2);
    QTest::qWait(int(kPeriod.count()) * 3);
    QCOMPARE(calls, callsBeforeCancel);
    // Holds for once as well, whose single call was already used up before the cancel.
    QCOMPARE(s.rx.listenerCount(), std::size_t(0));
}

void tst_RxWorkers::debounceRestartsOnEveryChange()
{
    Rx<int> n;
    QList<int> seen;
    auto sub = debounce(n, [&](int v) { seen << v; }, kPeriod);
    n = 1;
    // The first wait has to run out before the next changes. Without this, 1, 2 and 3 would be one
    // burst and only 3 would be reported.
    QTRY_COMPARE(seen, QList<int>{1});
    n = 2;
    n = 3;
    // 2 is replaced by 3 within the same wait and never reported. The extra parentheses stop the
    // macro from splitting its arguments at the comma inside the braces.
    QTRY_COMPARE(seen, (QList<int>{1, 3}));
}

void tst_RxWorkers::intervalStartsANewWindowAfterFiring()
{
    Rx<int> n;
    QList<int> seen;
    auto sub = interval(n, [&](int v) { seen << v; }, kPeriod);
    n = 1;
    QVERIFY(seen.isEmpty()); // never inside the call that changed the value
    QTRY_COMPARE(seen, QList<int>{1});
    // The first window has closed, so this change opens a second one, and the 3 that follows falls
    // inside it. The second call therefore carries 3.
    n = 2;
    n = 3;
    QTRY_COMPARE(seen, (QList<int>{1, 3}));
}

void tst_RxWorkers::workerCancelsItselfInItsCallback_data()
{
    // The same four worker names serve as rows here.
    cancelStopsWorker_data();
}

void tst_RxWorkers::workerCancelsItselfInItsCallback()
{
    QFETCH(QString, worker);
    Sources s;
    int calls = 0;
    // Held by pointer so that the callback can destroy it. It has to exist before start() runs,
    // because the callback captures it by reference and the result is assigned into it.
    auto sub = std::make_unique<Subscription>();
    *sub = s.start(QStringLiteral("rx"), worker, [&](int) {
        // Counted before the reset, since the callback's own storage may go together with the
        // worker.
        ++calls;
        sub.reset(); // destroys the worker (and its timer) from inside its own callback
    });
    s.change(QStringLiteral("rx"), 1);
    QTRY_COMPARE(calls, 1);
    // Nobody listens any more, so neither this change nor a leftover timer may raise the count.
    s.change(QStringLiteral("rx"), 2);
    QTest::qWait(int(kPeriod.count()) * 3);
    QCOMPARE(calls, 1);
}

void tst_RxWorkers::equalValueIsNoChange()
{
    Rx<QString> q{QStringLiteral("a")};
    int everCalls = 0, debounceCalls = 0;
    auto a = ever(q, [&](const QString &) { ++everCalls; });
    auto b = debounce(q, [&](const QString &) { ++debounceCalls; }, kPeriod);
    // A separate string with equal content. Assigning it must notify no one, so debounce must not
    // even start its timer.
    q = QStringLiteral("a");
    QTest::qWait(int(kPeriod.count()) * 3);
    QCOMPARE(everCalls, 0);
    QCOMPARE(debounceCalls, 0);
}

// The timers need an application object and its event loop but no widgets, so the variant without
// a GUI is enough.
QTEST_GUILESS_MAIN(tst_RxWorkers)
#include "tst_rx_workers.moc"
