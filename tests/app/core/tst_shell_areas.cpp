// The shell engine every role home uses: the role's route table, the areas with their entries,
// where a page opens, closing the page a widget is on, and the report of place changes.
#include "app/core/navigation/shell_nav.h"
#include "support/page_fixture.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

QLabel *label(const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(text);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QString shownText(QWidget *page)
{
    if (auto *l = qobject_cast<QLabel *>(page)) return l->text();
    if (!page) return {};
    const auto labels = page->findChildren<QLabel *>();
    return labels.isEmpty() ? QString() : labels.first()->text();
}

enum class Yer { bir, iki };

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

void settle()
{
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

} // namespace

class tst_ShellAreas : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    Navigator *m_root = nullptr;

    ShellArea *area(int place, QWidget *parent = nullptr)
    {
        return new ShellArea(place, {.navigatorName = QStringLiteral("area%1").arg(place),
                                     .root = [place] { return label(QStringLiteral("root%1").arg(place)); },
                                     .rootName = QStringLiteral("root")},
                             parent);
    }

    static QCoro::Task<QVariant> open(ShellArea *a, const QString &name, const QString &title = {})
    {
        PushOptions po;
        po.transition = Transition::None;
        return a->open([name] { return label(name); }, ShellEntry{.route = name, .title = title}, po);
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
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
        QVERIFY(!table.setPage("/c", [](const QVariant &) { return label("c"); }));
        QCOMPARE(table.routes(), (QStringList{"/a", "/b"}));
        QCOMPARE(table.rootOf(0)->route, QStringLiteral("/a"));
        QVERIFY(!table.rootOf(1));
        std::unique_ptr<QWidget> page(table.build(route, 7));
        QCOMPARE(shownText(page.get()), shown);
        QCOMPARE(bound, bindings);
    }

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
        QCOMPARE(shownText(empty.get()), QStringLiteral("Sayfa bulunamadı: Boş"));
        QVERIFY(table.setPlacePage(2, [&bound](const QVariant &) { return label(bound ? "bound" : "unbound"); },
                                   [&bound] { ++bound; }));
        QVERIFY(!table.setPlacePage(3, [](const QVariant &) { return label("x"); }));
        std::unique_ptr<QWidget> filled(table.buildRoot(2));
        QCOMPARE(shownText(filled.get()), QStringLiteral("bound"));
        QVERIFY(!table.find(name));
    }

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
        const auto named = [](const QString &text) {
            return [text] { return QList<HeaderAction>{HeaderAction::icon(0xE002, text, [] {})}; };
        };
        ShellTable table({ShellRoute::placeRoot(0, "Kök"), {.route = "/a", .title = "A"}, {.route = "/b", .title = "B"}});
        QVERIFY(table.setPlaceActions(0, named("root")));
        QVERIFY(table.setActions("/a", named("a")));
        QList<ShellEntry> list;
        for (const QString &e : entries) list.append(ShellEntry{.route = e, .title = e});
        const std::optional<QList<HeaderAction>> got = table.actionsOnTop(0, list);
        if (actions.first() == "-") {
            QVERIFY(!got);
            return;
        }
        QVERIFY(got);
        QStringList texts;
        for (const HeaderAction &a : *got) {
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
        a->setOnChanged([&changes] { ++changes; });
        auto first = open(a, "/x", "X");
        auto second = open(a, "/y", "Y");
        QCOMPARE(a->navigator()->depth(), 3);
        QCOMPARE(changes, 2);
        const QList<ShellEntry> entries = a->entries().peek();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[1].title, QStringLiteral("Y"));
        QCOMPARE(entries[1].key, a->navigator()->current().key);
        QVERIFY(entries[0].key != entries[1].key);

        // A popped page's entry stays until the turn is over, then leaves.
        QVERIFY(a->popTop());
        QCOMPARE(a->entries().peek().size(), 2);
        QTRY_COMPARE(a->entries().peek().size(), 1);
        QCOMPARE(a->entries().peek().first().route, QStringLiteral("/x"));

        auto third = open(a, "/z", "Z");
        a->popTo(a->entries().peek().first().key);
        QCOMPARE(a->navigator()->currentRoute(), QStringLiteral("/x"));
        QTRY_COMPARE(a->entries().peek().size(), 1);
        a->popToRoot();
        QCOMPARE(a->navigator()->depth(), 1);
        QTRY_VERIFY(a->entries().peek().isEmpty());
        QVERIFY(!a->popTop());
    }

    void lazyAreaBuildsOnFirstUse()
    {
        auto *a = new ShellArea(3, {.root = [] { return label("root3"); }, .rootName = "r", .lazy = true}, m_root);
        QVERIFY(!a->isBuilt());
        QVERIFY(!a->canPop());
        auto navigation = open(a, "/x");
        QVERIFY(a->isBuilt());
        QCOMPARE(a->navigator()->depth(), 2);
    }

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
        ShellArea *shown = area(0);
        ShellArea *hidden = area(1);
        stack->addWidget(shown);
        stack->addWidget(hidden);
        stack->setCurrentWidget(shown);
        stack->show();
        QWidget *inShown = shown->navigator()->currentPage();
        QWidget *inHidden = hidden->navigator()->currentPage();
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
        auto rootPage = m_root->to([] { return label("outer"); }, "/outer", po);
        auto over = m_root->to([] { return label("over"); }, "/over", po);
        ShellArea *a = area(0, m_root->currentPage());
        a->show();
        auto navigation = open(a, "/x");
        QWidget *page = a->navigator()->currentPage();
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
        QWidget *below = m_root->routes().first().page;
        auto third = m_root->to([] { return label("third"); }, "/third", po);
        // A page below the top one is not closed, nor the top page in its stead.
        QVERIFY(!ShellNav::closePage(below));
        QCOMPARE(m_root->depth(), 3);
        QVERIFY(ShellNav::closePage(m_root->currentPage()));
        m_root->finishTransition();
        QCOMPARE(m_root->currentRoute(), QStringLiteral("/second"));
        QVERIFY(!ShellNav::closePage(nullptr));
    }

    // ---- the current place ------------------------------------------------------------------

    void placeChangesAreReported()
    {
        auto c = std::make_shared<YerController>();
        Di::put(c);
        QCOMPARE(RefreshRegistry::aktifAnahtar, std::optional<RefreshKey>(RefreshKey(Yer::bir)));
        QVERIFY(c->reports.isEmpty());
        c->yer = Yer::iki;
        c->yer = Yer::iki;
        c->yer = Yer::bir;
        QCOMPARE(c->reports, (QStringList{"iki", "bir"}));
        QCOMPARE(RefreshRegistry::aktifAnahtar, std::optional<RefreshKey>(RefreshKey(Yer::bir)));
        settle();
    }
};

QTEST_MAIN(tst_ShellAreas)
#include "tst_shell_areas.moc"
