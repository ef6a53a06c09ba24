// Observables: when they notify, what listeners see, and how subscriptions behave when
// listeners change the listener list (or destroy the observable) during a notification.
#include "platform/reactive/rx.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// Pins down when observables notify and what happens when listeners interfere. The table-driven
// part gives each row a fresh Fixture, runs one operation on it, then compares a shared
// notification count and a textual snapshot of the values. The other tests build their own
// observables and let listeners cancel, add, assign or destroy while a notification is running.
// Listeners live as long as their Subscription, so tests keep these in locals or a vector even
// when they never touch them again.
struct NoEquality {
    int v = 0;
};

// One of each observable kind; every notification is counted.
struct Fixture {
    Rx<int> number{1};
    Rx<QString> text{QStringLiteral("a")};
    Rx<NoEquality> plain;
    RxList<int> list{1, 2};
    RxMap<QString, int> map{QMap<QString, int>{{QStringLiteral("a"), 1}}};
    int notifications = 0;
    // Declared last, so it is destroyed first and the listeners end while the observables and the
    // counter still exist.
    std::vector<Subscription> subs;

    Fixture()
    {
        // The listeners capture this, so a Fixture must stay where it was built and must not be
        // copied or moved.
        subs.push_back(number.listen([this](const int &) { ++notifications; }));
        subs.push_back(text.listen([this](const QString &) { ++notifications; }));
        subs.push_back(plain.listen([this](const NoEquality &) { ++notifications; }));
        subs.push_back(list.listen([this](const QList<int> &) { ++notifications; }));
        subs.push_back(map.listen([this](const QMap<QString, int> &) { ++notifications; }));
    }

    QString state() const
    {
        QStringList items;
        for (int v : list.peek())
            items << QString::number(v);
        QStringList entries;
        // QMap iterates in key order, which makes the text independent of insertion order, as in
        // "a:1,b:2".
        for (auto it = map.peek().cbegin(); it != map.peek().cend(); ++it)
            entries << it.key() + QLatin1Char(':') + QString::number(it.value());
        return QStringLiteral("n=%1 t=%2 p=%3 l=[%4] m={%5}")
            .arg(number.peek())
            .arg(text.peek())
            .arg(plain.peek().v)
            .arg(items.join(QLatin1Char(',')), entries.join(QLatin1Char(',')));
    }
};

using Operation = std::function<void(Fixture &)>;

} // namespace

// Lets the std::function travel through the QVariant-based test data.
Q_DECLARE_METATYPE(Operation)

class tst_Rx : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void notifications_data();
    void notifications();
    void listenerSeesNewValue();
    void listenerCancelsItselfDuringNotification();
    void listenerCancelsLaterListener();
    void listenerAddedDuringNotificationHearsTheNextOne();
    void listenerSetsTheSameObservable();
    void observableDestroyedByItsListener();
    void subscriptionOutlivesObservable();
    void subscriptionMoveAndCleanup();
    void copyTakesValueNotListeners();
};

