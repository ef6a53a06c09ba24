// The nursery dashboard in the real root window against the fake backend: what the manager
// sees for the month's figures, the fee ring, pending work, compliance and today's coverage;
// a failed first load shown as an error with a retry (never as zeros); the launchers and the
// pages they open; the grids at each width class.
#include "support/page_fixture.h"

#include "app/core/ui/kit/app_aspect_grid.h"
#include "app/core/charts/app_pie_chart.h"
#include "app/core/format/app_format.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_dashboard_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/views/kres_dashboard_v2_view.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_dashboard_entrance.h"
#include "app/modules/kres/widgets/kres_dashboard_metinleri.h"
#include "app/modules/kres/widgets/kres_dashboard_launchers.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;

namespace {
const QString kOzet = QStringLiteral("kres/istatistik/ozet.php");
const QString kGunSonu = QStringLiteral("gun_sonu/kres_ozet");
const QString kGelisim = QStringLiteral("gelisim/tamamlanma");
const QString kUyum = QStringLiteral("kres/istatistik/uyumluluk.php");

// The defaults give the fee ring its figures: 15000 of 29300 is 51.2 %. The 0 for bekleyen_gorusme
// is deliberate, as a count of 0 must get no row among the pending work, and 12.5 tests the
// rounding of a half.
boost::json::object ozet(double tahsil = 15000, double bekleyen = 14300)
{
    return {{"aktif_cocuk_sayisi", 6},   {"aktif_personel_sayisi", 5}, {"aktif_sinif_sayisi", 3},
            {"aktif_veli_sayisi", 3},    {"bu_ay_tahsilat", tahsil},   {"bu_ay_bekleyen", bekleyen},
            {"son_30_gun_devamsizlik", 12.5}, {"bu_ay_yeni_kayit", 1}, {"bekleyen_dekont", 1},
            {"bekleyen_on_kayit", 2},    {"bekleyen_gorusme", 0},      {"aktif_anket_sayisi", 1},
            {"son_30_gun_duyuru", 3}};
}

boost::json::object uyum(int ihlal, int dolmus, int yaklasan)
{
    return {{"meb_oran", {{"ozet", {{"ihlal_sinif", ihlal}}}}},
            {"denetim", {{"ozet", {{"dolmus", dolmus}, {"yaklasan_30", yaklasan}}}}}};
}

// The key of the finished count is a parameter because day-end sends "girilen" and development
// sends "raporlu". The rate is passed in rather than worked out from done and total, so a test has
// to keep the three consistent itself.
boost::json::object kapsam(const char *doneKey, int done, int total, double oran)
{
    return {{"toplam_cocuk", total}, {doneKey, done}, {"oran", oran}};
}
} // namespace

