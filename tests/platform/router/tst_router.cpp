// Navigation: the stack operations and what observers hear of them, results handed back by
// `back`, the unknown route, arguments and query parameters, nested navigators by id, the
// controllers a page's binding registers, transitions, failing builders and focus.
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/motion.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/not_found_page.h"
#include "platform/router/router.h"
#include "platform/router/transition.h"
#include "support/task_outcome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// The name serves as both text and object name, so a test such as unknownRoute can tell which
// builder made the current page by reading objectName. The label has no parent yet.
QWidget *labelPage(const QString &name)
{
    auto *page = new QLabel(name);
    page->setObjectName(name);
    return page;
}

// Transition::None and an empty binding make the page swap without animation and register nothing.
// The builder copies `name`, because it runs at navigation time, long after this parameter is
// gone.
RouteDef plainRoute(const QString &name)
{
    return RouteDef{name, [name] { return labelPage(name); }, {}, Transition::None, {}};
}

// Counts the paint events `widget` gets while it lives.
class PaintCount : public QObject {
public:
    // The count is held by reference, so the int must outlive the filter. Parenting the filter to
    // the widget ends it with the widget at the latest; an instance on the stack detaches itself
    // earlier, when its scope ends.
    PaintCount(QWidget *widget, int &count) : QObject(widget), m_count(count) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) ++m_count;
        // False lets the event travel on to the widget. Returning true would swallow the paint
        // that is being counted.
        return false;
    }

private:
    int &m_count;
};

// Records observer calls and navigator signals in the same words.
class Recorder : public RouteObserver {
public:
    // Two lists are kept so that a test can compare the virtual hooks and the signals separately
    // with one expected list. A mismatch then shows which of the two channels is wrong.
    QStringList hooks;
    QStringList emitted;

    // Subscribes to both channels. The signal connections use `nav` as their context object, so
    // they end with the navigator; the observer registration is taken back by the test with
    // removeObserver.
    void attach(Navigator *nav)
    {
        nav->addObserver(this);
        // The two-argument form of arg fills both places in one pass, so a percent sign inside a
        // route name is not mistaken for a second placeholder.
        QObject::connect(nav, &Navigator::pushed, nav, [this](const QString &n, const QString &p) {
            emitted << QStringLiteral("push %1<-%2").arg(n, p);
        });
        QObject::connect(nav, &Navigator::popped, nav, [this](const QString &n, const QString &c) {
            emitted << QStringLiteral("pop %1->%2").arg(n, c);
        });
        QObject::connect(nav, &Navigator::replaced, nav, [this](const QString &o, const QString &n) {
            emitted << QStringLiteral("replace %1->%2").arg(o, n);
        });
        QObject::connect(nav, &Navigator::removed, nav,
                         [this](const QString &n) { emitted << QStringLiteral("remove %1").arg(n); });
    }
    void didPush(const RouteInfo &r, const RouteInfo &p) override { hooks << QStringLiteral("push %1<-%2").arg(r.name, p.name); }
    void didPop(const RouteInfo &r, const RouteInfo &p) override { hooks << QStringLiteral("pop %1->%2").arg(r.name, p.name); }
    // The hook hands over the new route first, while the `replaced` signal hands over the old one
    // first. Both are written as old->new, which lets the two lists match.
    void didReplace(const RouteInfo &n, const RouteInfo &o) override { hooks << QStringLiteral("replace %1->%2").arg(o.name, n.name); }
    // The second route is dropped because the `removed` signal carries one name, and the two texts
    // have to be equal.
    void didRemove(const RouteInfo &r, const RouteInfo &) override { hooks << QStringLiteral("remove %1").arg(r.name); }
};

// A controller registered by a page's binding; counts its closes.
struct PageController : Controller {
    // Static, so the count can still be read after the controller is destroyed. It also carries
    // over from one test to the next, which is why a test sets it to 0 before it navigates.
    static inline int closes = 0;
    void onClose() override { ++closes; }
};
// A type of its own gives the nested-navigator test a registration and a close count apart from
// those of PageController.
struct TabController : Controller {
    static inline int closes = 0;
    void onClose() override { ++closes; }
};
// Registered as permanent by pageControllers. It needs no counter, since the test asks just
// whether the registration outlives the page.
struct KeptController : Controller {};

