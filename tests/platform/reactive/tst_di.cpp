// The dependency container: registration kinds, tags, lazy creation and re-creation, removal
// rules, and page scopes disposing what a page registered.
#include "platform/reactive/di.h"
#include "platform/reactive/rx_tracker.h"

#include <QTest>

#include <stdexcept>

namespace {

// Exercises the container with controllers that report their own life. Named adds an entry to this
// list from each lifecycle hook, so tests can compare the order of events as well as the result,
// and its two std::function members let a test call the container from inside a hook. Plain shows
// that a type without a lifecycle can be registered too. The container and this list are shared by
// all tests, so init() empties both before each one.
QStringList g_events; // "init A", "close A", ...

class Named : public Controller {
public:
    explicit Named(QString name = QStringLiteral("?")) : name(std::move(name)) {}
    QString name;
    std::function<void()> onInitHook, onCloseHook;

protected:
    void onInit() override
    {
        g_events << QStringLiteral("init ") + name;
        // Runs after the entry is recorded, so whatever the hook creates appears later in the
        // list: "init A", then "init B".
        if (onInitHook)
            onInitHook();
    }
    void onReady() override { g_events << QStringLiteral("ready ") + name; }
    void onClose() override
    {
        g_events << QStringLiteral("close ") + name;
        if (onCloseHook)
            onCloseHook();
    }
};

// Distinct types: the container keys on the type.
struct A : Named { A() : Named(QStringLiteral("A")) {} };
struct B : Named { B() : Named(QStringLiteral("B")) {} };
struct C : Named { C() : Named(QStringLiteral("C")) {} };
struct D : Named { D() : Named(QStringLiteral("D")) {} };
struct E : Named { E() : Named(QStringLiteral("E")) {} };
struct F : Named { F() : Named(QStringLiteral("F")) {} };
struct Plain {
    int value = 7;
};

enum class Kind { Put, Lazy, LazyFenix };

// permanent matters for Put only; the two lazy kinds ignore it.
void registerAs(Kind kind, bool permanent)
{
    switch (kind) {
    case Kind::Put: Di::put<A>({.permanent = permanent}); break;
    case Kind::Lazy: Di::lazyPut<A>(); break;
    case Kind::LazyFenix: Di::lazyPut<A>({.fenix = true}); break;
    }
}

} // namespace

// Lets Kind travel through the QVariant-based test data of remove_data().
Q_DECLARE_METATYPE(Kind)

class tst_Di : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void putAndFindByTypeAndTag();
    void putKeepsTheRegisteredInstance();
    void putInitialisesControllers();
    void findOfMissingIsAnError();
    void lazyCreatesOnFirstFind();
    void lazyFactoryCycleIsAnError();
    void remove_data();
    void remove();
    void fenixRecreatesAfterRemoval();
    void scopeDisposal();
    void nestedScopes();
    void reentrantRegistrationFromHooks();
    void resetClosesEverything();
    void creationInsideATrackedBuildIsNotTracked();
};

void tst_Di::init()
{
    // Must come before the clear: closing leftover controllers appends "close" entries to the
    // list.
    Di::reset();
    g_events.clear();
}

void tst_Di::cleanup()
{
    Di::reset();
}

void tst_Di::putAndFindByTypeAndTag()
{
    auto plain = std::make_shared<Plain>();
    // The same address shows that put() registers the given object itself, not a copy.
    QCOMPARE(&Di::put(plain), plain.get());
    Di::put(std::make_shared<Plain>(Plain{9}), {.tag = QStringLiteral("nine")});
    QCOMPARE(Di::find<Plain>().value, 7);
    QCOMPARE(Di::find<Plain>(QStringLiteral("nine")).value, 9);
    QCOMPARE(Di::findShared<Plain>().get(), plain.get());
    // findShared() answers a missing binding with null, where find() throws.
    QVERIFY(!Di::findShared<Plain>(QStringLiteral("other")));
    QVERIFY(Di::isRegistered<Plain>(QStringLiteral("nine")));
    QVERIFY(!Di::isRegistered<A>());

    auto &made = Di::findOrPut<B>(QStringLiteral("t"));
    QCOMPARE(&Di::findOrPut<B>(QStringLiteral("t")), &made);
    // B exists under the tag "t" only, and a tagged binding does not count as the untagged one.
    QVERIFY(!Di::isRegistered<B>());
}

void tst_Di::putKeepsTheRegisteredInstance()
{
    auto first = std::make_shared<A>();
    Di::put(first);
    auto second = std::make_shared<A>();
    // A second put() for a taken key returns the instance already there and drops the new one.
    QCOMPARE(&Di::put(second), first.get());
    QVERIFY(!second->isInitialized()); // the dropped one is never initialised
    // Asking for a permanent binding does not replace the instance either.
    QCOMPARE(&Di::put<A>({.permanent = true}), first.get());
    QCOMPARE(g_events, QStringList{QStringLiteral("init A")});
}

