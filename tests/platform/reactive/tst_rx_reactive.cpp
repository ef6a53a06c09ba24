// Reactive regions and effects: what they track, when they re-run (coalesced, outer before
// inner), what happens to the old content, and that subscriptions die with the widgets.
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/workers.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

// Lets queued re-runs (and deferred deletions) happen.
void settle()
{
    // The first pass delivers the queued re-runs. Outside a running event loop processEvents()
    // leaves deleteLater() requests pending, so the next call sends them explicitly, and the last
    // pass handles whatever those deletions posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The tests declare this before the parent widget, so the widgets are destroyed first and can drop
// their subscriptions while the observables still exist. Keep that order in new tests.
struct State {
    Rx<bool> flag{true};
    Rx<int> a{0};
    Rx<int> b{0};
    RxList<QString> names;
};

} // namespace

// The tests build their own observables and widgets, so listener counts start from zero in each
// one and can be compared exactly.
class tst_RxReactive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tracksWhatTheLastBuildRead_data();
    void tracksWhatTheLastBuildRead();
    void rebuildsAreCoalesced();
    void contentReplacedOnlyWhenDifferent();
    void deletingTheWidgetDropsSubscriptions();
    void nestedRegionsHaveTheirOwnScope();
    void outerRebuildsBeforeInnerAndStopsOldInner();
    void effectFollowsWhatItReads();
    void listenersTriggeredInsideBuildAreNotTracked();
    void untrackedReadsAreNotTracked();
};

void tst_RxReactive::tracksWhatTheLastBuildRead_data()
{
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("changeA");
    QTest::addColumn<bool>("changeB");
    QTest::addColumn<int>("builds"); // after the first one

    // build: flag ? a : b (a read with peek() is never tracked)
    QTest::newRow("flag on, a changes") << true << true << false << 1;
    // With flag on the build reads flag and a. b has no subscription, so changing it queues
    // nothing and the total stays at 1.
    QTest::newRow("flag on, b changes") << true << false << true << 0;
    QTest::newRow("flag off, a changes") << false << true << false << 0;
    QTest::newRow("flag off, b changes") << false << false << true << 1;
    // Both values change but only a was read, so one rebuild follows and the total is 2.
    QTest::newRow("flag on, both change") << true << true << true << 1;
}

void tst_RxReactive::tracksWhatTheLastBuildRead()
{
    QFETCH(bool, flag);
    QFETCH(bool, changeA);
    QFETCH(bool, changeB);
    QFETCH(int, builds);

    State s;
    s.flag = flag;
    int count = 0;
    QWidget parent;
    auto *r = new Reactive(&parent, [&](Reactive &) {
        ++count;
        const int v = s.flag() ? s.a() : s.b();
        Q_UNUSED(v);
    });
    // The first build runs inside the constructor: no events have been processed yet.
    QCOMPARE(count, 1);
    // The two are flag and whichever of a and b the condition picked. The branch not taken is not
    // subscribed, whichever value flag has.
    QCOMPARE(r->observedCount(), std::size_t(2));
    if (changeA)
        s.a = 5;
    if (changeB)
        s.b = 5;
    settle();
    QCOMPARE(count, 1 + builds);
}

void tst_RxReactive::rebuildsAreCoalesced()
{
    State s;
    int count = 0;
    QWidget parent;
    auto *r = new Reactive(&parent, [&](Reactive &self) {
        ++count;
        auto *label = new QLabel(QString::number(s.a() + s.b()) + QLatin1Char('/') + QString::number(s.names.size()));
        label->setTextFormat(Qt::PlainText);
        self.set(label);
    });
    // Fifteen changes over three observed sources, all made before control returns to the event
    // loop.
    for (int i = 1; i <= 5; ++i) {
        s.a = i;
        s.b = i;
        s.names.append(QString::number(i));
    }
    QCOMPARE(count, 1); // nothing re-runs inside the changing calls
    QTRY_COMPARE(count, 2);
    // The wait above stops as soon as count is 2. Settling again shows that no third build was
    // still queued behind it.
    settle();
    QCOMPARE(count, 2);
    auto *label = qobject_cast<QLabel *>(r->content());
    QVERIFY(label);
    // The single re-run sees the final state: a and b are both 5, giving 10, and the list holds
    // five names.
    QCOMPARE(label->text(), QStringLiteral("10/5"));
}

