// The page's one refresh key: F5 reloads every part of the page the focus is in (its tabs and
// panels, shown or not), once per controller, wherever the focus is inside it; with the focus
// outside every page it reloads the page in view, without one the shell's active tab; a part
// that is gone is not called.
#include "support/page_fixture.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_controller.h"
#include "app/core/page/page_refresh.h"
#include "app/core/refresh/refresh_registry.h"

#include <QApplication>
#include <QCoroTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <chrono>

namespace {

std::chrono::microseconds g_now{1'000'000'000};

enum class Sekme { liste };

class SayanController : public PageController {
public:
    int yuklemeler = 0;
    QCoro::Task<> reload() override
    {
        ++yuklemeler;
        co_return;
    }
};

// Its reads fail while `bozuk` is set.
class BozulanController : public PageController {
public:
    LoadState<int> deger;
    bool bozuk = true;
    bool yavas = false;   // the answer comes a turn later, as the network's does
    int yuklemeler = 0;
    QCoro::Task<> reload() override
    {
        ++yuklemeler;
        LoadSource<int> kaynak{
            .fetch = [bozuk = bozuk, yavas = yavas]() -> QCoro::Task<ApiResponse> {
                if (yavas)
                    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                ApiResponse r;
                r.success = !bozuk;
                r.data = 7;
                co_return r;
            },
            .decode = [](const boost::json::value &v) { return int(v.to_number<double>()); },
        };
        co_await load(deger, std::move(kaynak));
    }
};

// A window with the sidebar's stand-in and two pages in a stack; the first page holds a shown
// and a hidden tab, each with a field.
struct Pencere {
    QWidget window;
    QPushButton *kenar = new QPushButton(QStringLiteral("Kenar"));
    QStackedWidget *sayfalar = new QStackedWidget;
    QWidget *sayfa = new QWidget;
    QStackedWidget *sekmeler = new QStackedWidget;
    QWidget *acikSekme = new QWidget;
    QWidget *gizliSekme = new QWidget;
    QLineEdit *alan = new QLineEdit(acikSekme);
    QWidget *ikinciSayfa = new QWidget;
    int sayfaYenileme = 0, acikYenileme = 0, gizliYenileme = 0, ikinciYenileme = 0;

    Pencere()
    {
        auto *v = new QVBoxLayout(&window);
        v->addWidget(kenar);
        v->addWidget(sayfalar);
        sekmeler->addWidget(acikSekme);
        sekmeler->addWidget(gizliSekme);
        new QLineEdit(gizliSekme);
        (new QVBoxLayout(sayfa))->addWidget(sekmeler);
        sayfalar->addWidget(sayfa);
        sayfalar->addWidget(ikinciSayfa);
        PageRefresh::katil(sayfa, [this] { ++sayfaYenileme; });
        PageRefresh::katil(acikSekme, [this] { ++acikYenileme; });
        PageRefresh::katil(gizliSekme, [this] { ++gizliYenileme; });
        PageRefresh::katil(ikinciSayfa, [this] { ++ikinciYenileme; });
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
    }

    QList<int> sayilar() const { return {sayfaYenileme, acikYenileme, gizliYenileme, ikinciYenileme}; }
};

} // namespace

class tst_PageRefresh : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initComponents();
        RefreshGate::setClockForTests([] { return g_now; });
    }

    // Where the focus is when the key comes, and which parts reload (page, shown tab, hidden
    // tab, the other page).
    void reloadsThePageOfTheFocus_data()
    {
        QTest::addColumn<QString>("odak");
        QTest::addColumn<QList<int>>("beklenen");
        QTest::newRow("a field in a tab") << QStringLiteral("alan") << QList<int>{1, 1, 1, 0};
        QTest::newRow("the sidebar") << QStringLiteral("kenar") << QList<int>{1, 1, 1, 0};
        QTest::newRow("nothing") << QString() << QList<int>{1, 1, 1, 0};
    }
    void reloadsThePageOfTheFocus()
    {
        QFETCH(QString, odak);
        QFETCH(QList<int>, beklenen);
        Pencere p;
        QWidget *hedef = &p.window;
        if (odak == QLatin1String("alan"))
            hedef = p.alan;
        else if (odak == QLatin1String("kenar"))
            hedef = p.kenar;
        if (hedef != &p.window) {
            hedef->setFocus();
            QTRY_VERIFY(hedef->hasFocus());
        }
        QTest::keyClick(hedef, Qt::Key_F5);
        QCOMPARE(p.sayilar(), beklenen);
        // The field did not take the key as text.
        QVERIFY(p.alan->text().isEmpty());
    }

    // The other page, once shown, is what the key reloads; a tab that is gone is not called.
    void followsThePageInViewAndPartsThatGo()
    {
        Pencere p;
        delete p.gizliSekme;
        p.alan->setFocus();
        QTest::keyClick(p.alan, Qt::Key_F5);
        QCOMPARE(p.sayilar(), (QList<int>{1, 1, 0, 0}));
        p.sayfalar->setCurrentWidget(p.ikinciSayfa);
        p.kenar->setFocus();
        QTest::keyClick(p.kenar, Qt::Key_F5);
        QCOMPARE(p.sayilar(), (QList<int>{1, 1, 0, 1}));
    }

    // A controller that a page and its tab both joined reloads once per press; held down, the
    // key reloads once.
    void oneReloadPerControllerAndPress()
    {
        Pencere p;
        auto c = std::make_shared<SayanController>();
        c->initialize();
        PageRefresh::katil(p.sayfa, c);
        PageRefresh::katil(p.acikSekme, c);
        p.alan->setFocus();
        QTest::keyClick(p.alan, Qt::Key_F5);
        QTRY_COMPARE(c->yuklemeler, 1);
        QTest::keyPress(p.alan, Qt::Key_F5);
        QKeyEvent tekrar(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(p.alan, &tekrar);
        QTest::keyRelease(p.alan, Qt::Key_F5);
        QTRY_COMPARE(c->yuklemeler, 2);
        QTest::qWait(50);
        QCOMPARE(c->yuklemeler, 2);
        QCOMPARE(p.sayfaYenileme, 2);
        c->close();
    }

    // A page shown again after its read failed (a tab switch and back) tries again; once the
    // read holds, showing it again loads nothing more.
    void aPageShownAgainAfterAFailureTriesAgain()
    {
        Pencere p;
        auto c = std::make_shared<BozulanController>();
        c->initialize();
        PageRefresh::katil(p.ikinciSayfa, c);
        QCoro::waitFor(c->reload());
        QVERIFY(c->hasFailedLoad());
        p.sayfalar->setCurrentIndex(1);   // the page opening: it has loaded on its own
        QTest::qWait(20);
        QCOMPARE(c->yuklemeler, 1);
        c->bozuk = false;
        p.sayfalar->setCurrentIndex(0);
        p.sayfalar->setCurrentIndex(1);
        QTRY_COMPARE(c->yuklemeler, 2);
        QTRY_VERIFY(c->deger.hasValue());
        QVERIFY(!c->hasFailedLoad());
        p.sayfalar->setCurrentIndex(0);
        p.sayfalar->setCurrentIndex(1);
        QTest::qWait(50);
        QCOMPARE(c->yuklemeler, 2);
        c->close();
    }

    // A page that only shows its controller's read in load regions joined through them: F5
    // reloads it once for both regions, and shown again after a failure both regions ask once.
    // A page that joined itself keeps to its own reload: its regions add none.
    void loadRegionsJoinTheirControllersRefresh()
    {
        Pencere p;
        auto c = std::make_shared<BozulanController>();
        c->initialize();
        c->yavas = true;
        auto *sayfa = new QWidget;
        p.sayfalar->addWidget(sayfa);
        new QVBoxLayout(sayfa);
        const auto bolge = [&c](QWidget *parent) {
            parent->layout()->addWidget(
                LoadRegion::of<int>(parent, c->deger, [](const int &v) { return new QLabel(QString::number(v)); }));
        };
        bolge(sayfa);
        bolge(sayfa);
        QCoro::waitFor(c->reload());
        QVERIFY(c->hasFailedLoad());
        p.sayfalar->setCurrentWidget(sayfa);   // the first showing: the page has loaded already
        QTest::qWait(20);
        QCOMPARE(c->yuklemeler, 1);
        c->bozuk = false;
        p.sayfalar->setCurrentIndex(0);
        p.sayfalar->setCurrentWidget(sayfa);
        QTRY_VERIFY(c->deger.hasValue());
        QTest::qWait(20);
        QCOMPARE(c->yuklemeler, 2);
        p.kenar->setFocus();
        QTest::keyClick(p.kenar, Qt::Key_F5);
        QTRY_COMPARE(c->yuklemeler, 3);
        QTest::qWait(20);
        QCOMPARE(c->yuklemeler, 3);
        // The second page joined itself: F5 there runs its own reload, not its region's too.
        new QVBoxLayout(p.ikinciSayfa);
        bolge(p.ikinciSayfa);
        p.sayfalar->setCurrentWidget(p.ikinciSayfa);
        QTest::qWait(20);
        QTest::keyClick(p.kenar, Qt::Key_F5);
        QTRY_COMPARE(p.ikinciYenileme, 1);
        QTest::qWait(20);
        QCOMPARE(c->yuklemeler, 3);
        c->close();
    }

    // A tab switch reloads the shown pages' controllers through their gate, but not one that
    // loaded within the interval (a first visit asks once), a failed one at once; a return to
    // the foreground always; a controller shown nowhere never.
    void shownPagesReloadOnATabSwitchThroughTheGate()
    {
        using namespace std::chrono_literals;
        Pencere p;
        auto shown = std::make_shared<BozulanController>();
        auto hidden = std::make_shared<BozulanController>();
        shown->initialize();
        hidden->initialize();
        shown->bozuk = hidden->bozuk = false;
        new QVBoxLayout(p.ikinciSayfa);
        p.ikinciSayfa->layout()->addWidget(
            LoadRegion::of<int>(p.ikinciSayfa, shown->deger, [](const int &v) { return new QLabel(QString::number(v)); }));
        (new QVBoxLayout(p.gizliSekme))->addWidget(
            LoadRegion::of<int>(p.gizliSekme, hidden->deger, [](const int &v) { return new QLabel(QString::number(v)); }));
        QCoro::waitFor(shown->reload());
        QCoro::waitFor(hidden->reload());
        p.sayfalar->setCurrentIndex(1);
        QTest::qWait(20);
        const auto switched = [&](bool forced) {
            PageRefresh::gorunenleriTazele(forced);
            QTest::qWait(20);
            return QList<int>{shown->yuklemeler, hidden->yuklemeler};
        };
        QCOMPARE(switched(false), (QList<int>{1, 1}));
        g_now += 29s;
        QCOMPARE(switched(false), (QList<int>{1, 1}));
        g_now += 1s;
        QCOMPARE(switched(false), (QList<int>{2, 1}));
        QCOMPARE(switched(false), (QList<int>{2, 1}));
        QCOMPARE(switched(true), (QList<int>{3, 1}));
        shown->bozuk = true;
        QCoro::waitFor(shown->reload());
        QVERIFY(shown->hasFailedLoad());
        shown->bozuk = false;
        QCOMPARE(switched(false), (QList<int>{5, 1}));
        QVERIFY(!shown->hasFailedLoad());
        shown->close();
        hidden->close();
    }

    // A role shell's page that joined only its tab's refresh reloads by it; without an active
    // tab the key does nothing.
    void aShellTabReloadsThroughItsRegistration()
    {
        QWidget window;
        auto *alan = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        auto c = std::make_shared<SayanController>();
        c->initialize();
        RefreshRegistry::kaydet(Sekme::liste, c.get());
        RefreshRegistry::aktifAnahtar = RefreshKey(Sekme::liste);
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_F5);
        QTRY_COMPARE(c->yuklemeler, 1);
        RefreshRegistry::_resetForTests();
        QTest::keyClick(alan, Qt::Key_F5);
        QTest::qWait(50);
        QCOMPARE(c->yuklemeler, 1);
        c->close();
    }
};

QTEST_MAIN(tst_PageRefresh)
#include "tst_page_refresh.moc"