void tst_Di::putInitialisesControllers()
{
    auto &a = Di::put<A>();
    // onInit has run by the time put() returns, while onReady waits for a later turn of the event
    // loop.
    QVERIFY(a.isInitialized());
    QCOMPARE(g_events, QStringList{QStringLiteral("init A")});
    QTRY_COMPARE(g_events, (QStringList{QStringLiteral("init A"), QStringLiteral("ready A")}));
    QVERIFY(!a.isClosed());
}

void tst_Di::findOfMissingIsAnError()
{
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Di::find<A>());
    Di::put<A>();
    // A lookup by tag does not fall back to the untagged instance.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Di::find<A>(QStringLiteral("tagged")));
}

void tst_Di::lazyCreatesOnFirstFind()
{
    int made = 0;
    Di::lazyPut<B>([&made] {
        ++made;
        return std::make_shared<B>();
    });
    Di::lazyPut<B>([] { return std::shared_ptr<B>(); }); // already registered: ignored
    QVERIFY(Di::isRegistered<B>());
    // Registered already, yet the factory has not run; the first find() below runs it, and the
    // second reuses its result.
    QCOMPARE(made, 0);
    auto &b = Di::find<B>();
    QCOMPARE(&Di::find<B>(), &b);
    QCOMPARE(made, 1);
    QCOMPARE(g_events, QStringList{QStringLiteral("init B")});
}

void tst_Di::lazyFactoryCycleIsAnError()
{
    Di::lazyPut<C>([] {
        // The factory asks for the very type it is making; unchecked, this would recurse until the
        // stack ran out.
        Di::find<C>();
        return std::make_shared<C>();
    });
    QVERIFY_THROWS_EXCEPTION(std::logic_error, Di::find<C>());
    // The failed creation leaves the registration in place.
    QVERIFY(Di::isRegistered<C>());
}

void tst_Di::remove_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("instantiate");
    QTest::addColumn<bool>("permanent");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("registeredAfter");

    QTest::newRow("put") << Kind::Put << true << false << false << true << true << false;
    QTest::newRow("put permanent") << Kind::Put << true << true << false << false << false << true;
    QTest::newRow("put permanent forced") << Kind::Put << true << true << true << true << true << false;
    QTest::newRow("lazy made") << Kind::Lazy << true << false << false << true << true << false;
    // Dropping the unused factory counts as a removal, but there is no instance to close.
    QTest::newRow("lazy never made") << Kind::Lazy << false << false << false << true << false << false;
    // The instance is closed and removed while the factory stays, so removed and registeredAfter
    // are both true.
    QTest::newRow("fenix made") << Kind::LazyFenix << true << false << false << true << true << true;
    // There is no instance to remove and the factory stays without force, so the call reports
    // false.
    QTest::newRow("fenix never made") << Kind::LazyFenix << false << false << false << false << false << true;
    // With force the factory goes as well, so nothing is registered afterwards.
    QTest::newRow("fenix forced") << Kind::LazyFenix << true << false << true << true << true << false;
}

void tst_Di::remove()
{
    QFETCH(Kind, kind);
    QFETCH(bool, instantiate);
    QFETCH(bool, permanent);
    QFETCH(bool, force);
    QFETCH(bool, removed);
    QFETCH(bool, closed);
    QFETCH(bool, registeredAfter);

    registerAs(kind, permanent);
    // For the lazy kinds this call creates the instance. The extra share keeps it readable after
    // the removal; a row that makes none leaves null, which counts as not closed below.
    std::shared_ptr<A> instance = instantiate ? Di::findShared<A>() : nullptr;
    QCOMPARE(Di::remove<A>({}, force), removed);
    QCOMPARE(instance && instance->isClosed(), closed);
    QCOMPARE(Di::isRegistered<A>(), registeredAfter);
    QVERIFY(!Di::remove<B>());
}

void tst_Di::fenixRecreatesAfterRemoval()
{
    Di::lazyPut<A>({.fenix = true});
    auto first = Di::findShared<A>();
    QVERIFY(Di::remove<A>());
    QVERIFY(first->isClosed());
    auto second = Di::findShared<A>();
    QVERIFY(second && second != first);
    QVERIFY(!second->isClosed());
    // No "ready" entries, because the event loop has not turned during this test.
    QCOMPARE(g_events, (QStringList{QStringLiteral("init A"), QStringLiteral("close A"), QStringLiteral("init A")}));
}