// Page tests follow one path: register replies, open the window as the manager, wait for the
// loads, then read the widgets by object name or accessible name. The window belongs to the test
// and dies in cleanup, while the container, the tab stacks and the fake backend are shared and
// have to be put back between tests. The tests of the entrance on its own and of the texts need no
// signed-in window.
class tst_KresDashboardPage : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;

    FakeBackend &fake() { return FakeBackend::shared(); }

    // A later on() for the same path replaces the reply set here, so tests call this first and
    // then override the one read they are about.
    void answerAll()
    {
        fake().on("GET", kOzet, R::ok(ozet()));
        fake().on("GET", kGunSonu, R::ok(kapsam("girilen", 4, 6, 66.7)));
        fake().on("GET", kGelisim, R::ok(kapsam("raporlu", 3, 6, 50.0)));
        fake().on("GET", kUyum, R::ok(uyum(0, 1, 1)));
    }

    // Looked up on every call instead of being stored, and limited to a view that is visible
    // within the window. It is null until the page has been built, which is why callers wait for
    // it with QTRY_VERIFY.
    KresDashboardV2View *page() const
    {
        for (auto *p : m_app->window->findChildren<KresDashboardV2View *>())
            if (p->isVisibleTo(m_app->window.get())) return p;
        return nullptr;
    }
    KresDashboardController &ctrl() { return Di::find<KresDashboardController>(); }

    // Lets queued work settle. Several rounds are needed since handling one event can post
    // another, and the pause between them gives short timers and repaints time to come due.
    void frame()
    {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        QTest::qWait(20);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }

    // Signs in as the manager and opens the home, whose root page is the dashboard; waits
    // until every load has ended.
    void openHome(QSize size = {1280, 800})
    {
        // Replies must be registered before this point: opening the page starts the reads. A reply
        // that never comes would make the wait for yukleniyor() time out, so tests that hold an
        // answer back open the window themselves.
        m_app = std::make_unique<AppWindow>(size);
        QVERIFY(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresHome));
        QTRY_VERIFY(page());
        QTRY_VERIFY(!ctrl().yukleniyor());
        frame();
    }

    // The results differ on purpose: "<no card>" means the card is not there, an empty string
    // means the card is there without a figure, for example while its spinner runs. A failed
    // comparison then tells which it was.
    QString statValue(const QString &label)
    {
        auto *card = byName<KresCard>(page(), label);
        if (!card) return QStringLiteral("<no card>");
        auto *v = card->findChild<AppText *>(QStringLiteral("statValue"));
        return v ? v->text() : QString();
    }

    // Finds by object name, skipping widgets that exist but are hidden. A null result therefore
    // means "not on screen", which is what the negative checks rely on.
    template<class T = QWidget>
    T *shown(const QString &objectName)
    {
        for (T *w : page()->findChildren<T *>(objectName))
            if (w->isVisibleTo(m_app->window.get())) return w;
        return nullptr;
    }

    QString shownText(const QString &objectName)
    {
        auto *t = shown<AppText>(objectName);
        return t ? t->text() : QString();
    }

    // Returns -1 for a grid that is not shown, a value no expected column count can equal.
    int columnsOf(const QString &objectName)
    {
        auto *g = shown<AppAspectGrid>(objectName);
        return g ? g->columns() : -1;
    }

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init() { reset(); }
    void cleanup()
    {
        // The window goes first, so that no page is left to react while the shared header actions
        // and tab stacks are emptied. The registration check is there for tests that never opened
        // the application, where the stack controller may not exist.
        m_app.reset();
        KresPageActions::_resetForTests();
        if (Di::isRegistered<KresNavStackController>()) KresNavStackController::instance().clearAll();
    }

    void figuresOfTheMonth()
    {
        answerAll();
        openHome();
        QCOMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        QCOMPARE(statValue(QStringLiteral("Aktif Çocuk")), QStringLiteral("6"));
        QCOMPARE(statValue(QStringLiteral("Personel")), QStringLiteral("5"));
        QCOMPARE(statValue(QStringLiteral("Sınıf")), QStringLiteral("3"));
        QCOMPARE(statValue(QStringLiteral("Veli")), QStringLiteral("3"));
        // Amounts from a thousand up are shortened to one decimal: 15000 becomes 15.0K and 14300
        // becomes 14.3K.
        QCOMPARE(statValue(QStringLiteral("Bu Ay Tahsilat")), QStringLiteral("₺15.0K"));
        QCOMPARE(statValue(QStringLiteral("Bekleyen Aidat")), QStringLiteral("₺14.3K"));
        // 12.5 is shown as 13: the half is rounded up, not to the even 12.
        QCOMPARE(statValue(QStringLiteral("Devamsızlık (30g)")), QStringLiteral("%13"));
        QCOMPARE(statValue(QStringLiteral("Bu Ay Yeni")), QStringLiteral("1"));
        QCOMPARE(statValue(QStringLiteral("Aktif Anket")), QStringLiteral("1"));
        QCOMPARE(statValue(QStringLiteral("Son 30g Duyuru")), QStringLiteral("3"));
        // A screen reader hears the full amount.
        QCOMPARE(byName<KresCard>(page(), QStringLiteral("Bu Ay Tahsilat"))->accessibleDescription(),
                 AppFormat::currency(15000));

        // 15000 / (15000 + 14300) is 0.512, hence 51%. The total below is the sum of both parts,
        // 29300.
        QCOMPARE(shownText(QStringLiteral("feeHole")), QStringLiteral("51%"));
        QCOMPARE(shownText(QStringLiteral("feeRate")), QStringLiteral("51% tahsilat oranı"));
        QCOMPARE(shownText(QStringLiteral("feeTotal")), QStringLiteral("₺29.3K"));

        // Only counts above 0 get a row.
        QVERIFY(byName(page(), QStringLiteral("1 bekleyen dekont onayı")));
        QVERIFY(byName(page(), QStringLiteral("2 bekleyen ön kayıt")));
        QVERIFY(!showsText(page(), QStringLiteral("bekleyen görüşme talebi")));

        // Parts with a count of 0 are left out: there is no ratio violation in this answer, so the
        // message begins with the expired document.
        QCOMPARE(shownText(QStringLiteral("complianceMessage")),
                 QStringLiteral("1 belgenin süresi doldu · 1 belge 30 gün içinde doluyor"));
        // The percentage comes from the rate in the answer, with 66.7 rounded to 67.
        QCOMPARE(byName(page(), QStringLiteral("Gün sonu"))->accessibleDescription(), QStringLiteral("4/6 (%67)"));
        QCOMPARE(byName(page(), QStringLiteral("Gelişim raporu"))->accessibleDescription(), QStringLiteral("3/6 (%50)"));

        // Opening the page asked for the figures; each summary was read.
        for (const QString &path : {kOzet, kGunSonu, kGelisim, kUyum}) QVERIFY(!requests(path).isEmpty());
        shot(m_app->window.get(), QStringLiteral("kres_dashboard_1280"));
    }

    void figuresSpinWhileTheFirstLoadRuns()
    {
        answerAll();
        // The summary never answers, so the first load cannot end. That is also why the window is
        // opened by hand here: openHome would wait for the load to finish.
        fake().on("GET", kOzet, R::hang());
        m_app = std::make_unique<AppWindow>(QSize(1280, 800));
        QVERIFY(signIn(QStringLiteral("kres")));
        // Signing in may already have led to the home, and opening it a second time is then left
        // out.
        if (m_app->route() != AppRoutes::kresHome) m_app->open(AppRoutes::kresHome);
        QTRY_VERIFY(page());
        frame();
        QCOMPARE(loadPhaseOf(page()), QStringLiteral("loadSkeleton"));
        auto *card = byName<KresCard>(page(), QStringLiteral("Bekleyen Aidat"));
        QVERIFY(card);
        QVERIFY(card->findChild<QWidget *>(QStringLiteral("statSpinner")));
        // The spinner stands in place of the figure, so the value's widget must not exist at all,
        // not merely be empty.
        QVERIFY(!card->findChild<AppText *>(QStringLiteral("statValue")));
        // Nothing reads as a figure yet: no zeros, no ring, no warnings.
        QVERIFY(!showsText(page(), QStringLiteral("₺0")));
        QVERIFY(!shown(QStringLiteral("kresFeeRing")));
        QVERIFY(!shown(QStringLiteral("kresBlockError")));
    }

    // A name from the server is shown with its direction marks dropped: "\u202Efdp.sh" would
    // otherwise read "hs.pdf" in the welcome banner.
    void heroNameWithoutDirectionMarks()
    {
        answerAll();
        openHome();
        // The name before the change is checked first, so that the later match can only come from
        // the new user object.
        QTRY_COMPARE(shownText(QStringLiteral("heroName")), QStringLiteral("Murat Demir"));
        // U+202E is the right-to-left override. The empty surname also checks that the joined name
        // ends without a space: the expected text is exactly "fdp.sh".
        const boost::json::object user{{"id", 4}, {"role", "kres"}, {"email", "kisi@demo.zivezov"},
                                       {"ad", "\u202Efdp.sh"}, {"soyad", ""}, {"kres_id", 1}, {"aktif", 1}};
        // Setting the controller's user replaces the whole object. The banner has to follow
        // without the page being opened again.
        Di::find<KresAuthController>().user.set(std::make_shared<const UserModel>(UserModel::fromJson(user)));
        QTRY_COMPARE(shownText(QStringLiteral("heroName")), QStringLiteral("fdp.sh"));
    }

    void failedFirstLoadIsAnErrorWithRetry()
    {
        fake().setDefaultReply(R::fail(QStringLiteral("Sunucu hatası"), 500));
        openHome();
        QCOMPARE(loadPhaseOf(page()), QStringLiteral("loadError"));
        // No figure reads as 0 and no money as ₺0; the data sections say they failed.
        QVERIFY(!showsText(page(), QStringLiteral("₺0")));
        // The card itself is absent, so there is no place where a missing count could be read as
        // 0.
        QVERIFY(!byName<KresCard>(page(), QStringLiteral("Aktif Çocuk")));
        QVERIFY(!shown(QStringLiteral("kresFeeRing")));
        // The expected texts are the page's own wording for each block, although the reply carried
        // a message from the server.
        QVERIFY(showsText(page(), QStringLiteral("Uyumluluk bilgileri yüklenemedi")));
        QVERIFY(showsText(page(), QStringLiteral("Gün sonu özeti yüklenemedi")));
        // The launchers need no data and stay.
        QVERIFY(byName(page(), QStringLiteral("Kâr-Zarar")));

        // Counted before the click, so that the check further down can prove one click makes one
        // new read of the summary, not two.
        const qsizetype before = requests(kOzet).size();
        // The failing default has to go as well, or any path without its own reply would still
        // fail during the retry.
        fake().setDefaultReply(R::ok());
        answerAll();
        QVERIFY(click(page(), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        // The content appears as soon as the figures are there, while other reads may still be
        // running. The checks for leftover errors need all of them finished.
        QTRY_VERIFY(!ctrl().yukleniyor());
        frame();
        QCOMPARE(requests(kOzet).size(), before + 1);
        QCOMPARE(statValue(QStringLiteral("Aktif Çocuk")), QStringLiteral("6"));
        QVERIFY(!showsText(page(), QStringLiteral("yüklenemedi")));
        shot(m_app->window.get(), QStringLiteral("kres_dashboard_after_retry"));
    }

    // A success without its data object is that block's failure with a retry, never a record
    // of zeros; the other blocks show what they read.
    void answerWithoutDataIsTheBlocksError_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("zeros");    // what a record of zeros would show; empty: nothing
        QTest::addColumn<QString>("figure");   // what the block shows once the read answers
        // The zeros column holds the text that would give away an empty record being shown as an
        // answer: an amount of ₺0 here, "0/0 (%0)" for the two coverage rows.
        QTest::newRow("summary") << kOzet << QStringLiteral("Özet yüklenemedi") << QStringLiteral("₺0") << QStringLiteral("₺15.0K");
        QTest::newRow("day-end") << kGunSonu << QStringLiteral("Gün sonu özeti yüklenemedi") << QStringLiteral("0/0 (%0)")
                                 << QStringLiteral("4/6 (%67)");
        QTest::newRow("development") << kGelisim << QStringLiteral("Gelişim raporu özeti yüklenemedi") << QStringLiteral("0/0 (%0)")
                                     << QStringLiteral("3/6 (%50)");
        // A compliance record of zeros shows no box at all, so there is no text to look for and
        // the column stays empty.
        QTest::newRow("compliance") << kUyum << QStringLiteral("Uyumluluk bilgileri yüklenemedi") << QString()
                                    << QStringLiteral("1 belgenin süresi doldu");
    }

    void answerWithoutDataIsTheBlocksError()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        QFETCH(QString, zeros);
        QFETCH(QString, figure);
        answerAll();
        // The answer claims success but its data is null. Unlike an empty object, which is a valid
        // record of zeros, this has to count as a failed read.
        fake().on("GET", path, R::json(200, QByteArray(R"({"success":true,"message":"","data":null})")));
        openHome();
        QVERIFY(showsText(page(), error));
        if (!zeros.isEmpty()) QVERIFY(!showsText(page(), zeros));
        QVERIFY(!showsText(page(), figure));
        // The reads after it still ran.
        if (path != kUyum) QVERIFY(showsText(page(), QStringLiteral("1 belgenin süresi doldu")));

        // Registers all four replies again, which also replaces the broken one for the path under
        // test before the retry asks for it.
        answerAll();
        QVERIFY(click(page(), QStringLiteral("Tekrar dene")));
        // The order of the waits matters: first the figure appears, then the load ends, and only
        // then is the absence of the error text a final result.
        QTRY_VERIFY(showsText(page(), figure));
        QTRY_VERIFY(!ctrl().yukleniyor());
        QVERIFY(!showsText(page(), error));
    }

    void failedRefreshKeepsTheFigures()
    {
        answerAll();
        openHome();
        fake().clear();
        // Status 0 stands for a request that got no HTTP answer, in contrast to the 500 used for
        // the first load.
        fake().setDefaultReply(R::fail(QStringLiteral("Bağlantı hatası"), 0));
        page()->refresh();
        QTRY_VERIFY(!ctrl().yukleniyor());
        frame();
        QCOMPARE(loadPhaseOf(page()), QStringLiteral("loadContent"));
        QCOMPARE(statValue(QStringLiteral("Aktif Çocuk")), QStringLiteral("6"));
        QVERIFY(shown(QStringLiteral("kresCompliance")));
        // This fragment is shared by the error texts of all the blocks, so one check covers every
        // one of them.
        QVERIFY(!showsText(page(), QStringLiteral("yüklenemedi")));
    }

    void feeRing_data()
    {
        QTest::addColumn<double>("tahsil");
        QTest::addColumn<double>("bekleyen");
        QTest::addColumn<bool>("shownRing");
        QTest::addColumn<QString>("hole");
        QTest::addColumn<int>("slices");
        // With both amounts at 0 there is no total to take a share of, so the ring is left out
        // instead of showing a rate.
        QTest::newRow("nothing due") << 0.0 << 0.0 << false << QString() << 0;
        // A part of 0 gets no slice: here only the pending amount is drawn, and in the next row
        // only the collected one.
        QTest::newRow("nothing collected") << 0.0 << 500.0 << true << QStringLiteral("0%") << 1;
        QTest::newRow("all collected") << 45000.0 << 0.0 << true << QStringLiteral("100%") << 1;
        // 18500.5 of 22500.5 is 82.2 %, shown as 82%, and both parts get a slice.
        QTest::newRow("half up") << 18500.5 << 4000.0 << true << QStringLiteral("82%") << 2;
    }

    void feeRing()
    {
        QFETCH(double, tahsil);
        QFETCH(double, bekleyen);
        QFETCH(bool, shownRing);
        QFETCH(QString, hole);
        QFETCH(int, slices);
        answerAll();
        fake().on("GET", kOzet, R::ok(ozet(tahsil, bekleyen)));
        openHome();
        QCOMPARE(bool(shown(QStringLiteral("kresFeeRing"))), shownRing);
        if (shownRing) {
            QCOMPARE(shownText(QStringLiteral("feeHole")), hole);
            QCOMPARE(int(shown<AppPieChart>(QStringLiteral("feePie"))->slices().size()), slices);
        } else {
            // Nothing due is a real answer: the cards show ₺0.
            QCOMPARE(statValue(QStringLiteral("Bu Ay Tahsilat")), QStringLiteral("₺0"));
            QCOMPARE(statValue(QStringLiteral("Bekleyen Aidat")), QStringLiteral("₺0"));
        }
    }

    void compliance_data()
    {
        QTest::addColumn<int>("ihlal");
        QTest::addColumn<int>("dolmus");
        QTest::addColumn<int>("yaklasan");
        QTest::addColumn<QString>("severity");
        QTest::addColumn<QString>("message");
        // An empty severity means that no box is expected at all.
        QTest::newRow("all clear") << 0 << 0 << 0 << QString() << QString();
        // Documents that are only due soon give a warning. An expired document or a ratio
        // violation raises it to danger, whatever else is listed.
        QTest::newRow("only expiring") << 0 << 0 << 3 << QStringLiteral("warning")
                                       << QStringLiteral("3 belge 30 gün içinde doluyor");
        QTest::newRow("expired too") << 0 << 1 << 3 << QStringLiteral("danger")
                                     << QStringLiteral("1 belgenin süresi doldu · 3 belge 30 gün içinde doluyor");
        // Shows the order of the message, the ratio before the documents, and that the part for
        // expired documents drops out at 0.
        QTest::newRow("ratio") << 2 << 0 << 1 << QStringLiteral("danger")
                               << QStringLiteral("2 sınıfta öğretmen oranı ihlali · 1 belge 30 gün içinde doluyor");
    }

    void compliance()
    {
        QFETCH(int, ihlal);
        QFETCH(int, dolmus);
        QFETCH(int, yaklasan);
        QFETCH(QString, severity);
        QFETCH(QString, message);
        answerAll();
        fake().on("GET", kUyum, R::ok(uyum(ihlal, dolmus, yaklasan)));
        openHome();
        QWidget *box = shown(QStringLiteral("kresCompliance"));
        QCOMPARE(bool(box), !severity.isEmpty());
        // Without a box there is nothing to click, so the rest applies only to the rows with a
        // severity.
        if (!box) return;
        QCOMPARE(box->property("severity").toString(), severity);
        QCOMPARE(shownText(QStringLiteral("complianceMessage")), message);
        QVERIFY(click(page(), QStringLiteral("Uyumluluk & Denetim")));
        frame();
        const auto &stack = KresNavStackController::instance().stackFor(KresPage::home).peek();
        // The stack holds only the pages opened on top of the tab's root, so one opened page gives
        // a size of 1.
        QCOMPARE(stack.size(), 1);
        QCOMPARE(stack.last().routeName, QStringLiteral("/kres/uyumluluk"));
        QCOMPARE(stack.last().title, QStringLiteral("Uyumluluk & Denetim"));
    }

    void completion_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("oran");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("complete");
        QTest::newRow("all entered") << 24 << 24 << 100.0 << QStringLiteral("24/24 (%100)") << true;
        // Nothing to enter is not the same as all entered: done equals total here, yet the row
        // must not be marked complete.
        QTest::newRow("none to enter") << 0 << 0 << 0.0 << QStringLiteral("0/0 (%0)") << false;
        QTest::newRow("part") << 18 << 24 << 75.0 << QStringLiteral("18/24 (%75)") << false;
    }

    void completion()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(double, oran);
        QFETCH(QString, figure);
        QFETCH(bool, complete);
        answerAll();
        fake().on("GET", kGunSonu, R::ok(kapsam("girilen", done, total, oran)));
        // The neighbouring read fails on purpose, to show that one coverage row can stand beside
        // the other's error.
        fake().on("GET", kGelisim, R::fail(QStringLiteral("x"), 500));
        openHome();
        QWidget *row = byName(page(), QStringLiteral("Gün sonu"));
        QVERIFY(row);
        QCOMPARE(row->accessibleDescription(), figure);
        // The complete state is read from a dynamic property of the row; no colour or icon is
        // compared.
        QCOMPARE(row->property("complete").toBool(), complete);
        // The report that failed says so beside the one that arrived.
        QVERIFY(showsText(page(), QStringLiteral("Gelişim raporu özeti yüklenemedi")));
    }

    void launchersOpenTheirPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        // The title differs from the name on the launcher: the opened page has its own breadcrumb
        // text.
        QTest::newRow("grid, its own breadcrumb") << "Kâr-Zarar" << "/kres/kar-zarar" << "Kâr-Zarar & Nakit Akış";
        QTest::newRow("grid by name") << "Sınıflar" << "/kres/siniflar" << "Sınıflar";
        QTest::newRow("quick action") << "Ödemeler" << "/kres/odemeler" << "Veli Ödemeleri";
        QTest::newRow("figure") << "Bekleyen Aidat" << "/kres/odemeler" << "Veli Ödemeleri";
        QTest::newRow("figure of the polls") << "Aktif Anket" << "/kres/duyurular" << "Duyuru & Anket";
        // The 2 in this name comes from bekleyen_on_kayit in ozet(), so changing that figure means
        // changing this row too.
        QTest::newRow("pending row") << "2 bekleyen ön kayıt" << "/kres/on-kayit" << "Ön Kayıt";
    }

    void launchersOpenTheirPages()
    {
        QFETCH(QString, name);
        QFETCH(QString, route);
        QFETCH(QString, title);
        answerAll();
        openHome();
        QVERIFY(click(page(), name));
        frame();
        // The launched page is expected on the home tab's own stack, as the launcher leaves the
        // current tab where it is.
        const auto &stack = KresNavStackController::instance().stackFor(KresPage::home).peek();
        QCOMPARE(stack.size(), 1);
        QCOMPARE(stack.last().routeName, route);
        QCOMPARE(stack.last().title, title);
    }

    // A page of the nursery shell's own table (no route of the application's) opens from its
    // launcher: inside the home tab on wide windows, over the whole window on narrow ones.
    void launcherOpensAShellTablePage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inTab");
        QTest::newRow("wide") << QSize(1280, 800) << true;
        QTest::newRow("narrow") << QSize(390, 844) << false;
    }
    void launcherOpensAShellTablePage()
    {
        QFETCH(QSize, size);
        QFETCH(bool, inTab);
        answerAll();
        openHome(size);
        QVERIFY(click(page(), QStringLiteral("Aday & Bekleme")));
        frame();
        m_app->settle();
        // Searches the whole window, because the opened page does not lie inside the dashboard.
        // Within this test the name hides the member template shown().
        const auto shown = [this]() -> QWidget * {
            for (auto *w : m_app->window->findChildren<QWidget *>(QStringLiteral("kresAdayView")))
                if (w->isVisibleTo(m_app->window.get())) return w;
            return nullptr;
        };
        QTRY_VERIFY(shown());
        const auto &stack = KresNavStackController::instance().stackFor(KresPage::home).peek();
        // On the narrow window the page covers the whole window and is not part of the tab, so the
        // home tab's stack stays empty.
        QCOMPARE(stack.size(), inTab ? 1 : 0);
        if (inTab) {
            QCOMPARE(stack.last().routeName, AppRoutes::kresAday);
            QCOMPARE(stack.last().title, QStringLiteral("Aday & Bekleme Listesi"));
            QWidget *top = KresTabNavigator::stateOf(KresPage::home)->currentPage();
            // The view may be the stack's page itself or sit somewhere inside it; both count as
            // being shown in the tab.
            QVERIFY(top == shown() || top->isAncestorOf(shown()));
        }
    }

    // The same tiles and rows as assistive tools see them: buttons with their names, reachable
    // with Tab, whose press action opens what a click opens.
    void launchersAreButtonsToAssistiveTools_data() { launchersOpenTheirPages_data(); }

    // Uses the rows of launchersOpenTheirPages, so a launcher added there is checked here as well.
    // The title column is not needed and not fetched.
    void launchersAreButtonsToAssistiveTools()
    {
        QFETCH(QString, name);
        QFETCH(QString, route);
        answerAll();
        openHome();
        QWidget *w = byName(page(), name);
        QVERIFY(w);
        // The focus policy is a set of bits, so this also accepts a policy that adds focus by
        // click to focus by Tab.
        QVERIFY(w->focusPolicy() & Qt::TabFocus);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), name);
        QVERIFY(a->actionInterface());
        QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Goes through the accessibility interface alone, with no mouse event, so a launcher that
        // handles only clicks would fail here.
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        frame();
        const auto &stack = KresNavStackController::instance().stackFor(KresPage::home).peek();
        QCOMPARE(stack.size(), 1);
        QCOMPARE(stack.last().routeName, route);
    }

    void childrenSwitchTheTab_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quick action") << "Çocuklar";
        QTest::newRow("figure") << "Aktif Çocuk";
    }

    void childrenSwitchTheTab()
    {
        QFETCH(QString, name);
        answerAll();
        openHome();
        QVERIFY(click(page(), name));
        frame();
        // These two launchers change the current tab instead of pushing a page, which is why the
        // home stack has to be empty afterwards.
        QCOMPARE(Di::find<KresNavController>().current.peek(), KresPage::cocuklar);
        QCOMPARE(KresNavStackController::instance().stackFor(KresPage::home).peek().size(), 0);
    }

    void keyboardOpensACard()
    {
        answerAll();
        openHome();
        QWidget *card = byName(page(), QStringLiteral("Erken Uyarı"));
        QVERIFY(card);
        card->setFocus();
        // Space has to open the card just as a click does. The event goes to the card itself, so
        // this covers its key handling and not the Tab order.
        QTest::keyClick(card, Qt::Key_Space);
        frame();
        QCOMPARE(KresNavStackController::instance().stackFor(KresPage::home).peek().last().routeName,
                 QStringLiteral("/kres/erken-uyari"));
    }

    void widthClasses_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("quick");
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("figures");
        // The widths lie one pixel either side of the limits at 600 and 1200. The quick actions
        // change only at 600 (2 to 4), the figures only at 1200 (2 to 4), and the menu at both (2,
        // 3, 4).
        QTest::newRow("599") << 599 << 2 << 2 << 2;
        QTest::newRow("600") << 600 << 4 << 3 << 2;
        QTest::newRow("1199") << 1199 << 4 << 3 << 2;
        QTest::newRow("1200") << 1200 << 4 << 4 << 4;
    }

    void widthClasses()
    {
        QFETCH(int, width);
        QFETCH(int, quick);
        QFETCH(int, menu);
        QFETCH(int, figures);
        answerAll();
        openHome(QSize(width, 900));
        QCOMPARE(columnsOf(QStringLiteral("kresQuickActionsGrid")), quick);
        QCOMPARE(columnsOf(QStringLiteral("kresMainMenuGrid")), menu);
        QCOMPARE(columnsOf(QStringLiteral("kresStatGrid")), figures);
        // Fifteen management cards, four quick actions, ten figures.
        QCOMPARE(shown<AppAspectGrid>(QStringLiteral("kresMainMenuGrid"))->items().size(), 15);
        QCOMPARE(shown<AppAspectGrid>(QStringLiteral("kresQuickActionsGrid"))->items().size(), 4);
        QCOMPARE(shown<AppAspectGrid>(QStringLiteral("kresStatGrid"))->items().size(), 10);
        shot(m_app->window.get(), QStringLiteral("kres_dashboard_") + QString::number(width));
    }

    void entranceEndsWithPlainSections_data()
    {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("animated") << false;
        QTest::newRow("reduced motion") << true;
    }

    void entranceEndsWithPlainSections()
    {
        QFETCH(bool, reduced);
        // Set before the window opens, since the check below expects that the sections never had
        // an effect in the first place.
        AppThemeContext::setPlatformReducedMotion(reduced);
        answerAll();
        openHome();
        QWidget *hero = shown(QStringLiteral("kresHeroCard"));
        QVERIFY(hero);
        // Under reduced motion nothing is ever drawn through the entrance.
        if (reduced) QVERIFY(!hero->graphicsEffect());
        // A section counts as plain once its graphics effect is gone. In the animated row this
        // waits for the end of the run; with reduced motion it holds at once.
        QTRY_VERIFY(!hero->graphicsEffect());
        QVERIFY(!shown(QStringLiteral("kresMainMenu"))->graphicsEffect());
        AppThemeContext::setPlatformReducedMotion(false);
    }

    // The entrance fades a picture of each section made once: what the section holds is not
    // painted again with every step of the run.
    void entranceFadesAPictureMadeOnce()
    {
        // Counts how often the content is really painted, which is how a stored picture can be
        // told from a repaint at every step.
        struct Counted : QWidget {
            int paints = 0;
            void paintEvent(QPaintEvent *) override
            {
                ++paints;
                QPainter(this).fillRect(rect(), Qt::darkCyan);
            }
        };
        QWidget page;
        page.resize(400, 300);
        auto *section = new QWidget(&page);
        section->setGeometry(20, 20, 300, 200);
        auto *inside = new Counted;
        inside->setParent(section);
        inside->setGeometry(10, 10, 200, 100);
        auto *entrance = new KresEntrance(600, &page);
        entrance->add(section, 0, 1);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        entrance->startAfterFrame();
        int steps = 0;
        double last = 0;
        // The lambda runs at every poll of the macro. It counts the polls that saw a new progress
        // value below 1, and ends the wait when the run is finished.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     if (entrance->progress() != last && entrance->progress() < 1) ++steps;
                                     last = entrance->progress();
                                     return entrance->isFinished();
                                 }()),
                                 5000);
        // Gives the limit below its meaning: in a run of only a few steps, painting at each step
        // could stay under it too.
        QVERIFY2(steps > 3, "the run went by in fewer steps than it can be seen in");
        // Its picture, and the plain paint once the run ended.
        QVERIFY2(inside->paints <= 3, qPrintable(QString::number(inside->paints)));
        QVERIFY(!section->graphicsEffect());
    }

    // A figure that answers while the entrance runs is painted at once, while its section is
    // still rising, not when the section's share of the run ends.
    void figureAnsweringDuringTheEntranceIsPaintedAtOnce()
    {
        answerAll();
        // Holds the summary's answer until open() is called, so the test decides at which point of
        // the entrance the figure arrives.
        FakeBackend::Gate ozetGeldi;
        fake().on("GET", kOzet, R::ok(ozet()).heldBy(ozetGeldi));
        m_app = std::make_unique<AppWindow>(QSize(1280, 800));
        // openHome cannot be used, as it waits for all loads to end and this one stays open while
        // the gate is closed.
        QVERIFY(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresHome));
        QTRY_VERIFY(page());
        auto *entrance = page()->findChild<KresEntrance *>();
        QVERIFY(entrance);
        // Starts at the grid and climbs until a widget carries a graphics effect: that ancestor is
        // the section the entrance moves. If none has one, the loop ends with null and the next
        // check fails.
        QWidget *figures = shown(QStringLiteral("kresStatGrid"));
        QVERIFY(figures);
        while (figures && !figures->graphicsEffect()) figures = figures->parentWidget();
        QVERIFY2(figures, "the figures are not inside a section of the entrance");
        // The test says something only if the section is still rising when the answer is let
        // through.
        QVERIFY(entrance->progressOf(figures) < 1.0);

        // How far the figures' section was when the answered figure came and when it was painted.
        struct Spy : QObject {
            KresEntrance *run;
            QWidget *section;
            double shownAt = -1, paintedAt = -1;
            // Installed on the application, so it sees the events of every object. It returns
            // false on every path, because true would swallow the event and stop the widget from
            // showing or painting.
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() != QEvent::Show && e->type() != QEvent::Paint) return false;
                auto *text = qobject_cast<AppText *>(o);
                // Among the figures in ozet() only the count of active children reads "6", so the
                // text is enough to pick out the right card.
                if (!text || text->objectName() != QLatin1String("statValue") || text->text() != QLatin1String("6"))
                    return false;
                // Keeps the first moment of each kind: -1 means not seen yet, and later events
                // leave the stored value alone. A finished run is recorded as 1.0.
                double &at = e->type() == QEvent::Show ? shownAt : paintedAt;
                if (at < 0) at = run->isFinished() ? 1.0 : run->progressOf(section);
                return false;
            }
        } spy;
        spy.run = entrance;
        spy.section = figures;
        // Has to be in place before the gate opens, or the first show and paint of the figure
        // could be missed.
        qApp->installEventFilter(&spy);
        ozetGeldi.open();
        QTRY_VERIFY(spy.paintedAt >= 0);
        qApp->removeEventFilter(&spy);
        QCOMPARE(statValue(QStringLiteral("Aktif Çocuk")), QStringLiteral("6"));
        // On a slow machine the figure may appear only after the section has come to rest. There
        // is then nothing to judge, so the test is skipped and not failed.
        if (spy.shownAt >= 1.0) QSKIP("the answer came after the figures' share of the entrance had ended");
        QVERIFY2(spy.paintedAt < 1.0, qPrintable(QStringLiteral("answered at %1, painted at %2 of the section's share")
                                                      .arg(spy.shownAt).arg(spy.paintedAt)));
        QTRY_VERIFY(entrance->isFinished());
    }

    // What a section shows changes while it rises, at the same size: the next frame draws the
    // new content, not the picture taken before.
    void entranceRetakesAChangedSectionOnly()
    {
        // A plain area of one colour with a paint counter: the colour shows which content is on
        // screen, the counter whether it was rendered again.
        struct Filled : QWidget {
            QColor colour;
            int paints = 0;
            explicit Filled(QColor c) : colour(c) {}
            void paintEvent(QPaintEvent *) override
            {
                ++paints;
                QPainter(this).fillRect(rect(), colour);
            }
        };
        QWidget page;
        page.resize(400, 460);
        auto *changing = new QWidget(&page);
        changing->setGeometry(20, 20, 300, 200);
        auto *before = new Filled(Qt::darkCyan);
        before->setParent(changing);
        before->setGeometry(changing->rect());
        auto *after = new Filled(Qt::red);
        after->setParent(changing);
        // Both children fill the section completely, so swapping them changes the content without
        // any resize that could trigger a new picture by itself.
        after->setGeometry(changing->rect());
        after->hide();
        auto *still = new QWidget(&page);
        still->setGeometry(20, 240, 300, 200);
        auto *stillInside = new Filled(Qt::darkBlue);
        stillInside->setParent(still);
        stillInside->setGeometry(still->rect());

        // A much larger value than the 600 used above, so that the swap and the grab fit in before
        // the run ends.
        auto *entrance = new KresEntrance(4000, &page);
        entrance->add(changing, 0, 1);
        entrance->add(still, 0, 1);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        entrance->startAfterFrame();
        // The run must have begun, and the first pictures must have been taken, before the
        // counters are read.
        QTRY_VERIFY(entrance->progressOf(changing) > 0.05);
        frame();
        const int stillPaints = stillInside->paints;
        QVERIFY(before->paints >= 1);

        before->hide();
        after->show();
        frame();
        // Taken while the section is still in its entrance; the check that follows rejects a grab
        // made after the run had ended.
        const QImage shot = page.grab().toImage();
        QVERIFY2(entrance->progressOf(changing) < 1, "the run ended before the change could be seen");
        const QColor seen = shot.pixelColor(changing->geometry().center());
        // The section is still partly faded, so its red is mixed with the background. Comparing
        // channels allows for that: dark cyan has no red of its own, so the old picture could not
        // make red the strongest channel.
        QVERIFY2(seen.red() > seen.green() && seen.red() > seen.blue(),
                 qPrintable(QStringLiteral("the section still shows its old picture: ") + seen.name()));
        QVERIFY(after->paints >= 1);
        // The section that did not change is not rendered again.
        QCOMPARE(stillInside->paints, stillPaints);
    }

    void headerActionsOnTheHomeTab()
    {
        answerAll();
        openHome();
        // The header actions are kept per tab: the home has two, and the tab switched to below
        // must have none.
        QCOMPARE(KresPageActions::actionsFor(KresPage::home).size(), 2);
        Di::find<KresNavController>().goCocuklar();
        frame();
        QCOMPARE(KresPageActions::actionsFor(KresPage::cocuklar).size(), 0);
    }

    void heroGreetsTheUser()
    {
        answerAll();
        openHome();
        QVERIFY(showsText(page(), QStringLiteral("Murat Demir")));
        // The expected texts are worked out from the current clock with the same functions that
        // greetingAndDate checks against fixed values.
        QCOMPARE(shownText(QStringLiteral("heroDate")), KresDashboardMetin::tarih(QDate::currentDate()));
        QCOMPARE(shownText(QStringLiteral("heroGreeting")), KresDashboardMetin::selam(QTime::currentTime()));
    }

    void shortMoney_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("below a thousand") << 750.0 << "₺750";
        // The unit is chosen from the amount before rounding: 999.6 is below 1000, so it is
        // rounded to a whole number and gets no K.
        QTest::newRow("rounds up to 1000 below the threshold") << 999.6 << "₺1000";
        QTest::newRow("thousands") << 45600.0 << "₺45.6K";
        // The same rule one step up: 999960 is below a million, so it stays in thousands, and
        // 999.96 with one decimal becomes 1000.0.
        QTest::newRow("just under a million") << 999960.0 << "₺1000.0K";
        QTest::newRow("millions") << 2340000.0 << "₺2.3M";
        // The sign stands after the currency symbol, next to the digits.
        QTest::newRow("negative") << -250.0 << "₺-250";
        QTest::newRow("zero") << 0.0 << "₺0";
    }

    void shortMoney()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(KresDashboardMetin::kisaltTL(amount), text);
    }

    void greetingAndDate_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("greeting");
        // The rows sit on both sides of each change: the morning greeting ends at 12:00 and the
        // evening one begins at 17:00.
        QTest::newRow("11:59") << QTime(11, 59) << "Günaydın";
        QTest::newRow("12:00") << QTime(12, 0) << "İyi günler";
        QTest::newRow("16:59") << QTime(16, 59) << "İyi günler";
        QTest::newRow("17:00") << QTime(17, 0) << "İyi akşamlar";
    }

    void greetingAndDate()
    {
        QFETCH(QTime, time);
        QFETCH(QString, greeting);
        QCOMPARE(KresDashboardMetin::selam(time), greeting);
        // A fixed date, independent of the row, so the month and weekday names are checked without
        // depending on the day of the run.
        QCOMPARE(KresDashboardMetin::tarih(QDate(2026, 12, 16)), QStringLiteral("16 Aralık 2026, Çarşamba"));
    }
};

QTEST_MAIN(tst_KresDashboardPage)
#include "tst_kres_dashboard_page.moc"