// Runs one step of a script such as "to:/a", "off:/b", "all:/c", "back", "until:/a".
void step(Navigator *nav, const QString &op)
{
    // Splits at the first colon only: "to:/a?id=3" gives the verb "to" and the argument "/a?id=3".
    // "back" has no colon, so the verb is the whole text and the argument is empty.
    const QString verb = op.section(QLatin1Char(':'), 0, 0);
    const QString arg = op.section(QLatin1Char(':'), 1);
    if (verb == QLatin1String("to"))
        nav->toNamed(arg);
    else if (verb == QLatin1String("off"))
        nav->offNamed(arg);
    else if (verb == QLatin1String("all"))
        nav->offAllNamed(arg);
    else if (verb == QLatin1String("back"))
        nav->back();
    else if (verb == QLatin1String("until"))
        nav->until([arg](const QString &name) { return name == arg; });
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + op));
}

// A page holding a nested navigator with id `id`, whose first page is registered as `rootName`;
// `tabs` is set to the navigator each time the page is built.
RouteDef shellRoute(const QString &name, int id, const QString &rootName, Navigator *&tabs)
{
    // `tabs` is captured by reference and written when the route is opened, so the caller's
    // pointer variable must still exist then. The id and root name are copied. Before the first
    // opening `tabs` keeps whatever the caller put there.
    return RouteDef{name,
                    [&tabs, id, rootName] {
                        auto *page = new QWidget;
                        auto *box = new QVBoxLayout(page);
                        tabs = new Navigator;
                        tabs->setId(id);
                        tabs->push(labelPage(QStringLiteral("tabRoot")), rootName);
                        // Adding the navigator to the page's layout makes it a child of the page,
                        // so it is destroyed with the page. nestedNavigators relies on this when
                        // it expects the id to be free after the shell leaves.
                        box->addWidget(tabs);
                        return page;
                    },
                    {}, Transition::None, {}};
}

// Lists the stack from the bottom up, so the last entry is the page on show.
QStringList names(const Navigator *nav)
{
    QStringList list;
    for (const RouteInfo &r : nav->routes())
        list << r.name;
    return list;
}

} // namespace

// Each test function, and each row of its data table, runs between its own init and cleanup. A
// test therefore starts from one /home page in a visible window, and may destroy that window
// without harming the next row.
class tst_Router : public QObject {
    Q_OBJECT

private:
    // Owns the whole widget tree: the layout makes the navigator a child of this window, so
    // resetting the pointer destroys the navigator and its pages too.
    std::unique_ptr<QWidget> window;
    // Borrowed from `window`. It must not be used after window.reset(), so the "destroy" rows go
    // on to check just the task outcome or Di.
    Navigator *nav = nullptr;

private Q_SLOTS:
    // With reduced motion a navigation is finished when the call returns, so most tests can check
    // the stack and visibility at once. Tests about animation switch it off themselves.
    void initTestCase() { Motion::setReduced(true); }

    // The Router's routes, unknown route, initial route and root are process-wide, so they are set
    // again for each row; otherwise a custom 404 page or an added route could leak into the next
    // one.
    void init()
    {
        Router::setRoutes({plainRoute("/home"), plainRoute("/a"), plainRoute("/b"), plainRoute("/c")});
        Router::setUnknownRoute(RouteDef{});
        Router::setInitialRoute(QStringLiteral("/home"));
        Router::setDefaultTransition(Transition::FadeIn, 250);
        window = std::make_unique<QWidget>();
        window->resize(480, 360);
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        nav = new Navigator;
        column->addWidget(nav);
        OverlayHost::install(window.get());
        // The root has to be known before tests use the static Router calls without an id, such as
        // Router::back() and Router::currentRoute(), which act on this navigator.
        Router::setRoot(nav);
        window->show();
        // isVisible() is true only when the ancestors are shown as well, so the window must be up
        // before a test checks which page is visible.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Puts /home at the bottom of the stack. It happens before a Recorder is attached, so it
        // does not appear in the expected events.
        nav->offAllNamed(QStringLiteral("/home"));
    }

    void cleanup()
    {
        // Goes first, so that pages leave while the controllers they registered still exist. In
        // rows that already destroyed the window the pointer is empty and this does nothing.
        window.reset();
        // The navigations still open answer from the event loop; let them end with the test.
        QCoreApplication::sendPostedEvents();
        Di::reset();
        // Restored here and not at the end of the animation tests, because a failing check returns
        // from a test at once and would skip its last lines.
        Motion::setReduced(true);
    }