void tst_RxReactive::contentReplacedOnlyWhenDifferent()
{
    State s;
    QWidget parent;
    // The label starts without a parent and the region adopts it through set(). Guarded pointers
    // let the test see the deletion instead of reading a dead widget.
    QPointer<QLabel> kept = new QLabel;
    QPointer<QWidget> other;
    auto *r = new Reactive(&parent, [&](Reactive &self) {
        if (s.flag())
            return self.set(kept);
        other = new QWidget;
        self.set(other);
    });
    QCOMPARE(r->content(), kept.data());
    QCOMPARE(kept->parentWidget(), r);

    s.a = 1; // not read: nothing happens
    // The value stays true, so a rebuild takes the first branch again and hands back the very same
    // label.
    s.flag.refresh();
    settle();
    QVERIFY(kept); // same widget returned: kept alive, still shown
    QCOMPARE(r->content(), kept.data());

    s.flag = false;
    settle();
    QVERIFY(!kept); // replaced: deleted
    QCOMPARE(r->content(), other.data());

    // set() also works outside a build. Passing null empties the region and disposes of the widget
    // it held.
    r->set(nullptr);
    settle();
    QVERIFY(!other);
    QVERIFY(!r->content());
}

void tst_RxReactive::deletingTheWidgetDropsSubscriptions()
{
    State s;
    int count = 0;
    auto *parent = new QWidget;
    auto *r = new Reactive(parent, [&](Reactive &) {
        ++count;
        Q_UNUSED(s.a());
        Q_UNUSED(s.names());
    });
    auto *label = new QLabel(parent);
    // The label owns the effect. Its first run is immediate, which is why b already has a listener
    // in the checks below.
    effect(label, [&] { label->setText(QString::number(s.b())); });
    QCOMPARE(s.a.listenerCount(), std::size_t(1));
    QCOMPARE(s.b.listenerCount(), std::size_t(1));

    s.a = 1; // a re-run is queued, then the widget goes
    delete parent;
    Q_UNUSED(r);
    // Checked straight after the delete with no events processed, so the subscriptions have to end
    // in the destructors and not in a later cleanup step.
    QCOMPARE(s.a.listenerCount(), std::size_t(0));
    QCOMPARE(s.names.listenerCount(), std::size_t(0));
    QCOMPARE(s.b.listenerCount(), std::size_t(0));
    // If the effect were still subscribed, this would lead to setText() on a label that no longer
    // exists.
    s.b = 2;
    settle();
    // The re-run queued by the change of a must die with the region; count would be 2 if it were
    // still delivered.
    QCOMPARE(count, 1);
}

void tst_RxReactive::nestedRegionsHaveTheirOwnScope()
{
    State s;
    int outer = 0, inner = 0;
    QWidget parent;
    auto *r = new Reactive(&parent, [&](Reactive &self) {
        ++outer;
        Q_UNUSED(s.a());
        // Built without a parent, since set() places it in the outer region. What its builder
        // reads belongs to it alone.
        self.set(new Reactive(nullptr, [&](Reactive &) {
            ++inner;
            Q_UNUSED(s.b());
        }));
        Q_UNUSED(s.flag()); // read after the inner region was built: still the outer's
    });
    // Only a and flag are counted for the outer region. b was read while the outer build was
    // running, but by the inner one.
    QCOMPARE(r->observedCount(), std::size_t(2));
    QCOMPARE(s.b.listenerCount(), std::size_t(1));

    s.b = 1;
    settle();
    QCOMPARE(outer, 1);
    QCOMPARE(inner, 2);

    s.flag = false;
    settle();
    // The outer rebuild creates a fresh inner region, so inner goes from 2 to 3 through that one's
    // first build.
    QCOMPARE(outer, 2);
    QCOMPARE(inner, 3); // the new inner region's first build
    QCOMPARE(s.b.listenerCount(), std::size_t(1)); // the old inner region stopped listening
}

