// The early warnings against the fake backend: risk rows and counts, the block without risks,
// amounts and rates as read, and failed loads (first and on reload).
#include "kayit_sayfa.h"
#include "platform/reactive/di.h"

#include "app/core/ui/app_text.h"
#include "app/modules/kres/controllers/kres_erken_uyari_controller.h"
#include "app/modules/kres/views/yonetim/kres_erken_uyari_view.h"
#include "app/routes/kres/kres_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kUyari = QStringLiteral("kres/istatistik/erken_uyari.php");

// Builds a report body whose counts and row lists are set independently, so a test can make them
// disagree. With rows false the three lists are empty arrays, while the counts still carry
// whatever the caller passed. The overdue total is also taken as given, not summed from the rows:
// the single payment row says 12500 even when geciken is 7500.
json::object rapor(int churn, int odeme, int devam, bool rows, double geciken = 0, const char *not_ = "")
{
    json::array c, o, d;
    if (rows) {
        c.push_back(json::object{{"ad", "Emir Koç"}});
        o.push_back(json::object{{"ad", "Mert Koç"}, {"geciken_tutar", 12500}, {"gecikme_gun", 45}});
        // The rate has a fraction on purpose: 33.4 must come out as %33, next to 7/21 built from
        // the two day counts.
        d.push_back(json::object{{"ad", "Defne Şahin"}, {"gun_yok", 7}, {"toplam", 21}, {"oran", 33.4}});
    }
    return json::object{{"churn", c}, {"odeme", o}, {"devamsizlik", d},
                        {"ozet", json::object{{"churn_riski", churn}, {"odeme_riski", odeme}, {"devamsizlik_riski", devam}, {"toplam_geciken", geciken}}},
                        {"not", not_}};
}
} // namespace

class tst_KresErkenUyari : public QObject, KayitSayfa {
    Q_OBJECT

    KresErkenUyariView *open() { return sayfaAc<KresErkenUyariView>(AppRoutes::kresErkenUyari); }
    // Looks at every widget of that name, because a hidden one may come first. isVisibleTo(page)
    // ignores whether the window itself is on screen, so a widget counts as missing only when it
    // or a parent below the page is hidden.
    static bool has(QWidget *page, const char *name)
    {
        for (auto *w : page->findChildren<QWidget *>(QString::fromUtf8(name)))
            if (w->isVisibleTo(page)) return true;
        return false;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init() { baslat(); }
    void cleanup() { bitir(); }

    void amounts_data()
    {
        QTest::addColumn<double>("lira");
        QTest::addColumn<QString>("shown");
        // 1234.5 tells rounding half up (1235) from rounding half to even, which would give 1234.
        // The dot in the result groups thousands.
        QTest::newRow("half up") << 1234.5 << "₺1.235";
        // The minus sign goes before the currency sign, not between it and the digits.
        QTest::newRow("negative") << -50.0 << "-₺50";
        QTest::newRow("zero") << 0.0 << "₺0";
        QTest::newRow("millions") << 1234567.0 << "₺1.234.567";
    }
    void amounts()
    {
        QFETCH(double, lira);
        QFETCH(QString, shown);
        QCOMPARE(KresErkenUyariController::tutar(lira), shown);
    }

    // Rows are listed whenever the backend sent them; "Risk sinyali yok" only with neither
    // rows nor counts.
    void sectionsOrClean_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("sections");
        QTest::addColumn<bool>("clean");
        QTest::newRow("counts and rows") << 1 << true << true << false;
        QTest::newRow("rows without counts") << 0 << true << true << false;
        // Counts alone give neither sections nor the all-clear text: there is nothing to list, yet
        // two risks are reported.
        QTest::newRow("counts without rows") << 2 << false << false << false;
        QTest::newRow("nothing") << 0 << false << false << true;
    }
    void sectionsOrClean()
    {
        QFETCH(int, count);
        QFETCH(bool, rows);
        QFETCH(bool, sections);
        QFETCH(bool, clean);
        fake().on("GET", kUyari, R::ok(rapor(count, count, count, rows)));
        auto *page = open();
        QVERIFY(page);
        // The checks below run once without waiting, so the load must be finished first. During
        // loading the sections would be absent anyway and the false cases would pass for nothing.
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QCOMPARE(has(page, "bolumChurn"), sections);
        QCOMPARE(has(page, "bolumOdeme"), sections);
        QCOMPARE(has(page, "bolumDevamsizlik"), sections);
        QCOMPARE(showsText(page, QStringLiteral("Risk sinyali yok")), clean);
        // The counter label is expected in all four cases, including a count of 0, where it reads
        // "0".
        QCOMPARE(page->findChild<AppText *>(QStringLiteral("sayacOdeme"))->text(), QString::number(count));
        if (sections) {
            QVERIFY(showsText(page, QStringLiteral("₺12.500 · 45 gün gecikme")));
            QVERIFY(showsText(page, QStringLiteral("%33 · 7/21 gün")));
        }
    }

    void overdueTotalAndNote()
    {
        fake().on("GET", kUyari, R::ok(rapor(1, 1, 1, true, 7500, "Son 30 gün")));
        auto *page = open();
        QVERIFY(page);
        QTRY_VERIFY(has(page, "toplamGeciken"));
        QCOMPARE(page->findChild<AppText *>(QStringLiteral("toplamGeciken"))->text(), QStringLiteral("₺7.500"));
        QVERIFY(has(page, "erkenUyariNot"));
    }

    // The first load fails: the error with its retry. A reload fails: the old report stays,
    // marked as not up to date, with a retry.
    void failedLoads()
    {
        // The replies are used up in order: the first load fails, the retry gets an empty report,
        // the reload fails, and the last retry succeeds.
        fake().on("GET", kUyari, R::fail(QString(), 500)).times(1)
            .then(R::ok(rapor(0, 0, 0, false))).times(1)
            .then(R::fail(QString(), 500)).times(1)
            .then(R::ok(rapor(0, 0, 0, false)));
        auto *page = open();
        QVERIFY(page);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(showsText(page, QStringLiteral("Erken-uyarı verileri yüklenemedi")));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Risk sinyali yok")));
        QVERIFY(!has(page, "erkenUyariEski"));
        // Starts the reload through the controller, since the loaded page is showing content and
        // not the error with its button.
        page->controller().retry();
        QTRY_VERIFY(has(page, "erkenUyariEski"));
        QVERIFY(showsText(page, QStringLiteral("Risk sinyali yok")));
        QVERIFY(showsText(page, QStringLiteral("Erken-uyarı verileri yüklenemedi")));
        // Picks the visible notice so the click lands on the retry inside it, not on another
        // button with the same text elsewhere on the page.
        QWidget *notice = nullptr;
        for (auto *w : page->findChildren<QWidget *>(QStringLiteral("erkenUyariEski")))
            if (w->isVisibleTo(page)) notice = w;
        QVERIFY(click(notice, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(!has(page, "erkenUyariEski"));
    }
};

QTEST_MAIN(tst_KresErkenUyari)
#include "tst_kres_erken_uyari.moc"