    // A row gives the steps to run, the stack they leave from bottom to top, and the events in
    // order. The events are compared with the hooks and with the signals.
    void stackOperations_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("push two") << QStringList{"to:/a", "to:/b"} << QStringList{"/home", "/a", "/b"}
                                  << QStringList{"push /a<-/home", "push /b<-/a"};
        QTest::newRow("offNamed replaces the top")
            << QStringList{"to:/a", "off:/b"} << QStringList{"/home", "/b"}
            << QStringList{"push /a<-/home", "replace /a->/b"};
        // The new page goes on before the old ones leave, so /c is reported with /b as its
        // previous route. The old pages are then reported from the top down, as removals and not
        // as pops.
        QTest::newRow("offAllNamed clears the stack")
            << QStringList{"to:/a", "to:/b", "all:/c"} << QStringList{"/c"}
            << QStringList{"push /a<-/home", "push /b<-/a", "push /c<-/b", "remove /b", "remove /a", "remove /home"};
        QTest::newRow("back pops") << QStringList{"to:/a", "back"} << QStringList{"/home"}
                                   << QStringList{"push /a<-/home", "pop /a->/home"};
        // With one page on the stack `back` changes nothing and reports nothing, however often it
        // is called.
        QTest::newRow("back never pops the last page") << QStringList{"back", "back"} << QStringList{"/home"}
                                                       << QStringList{};
        // Pages leave one at a time, each with its own pop event naming the page directly below:
        // /c->/b, then /b->/a. It stops once the predicate accepts the top name.
        QTest::newRow("until pops to the named route")
            << QStringList{"to:/a", "to:/b", "to:/c", "until:/a"} << QStringList{"/home", "/a"}
            << QStringList{"push /a<-/home", "push /b<-/a", "push /c<-/b", "pop /c->/b", "pop /b->/a"};
        // A predicate that accepts nothing would otherwise empty the stack; the first page stays,
        // so /home is left after two pops.
        QTest::newRow("until without a match stops at the first page")
            << QStringList{"to:/a", "to:/b", "until:/nowhere"} << QStringList{"/home"}
            << QStringList{"push /a<-/home", "push /b<-/a", "pop /b->/a", "pop /a->/home"};
        // The top name is tested before anything is popped, so a match there leaves the stack and
        // the event list as they were.
        QTest::newRow("until on the top route pops nothing")
            << QStringList{"to:/a", "until:/a"} << QStringList{"/home", "/a"} << QStringList{"push /a<-/home"};
        // Names are not unique on the stack: opening /a over /a adds a second entry, and the event
        // names the same route on both sides.
        QTest::newRow("same route twice") << QStringList{"to:/a", "to:/a"} << QStringList{"/home", "/a", "/a"}
                                          << QStringList{"push /a<-/home", "push /a<-/a"};
        // The definition is found by the path "/a", but the stack entry and the events carry the
        // full text "/a?id=3". Code that compares route names must expect the query.
        QTest::newRow("names keep their query")
            << QStringList{"to:/a?id=3", "off:/b?x=1"} << QStringList{"/home", "/b?x=1"}
            << QStringList{"push /a?id=3<-/home", "replace /a?id=3->/b?x=1"};
    }

    void stackOperations()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, stack);
        QFETCH(QStringList, events);
        Recorder recorder;
        recorder.attach(nav);

        // QPointer turns null when its widget is destroyed, which makes it possible to watch pages
        // that have left. The list starts with /home, and may hold a page twice when a step
        // returns to it.
        QList<QPointer<QWidget>> pages{nav->currentPage()};
        for (const QString &op : script) {
            step(nav, op);
            pages << nav->currentPage();
        }
        // Done before the checks, because a failing QCOMPARE returns at once and would leave the
        // recorder registered after it has gone out of scope.
        nav->removeObserver(&recorder);

        QCOMPARE(names(nav), stack);
        QCOMPARE(recorder.hooks, events);
        QCOMPARE(recorder.emitted, events);
        // Popping is possible with two or more pages; the last one does not count.
        QCOMPARE(nav->canPop(), stack.size() > 1);
        QCOMPARE(nav->currentRoute(), stack.last());
        QCOMPARE(Router::currentRoute(), stack.last());

        // Only the top page is shown; the pages below stay alive; the ones that left go away.
        const auto routes = nav->routes();
        for (int i = 0; i < routes.size(); ++i) {
            QVERIFY(routes[i].page);
            QCOMPARE(routes[i].page->isVisible(), i == routes.size() - 1);
        }
        for (const auto &page : pages) {
            const bool onStack = std::any_of(routes.begin(), routes.end(), [&](const RouteInfo &r) { return r.page == page; });
            // Waits with the event loop running, so a page may be deleted later than the call that
            // removed it. A page already destroyed gives a null pointer, matches no route and
            // passes straight away.
            if (!onStack)
                QTRY_VERIFY(page.isNull());
        }
    }

    // A page that is covered is hidden and not rebuilt, so what the user typed is still there on
    // return. Using `field` after the navigation depends on this.
    void pageStatesSurvive()
    {
        auto *field = new QLineEdit;
        // Pushes a finished widget, so "/form" is just a label for the stack and needs no entry in
        // the route table.
        nav->push(field, QStringLiteral("/form"));
        field->setText(QStringLiteral("yazılan"));
        nav->toNamed(QStringLiteral("/a"));
        QVERIFY(!field->isVisible());
        nav->back();
        QVERIFY(field->isVisible());
        QCOMPARE(field->text(), QStringLiteral("yazılan"));
    }

    // `leave` picks the way /a goes away, and `expected` is what the caller of toNamed then
    // receives. Only the `back` variants with a value deliver one; the other ways end the wait
    // with an empty QVariant.
    void results_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("back with a value") << "back" << QVariant(42);
        QTest::newRow("back with a map") << "backMap" << QVariant(QVariantMap{{"ok", true}});
        QTest::newRow("back without a value") << "backEmpty" << QVariant();
        QTest::newRow("replaced") << "off" << QVariant();
        QTest::newRow("stack cleared") << "all" << QVariant();
        QTest::newRow("popped by until") << "until" << QVariant();
        QTest::newRow("navigator destroyed") << "destroy" << QVariant();
        QTest::newRow("Router::back") << "routerBack" << QVariant(QStringLiteral("x"));
    }

    void results()
    {
        QFETCH(QString, leave);
        QFETCH(QVariant, expected);
        // The outcome is watched from before the page leaves, and must be unfinished while the
        // page is open. Without that check a task that ended too early would look right in the
        // rows expecting an empty value.
        auto out = watch(nav->toNamed(QStringLiteral("/a")));
        QCOMPARE(nav->currentRoute(), QStringLiteral("/a"));
        QVERIFY(!out->done);

        if (leave == "back")
            nav->back(42);
        else if (leave == "backMap")
            nav->back(QVariantMap{{"ok", true}});
        else if (leave == "backEmpty")
            nav->back();
        else if (leave == "off")
            nav->offNamed(QStringLiteral("/b"));
        else if (leave == "all")
            nav->offAllNamed(QStringLiteral("/b"));
        else if (leave == "until")
            nav->until([](const QString &n) { return n == QLatin1String("/home"); });
        else if (leave == "destroy")
            window.reset();
        else if (leave == "routerBack")
            Router::back(QStringLiteral("x"));

        // Navigations answer from the event loop, so the result is waited for. It also has to
        // arrive in the "destroy" row, where no navigator is left.
        QTRY_VERIFY(out->done);
        // Being replaced, cleared or destroyed counts as an ordinary end with no value, not as an
        // error the caller must catch.
        QVERIFY(!out->threw);
        QCOMPARE(out->value, expected);
    }

    void unknownRoute_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("alone");
        QTest::newRow("default page over another") << false << false;
        QTest::newRow("default page alone") << false << true;
        QTest::newRow("custom page") << true << false;
    }

    void unknownRoute()
    {
        QFETCH(bool, custom);
        QFETCH(bool, alone);
        if (custom)
            Router::setUnknownRoute(RouteDef{"/404", [] { return labelPage(QStringLiteral("kayıp")); }, {}, Transition::None, {}});
        nav->toNamed(QStringLiteral("/a"));
        // The markup is there on purpose: a label that guesses its text format would render the
        // bold tag, so the test below requires the name unchanged and the format PlainText.
        const QString name = QStringLiteral("/no/such<b>page</b>");
        if (alone)
            nav->offAllNamed(name);
        else
            nav->toNamed(name);

        // The stack keeps the name that was asked for, even when the custom definition is called
        // "/404".
        QCOMPARE(nav->currentRoute(), name);
        QWidget *page = nav->currentPage();
        QVERIFY(page);
        if (custom) {
            QCOMPARE(page->objectName(), QStringLiteral("kayıp"));
            // The label and button checked below belong to the default page; the custom page is a
            // plain label.
            return;
        }
        auto *notFound = qobject_cast<NotFoundPage *>(page);
        QVERIFY(notFound);
        auto *label = page->findChild<QLabel *>(QStringLiteral("notFoundRoute"));
        QCOMPARE(label->text(), name);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        auto *button = page->findChild<QPushButton *>(QStringLiteral("notFoundBack"));
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        // Back to the page below, or to the initial route when the stack had nothing else.
        QCOMPARE(names(nav), (alone ? QStringList{"/home"} : QStringList{"/home", "/a"}));
    }

    // Arguments and query parameters travel separately. In the "query" row 7 arrives as the
    // arguments, while "id=3&ad=Ada%20Su" arrives as parameters with the escape decoded to "Ada
    // Su".
    void argumentsAndParameters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QVariantMap>("parameters");
        QTest::newRow("integer") << "/seen" << QVariant(42) << QVariantMap{};
        QTest::newRow("map") << "/seen" << QVariant(QVariantMap{{"cocuk_id", 42}}) << QVariantMap{};
        QTest::newRow("none") << "/seen" << QVariant() << QVariantMap{};
        QTest::newRow("query") << "/seen?id=3&ad=Ada%20Su" << QVariant(7)
                               << QVariantMap{{"id", "3"}, {"ad", "Ada Su"}};
    }

    void argumentsAndParameters()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, arguments);
        QFETCH(QVariantMap, parameters);
        QVariant seenArguments;
        QVariant seenEarlier;
        QString seenRoute;
        QMap<QString, QString> seenParameters;
        // The builder writes to the locals by reference, which works because it runs inside the
        // toNamed call below. The new route must already be current at that moment, or the builder
        // would read /a and 99.
        Router::addRoutes({RouteDef{"/seen",
                                    [&] {
                                        // The builder reads the navigation it is being built for.
                                        seenArguments = Router::arguments();
                                        seenRoute = Router::currentRoute();
                                        seenParameters = Router::parameters();
                                        seenEarlier = Router::lastRouting().arguments;
                                        return labelPage(QStringLiteral("seen"));
                                    },
                                    {}, Transition::None, {}}});
        // Gives the page below a value of its own, 99, so that the tests for the earlier
        // navigation and for the return cannot be met by the arguments of /seen.
        nav->toNamed(QStringLiteral("/a"), QVariant(99));
        nav->toNamed(name, arguments);

        // Parameters are strings, so the id in the "query" row is expected as "3" and not as a
        // number.
        QMap<QString, QString> expected;
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            expected.insert(it.key(), it.value().toString());
        QCOMPARE(seenArguments, arguments);
        QCOMPARE(seenRoute, name);
        QCOMPARE(seenParameters, expected);
        QCOMPARE(nav->arguments(), arguments);
        QCOMPARE(nav->parameters(), expected);
        QCOMPARE(seenEarlier, QVariant(99));   // the navigation before, for builders that fall back on it
        QCOMPARE(Router::arguments(), arguments);
        QCOMPARE(Router::previousRoute(), QStringLiteral("/a"));

        // Back on the page below, its own arguments are current again.
        nav->back();
        QCOMPARE(Router::currentRoute(), QStringLiteral("/a"));
        QCOMPARE(Router::arguments(), QVariant(99));
    }

    void nestedNavigators()
    {
        Navigator *tabs = nullptr;
        Router::addRoutes({shellRoute(QStringLiteral("/shell"), 1, QStringLiteral("/detail/empty"), tabs)});
        // The id is known only while a navigator carrying it exists, and the shell has not been
        // built yet.
        QVERIFY(!Router::nested(1));
        // Navigating by an unknown id must still end the task, with an empty value. A caller
        // waiting on it would otherwise hang.
        auto orphan = watch(Router::toNamed(QStringLiteral("/a"), {}, 1));
        QTRY_VERIFY(orphan->done);
        QCOMPARE(orphan->value, QVariant());

        nav->toNamed(QStringLiteral("/shell"));
        QCOMPARE(Router::nested(1), tabs);
        // Created after the shell is open, so the count starts at 0 and covers just what happens
        // inside the tabs.
        QSignalSpy routing(&Router::instance(), &Router::routingChanged);

        // Stays open underneath /b, so its task must not finish until /a itself leaves the nested
        // stack.
        auto out = watch(Router::toNamed(QStringLiteral("/a"), QVariant(5), 1));
        Router::toNamed(QStringLiteral("/b"), {}, 1);
        QCOMPARE(names(tabs), (QStringList{"/detail/empty", "/a", "/b"}));
        QCOMPARE(names(nav), (QStringList{"/home", "/shell"}));
        // A nested navigator does not change the application's current route unless asked.
        QCOMPARE(routing.count(), 0);
        QCOMPARE(Router::currentRoute(), QStringLiteral("/shell"));

        // The empty braces are the result and 1 is the navigator id. This pops /b; the `until`
        // call after it pops /a, which finishes `out`.
        QVERIFY(Router::back({}, 1));
        Router::until([](const QString &n) { return n == QLatin1String("/detail/empty"); }, 1);
        QCOMPARE(names(tabs), QStringList{"/detail/empty"});
        QTRY_VERIFY(out->done);
        QVERIFY(!Router::canPop(1));
        QCOMPARE(names(nav), (QStringList{"/home", "/shell"}));

        // From here on the nested navigator reports too: opening /c raises the count from 0 to 1,
        // and the id in the report tells a listener which navigator moved.
        tabs->setReportsRouting(true);
        Router::toNamed(QStringLiteral("/c"), {}, 1);
        QCOMPARE(routing.count(), 1);
        QCOMPARE(routing.last().at(0).value<Routing>().navigatorId, 1);

        // The shell page leaves: its navigator goes with it and its id is free again.
        nav->back();
        // Waits, because the shell page and the navigator inside it may be destroyed after `back`
        // has returned.
        QTRY_VERIFY(!Router::nested(1));
    }

    // Opening a page, opening a dialog and closing that dialog each send one report, so the count
    // goes 1, 2, 3. Reports for the dialog set isDialog but keep /a as the current route, since a
    // dialog is not a page on the stack.
    void routingReportsDialogs()
    {
        QSignalSpy routing(&Router::instance(), &Router::routingChanged);
        nav->toNamed(QStringLiteral("/a"), QVariant(1));
        QCOMPARE(routing.count(), 1);
        auto r = routing.last().at(0).value<Routing>();
        QCOMPARE(r.current, QStringLiteral("/a"));
        QCOMPARE(r.previous, QStringLiteral("/home"));
        QVERIFY(!r.isDialog);

        auto *content = new QLabel(QStringLiteral("soru"));
        DialogHost::show(content, DialogOptions{.name = QStringLiteral("soru")});
        QCOMPARE(routing.count(), 2);
        r = routing.last().at(0).value<Routing>();
        QVERIFY(r.isDialog);
        QCOMPARE(r.current, QStringLiteral("/a"));
        QVERIFY(Router::isDialogOpen());
        QCOMPARE(Router::currentRoute(), QStringLiteral("/a"));

        // Back closes the dialog first, then the page.
        QVERIFY(Router::back());
        QVERIFY(!Router::isDialogOpen());
        QCOMPARE(routing.count(), 3);
        QVERIFY(routing.last().at(0).value<Routing>().isDialog);
        QCOMPARE(nav->currentRoute(), QStringLiteral("/a"));
        QVERIFY(Router::back());
        QCOMPARE(nav->currentRoute(), QStringLiteral("/home"));
        r = routing.last().at(0).value<Routing>();
        QVERIFY(r.isBack);
        QVERIFY(!r.isDialog);
    }

    // Dialogs lie over the navigator and not on its stack. Clearing the stack must take both down,
    // or they would stay open over /b.
    void clearingTheStackClosesDialogs()
    {
        DialogHost::show(new QLabel(QStringLiteral("bir")));
        DialogHost::show(new QLabel(QStringLiteral("iki")));
        QCOMPARE(DialogHost::openCount(), 2);
        nav->offAllNamed(QStringLiteral("/b"));
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(names(nav), QStringList{"/b"});
    }

    void pageControllers_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("back") << "back";
        QTest::newRow("offNamed") << "off";
        QTest::newRow("offAllNamed") << "all";
        QTest::newRow("until") << "until";
        QTest::newRow("navigator destroyed") << "destroy";
    }

    // Follows a controller registered by a binding through the ways a page can leave. The binding
    // runs during toNamed, and what it registers belongs to that page unless it is marked
    // permanent.
    void pageControllers()
    {
        QFETCH(QString, leave);
        Router::addRoutes({RouteDef{"/scoped",
                                    [] { return labelPage(QStringLiteral("scoped")); },
                                    [] {
                                        Di::put<PageController>();
                                        Di::put<KeptController>({.permanent = true});
                                    },
                                    Transition::None, {}}});
        PageController::closes = 0;
        nav->toNamed(QStringLiteral("/scoped"));
        QVERIFY(Di::isRegistered<PageController>());

        if (leave == "back")
            nav->back();
        else if (leave == "off")
            nav->offNamed(QStringLiteral("/b"));
        else if (leave == "all")
            nav->offAllNamed(QStringLiteral("/b"));
        else if (leave == "until")
            nav->until([](const QString &n) { return n == QLatin1String("/home"); });
        else if (leave == "destroy")
            window.reset();

        // Checked without waiting: the controller has to be gone when the navigation call returns,
        // even if the page widget is deleted later.
        QVERIFY(!Di::isRegistered<PageController>());
        // Exactly one close; a second would mean that both the page and the container had ended
        // it.
        QCOMPARE(PageController::closes, 1);
        QVERIFY(Di::isRegistered<KeptController>());
    }

    void reopeningTheSameRouteKeepsItsController_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("offNamed") << "off";
        QTest::newRow("offAllNamed") << "all";
        QTest::newRow("back then toNamed") << "backTo";
    }

    void reopeningTheSameRouteKeepsItsController()
    {
        // The binding registers only what is missing; the page that leaves must not take the
        // new page's controller with it.
        QFETCH(QString, how);
        // The builder looks the controller up, so the binding must run before the builder.
        Router::addRoutes({RouteDef{"/scoped",
                                    [] {
                                        Di::find<PageController>();
                                        return labelPage(QStringLiteral("scoped"));
                                    },
                                    [] {
                                        if (!Di::isRegistered<PageController>())
                                            Di::put<PageController>();
                                    },
                                    Transition::None, {}}});
        PageController::closes = 0;
        nav->toNamed(QStringLiteral("/scoped"));
        if (how == "off") {
            nav->offNamed(QStringLiteral("/scoped"));
        } else if (how == "all") {
            nav->offAllNamed(QStringLiteral("/scoped"));
        } else {
            nav->back();
            // By now the first page has left and taken its controller along, so the binding finds
            // nothing and registers a new one.
            nav->toNamed(QStringLiteral("/scoped"));
        }
        QVERIFY(Di::isRegistered<PageController>());
        QVERIFY(!Di::find<PageController>().isClosed());
        // One close together with an open, registered controller means there were two: the first
        // ended with the first page, the second belongs to the new page. For that, the first must
        // no longer count as registered when the second binding runs.
        QCOMPARE(PageController::closes, 1);
    }

    // By default a controller registered by a page in a nested navigator belongs to the page that
    // holds the navigator. Leaving the tab page keeps it, and leaving /home2 closes it.
    void tabPagesKeepControllersUntilTheirHomeLeaves()
    {
        Navigator *tabs = nullptr;
        Router::addRoutes({shellRoute(QStringLiteral("/home2"), 3, QStringLiteral("__tab_root__"), tabs),
                           RouteDef{"/tab-page",
                                    [] { return labelPage(QStringLiteral("tabPage")); },
                                    [] {
                                        if (!Di::isRegistered<TabController>())
                                            Di::put<TabController>();
                                    },
                                    Transition::None, {}}});
        TabController::closes = 0;
        nav->toNamed(QStringLiteral("/home2"));
        Router::toNamed(QStringLiteral("/tab-page"), {}, 3);
        QVERIFY(Di::isRegistered<TabController>());
        Router::back({}, 3);
        QVERIFY(Di::isRegistered<TabController>());
        // The tab page has left its stack, yet the controller has not been closed, so reopening
        // the tab would find the same one.
        QCOMPARE(TabController::closes, 0);

        // A navigator outside every page keeps scopes of its own.
        tabs->setScopeMode(Navigator::ScopeMode::Own);
        // The controller is already registered, so the binding adds nothing and the page's own
        // scope stays empty. Leaving the page therefore takes nothing with it.
        Router::toNamed(QStringLiteral("/tab-page"), {}, 3);
        Router::back({}, 3);
        QVERIFY(Di::isRegistered<TabController>());

        // /home2 leaves and closes what its tabs registered, once, even though the tab page itself
        // was opened and left twice.
        nav->back();
        QVERIFY(!Di::isRegistered<TabController>());
        QCOMPARE(TabController::closes, 1);
    }

    // A failed push can simply keep the old stack. A clear or a replace still takes the old pages
    // away and needs something to show, so the unknown-route page stands in under the name
    // "/broken".
    void failingBuilders_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("push keeps the stack") << "to" << QStringList{"/home", "/a"};
        QTest::newRow("clear shows the unknown-route page") << "all" << QStringList{"/broken"};
        QTest::newRow("replace shows the unknown-route page") << "off" << QStringList{"/home", "/broken"};
    }

    void failingBuilders()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, stack);
        Router::addRoutes({RouteDef{"/broken",
                                    []() -> QWidget * { throw std::runtime_error("bad argument"); },
                                    [] { Di::put<PageController>(); },
                                    Transition::None, {}}});
        nav->toNamed(QStringLiteral("/a"));
        std::shared_ptr<TaskOutcome> out;
        if (how == "to")
            out = watch(nav->toNamed(QStringLiteral("/broken")));
        else if (how == "all")
            out = watch(nav->offAllNamed(QStringLiteral("/broken")));
        else
            out = watch(nav->offNamed(QStringLiteral("/broken")));
        // A failure is known as soon as the call returns, so there is no waiting here, unlike in
        // `results`.
        QVERIFY(out->done);
        QVERIFY(out->threw);
        QCOMPARE(names(nav), stack);
        // Whatever happened to the new page, the navigator must still show one: /a in the push
        // row, the replacement page in the other two.
        QVERIFY(nav->currentPage()->isVisible());
        // What the failed binding registered went with the failed page.
        QVERIFY(!Di::isRegistered<PageController>());
    }

    // Lists the animated kinds; Transition::None has its own test below. Rows are labelled with
    // the numeric value of the enum.
    void transitions_data()
    {
        QTest::addColumn<Transition>("transition");
        for (auto t : {Transition::Fade, Transition::FadeIn, Transition::RightToLeft, Transition::RightToLeftWithFade,
                       Transition::LeftToRight, Transition::LeftToRightWithFade, Transition::DownToUp,
                       Transition::UpToDown, Transition::Zoom})
            QTest::addRow("%d", int(t)) << t;
    }

    void transitions()
    {
        QFETCH(Transition, transition);
        Motion::setReduced(false);
        // 60 ms is long enough to be seen running straight after the call and short enough for the
        // waits below.
        Router::addRoutes({RouteDef{"/moving", [] { return labelPage(QStringLiteral("moving")); }, {}, transition, 60}});
        nav->toNamed(QStringLiteral("/moving"));
        QVERIFY(nav->isTransitioning());
        QVERIFY(nav->findChild<TransitionCover *>());
        QTRY_VERIFY(!nav->isTransitioning());
        QVERIFY(nav->currentPage()->isVisible());

        // The way back is animated too, and the page below is visible once it ends.
        nav->back();
        QVERIFY(nav->isTransitioning());
        QTRY_VERIFY(!nav->isTransitioning());
        QCOMPARE(nav->currentRoute(), QStringLiteral("/home"));
        QVERIFY(nav->currentPage()->isVisible());

        // A navigation during a transition finishes it first.
        nav->toNamed(QStringLiteral("/moving"));
        nav->toNamed(QStringLiteral("/a"));
        QCOMPARE(names(nav), (QStringList{"/home", "/moving", "/a"}));
        QTRY_VERIFY(!nav->isTransitioning());
        // Finishing one transition to start another must not leave a cover behind, since it would
        // go on hiding the page. Covers may be deleted later, hence the wait.
        QTRY_COMPARE(nav->findChildren<TransitionCover *>().size(), 0);
    }

    // A page fading in is painted live under the cover: what it shows during the fade (its data
    // arriving) is on screen at once, not when the fade ends.
    void fadeInPaintsTheNewPageLive()
    {
        Motion::setReduced(false);
        // 20000 ms is longer than the five seconds QTRY_VERIFY waits by default, so the fade
        // cannot end by itself before the paint check is over.
        Router::addRoutes({RouteDef{"/live", [] { return labelPage(QStringLiteral("live")); }, {}, Transition::FadeIn, 20000}});
        nav->toNamed(QStringLiteral("/live"));
        QVERIFY(nav->isTransitioning());
        auto *page = qobject_cast<QLabel *>(nav->currentPage());
        QVERIFY(page);
        // Declared before the filter, so it is destroyed after it and the filter's reference stays
        // valid.
        int paints = 0;
        PaintCount counter(page, paints);
        page->setText(QStringLiteral("loaded"));
        QTRY_VERIFY(paints > 0);
        // Shows that the paint came during the fade and not from its end.
        QVERIFY(nav->isTransitioning());
        // Ends the fade at once, so the test does not have to sit through the 20 seconds.
        nav->finishTransition();
        QTRY_VERIFY(!nav->isTransitioning());
        QVERIFY(page->isVisible());
    }

    void reducedMotionAndNoneSkipTheAnimation()
    {
        Motion::setReduced(false);
        // A duration of 250 is given as well, to show that None wins over it.
        Router::addRoutes({RouteDef{"/still", [] { return labelPage(QStringLiteral("still")); }, {}, Transition::None, 250}});
        nav->toNamed(QStringLiteral("/still"));
        QVERIFY(!nav->isTransitioning());
        Motion::setReduced(true);
        nav->toNamed(QStringLiteral("/a"));   // the default fade-in, but motion is reduced
        QVERIFY(!nav->isTransitioning());
    }

    void focusComesBack()
    {
        // A widget has keyboard focus only in the active window, so hasFocus() would stay false
        // without this.
        activate();
        auto *page = new QWidget;
        auto *box = new QVBoxLayout(page);
        auto *first = new QLineEdit;
        auto *second = new QLineEdit;
        box->addWidget(first);
        box->addWidget(second);
        nav->push(page, QStringLiteral("/form"));
        // The second field is used because landing on the first could be mere default focus, while
        // coming back to the second means it was remembered.
        second->setFocus();
        QTRY_VERIFY(second->hasFocus());

        nav->toNamed(QStringLiteral("/a"));
        QVERIFY(!second->hasFocus());
        nav->back();
        // Waits, since focus may return after the `back` call has ended.
        QTRY_VERIFY(second->hasFocus());
    }

private:
    // Asking for activation is just a request to the window system, which answers later; the wait
    // turns it into something a test can build on.
    void activate()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
};

// Creates the application object and runs the slots. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Router)
#include "tst_router.moc"