void tst_Rx::notifications_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("notifications");
    QTest::addColumn<QString>("state");

    // Must match the starting values in Fixture; rows that change nothing expect exactly this
    // text.
    const QString initial = QStringLiteral("n=1 t=a p=0 l=[1,2] m={a:1}");
    auto row = [](const char *name, Operation op, int count, const QString &state) {
        QTest::newRow(name) << op << count << state;
    };

    row("nothing", [](Fixture &) {}, 0, initial);
    row("rx set equal value", [](Fixture &f) { f.number.set(1); }, 0, initial);
    row("rx assign equal value", [](Fixture &f) { f.number = 1; f.text = QStringLiteral("a"); }, 0, initial);
    row("rx assign new value", [](Fixture &f) { f.number = 2; }, 1, QStringLiteral("n=2 t=a p=0 l=[1,2] m={a:1}"));
    // Going from 1 to 2 notifies, setting 2 again does not, so the count is 1.
    row("rx same new value twice", [](Fixture &f) { f.number = 2; f.number = 2; }, 1,
        QStringLiteral("n=2 t=a p=0 l=[1,2] m={a:1}"));
    row("rx assign from an equal Rx", [](Fixture &f) { Rx<int> other{1}; f.number = other; }, 0, initial);
    row("rx assign from another Rx", [](Fixture &f) { Rx<int> other{5}; f.number = other; }, 1,
        QStringLiteral("n=5 t=a p=0 l=[1,2] m={a:1}"));
    row("rx refresh forces", [](Fixture &f) { f.number.refresh(); }, 1, initial);
    // update() cannot tell whether the function changed anything, so it notifies even for an empty
    // one.
    row("rx update always notifies", [](Fixture &f) { f.text.update([](QString &) {}); }, 1, initial);
    row("rx update in place", [](Fixture &f) { f.text.update([](QString &s) { s += QLatin1Char('b'); }); }, 1,
        QStringLiteral("n=1 t=ab p=0 l=[1,2] m={a:1}"));
    // With no way to compare, setting 0 over 0 notifies just as 0 to 3 does, which gives 2.
    row("rx without operator== notifies every set", [](Fixture &f) { f.plain = NoEquality{0}; f.plain.set({3}); },
        2, QStringLiteral("n=1 t=a p=3 l=[1,2] m={a:1}"));
    row("list append", [](Fixture &f) { f.list.append(3); }, 1, QStringLiteral("n=1 t=a p=0 l=[1,2,3] m={a:1}"));
    row("list appendAll", [](Fixture &f) { f.list.appendAll({3, 4}); }, 1,
        QStringLiteral("n=1 t=a p=0 l=[1,2,3,4] m={a:1}"));
    row("list prepend", [](Fixture &f) { f.list.prepend(0); }, 1, QStringLiteral("n=1 t=a p=0 l=[0,1,2] m={a:1}"));
    row("list insert", [](Fixture &f) { f.list.insert(1, 9); }, 1, QStringLiteral("n=1 t=a p=0 l=[1,9,2] m={a:1}"));
    // Lists and maps do not compare as Rx does: their modifying calls notify even when the content
    // stays the same.
    row("list replace with same value", [](Fixture &f) { f.list.replace(0, 1); }, 1, initial);
    row("list removeAt", [](Fixture &f) { f.list.removeAt(0); }, 1, QStringLiteral("n=1 t=a p=0 l=[2] m={a:1}"));
    // Removes the 2 from [1,2] and returns how many went, here 1. A failed QCOMPARE leaves only
    // the lambda, but still marks the test as failed.
    row("list removeIf matching", [](Fixture &f) { QCOMPARE(f.list.removeIf([](int v) { return v > 1; }), 1); }, 1,
        QStringLiteral("n=1 t=a p=0 l=[1] m={a:1}"));
    row("list removeIf matching nothing", [](Fixture &f) { f.list.removeIf([](int) { return false; }); }, 1, initial);
    row("list assign equal list", [](Fixture &f) { f.list.assign({1, 2}); }, 1, initial);
    // The second call finds an empty list and notifies all the same, hence 2.
    row("list clear twice", [](Fixture &f) { f.list.clear(); f.list.clear(); }, 2,
        QStringLiteral("n=1 t=a p=0 l=[] m={a:1}"));
    row("list refresh", [](Fixture &f) { f.list.refresh(); }, 1, initial);
    row("map insert", [](Fixture &f) { f.map.insert(QStringLiteral("b"), 2); }, 1,
        QStringLiteral("n=1 t=a p=0 l=[1,2] m={a:1,b:2}"));
    row("map set existing same value", [](Fixture &f) { f.map.set(QStringLiteral("a"), 1); }, 1, initial);
    row("map remove", [](Fixture &f) { QVERIFY(f.map.remove(QStringLiteral("a"))); }, 1,
        QStringLiteral("n=1 t=a p=0 l=[1,2] m={}"));
    // Returns false for the missing key, yet still notifies.
    row("map remove missing key", [](Fixture &f) { QVERIFY(!f.map.remove(QStringLiteral("x"))); }, 1, initial);
    row("map clear twice", [](Fixture &f) { f.map.clear(); f.map.clear(); }, 2, QStringLiteral("n=1 t=a p=0 l=[1,2] m={}"));
    row("map assign", [](Fixture &f) { f.map.assign({{QStringLiteral("z"), 26}}); }, 1,
        QStringLiteral("n=1 t=a p=0 l=[1,2] m={z:26}"));
    row("map refresh", [](Fixture &f) { f.map.refresh(); }, 1, initial);
    row("map reads do not notify",
        [](Fixture &f) {
            QCOMPARE(f.map.value(QStringLiteral("a")), 1);
            // The fallback is returned without being stored; the expected state still holds only
            // a:1.
            QCOMPARE(f.map.value(QStringLiteral("x"), 7), 7);
            QVERIFY(f.map.contains(QStringLiteral("a")));
            QCOMPARE(f.list.size(), 2);
        },
        0, initial);
}

void tst_Rx::notifications()
{
    QFETCH(Operation, operation);
    QFETCH(int, notifications);
    QFETCH(QString, state);
    Fixture f;
    operation(f);
    QCOMPARE(f.notifications, notifications);
    QCOMPARE(f.state(), state);
}

void tst_Rx::listenerSeesNewValue()
{
    Rx<QString> text{QStringLiteral("a")};
    QStringList seen;
    // Pairs the argument with a direct read, so "b/b" shows that the value is stored before
    // listeners run.
    auto sub = text.listen([&](const QString &v) { seen << v + QLatin1Char('/') + text.peek(); });
    text = QStringLiteral("b");
    text = QStringLiteral("c");
    QCOMPARE(seen, (QStringList{QStringLiteral("b/b"), QStringLiteral("c/c")}));
}