void tst_RxReactive::outerRebuildsBeforeInnerAndStopsOldInner()
{
    // The classic hazard: the inner region reads a row the outer region has just removed.
    State s;
    s.names.assign({QStringLiteral("Ada"), QStringLiteral("Can")});
    QStringList log;
    QWidget parent;
    new Reactive(&parent, [&](Reactive &self) {
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        for (qsizetype i = 0; i < s.names.size(); ++i) {
            // Each row reads the list itself, so one change to it concerns the outer region and
            // both rows. The index is captured by value because the loop variable is gone when a
            // row re-runs.
            layout->addWidget(new Reactive(box, [&s, &log, i](Reactive &) {
                log << QStringLiteral("row %1 %2").arg(i).arg(s.names()[i]); // would crash if stale
            }));
        }
        self.set(box);
    });
    log.clear();
    // One name is left, at index 0. The old second row still holds i = 1 and would read past the
    // end if it ran before the outer region replaced it.
    s.names.removeAt(1);
    settle();
    // Exactly one entry also means that the old first row did not re-run, or the same text would
    // appear twice.
    QCOMPARE(log, QStringList{QStringLiteral("row 0 Ada")});
}

void tst_RxReactive::effectFollowsWhatItReads()
{
    State s;
    QWidget parent;
    auto *label = new QLabel(&parent);
    label->setTextFormat(Qt::PlainText);
    int runs = 0;
    // The returned object stands for the effect itself. Deleting it ends the effect while the
    // label lives on.
    QObject *handle = effect(label, [&] {
        ++runs;
        label->setText(s.flag() ? QString::number(s.a()) : QStringLiteral("-"));
    });
    QCOMPARE(runs, 1);
    QCOMPARE(label->text(), QStringLiteral("0"));

    // Two changes in one turn give one run with the last value. Until then the label keeps its old
    // text.
    s.a = 1;
    s.a = 2;
    QCOMPARE(label->text(), QStringLiteral("0"));
    settle();
    QCOMPARE(runs, 2);
    QCOMPARE(label->text(), QStringLiteral("2"));

    s.flag = false;
    settle();
    QCOMPARE(label->text(), QStringLiteral("-"));
    s.a = 3; // no longer read
    settle();
    QCOMPARE(runs, 3);

    delete handle; // stopping early
    // A real change from false to true, so runs would reach 4 if the deleted effect still
    // listened.
    s.flag = true;
    settle();
    QCOMPARE(runs, 3);
    QCOMPARE(s.flag.listenerCount(), std::size_t(0));
}

void tst_RxReactive::listenersTriggeredInsideBuildAreNotTracked()
{
    State s;
    // This listener reads b whenever a changes. The subscription is kept in a variable so that the
    // worker is still there when the build below triggers it.
    auto sub = ever(s.a, [&](int) { Q_UNUSED(s.b()); });
    QWidget parent;
    auto *r = new Reactive(&parent, [&](Reactive &) {
        Q_UNUSED(s.flag());
        // peek() keeps a out of the tracked set, and the test for 0 makes the assignment happen
        // once only.
        if (s.a.peek() == 0)
            s.a = 1; // runs the listener above while the build is being tracked
    });
    // Just flag is observed. The read of b happened during the build, but inside a listener, so it
    // must not subscribe the region.
    QCOMPARE(r->observedCount(), std::size_t(1));
    QCOMPARE(s.b.listenerCount(), std::size_t(0));
}

void tst_RxReactive::untrackedReadsAreNotTracked()
{
    State s;
    QWidget parent;
    auto *r = new Reactive(&parent, [&](Reactive &) {
        Q_UNUSED(s.a.peek());
        // untracked() passes on the result of the callable, so a build can use a value without
        // re-running when it changes.
        const int v = untracked([&] { return s.b(); });
        Q_UNUSED(v);
        Q_UNUSED(s.flag());
    });
    QCOMPARE(r->observedCount(), std::size_t(1));
}

QTEST_MAIN(tst_RxReactive)
#include "tst_rx_reactive.moc"
