// Page refresh when a tab becomes visible (the 30 s gate), the forced refresh of the active tab,
// and what a return to the foreground runs: the session check, the offline queue, the reload.
#include "app/core/refresh/refresh_registry.h"
#include "app/core/security/app_lifecycle_controller.h"
#include "platform/reactive/di.h"

#include <QCoroTimer>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

namespace {

std::chrono::microseconds g_now{1'000'000'000};

enum class TestPage { home, gunSonu };
enum class OtherPage { home };

// A page controller that counts its reloads; a reload may be held open.
class SayfaController : public Controller, public GorunurdeTazelenir {
public:
    int reloads = 0;
    bool hold = false;
    QCoro::Task<> tazeleImpl() override
    {
        auto self = keepAlive();
        ++reloads;
        if (hold)
            co_await QCoro::sleepFor(50ms);
    }
};

QStringList g_steps;

} // namespace

class tst_SessionRefresh : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        RefreshGate::setClockForTests([] { return g_now; });
    }
    void init()
    {
        Di::reset();
        RefreshRegistry::_resetForTests();
        g_steps.clear();
    }

    void gate_data()
    {
        QTest::addColumn<qint64>("sinceMarkUs");
        QTest::addColumn<bool>("open");
        QTest::newRow("10 s") << qint64(10'000'000) << false;
        QTest::newRow("30 s less 1 us") << qint64(29'999'999) << false;
        QTest::newRow("exactly 30 s") << qint64(30'000'000) << true;
        QTest::newRow("40 s") << qint64(40'000'000) << true;
    }
    void gate()
    {
        QFETCH(qint64, sinceMarkUs);
        RefreshGate gate;
        QVERIFY(gate.gecebilir());
        QCOMPARE(gate.isaretle(), g_now);
        g_now += std::chrono::microseconds(sinceMarkUs);
        QTEST(gate.gecebilir(), "open");
    }

    void tabSwitches()
    {
        auto page = std::make_shared<SayfaController>();
        Di::put(page);
        RefreshRegistry::kaydet(TestPage::gunSonu, page.get());
        // The page's own first load marks nothing: the first switch reloads.
        QCoro::waitFor(RefreshRegistry::tazele(TestPage::gunSonu));
        QCOMPARE(page->reloads, 1);
        g_now += 10s;
        QCoro::waitFor(RefreshRegistry::tazele(TestPage::gunSonu));
        QCOMPARE(page->reloads, 1);
        g_now += 20s;
        QCoro::waitFor(RefreshRegistry::tazele(TestPage::gunSonu));
        QCOMPARE(page->reloads, 2);
        // Forced: past the gate, and it marks the gate too.
        QCoro::waitFor(RefreshRegistry::zorlaTazele(TestPage::gunSonu));
        QCOMPARE(page->reloads, 3);
        g_now += 29s;
        QCoro::waitFor(RefreshRegistry::tazele(TestPage::gunSonu));
        QCOMPARE(page->reloads, 3);
    }

    void secondSwitchWhileReloading()
    {
        auto page = std::make_shared<SayfaController>();
        page->hold = true;
        Di::put(page);
        RefreshRegistry::kaydet(TestPage::home, page.get());
        auto first = RefreshRegistry::tazele(TestPage::home);
        QCoro::waitFor(RefreshRegistry::tazele(TestPage::home));
        QCoro::waitFor(std::move(first));
        QCOMPARE(page->reloads, 1);
    }

    void keysOfDifferentEnumerations()
    {
        auto a = std::make_shared<SayfaController>();
        auto b = std::make_shared<SayfaController>();
        Di::put(a, {.tag = QStringLiteral("a")});
        Di::put(b, {.tag = QStringLiteral("b")});
        RefreshRegistry::kaydet(TestPage::home, a.get());
        RefreshRegistry::kaydet(OtherPage::home, b.get());
        QCoro::waitFor(RefreshRegistry::tazele(OtherPage::home));
        QCOMPARE(a->reloads, 0);
        QCOMPARE(b->reloads, 1);
        // Nothing stored: nothing happens.
        RefreshRegistry::sil(OtherPage::home);
        QCoro::waitFor(RefreshRegistry::tazele(OtherPage::home));
        QCOMPARE(b->reloads, 1);
    }

    void removingActiveKey()
    {
        auto page = std::make_shared<SayfaController>();
        Di::put(page);
        RefreshRegistry::kaydet(TestPage::home, page.get());
        RefreshRegistry::aktifAnahtar = TestPage::home;
        RefreshRegistry::sil(TestPage::gunSonu);
        QVERIFY(RefreshRegistry::aktifAnahtar.has_value());
        RefreshRegistry::sil(TestPage::home);
        QVERIFY(!RefreshRegistry::aktifAnahtar.has_value());
    }

    // Membership ends with the controller: one that goes (or closes) without removing itself
    // is simply not refreshed, whether by its tab or as the active tab on return.
    void membershipEndsWithTheController_data()
    {
        QTest::addColumn<bool>("destroyed");   // destroyed, or only closed and still held
        QTest::newRow("destroyed without sil") << true;
        QTest::newRow("closed without sil") << false;
    }

    void membershipEndsWithTheController()
    {
        QFETCH(bool, destroyed);
        auto page = std::make_shared<SayfaController>();
        page->initialize();
        RefreshRegistry::kaydet(TestPage::home, page.get());
        RefreshRegistry::aktifAnahtar = TestPage::home;
        QCOMPARE(RefreshRegistry::sayfa(TestPage::home), page.get());

        std::weak_ptr<SayfaController> watch = page;
        page->close();
        if (destroyed)
            page.reset();
        QCOMPARE(watch.expired(), destroyed);

        QCOMPARE(RefreshRegistry::sayfa(TestPage::home), nullptr);
        QCoro::waitFor(RefreshRegistry::aktifiTazele());
        QCoro::waitFor(RefreshRegistry::tazele(TestPage::home));
        QCoro::waitFor(RefreshRegistry::zorlaTazele(TestPage::home));
        if (!destroyed)
            QCOMPARE(page->reloads, 0);

        // The tab stays active: the page that opens next registers and is refreshed.
        auto next = std::make_shared<SayfaController>();
        RefreshRegistry::kaydet(TestPage::home, next.get());
        QCoro::waitFor(RefreshRegistry::aktifiTazele());
        QCOMPARE(next->reloads, 1);
    }

    void closingPageLeavesItsSuccessor()
    {
        auto old = std::make_shared<SayfaController>();
        auto next = std::make_shared<SayfaController>();
        RefreshRegistry::kaydet(TestPage::home, old.get());
        RefreshRegistry::kaydet(TestPage::home, next.get());
        RefreshRegistry::sil(TestPage::home, old.get());   // the old page closes late
        QCOMPARE(RefreshRegistry::sayfa(TestPage::home), next.get());
        RefreshRegistry::sil(TestPage::home, next.get());
        QCOMPARE(RefreshRegistry::sayfa(TestPage::home), nullptr);
    }

    void resumeRunsEveryStep()
    {
        auto page = std::make_shared<SayfaController>();
        Di::put(page);
        RefreshRegistry::kaydet(TestPage::home, page.get());
        RefreshRegistry::aktifAnahtar = TestPage::home;
        QCoro::waitFor(RefreshRegistry::tazele(TestPage::home));   // reloaded a moment ago
        QCOMPARE(page->reloads, 1);

        auto &lifecycle = AppLifecycleController::instance();
        // A session check that fails keeps neither the queue nor the reload from running.
        lifecycle.onResume = []() -> QCoro::Task<> {
            g_steps.append(QStringLiteral("check"));
            throw std::runtime_error("offline");
            co_return;
        };
        QCoro::waitFor(lifecycle.resumed());
        QTRY_COMPARE(page->reloads, 2);
        QCOMPARE(g_steps, QStringList{QStringLiteral("check")});
    }

    void returnToForegroundOnly()
    {
        auto &lifecycle = AppLifecycleController::instance();
        int checks = 0;
        lifecycle.onResume = [&checks]() -> QCoro::Task<> {
            ++checks;
            co_return;
        };
        // Leaving and coming back counts; other changes do not.
        lifecycle.applicationStateChanged(Qt::ApplicationActive);
        lifecycle.applicationStateChanged(Qt::ApplicationInactive);
        QCOMPARE(checks, 0);
        lifecycle.applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(checks, 1);
        lifecycle.applicationStateChanged(Qt::ApplicationHidden);
        lifecycle.applicationStateChanged(Qt::ApplicationActive);
        QTRY_COMPARE(checks, 2);
    }
};

QTEST_MAIN(tst_SessionRefresh)
#include "tst_session_refresh.moc"