void tst_Rx::listenerCancelsItselfDuringNotification()
{
    Rx<int> n;
    QStringList first;
    QList<int> second;
    // Created before listen() is called, so that the listener can reach its own subscription.
    auto own = std::make_unique<Subscription>();
    *own = n.listen([&first, &own, suffix = QString::number(10)](const int &v) {
        first << QString::number(v);
        own->cancel(); // the running listener's captures must stay valid
        first << QString::number(v) + suffix;
    });
    auto other = n.listen([&](const int &v) { second << v; });
    n = 1;
    n = 2;
    // The value 1 gives "1" and, after the cancel, "1" with the suffix "10", that is "110"; the
    // value 2 no longer arrives.
    QCOMPARE(first, (QStringList{QStringLiteral("1"), QStringLiteral("110")}));
    QCOMPARE(second, (QList<int>{1, 2}));
    QCOMPARE(n.listenerCount(), std::size_t(1));
}

void tst_Rx::listenerCancelsLaterListener()
{
    Rx<int> n;
    int laterCalls = 0;
    // Declared ahead of the first listener, which captures it, and filled in afterwards.
    Subscription later;
    auto first = n.listen([&](const int &) { later.cancel(); });
    later = n.listen([&](const int &) { ++laterCalls; });
    n = 1;
    // The second listener was on the list when the notification began, but a cancelled one must be
    // skipped within the same round.
    QCOMPARE(laterCalls, 0);
    QCOMPARE(n.listenerCount(), std::size_t(1));
}

void tst_Rx::listenerAddedDuringNotificationHearsTheNextOne()
{
    Rx<int> n;
    QList<int> added;
    std::vector<Subscription> subs;
    subs.push_back(n.listen([&](const int &v) {
        // Adds a listener for the first value only. The push_back may reallocate the vector and
        // move the subscription whose listener is running, so a move must not disturb it.
        if (v == 1)
            subs.push_back(n.listen([&](const int &w) { added << w; }));
    }));
    n = 1;
    QVERIFY(added.isEmpty());
    n = 2;
    QCOMPARE(added, QList<int>{2});
    QCOMPARE(n.listenerCount(), std::size_t(2));
}

void tst_Rx::listenerSetsTheSameObservable()
{
    Rx<int> n;
    QList<int> a, b;
    auto first = n.listen([&](const int &v) {
        a << v;
        // The condition ends the recursion: setting 2 starts a nested notification, in which this
        // listener sets nothing.
        if (v == 1)
            n = 2;
    });
    auto second = n.listen([&](const int &) { b << n.peek(); });
    n = 1;
    QCOMPARE(a, (QList<int>{1, 2}));
    // Only the last value is checked; how often the second listener runs is left open.
    QCOMPARE(b.last(), 2);
    QCOMPARE(n.peek(), 2);
}

void tst_Rx::observableDestroyedByItsListener()
{
    auto list = std::make_unique<RxList<int>>();
    int laterCalls = 0;
    // Deletes the list in the middle of append(), so the notifying code must not touch the object
    // afterwards nor go on to the second listener.
    auto first = list->listen([&](const QList<int> &) { list.reset(); });
    auto later = list->listen([&](const QList<int> &) { ++laterCalls; });
    list->append(1);
    QVERIFY(!list);
    QCOMPARE(laterCalls, 0);
    first.cancel(); // the observable is gone: cancelling is a no-op
    QVERIFY(!first.isActive());
}

void tst_Rx::subscriptionOutlivesObservable()
{
    Subscription sub;
    {
        Rx<int> n;
        sub = n.listen([](const int &) {});
        QCOMPARE(n.listenerCount(), std::size_t(1));
    }
    // Reports the state of the subscription, not of the observable, which is already destroyed
    // here.
    QVERIFY(sub.isActive());
    sub.cancel();
    QVERIFY(!sub.isActive());
}

void tst_Rx::subscriptionMoveAndCleanup()
{
    Rx<int> n;
    int calls = 0, cleanups = 0;
    Subscription a = n.listen([&](const int &) { ++calls; });
    a.addCleanup([&] { ++cleanups; });
    // The listener and the cleanup move along to b, so a becomes inactive without running the
    // cleanup.
    Subscription b = std::move(a);
    QVERIFY(!a.isActive());
    n = 1;
    QCOMPARE(calls, 1);

    b = n.listen([](const int &) {}); // assigning over an active subscription ends it
    QCOMPARE(cleanups, 1);
    // Reaches only the listener assigned last, so calls stays at 1.
    n = 2;
    QCOMPARE(calls, 1);
    QCOMPARE(n.listenerCount(), std::size_t(1));

    {
        // A Subscription can also wrap a bare function with no observable; leaving the block runs
        // it and brings cleanups to 2.
        Subscription wrapped([&] { ++cleanups; });
    }
    QCOMPARE(cleanups, 2);
}

void tst_Rx::copyTakesValueNotListeners()
{
    Rx<int> a{3};
    int calls = 0;
    auto sub = a.listen([&](const int &) { ++calls; });
    Rx<int> b = a;
    QCOMPARE(b.peek(), 3);
    QCOMPARE(b.listenerCount(), std::size_t(0));
    b = 4;
    QCOMPARE(calls, 0);
    // The values differ, 4 against 3, so the listener on a is called once.
    a = b; // value copied into a, a's listener hears it
    QCOMPARE(calls, 1);
    QCOMPARE(a.listenerCount(), std::size_t(1));
}

QTEST_GUILESS_MAIN(tst_Rx)
#include "tst_rx.moc"