void tst_Di::scopeDisposal()
{
    Di::put<F>(); // registered before any page: never disposed by one
    Di::lazyPut<D>({.fenix = true});
    Di::lazyPut<E>();

    const Di::ScopeId page = Di::beginScope(QStringLiteral("/kres/home"));
    QCOMPARE(Di::currentScope(), page);
    Di::put<A>();                              // the page's binding
    Di::put<B>({.permanent = true});           // permanent: stays
    Di::findOrPut<C>();                        // the view's findOrPut
    // What counts is when the instance was made: D was registered before the page, but its
    // instance belongs to the page.
    Di::find<D>();                             // made by a fenix factory during the page
    Di::find<E>();                             // made by a plain lazy factory during the page
    Di::find<F>();                             // existed before: not the page's
    // Ends only the collecting; the page's bindings live on until disposeScope().
    Di::endScope();
    QCOMPARE(Di::currentScope(), Di::ScopeId(0));
    // Holding the old D also keeps its address from being reused, so the pointer comparison below
    // is reliable.
    auto oldD = Di::findShared<D>();

    // Drops the "init" entries, leaving only what the disposal adds.
    g_events.clear();
    Di::disposeScope(page);
    // Newest first.
    QCOMPARE(g_events, (QStringList{QStringLiteral("close E"), QStringLiteral("close D"), QStringLiteral("close C"),
                                    QStringLiteral("close A")}));
    QVERIFY(!Di::isRegistered<A>());
    QVERIFY(Di::isRegistered<B>() && !Di::find<B>().isClosed());
    QVERIFY(!Di::isRegistered<C>());
    QVERIFY(Di::isRegistered<D>()); // the factory survives ...
    // This find runs outside any scope, so the page disposed above does not own the new D.
    QVERIFY(Di::findShared<D>() != oldD); // ... and makes a new one
    QVERIFY(!Di::isRegistered<E>());
    QVERIFY(Di::isRegistered<F>() && !Di::find<F>().isClosed());

    Di::disposeScope(page); // twice: nothing left to do
    QVERIFY(Di::isRegistered<D>());
}

void tst_Di::nestedScopes()
{
    const auto outer = Di::beginScope(QStringLiteral("/outer"));
    Di::put<A>();
    const auto inner = Di::beginScope(QStringLiteral("/inner"));
    Di::put<B>();
    Di::endScope();
    Di::put<C>(); // back in the outer scope
    Di::endScope();

    // The inner scope goes first and takes only B; A and C, registered on either side of it, stay
    // with the outer one.
    Di::disposeScope(inner);
    QVERIFY(Di::isRegistered<A>());
    QVERIFY(!Di::isRegistered<B>());
    QVERIFY(Di::isRegistered<C>());
    Di::disposeScope(outer);
    QVERIFY(!Di::isRegistered<A>());
    QVERIFY(!Di::isRegistered<C>());
}

void tst_Di::reentrantRegistrationFromHooks()
{
    // onInit registers a helper; onClose removes it. The container stays consistent.
    auto a = std::make_shared<A>();
    // Registers and creates B while the put() of A is still in progress.
    a->onInitHook = [] { Di::lazyPut<B>(); Di::find<B>(); };
    a->onCloseHook = [] { Di::remove<B>(); };
    const auto page = Di::beginScope(QStringLiteral("/p"));
    Di::put(a);
    Di::endScope();
    QVERIFY(Di::isRegistered<B>());
    // B is the newer binding and is closed first. The hook of A then tries to remove a B that is
    // already gone, which must do no harm; were B closed by that hook, "close A" would come first.
    Di::disposeScope(page);
    QVERIFY(!Di::isRegistered<A>());
    QVERIFY(!Di::isRegistered<B>());
    QCOMPARE(g_events, (QStringList{QStringLiteral("init A"), QStringLiteral("init B"), QStringLiteral("close B"),
                                    QStringLiteral("close A")}));
}

void tst_Di::resetClosesEverything()
{
    Di::put<A>({.permanent = true});
    Di::put<B>();
    Di::lazyPut<C>();
    // Left open, so that reset() has a current scope to drop.
    Di::beginScope(QStringLiteral("/open"));
    g_events.clear();
    Di::reset();
    // reset() closes permanent bindings too, newest first; C was never made and so has nothing to
    // close.
    QCOMPARE(g_events, (QStringList{QStringLiteral("close B"), QStringLiteral("close A")}));
    QVERIFY(!Di::isRegistered<A>() && !Di::isRegistered<B>() && !Di::isRegistered<C>());
    QCOMPARE(Di::currentScope(), Di::ScopeId(0));
}

void tst_Di::creationInsideATrackedBuildIsNotTracked()
{
    // A view's build finds its controller for the first time; the controller's own reads (in
    // its factory and onInit) must not make the view rebuild.
    Rx<int> seenByFactory, seenByInit, seenByBuild;
    Di::lazyPut<A>([&] {
        // Calling an observable is a read that a running Tracker would record.
        Q_UNUSED(seenByFactory());
        auto a = std::make_shared<A>();
        a->onInitHook = [&] { Q_UNUSED(seenByInit()); };
        return a;
    });
    rx_detail::Tracker build([&] {
        Di::find<A>();
        Q_UNUSED(seenByBuild());
    });
    build.run();
    // Three observables are read during the run, but only the build's own read counts, so the
    // result is 1 and not 3.
    QCOMPARE(build.observedCount(), std::size_t(1));
    QCOMPARE(seenByBuild.listenerCount(), std::size_t(1));
    QCOMPARE(seenByInit.listenerCount(), std::size_t(0));
    QCOMPARE(seenByFactory.listenerCount(), std::size_t(0));
}

QTEST_GUILESS_MAIN(tst_Di)
#include "tst_di.moc"
