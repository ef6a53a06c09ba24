// The shell engine every role home uses: the role's route table, the areas with their entries,
// where a page opens, closing the page a widget is on, the report of place changes, and which
// areas keep their pages.
#include "app/core/navigation/shell_nav.h"
#include "app/core/page/controller_scope.h"
#include "support/page_fixture.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The text doubles as the object name, and plain-text format keeps Qt from reading markup into it.
// The label has no parent, so whoever receives it must take ownership.
QLabel *label(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(text);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The page may itself be the label or hold one further down, so the cast comes first. It yields
// null for a null page, and the result is an empty string for a null page or one without labels.
QString shownText(QWidget *page)
{
    if (auto *l = qobject_cast<QLabel *>(page)) return l->text();
    if (!page) return {};
    const auto labels = page->findChildren<QLabel *>();
    return labels.isEmpty() ? QString() : labels.first()->text();
}

enum class Yer { bir, iki };

// Holds a place and the list of changes reported for it. Tracking is wired in onInit, so nothing
// is reported until the controller is registered with Di.
class YerController : public Controller {
public:
    Rx<Yer> yer{Yer::bir};
    QStringList reports;

protected:
    void onInit() override
    {
        ShellNav::trackPlace<Yer>(*this, yer, [this](Yer y) { reports << (y == Yer::bir ? "bir" : "iki"); });
    }
};

// A controller of one page's own.
class Sayfa : public Controller {};

// Handling one event can post another, so the loop is run four times. processEvents leaves
// deferred deletes alone, which is why Ev::show sends those itself.
void settle()
{
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// What a place's page shows, held by a controller of the page's scope.
class Kayit : public Controller {
public:
    QString deger;
};

// A role home on the root navigator: a stack of areas whose first pages show their place's
// record (made by the first build) and hold a field, with a keeper.
struct Ev {
    QWidget *page = nullptr;
    QStackedWidget *stack = nullptr;
    QList<ShellArea *> areas;
    ShellKeeper *keeper = nullptr;
    // Indexed by place: how often that area's first page was built. A kept area stays at its
    // count, and a released one goes up by one when it is shown again.
    QList<int> builds;

    void show(int place)
    {
        // The keeper hears of the change before the stack switches. The deferred deletes are sent
        // last, so pages let go by this step are gone when the method returns and the tests can
        // check at once.
        keeper->show(areas[place]);
        stack->setCurrentIndex(place);
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QList<int> built() const
    {
        QList<int> out;
        for (ShellArea *a : areas)
            if (a->isBuilt()) out << a->place();
        return out;
    }
    // An area that is not built has no navigator, so this gives an empty string instead of
    // failing. The search covers the page's descendants, not the page itself, which suits homes
    // whose label sits in a layout.
    QString shown(int place) const
    {
        Navigator *n = areas[place]->navigator();
        auto *l = n && n->currentPage() ? n->currentPage()->findChild<QLabel *>() : nullptr;
        return l ? l->text() : QString();
    }
    // Finds the first widget of type T on the area's current page, or null when the area is not
    // built or has no such widget. Tests also compare the pointer later to prove that the page was
    // not rebuilt.
    template<class T>
    T *field(int place) const
    {
        Navigator *n = areas[place]->navigator();
        return n && n->currentPage() ? n->currentPage()->findChild<T *>() : nullptr;
    }
};

} // namespace

class tst_ShellAreas : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    Navigator *m_root = nullptr;

    // These areas are not lazy, so tests can use the navigator and first page straight away.
    // Without a parent the caller must hand the area to an owner, such as a stack.
    ShellArea *area(int place, QWidget *parent = nullptr)
    {
        return new ShellArea(place, {.navigatorName = QStringLiteral("area%1").arg(place),
                                     .root = [place] { return label(QStringLiteral("root%1").arg(place)); },
                                     .rootName = QStringLiteral("root")},
                             parent);
    }

    // Opens a named label without a transition, so depth and current page can be checked right
    // after the call. The returned task finishes when the page goes away, and its value is the
    // page's result.
    static QCoro::Task<QVariant> open(ShellArea *a, const QString &name, const QString &title = {})
    {
        PushOptions po;
        po.transition = Transition::None;
        return a->open([name] { return label(name); }, ShellEntry{.route = name, .title = title}, po);
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
    // Every test starts with an empty Di and a new root navigator in a shown window. The window
    // must be visible because area lookup and build-at-show depend on visibility.
    void init()
    {
        Di::reset();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 800);
        m_root = new Navigator(m_window.get());
        m_root->resize(1200, 800);
        Router::setRoot(m_root);
        m_window->show();
    }
    void cleanup()
    {
        // The router lets go of the navigator before the window deletes it, so it is not left with
        // a dangling pointer. Di is reset last, once the pages that use its controllers are gone.
        Router::setRoot(nullptr);
        m_window.reset();
        QCoreApplication::sendPostedEvents();
        Di::reset();
    }

    // ---- the table --------------------------------------------------------------------------

    void tableBuildsRowsAfterTheirBinding_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("bindings");
        QTest::newRow("row with a page") << "/a" << "a:7" << 1;
        // A row that exists but has no page ends up like a missing row: the not-found page names
        // the route, not the title \"B\", and no binding runs.
        QTest::newRow("row without a page") << "/b" << "Sayfa bulunamadı: /b" << 0;
        QTest::newRow("no row") << "/c" << "Sayfa bulunamadı: /c" << 0;
    }
    void tableBuildsRowsAfterTheirBinding()
    {
        QFETCH(QString, route);
        QFETCH(QString, shown);
        QFETCH(int, bindings);
        int bound = 0;
        ShellTable table({{.route = "/a", .place = 0, .title = "A"}, {.route = "/b", .title = "B"}});
        QVERIFY(table.setPage("/a", [&bound](const QVariant &args) {
            // The binding has run by the time the page is built.
            return label(QStringLiteral("a:%1").arg(bound ? args.toInt() : -1));
        }, [&bound] { ++bound; }));
        // Setting a page does not add a row. For a route the table lacks it returns false, and /c
        // still builds the not-found page below.
        QVERIFY(!table.setPage("/c", [](const QVariant &) { return label("c"); }));
        QCOMPARE(table.routes(), (QStringList{"/a", "/b"}));
        QCOMPARE(table.rootOf(0)->route, QStringLiteral("/a"));
        QVERIFY(!table.rootOf(1));
        // For /a the binding raises bound from 0 to 1 first, so the page reads the argument and
        // shows \"a:7\". Built in the other order it would show \"a:-1\".
        std::unique_ptr<QWidget> page(table.build(route, 7));
        QCOMPARE(shownText(page.get()), shown);
        QCOMPARE(bound, bindings);
    }

    // None of these names may reach a place-only row: not the empty string its route would
    // otherwise match, not its title, and not a route assigned to it by hand.
    void placeOnlyRowsHaveNoRoute_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the empty name") << "";
        QTest::newRow("its title") << "İşlemler";
        QTest::newRow("the not-found page's name") << "/islemler";
    }
    void placeOnlyRowsHaveNoRoute()
    {
        QFETCH(QString, name);
        int bound = 0;
        ShellRoute islemler = ShellRoute::placeRoot(1, "İşlemler", 0xE001, [](const QVariant &) { return label("islemler"); });
        islemler.route = "/islemler";   // ignored: a place-only row has no name
        // Three rows, but a single route is listed. The other two can be reached through their
        // place numbers, 1 and 2.
        ShellTable table({{.route = "/a", .place = 0, .title = "A"}, islemler, ShellRoute::placeRoot(2, "Boş")});
        QCOMPARE(table.routes(), QStringList{"/a"});
        QVERIFY(!table.find(name));
        std::unique_ptr<QWidget> byName(table.build(name, {}));
        QVERIFY(shownText(byName.get()).startsWith("Sayfa bulunamadı"));

        // The place reaches it, with its title and icon; a routed root wins over none.
        const ShellRoute *root = table.rootOf(1);
        QVERIFY(root);
        QCOMPARE(root->title, QStringLiteral("İşlemler"));
        QCOMPARE(root->icon, std::optional<char32_t>(0xE001));
        QCOMPARE(table.rootOf(0)->route, QStringLiteral("/a"));
        QVERIFY(!table.rootOf(3));
        std::unique_ptr<QWidget> page(table.buildRoot(1));
        QCOMPARE(shownText(page.get()), QStringLiteral("islemler"));

        // A place root without a page gets one later, built after its binding.
        std::unique_ptr<QWidget> empty(table.buildRoot(2));
        // With no route to name, the not-found page of a place root shows the row's title instead.
        QCOMPARE(shownText(empty.get()), QStringLiteral("Sayfa bulunamadı: Boş"));
        // The label's text is chosen when the page is built, so \"bound\" proves that buildRoot
        // ran the binding first. Place 3 has no row, so setting a page there fails just as it does
        // for an unknown route.
        QVERIFY(table.setPlacePage(2, [&bound](const QVariant &) { return label(bound ? "bound" : "unbound"); },
                                   [&bound] { ++bound; }));
        QVERIFY(!table.setPlacePage(3, [](const QVariant &) { return label("x"); }));
        std::unique_ptr<QWidget> filled(table.buildRoot(2));
        QCOMPARE(shownText(filled.get()), QStringLiteral("bound"));
        // Gaining a page does not make a place-only row findable by name.
        QVERIFY(!table.find(name));
    }

    // The last entry decides, and an empty list means the place's root is on top. In the second
    // case /x has no row but lies below /a, so it does not matter; in the third, /a's actions must
    // not show through /b.
    void actionsOfThePageOnTop_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("actions");   // "-": the table gives none
        QTest::newRow("the place's root") << QStringList{} << QStringList{"root"};
        QTest::newRow("a row with actions") << QStringList{"/x", "/a"} << QStringList{"a"};
        QTest::newRow("a row without") << QStringList{"/a", "/b"} << QStringList{"-"};
        QTest::newRow("a name without a row") << QStringList{"/c"} << QStringList{"-"};
    }
    void actionsOfThePageOnTop()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, actions);
        // Returns a builder for a single icon action. The inner lambda holds its own copy of the
        // text because the table calls it later, after this call has returned.
        const auto named = [](const QString &text) {
            return [text] { return QList<HeaderAction>{HeaderAction::icon(0xE002, text, [] {})}; };
        };
        ShellTable table({ShellRoute::placeRoot(0, "Kök"), {.route = "/a", .title = "A"}, {.route = "/b", .title = "B"}});
        QVERIFY(table.setPlaceActions(0, named("root")));
        QVERIFY(table.setActions("/a", named("a")));
        QList<ShellEntry> list;
        for (const QString &e : entries) list.append(ShellEntry{.route = e, .title = e});
        const std::optional<QList<HeaderAction>> got = table.actionsOnTop(0, list);
        // A page without actions gives no list at all, which differs from an empty list, and the
        // root's actions are not used in its stead.
        if (actions.first() == "-") {
            QVERIFY(!got);
            return;
        }
        QVERIFY(got);
        QStringList texts;
        for (const HeaderAction &a : *got) {
            // The button is created without a parent, so the unique_ptr owns it. Its tooltip
            // carries the action's text, which is how the test tells the actions apart.
            std::unique_ptr<QWidget> button(a.create(nullptr));
            texts << button->toolTip();
        }
        QCOMPARE(texts, actions);
    }

    void labelsFromArguments_data()
    {
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QString>("label");
        QTest::newRow("a name") << QVariant("Elif") << "Elif";
        // An empty string is a valid QVariant, so the row's function does return a value here.
        // labelFor treats that empty text like no answer and falls back to the fixed title.
        QTest::newRow("an empty name") << QVariant("") << "Çocuk";
        QTest::newRow("none") << QVariant() << "Çocuk";
    }
    void labelsFromArguments()
    {
        QFETCH(QVariant, arguments);
        QFETCH(QString, label);
        ShellRoute row{.route = "/x", .title = "Çocuk", .titleFromArgs = [](const QVariant &a) -> std::optional<QString> {
                           if (!a.isValid()) return std::nullopt;
                           return a.toString();
                       }};
        QCOMPARE(row.labelFor(arguments), label);
    }

    // ---- areas ------------------------------------------------------------------------------

    void entriesFollowTheNavigator()
    {
        ShellArea *a = area(0, m_root);
        a->show();
        int changes = 0;
        // The callback is set before anything opens, so the two pushes give exactly two changes.
        a->setOnChanged([&changes] { ++changes; });
        auto first = open(a, "/x", "X");
        auto second = open(a, "/y", "Y");
        // The depth counts the area's first page and the entries do not: two opened pages give
        // depth 3 and two entries.
        QCOMPARE(a->navigator()->depth(), 3);
        QCOMPARE(changes, 2);
        const QList<ShellEntry> entries = a->entries().peek();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[1].title, QStringLiteral("Y"));
        // The key ties an entry to its page in the navigator. Routes may repeat, so popTo is given
        // a key rather than a name.
        QCOMPARE(entries[1].key, a->navigator()->current().key);
        QVERIFY(entries[0].key != entries[1].key);

        // A popped page's entry stays until the turn is over, then leaves.
        QVERIFY(a->popTop());
        QCOMPARE(a->entries().peek().size(), 2);
        QTRY_COMPARE(a->entries().peek().size(), 1);
        QCOMPARE(a->entries().peek().first().route, QStringLiteral("/x"));

        auto third = open(a, "/z", "Z");
        // The navigator moves back to /x at once, while the entry for /z leaves later. That is why
        // the route is compared directly and the list is polled.
        a->popTo(a->entries().peek().first().key);
        QCOMPARE(a->navigator()->currentRoute(), QStringLiteral("/x"));
        QTRY_COMPARE(a->entries().peek().size(), 1);
        a->popToRoot();
        QCOMPARE(a->navigator()->depth(), 1);
        QTRY_VERIFY(a->entries().peek().isEmpty());
        // With just the first page left there is nothing to pop, and popTop says so by returning
        // false.
        QVERIFY(!a->popTop());
    }

    // Asking an unbuilt area whether it can pop must not build it. Opening a page does, first page
    // included, so one open gives depth 2.
    void lazyAreaBuildsOnFirstUse()
    {
        auto *a = new ShellArea(3, {.root = [] { return label("root3"); }, .rootName = "r", .lazy = true}, m_root);
        QVERIFY(!a->isBuilt());
        QVERIFY(!a->canPop());
        auto navigation = open(a, "/x");
        QVERIFY(a->isBuilt());
        QCOMPARE(a->navigator()->depth(), 2);
    }

    // A shell asked for its area while it is still being built (not yet in a shown window)
    // builds the area's first page at its show, already in its window; on screen, at once.
    void areaAskedForBeforeItsWindowShowsBuildsAtTheShow()
    {
        auto home = std::make_unique<QWidget>();
        auto *stack = new QStackedWidget(home.get());
        auto *a = new ShellArea(0, {.root = [] { return label("root0"); }, .rootName = "r", .lazy = true}, stack);
        auto *b = new ShellArea(1, {.root = [] { return label("root1"); }, .rootName = "r", .lazy = true}, stack);
        stack->addWidget(a);
        stack->addWidget(b);
        (new QVBoxLayout(home.get()))->addWidget(stack);
        // The home is not on screen yet, so the request is remembered and carried out by the show
        // below. The second area was never asked for and stays unbuilt through that same show.
        a->buildForShow();
        QVERIFY(!a->isBuilt());
        home->resize(300, 200);
        home->show();
        QVERIFY(a->isBuilt());
        QVERIFY(!b->isBuilt());
        QWidget *page = a->navigator()->currentPage();
        QCOMPARE(shownText(page), QStringLiteral("root0"));
        QVERIFY(page->isVisible());
        // The window on screen: the next area is built when asked, before it shows.
        b->buildForShow();
        QVERIFY(b->isBuilt());
    }

    // Two pages are open when Escape arrives. Depth 1 means the top one was popped, and depth 2
    // means the key was left alone.
    void escapeGoesBackOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("escapePops");
        QTest::addColumn<int>("depth");
        QTest::newRow("asked") << true << 1;
        QTest::newRow("not asked") << false << 2;
    }
    void escapeGoesBackOnlyWhenAsked()
    {
        QFETCH(bool, escapePops);
        QFETCH(int, depth);
        auto *a = new ShellArea(0, {.root = [] { return label("root"); }, .rootName = "r", .escapePops = escapePops}, m_root);
        a->resize(800, 600);
        a->show();
        auto navigation = open(a, "/x");
        a->setFocus();
        QTest::keyClick(a, Qt::Key_Escape);
        QCOMPARE(a->navigator()->depth(), depth);
    }

    // A page opened from a widget goes into the visible area that shows it; from a hidden area
    // or from outside every area it goes into the active one.
    void pagesOpenInTheVisibleAreaOfTheirContext()
    {
        auto *stack = new QStackedWidget(m_root);
        stack->resize(800, 600);
        // Created without a parent; addWidget makes the stack their owner.
        ShellArea *shown = area(0);
        ShellArea *hidden = area(1);
        stack->addWidget(shown);
        stack->addWidget(hidden);
        stack->setCurrentWidget(shown);
        stack->show();
        QWidget *inShown = shown->navigator()->currentPage();
        QWidget *inHidden = hidden->navigator()->currentPage();
        // The second argument is the active area. A widget in the visible area overrides it, a
        // widget in a hidden area gives way to it, and m_root lies in no area, so the active one
        // is returned even though it is hidden.
        QCOMPARE(ShellNav::targetArea(inShown, hidden), shown);
        QCOMPARE(ShellNav::targetArea(inHidden, shown), shown);
        QCOMPARE(ShellNav::targetArea(m_root, hidden), hidden);
        QVERIFY(!ShellNav::targetArea(nullptr, nullptr));
    }

    // ---- closing a page ---------------------------------------------------------------------

    void closingAPageInsideAnArea()
    {
        PushOptions po;
        po.transition = Transition::None;
        // Two pages on the root make a wrong target visible: had the close gone to the root
        // navigator, its depth would drop from 2 to 1.
        auto rootPage = m_root->to([] { return label("outer"); }, "/outer", po);
        auto over = m_root->to([] { return label("over"); }, "/over", po);
        ShellArea *a = area(0, m_root->currentPage());
        a->show();
        auto navigation = open(a, "/x");
        QWidget *page = a->navigator()->currentPage();
        // Any widget on the page will do as the starting point; closePage works out the page from
        // it. The 5 is passed on as the page's result.
        auto *inner = new QLabel(page);
        QVERIFY(ShellNav::closePage(inner, 5));
        QCOMPARE(a->navigator()->depth(), 1);
        // The root navigator was left alone.
        QCOMPARE(m_root->depth(), 2);
        // The area's first page is not closed.
        QVERIFY(!ShellNav::closePage(a->navigator()->currentPage()));
        QCOMPARE(a->navigator()->depth(), 1);
    }

    void closingAPageOnTheRoot()
    {
        PushOptions po;
        po.transition = Transition::None;
        auto first = m_root->to([] { return label("first"); }, "/first", po);
        auto second = m_root->to([] { return label("second"); }, "/second", po);
        // This is the first page, which ends up with two others above it. Closing from a widget
        // there must return false, since popping the top would remove a page the caller did not
        // mean.
        QWidget *below = m_root->routes().first().page;
        auto third = m_root->to([] { return label("third"); }, "/third", po);
        // A page below the top one is not closed, nor the top page in its stead.
        QVERIFY(!ShellNav::closePage(below));
        QCOMPARE(m_root->depth(), 3);
        QVERIFY(ShellNav::closePage(m_root->currentPage()));
        // Ends any transition the close began, so that the current route is read in its final
        // state.
        m_root->finishTransition();
        QCOMPARE(m_root->currentRoute(), QStringLiteral("/second"));
        QVERIFY(!ShellNav::closePage(nullptr));
    }

    // ---- keeping pages ------------------------------------------------------------------------

    std::unique_ptr<Ev> openHome(int places)
    {
        auto ev = std::make_unique<Ev>();
        Ev *e = ev.get();
        // Sized before the push, because the builders index it by place.
        e->builds = QList<int>(places, 0);
        PushOptions po;
        po.transition = Transition::None;
        auto navigation = m_root->to([e, places] {
            e->page = new QWidget;
            e->stack = new QStackedWidget(e->page);
            (new QVBoxLayout(e->page))->addWidget(e->stack);
            e->keeper = new ShellKeeper(e->page);
            for (int place = 0; place < places; ++place) {
                auto *a = new ShellArea(place, {.navigatorName = QStringLiteral("area%1").arg(place),
                                                .root = [e, place] {
                                                    ++e->builds[place];
                                                    const QString tag = QString::number(place);
                                                    // This runs on every build, but a put under a tag
                                                    // that is already held leaves the first record in
                                                    // place. A rebuilt page therefore finds the same
                                                    // object, with whatever was changed in it.
                                                    Di::put(std::make_shared<Kayit>(), {.tag = tag});
                                                    auto &k = Di::find<Kayit>(tag);
                                                    // Filled on the first build alone. A later build
                                                    // must not overwrite a changed value, or the test
                                                    // could not tell kept data from new data.
                                                    if (k.deger.isEmpty()) k.deger = QStringLiteral("kayıt %1").arg(place);
                                                    auto *page = new QWidget;
                                                    auto *l = new QVBoxLayout(page);
                                                    l->addWidget(label(k.deger));
                                                    // Three kinds of field, since the area has to notice
                                                    // typed input in each of them. They start empty, so
                                                    // an untouched page does not count as holding input.
                                                    l->addWidget(new QLineEdit(page));
                                                    l->addWidget(new QTextEdit(page));
                                                    l->addWidget(new QPlainTextEdit(page));
                                                    return page;
                                                },
                                                .rootName = QStringLiteral("root"),
                                                .lazy = true},
                                        e->stack);
                // Areas are added in place order, so the index in this list, the index in the
                // stack and the place number agree.
                e->areas << a;
                e->stack->addWidget(a);
            }
            return e->page;
        }, QStringLiteral("/ev"), po);
        // The task is dropped here while the page stays open; the tests go on using the home.
        Q_UNUSED(navigation)
        m_window->show();
        return ev;
    }

    void keeperKeepsTheShownAndTheRecentAreas()
    {
        // The limit is shared by all keepers, so the old value is saved and put back at the end
        // for the tests that follow.
        const int recent = ShellKeeper::recentKept;
        ShellKeeper::recentKept = 2;
        auto ev = openHome(5);
        for (int place : {0, 1, 2, 3, 4}) ev->show(place);
        // The shown one and the two before it.
        QCOMPARE(ev->built(), (QList<int>{2, 3, 4}));
        QCOMPARE(ev->keeper->order(), (QList<ShellArea *>{ev->areas[4], ev->areas[3], ev->areas[2]}));
        // Showing a kept one again builds nothing.
        ev->show(3);
        QCOMPARE(ev->builds, (QList<int>{1, 1, 1, 1, 1}));
        QCOMPARE(ev->built(), (QList<int>{2, 3, 4}));

        // A released page is built again when shown, from what its controller still holds.
        Kayit *kayit = &Di::find<Kayit>(QStringLiteral("0"));
        kayit->deger = QStringLiteral("değişti");
        ev->show(0);
        QCOMPARE(ev->builds[0], 2);
        QCOMPARE(&Di::find<Kayit>(QStringLiteral("0")), kayit);
        QCOMPARE(ev->shown(0), QStringLiteral("değişti"));
        QVERIFY(ev->areas[0]->navigator()->isVisible());
        // With 0 in front the order is 0, 3, 4, so area 2 is the one that drops out.
        QCOMPARE(ev->built(), (QList<int>{0, 3, 4}));
        ShellKeeper::recentKept = recent;
    }

    // A place built again before its old page is deleted gets a controller of its own, which
    // stays open when the old page finally goes.
    void rebuiltBeforeTheOldPageGoes()
    {
        auto ev = openHome(2);
        ev->show(0);
        // The stack is switched directly, without the keeper, so that the test itself decides when
        // area 0 is released.
        ev->stack->setCurrentIndex(1);
        QPointer<QWidget> eski = ev->areas[0]->navigator()->currentPage();
        const auto ilk = ControllerScope::findOrMake<Sayfa>(eski, QStringLiteral("sayfa"));
        QVERIFY(ev->areas[0]->release());
        QVERIFY(!eski.isNull());   // deleted later, from the event loop
        // The controller closes at the release, not when the page is deleted. A rebuild under the
        // same tag must therefore not be handed this closed one.
        QVERIFY(ilk->isClosed());
        ev->areas[0]->ensureBuilt();
        const auto ikinci = ControllerScope::findOrMake<Sayfa>(ev->areas[0]->navigator()->currentPage(), QStringLiteral("sayfa"));
        QVERIFY(ikinci != ilk);
        // Now the old page really goes. Its scope used the same tag as the new one, so its
        // clean-up must leave the new controller open and registered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(eski.isNull());
        QVERIFY(!ikinci->isClosed());
        QCOMPARE(Di::findShared<Sayfa>(QStringLiteral("sayfa")), ikinci);
    }

    void releasedAreaLeavesWithItsPagesAndEntries()
    {
        const int recent = ShellKeeper::recentKept;
        // With a limit of 0 just the shown area is kept, so moving to area 1 releases area 0 at
        // once.
        ShellKeeper::recentKept = 0;
        auto ev = openHome(2);
        ev->show(0);
        auto detail = open(ev->areas[0], QStringLiteral("detay"), QStringLiteral("Detay"));
        settle();
        QCOMPARE(ev->areas[0]->entries().peek().size(), 1);
        QPointer<QWidget> page = ev->areas[0]->navigator()->currentPage();
        ev->show(1);
        QVERIFY(!ev->areas[0]->isBuilt());
        QVERIFY(page.isNull());
        QVERIFY(ev->areas[0]->entries().peek().isEmpty());
        // Releasing the area also ends the wait of whoever opened the detail page. The task
        // finishes with an invalid value, as for a page closed without a result.
        QTRY_VERIFY(detail.isReady());
        QVERIFY(!QCoro::waitFor(std::move(detail)).isValid());
        // Built again at its first page.
        ev->show(0);
        // The detail page is not restored. Depth 1 is the first page alone, built anew from its
        // record.
        QCOMPARE(ev->areas[0]->navigator()->depth(), 1);
        QCOMPARE(ev->shown(0), QStringLiteral("kayıt 0"));
        ShellKeeper::recentKept = recent;
    }

    // What counts is whether the user typed, not whether a field has text: values set by the page
    // do not hold an area, and typed text stops holding it once the page clears the field. A page
    // can also set or remove the mark by hand.
    void areaHoldingInputIsKept_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("kept");
        QTest::newRow("line typed") << "line typed" << true;
        QTest::newRow("line set by the page") << "line set" << false;
        QTest::newRow("line typed, then emptied by the page") << "line cleared" << false;
        QTest::newRow("text typed") << "text typed" << true;
        QTest::newRow("text set by the page") << "text set" << false;
        QTest::newRow("plain text typed") << "plain typed" << true;
        QTest::newRow("plain text set by the page") << "plain set" << false;
        QTest::newRow("page marks a draft") << "marked" << true;
        QTest::newRow("page takes the mark back") << "unmarked" << false;
        QTest::newRow("nothing") << "" << false;
    }
    void areaHoldingInputIsKept()
    {
        QFETCH(QString, input);
        QFETCH(bool, kept);
        const int recent = ShellKeeper::recentKept;
        ShellKeeper::recentKept = 0;
        auto ev = openHome(3);
        ev->show(0);
        auto *line = ev->field<QLineEdit>(0);
        auto *text = ev->field<QTextEdit>(0);
        auto *plain = ev->field<QPlainTextEdit>(0);
        QVERIFY(line && text && plain);
        // Key clicks go through the widget's normal input handling, as a user's typing would,
        // while setText and setPlainText stand for the page filling in saved data.
        if (input == QLatin1String("line typed") || input == QLatin1String("line cleared"))
            QTest::keyClicks(line, QStringLiteral("Yarin gec gelecek"));
        if (input == QLatin1String("line cleared")) line->clear();
        if (input == QLatin1String("line set")) line->setText(QStringLiteral("Kayıtlı ad"));
        if (input == QLatin1String("text typed")) QTest::keyClicks(text, QStringLiteral("Taslak"));
        if (input == QLatin1String("text set")) text->setPlainText(QStringLiteral("Kayıtlı not"));
        if (input == QLatin1String("plain typed")) QTest::keyClicks(plain, QStringLiteral("Taslak"));
        if (input == QLatin1String("plain set")) plain->setPlainText(QStringLiteral("Kayıtlı not"));
        // \"unmarked\" ends with \"marked\" too, so that case sets the mark here and takes it back
        // on the next line.
        if (input.endsWith(QLatin1String("marked"))) ShellArea::markHoldsInput(line, true);
        if (input == QLatin1String("unmarked")) ShellArea::markHoldsInput(line, false);

        // The limit is 0, so each move would release the area just left. Area 1 has no input and
        // serves as the control: it must go even when area 0 stays.
        ev->show(1);
        ev->show(2);
        QCOMPARE(ev->areas[0]->isBuilt(), kept);
        QVERIFY(!ev->areas[1]->isBuilt());
        if (kept) {
            // The same page, with what was typed, when shown again.
            ev->show(0);
            // One build and the same line edit pointer prove that the page was kept, not rebuilt
            // to look alike.
            QCOMPARE(ev->builds[0], 1);
            QCOMPARE(ev->field<QLineEdit>(0), line);
        }
        ShellKeeper::recentKept = recent;
    }

    // ---- the current place ------------------------------------------------------------------

    void placeChangesAreReported()
    {
        auto c = std::make_shared<YerController>();
        Di::put(c);
        // Registering the controller makes its starting place the active refresh key at once, but
        // the starting value is not reported as a change.
        QCOMPARE(RefreshRegistry::aktifAnahtar, std::optional<RefreshKey>(RefreshKey(Yer::bir)));
        QVERIFY(c->reports.isEmpty());
        // Three assignments give two reports: setting iki a second time changes nothing and is
        // skipped. The active key follows the last value, back to bir.
        c->yer = Yer::iki;
        c->yer = Yer::iki;
        c->yer = Yer::bir;
        QCOMPARE(c->reports, (QStringList{"iki", "bir"}));
        QCOMPARE(RefreshRegistry::aktifAnahtar, std::optional<RefreshKey>(RefreshKey(Yer::bir)));
        settle();
    }
};

// The macro supplies main with a QApplication, which widgets need. The moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_ShellAreas)
#include "tst_shell_areas.moc"
