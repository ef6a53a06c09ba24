// The usage statistics page in the real window against the fake backend: what each tab shows,
// what reached the backend for a period or role, the newest choice winning over late answers,
// failures shown as errors with a retry, and the texts and charts of the edge cases.
#include "support/focus_walk.h"
#include "support/page_fixture.h"

#include "app/core/charts/app_bar_chart.h"
#include "app/core/charts/app_line_chart.h"
#include "app/core/refresh/refresh_gate.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/kres/controllers/kres_istatistik_controller.h"
#include "app/modules/kres/views/kres_home_view.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/views/kres_istatistik_view.h"
#include "app/routes/kres/kres_routes.h"
#include "platform/reactive/di.h"

#include <QApplication>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kOzet = QStringLiteral("istatistik/ozet.php");
const QString kEkran = QStringLiteral("istatistik/ekranlar.php");
const QString kKisi = QStringLiteral("istatistik/kullanicilar.php");

// Builds n consecutive days from 1 March 2025, all with the same minutes and messages, so totals
// are easy to predict: seri(3) holds 1, 2 and 3 March and sums to 3 × 2 = 6 messages. With n = 0
// the array is empty.
json::array seri(int n, int sure = 10, int mesaj = 2)
{
    json::array a;
    for (int i = 0; i < n; ++i)
        a.push_back(json::object{{"etiket", QDate(2025, 3, 1).addDays(i).toString(Qt::ISODate).toStdString()},
                                 {"sure_dk", sure},
                                 {"mesaj", mesaj}});
    return a;
}

// toplamDakika is what tells one answer from another on the page. The other totals stay the same
// and do not add up with the series, so a test can see which source a text came from: 128 messages
// in the totals, 6 in the default series.
json::object ozet(const char *period, int toplamDakika, json::array s = seri(3))
{
    // Boost.JSON turns a braced list into an object when each element is a pair starting with a
    // string, so the nested braces here become objects without naming the type.
    return json::object{
        {"period", period},
        {"ozet", {{"toplam_dakika", toplamDakika}, {"toplam_mesaj", 128}, {"aktif_kullanici", 12}, {"toplam_kullanici", 40},
                  {"ort_oturum_dk", 3.45}}},
        {"seri", std::move(s)},
        {"rol_kirilim", {{"veli", {{"sure_dk", 125}, {"mesaj", 9}, {"aktif", 3}, {"toplam_kullanici", 5}}},
                         {"ogretmen", {{"sure_dk", 60}, {"mesaj", 4}, {"aktif", 2}, {"toplam_kullanici", 2}}}}},
    };
}

// Every screen has 50 visits except the one at enBuyukIndex, which has 200. An index of n or more
// would leave all of them at 50.
json::object ekranlar(int n, int enBuyukIndex = 0)
{
    json::array a;
    for (int i = 0; i < n; ++i)
        a.push_back(json::object{{"ekran", ("/veli/ekran-" + std::to_string(i)).c_str()}, {"ziyaret", i == enBuyukIndex ? 200 : 50}});
    return json::object{{"ekranlar", std::move(a)}};
}

// sureSn is in seconds, while the overview's figures are in minutes: 5400 here is 90 minutes.
// Without a sonGiris argument the field is sent as JSON null, not left out. Each person has id 1,
// so tests tell rows apart by position or name.
json::object kisi(const char *ad, const char *soyad, int sureSn, json::value sonGiris = nullptr)
{
    return json::object{{"id", 1},       {"ad", ad},         {"soyad", soyad},  {"son_giris", std::move(sonGiris)},
                        {"sure_sn", sureSn}, {"oturum", 14}, {"mesaj", 3},      {"gunluk_sure", {60, 120, 0, 300}}};
}

QString q(const FakeBackend::Request &r, const char *key) { return r.queryValue(QString::fromLatin1(key)); }

} // namespace

// Each test gets a newly built window and sets its backend answers before calling open(), since
// opening the page already sends requests. Checks that depend on an answer or a later request poll
// with the QTRY macros; a plain QCOMPARE on a count is used once the requests are known to be out.
class tst_KresIstatistik : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;

    FakeBackend &fake() { return FakeBackend::shared(); }

    // Answers for every read; a test overrides what it looks at.
    void answerAll()
    {
        // The newest route that fits answers, so a test must register its own routes after calling
        // this, or these general ones would hide them.
        fake().on("GET", kOzet, R::ok(ozet("gunluk", 125)));
        fake().on("GET", kEkran, R::ok(ekranlar(3)));
        fake().on("GET", kKisi, R::ok(json::object{{"kullanicilar", json::array{kisi("Ayşe", "Şahin", 5400)}}}));
    }

    // Signs in, then opens the page from its menu entry as the manager does.
    KresIstatistiklerView *open()
    {
        // The cast gives null when the window did not land on the manager's home, and open() then
        // returns null for the caller's QVERIFY to catch.
        auto *home = qobject_cast<KresHomeView *>(m_app->openAs(QStringLiteral("kres"), AppRoutes::kresHome));
        if (!home)
            return nullptr;
        // Going through the menu entry also tests that the entry exists: with no matching label
        // nothing is tapped, the page is not found below and the result is null.
        for (const NavDestination &d : KresIslemlerView::buildRailDestinations(home))
            if (d.label == QStringLiteral("Kullanıcı İstatistikleri"))
                d.onTap();
        // Navigation has to finish before the search, or the page might not be in the widget tree
        // yet.
        m_app->settle();
        return m_app->window->findChild<KresIstatistiklerView *>();
    }

    // This is the instance the page itself uses, so a test can start loads or read state here and
    // see the effect on screen.
    KresIstatistiklerController &c() { return Di::find<KresIstatistiklerController>(); }

    static QWidget *tab(KresIstatistiklerView *v, int i)
    {
        // Index 0 is the overview, 1 the parents' list and 2 the teachers' list. The stack keeps
        // pages that are not showing, so a tab's load phase can be read without switching to it.
        return v->findChild<QStackedWidget *>(QStringLiteral("istatistikSekmeleri"))->widget(i);
    }

    static AppFilterChip *chip(QWidget *root, const QString &label)
    {
        // isVisibleTo skips a chip hidden somewhere between itself and the window, so a match is
        // one the user could really click.
        for (auto *ch : root->findChildren<AppFilterChip *>())
            if (ch->label() == label && ch->isVisibleTo(root->window())) return ch;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        // A slow machine must not let the 30 s refresh window pass inside one test: the
        // request counts below are of one opening.
        RefreshGate::setClockForTests([] { return RefreshGate::Micros(1'000'000'000'000); });
        // The window is created after the clock is pinned, so whatever the page records on opening
        // is measured on the same clock as the later checks.
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        // The window goes first, while the pinned clock still holds, so nothing in it sees the
        // time jump when the clock is put back.
        m_app.reset();
        RefreshGate::setClockForTests({});
    }

    // ---- Texts ---------------------------------------------------------------------------------

    void durationText_data()
    {
        QTest::addColumn<qint64>("dakika");
        QTest::addColumn<QString>("metin");
        // A negative duration reads as zero. Whole hours drop the minutes, so 60 is "1 sa", while
        // 125 = 2 × 60 + 5 gives both parts. The values are wrapped in qint64 because QTest
        // requires the stored type to match the column's type exactly.
        QTest::newRow("negative") << qint64(-3) << "0 dk";
        QTest::newRow("zero") << qint64(0) << "0 dk";
        QTest::newRow("59") << qint64(59) << "59 dk";
        QTest::newRow("60") << qint64(60) << "1 sa";
        QTest::newRow("125") << qint64(125) << "2 sa 5 dk";
    }
    void durationText()
    {
        QFETCH(qint64, dakika);
        QFETCH(QString, metin);
        QCOMPARE(KresIstatistik::sureMetni(dakika), metin);
    }

    void axisLabels_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QList<int>>("labelled");
        QTest::addColumn<QString>("firstLabel");
        // Labels are thinned to a regular step and the last point gets one even when it is off the
        // step: 30 points give every sixth plus 29, 12 points give every third plus 11. Three
        // points or fewer are all labelled.
        QTest::newRow("30 daily points") << 30 << "gunluk" << QList<int>{0, 6, 12, 18, 24, 29} << "1 Mar";
        QTest::newRow("3 points") << 3 << "haftalik" << QList<int>{0, 1, 2} << "1 Mar";
        QTest::newRow("1 point") << 1 << "gunluk" << QList<int>{0} << "1 Mar";
        QTest::newRow("monthly: month alone") << 12 << "aylik" << QList<int>{0, 3, 6, 9, 11} << "Mar";
    }
    void axisLabels()
    {
        QFETCH(int, n);
        QFETCH(QString, period);
        QFETCH(QList<int>, labelled);
        QFETCH(QString, firstLabel);
        const AktiviteOzet o = AktiviteIstatistikApiService::ozetOku(json::object{{"seri", seri(n)}});
        QList<int> shown;
        // The loop starts one before the series and ends one after it, so an index outside the
        // data must give an empty text; a label at -1 or n would show up in the list and fail the
        // comparison.
        for (int i = -1; i <= n; ++i)
            if (!KresIstatistik::eksenEtiketi(i, o.seri(), period).isEmpty()) shown << i;
        QCOMPARE(shown, labelled);
        QCOMPARE(KresIstatistik::eksenEtiketi(0, o.seri(), period), firstLabel);
    }

    // A label that is not a date is shown as received, while a date followed by a time is
    // shortened to day and month.
    void axisLabelOfText()
    {
        json::array a{json::object{{"etiket", "Pzt"}}, json::object{{"etiket", "2025-08-05 14:20:00"}}};
        const AktiviteOzet o = AktiviteIstatistikApiService::ozetOku(json::object{{"seri", a}});
        QCOMPARE(KresIstatistik::eksenEtiketi(0, o.seri(), QStringLiteral("gunluk")), QStringLiteral("Pzt"));
        QCOMPARE(KresIstatistik::eksenEtiketi(1, o.seri(), QStringLiteral("gunluk")), QStringLiteral("5 Ağu"));
    }

    void shortDate_data()
    {
        QTest::addColumn<QVariant>("giris");
        QTest::addColumn<QString>("metin");
        // An invalid QVariant stands for no value and becomes nullopt in the test.
        // QVariant(QString()) is valid, so it covers the separate case of a value that is present
        // but empty; both read as a dash.
        QTest::newRow("absent") << QVariant() << "—";
        QTest::newRow("empty") << QVariant(QString()) << "—";
        QTest::newRow("date and time") << QVariant(QStringLiteral("2025-03-05 14:20:00")) << "05.03.2025";
        QTest::newRow("not a date") << QVariant(QStringLiteral("dün akşam")) << "dün akşam";
        // 30 February has the shape of a date but cannot be parsed into one, so the text is
        // returned unchanged instead of a shifted date.
        QTest::newRow("impossible date") << QVariant(QStringLiteral("2025-02-30")) << "2025-02-30";
    }
    void shortDate()
    {
        QFETCH(QVariant, giris);
        QFETCH(QString, metin);
        const std::optional<QString> v = giris.isValid() ? std::optional<QString>(giris.toString()) : std::nullopt;
        QCOMPARE(KresIstatistik::tarihKisa(v), metin);
    }

    // ---- The page ------------------------------------------------------------------------------

    // The tabs and the period's segments each mark their focus once.
    void stopsShowOneFocusMark()
    {
        answerAll();
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(tab(v, 0)), QStringLiteral("loadContent"));
        // Qt gives keyboard focus only to widgets of the active window, so the walk needs this one
        // active first.
        QApplication::setActiveWindow(m_app->window.get());
        FocusMarks marks;
        walkTabChain(m_app->window.get(), marks, v);
        // A failed check inside walkTabChain returns only from that helper, so the test has to ask
        // whether it failed before going on.
        if (QTest::currentTestFailed()) return;
        // Without a minimum number of stops, a walk that reached nothing would also have no
        // doubled marks and pass.
        QVERIFY(marks.stops > 3);
        QVERIFY2(marks.doubled.isEmpty(), qPrintable(marks.doubled.join(QStringLiteral(", "))));
    }

    void opensWithOverviewAndBothUserLists()
    {
        answerAll();
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(tab(v, 0)), QStringLiteral("loadContent"));
        // 125 minutes read as 2 hours 5 minutes.
        QCOMPARE(textOf(v, QStringLiteral("Toplam Süre")), QStringLiteral("2 sa 5 dk"));
        QCOMPARE(textOf(v, QStringLiteral("Toplam Mesaj")), QStringLiteral("128"));
        QCOMPARE(textOf(v, QStringLiteral("Aktif Kullanıcı")), QStringLiteral("12 / 40"));
        // The average 3.45 is rounded to one decimal.
        QCOMPARE(textOf(v, QStringLiteral("Ort. Oturum")), QStringLiteral("3.5 dk"));
        // This sum comes from the chart's series (3 points × 2 messages), not from the 128 in the
        // totals.
        QVERIFY(showsText(v, QStringLiteral("Toplam 6 mesaj · son 30 gün")));
        QCOMPARE(textOf(v, QStringLiteral("Veliler Süre")), QStringLiteral("2 sa 5 dk"));
        QCOMPARE(textOf(v, QStringLiteral("Öğretmenler Aktif")), QStringLiteral("2 / 2"));

        const auto o = requests(kOzet);
        QCOMPARE(o.size(), 1);
        QCOMPARE(q(o[0], "period"), QStringLiteral("gunluk"));
        QCOMPARE(q(o[0], "rol"), QStringLiteral("hepsi"));
        // The screens request may go out later than the overview's, so its count is polled.
        QTRY_COMPARE(requests(kEkran).size(), 1);
        const auto e = requests(kEkran)[0];
        QCOMPARE(q(e, "gun"), QStringLiteral("30"));
        QCOMPARE(q(e, "limit"), QStringLiteral("25"));
        // Both user lists are asked at once, whichever tab shows.
        QTRY_COMPARE(requests(kKisi).size(), 2);
        QStringList roller{q(requests(kKisi)[0], "rol"), q(requests(kKisi)[1], "rol")};
        // The two lists may be requested in either order, so the roles are sorted before
        // comparing.
        roller.sort();
        QCOMPARE(roller, (QStringList{"ogretmen", "veli"}));
        QCOMPARE(q(requests(kKisi)[0], "gun"), QStringLiteral("30"));
    }

    void choiceAsksForItOnce_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("isChip");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("rol");
        QTest::addColumn<QString>("gun");
        // The period also decides how many days the screens request covers: 84 for weekly and 365
        // for monthly. Choosing a role leaves the period daily and the days at 30.
        QTest::newRow("Haftalık") << "Haftalık" << false << "haftalik" << "hepsi" << "84";
        QTest::newRow("Aylık") << "Aylık" << false << "aylik" << "hepsi" << "365";
        QTest::newRow("role Veliler") << "Veliler" << true << "gunluk" << "veli" << "30";
        QTest::newRow("role Öğretmenler") << "Öğretmenler" << true << "gunluk" << "ogretmen" << "30";
    }
    void choiceAsksForItOnce()
    {
        QFETCH(QString, control);
        QFETCH(bool, isChip);
        QFETCH(QString, period);
        QFETCH(QString, rol);
        QFETCH(QString, gun);
        answerAll();
        auto *v = open();
        QVERIFY(v);
        // The requests of the opening must all be out before the press, so that each later
        // increase in the counts belongs to the choice.
        QTRY_COMPARE(requests(kEkran).size(), 1);
        QTRY_COMPARE(requests(kKisi).size(), 2);
        // QVERIFY inside a lambda leaves only the lambda, so after a failed press the test runs on
        // to the next check. Role chips are found by type because "Veliler" is also the name of a
        // tab.
        const auto press = [&] {
            if (isChip) {
                AppFilterChip *ch = chip(tab(v, 0), control);
                QVERIFY(ch);
                QTest::mouseClick(ch, Qt::LeftButton, {}, ch->rect().center());
            } else {
                QVERIFY(click(tab(v, 0), control));
            }
        };
        press();
        // Only the screens request is waited for, and the lines below read the newest overview
        // request directly, so they rely on that one having been sent by now.
        QTRY_COMPARE(requests(kEkran).size(), 2);
        QCOMPARE(q(requests(kOzet).last(), "period"), period);
        QCOMPARE(q(requests(kOzet).last(), "rol"), rol);
        QCOMPARE(q(requests(kEkran).last(), "gun"), gun);
        QCOMPARE(q(requests(kEkran).last(), "rol"), rol);
        QTRY_COMPARE(loadPhaseOf(tab(v, 0)), QStringLiteral("loadContent"));

        // The same choice again does nothing; the user lists are never asked again by a choice.
        settle();
        press();
        m_app->settle();
        // Two overview requests are one from the opening and one from the first press; a third
        // would mean the repeated press was not ignored.
        QCOMPARE(requests(kOzet).size(), 2);
        QCOMPARE(requests(kKisi).size(), 2);
    }

    // An answer for the earlier period or role never replaces the one of the choice shown.
    void newestChoiceWins_data()
    {
        QTest::addColumn<bool>("byRole");
        QTest::addColumn<int>("oldDelay");
        QTest::addColumn<int>("newDelay");
        // The delays decide which answer arrives last. Both orders are tried for the period,
        // because keeping the newest answer must not depend on it arriving last.
        QTest::newRow("period: old answer last") << false << 300 << 0;
        QTest::newRow("period: old answer first") << false << 0 << 300;
        QTest::newRow("role: old answer last") << true << 300 << 0;
    }
    void newestChoiceWins()
    {
        QFETCH(bool, byRole);
        QFETCH(int, oldDelay);
        QFETCH(int, newDelay);
        // The new choice is recognised by its query parameter, which lets the old and new requests
        // have separate answers and delays on the same path.
        const QString newPath = byRole ? kOzet + QStringLiteral("?rol=veli") : kOzet + QStringLiteral("?period=haftalik");
        const QString newScreens = byRole ? kEkran + QStringLiteral("?rol=veli") : kEkran + QStringLiteral("?gun=84");
        // The newest route that fits answers: the new choice's routes come last.
        fake().on("GET", kOzet, R::ok(ozet("gunluk", 111)).delayed(oldDelay));
        // The two choices differ in every figure checked: 111 minutes and 5 screens for the old
        // one, 222 minutes and 2 screens for the new one.
        fake().on("GET", kEkran, R::ok(ekranlar(5)).delayed(oldDelay));
        fake().on("GET", kKisi, R::ok(json::object{{"kullanicilar", json::array{}}}));
        fake().on("GET", newPath, R::ok(ozet(byRole ? "gunluk" : "haftalik", 222)).delayed(newDelay));
        fake().on("GET", newScreens, R::ok(ekranlar(2)).delayed(newDelay));
        auto *v = open();
        QVERIFY(v);

        // A load of the old choice is under way when the user picks the new one.
        QCoro::Task<> eski = c().load();
        // The earlier load() has already started, since a QCoro task runs from the call until its
        // first suspension. The new choice therefore overlaps it instead of following it.
        QCoro::waitFor(byRole ? c().setRol(QStringLiteral("veli")) : c().setPeriod(QStringLiteral("haftalik")));
        QCoro::waitFor(std::move(eski));   // the old answers have arrived
        m_app->settle();

        // Controller and page are both checked, so an old answer that reached only one of them is
        // caught too. On the page 222 minutes read as 3 × 60 + 42.
        QCOMPARE(c().ozet.value().ozet().toplamDakika(), qint64(222));
        QCOMPARE(c().ekranlar.value().size(), 2);
        QTRY_COMPARE(loadPhaseOf(tab(v, 0)), QStringLiteral("loadContent"));
        QCOMPARE(textOf(v, QStringLiteral("Toplam Süre")), QStringLiteral("3 sa 42 dk"));
        QCOMPARE(v->findChildren<QWidget *>(QStringLiteral("ekranSatir")).size(), 2);
    }

    void failedChoiceShowsItsErrorNotTheOldFigures()
    {
        answerAll();
        // Only the monthly overview fails. The opening with the daily period succeeds first, so
        // there are old figures that could wrongly stay on screen.
        fake().on("GET", kOzet + QStringLiteral("?period=aylik"), R::fail(QStringLiteral("Sunucu hatası"), 500));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(tab(v, 0)), QStringLiteral("loadContent"));
        QVERIFY(click(tab(v, 0), QStringLiteral("Aylık")));
        QTRY_VERIFY(showsText(tab(v, 0), QStringLiteral("İstatistik verisi yüklenemedi.")));
        // The controller drops the earlier value as well, so daily figures cannot appear under the
        // monthly choice.
        QVERIFY(!c().ozet.hasValue());
        QVERIFY(!showsText(tab(v, 0), QStringLiteral("Toplam Süre")));

        // Its retry asks again for the choice shown.
        fake().clear();
        answerAll();
        QVERIFY(click(tab(v, 0), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(tab(v, 0)), QStringLiteral("loadContent"));
        // The period is still monthly, so the failure did not throw the user back to the earlier
        // choice.
        QCOMPARE(q(requests(kOzet).last(), "period"), QStringLiteral("aylik"));
    }

    void failedReadsAreErrorsNotEmptiness_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        // Both rows arrive with HTTP status 200, so the error must come from the content: first
        // from the success flag, then from numbers sent as strings, which must not be read as
        // zero. One body serves the overview and the user lists, each reading its own key.
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Sunucu hatası"})") << "Sunucu hatası";
        QTest::newRow("number sent as text")
            << QByteArray(R"({"success":true,"data":{"ozet":{"toplam_dakika":"12"}, "kullanicilar":[{"sure_sn":"x"}]}})")
            << "yüklenemedi";
    }
    void failedReadsAreErrorsNotEmptiness()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        fake().on("GET", kOzet, 200, body);
        fake().on("GET", kKisi, 200, body);
        fake().on("GET", kEkran, R::ok(ekranlar(1)));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(tab(v, 0)), QStringLiteral("loadError"));
        // The overview shows its own wording in both rows, while the list's error text depends on
        // the row.
        QVERIFY(showsText(tab(v, 0), QStringLiteral("İstatistik verisi yüklenemedi.")));
        v->showTab(1);
        QTRY_COMPARE(loadPhaseOf(tab(v, 1)), QStringLiteral("loadError"));
        QVERIFY(showsText(tab(v, 1), text));
        QVERIFY(!showsText(tab(v, 1), QStringLiteral("Kayıtlı kullanıcı yok")));

        // The retry of the list asks again, forced.
        fake().clear();
        // clear() has removed the failing routes and the recorded requests, so the count of 1 at
        // the end is the retry alone and shows that the other list was not asked again.
        answerAll();
        QVERIFY(click(tab(v, 1), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(tab(v, 1)), QStringLiteral("loadContent"));
        QCOMPARE(requests(kKisi).size(), 1);
    }

    void userRows_data()
    {
        QTest::addColumn<int>("sureSn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // Seconds are rounded to the nearest minute: 89 gives 1 and 90 gives 2. With 0 seconds the
        // inactivity text replaces the sessions and messages, even though the answer still carries
        // 14 and 3.
        QTest::newRow("89 s") << 89 << "1. Ayşe Şahin, 1 dk" << "14 oturum · 3 mesaj, Son giriş: 05.03.2025";
        QTest::newRow("90 s") << 90 << "1. Ayşe Şahin, 2 dk" << "14 oturum · 3 mesaj, Son giriş: 05.03.2025";
        QTest::newRow("inactive") << 0 << "1. Ayşe Şahin, 0 dk" << "Son 30 günde aktivite yok, Son giriş: 05.03.2025";
    }
    void userRows()
    {
        QFETCH(int, sureSn);
        QFETCH(QString, name);
        QFETCH(QString, description);
        answerAll();
        // Only the parents' route is replaced; the teachers' list keeps the general answer. The
        // second person has no name and the third only 10 seconds, and both still count among the
        // 3.
        fake().on("GET", kKisi + QStringLiteral("?rol=veli"),
                  R::ok(json::object{{"kullanicilar", json::array{kisi("Ayşe", "Şahin", sureSn, "2025-03-05 14:20:00"),
                                                                   kisi("", "", 30), kisi("Can", "Er", 10)}}}));
        auto *v = open();
        QVERIFY(v);
        QVERIFY(click(v, QStringLiteral("Veliler")));
        QCOMPARE(v->currentTab(), 1);
        QTRY_COMPARE(loadPhaseOf(tab(v, 1)), QStringLiteral("loadContent"));
        QVERIFY(showsText(tab(v, 1), QStringLiteral("Veliler · 3 kişi · son 30 gün · en aktiften sıralı")));
        auto *list = tab(v, 1)->findChild<AppListView *>();
        QVERIFY(list);
        // The rows are read through the model's accessibility roles, which are also what a screen
        // reader is given.
        const QAbstractItemModel *m = list->model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->index(0, 0).data(Qt::AccessibleTextRole).toString(), name);
        QCOMPARE(m->index(0, 0).data(Qt::AccessibleDescriptionRole).toString(), description);
        // In the order received, numbered from 1; an absent sign-in reads as a dash.
        QCOMPARE(m->index(2, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("3. Can Er, 0 dk"));
        // The nameless person was built without a sign-in, so the JSON null must end as a dash.
        QVERIFY(m->index(1, 0).data(Qt::AccessibleDescriptionRole).toString().endsWith(QStringLiteral("Son giriş: —")));
    }

    void emptyUserListOffersAReload()
    {
        answerAll();
        fake().on("GET", kKisi + QStringLiteral("?rol=ogretmen"), R::ok(json::object{{"kullanicilar", json::array{}}}));
        auto *v = open();
        QVERIFY(v);
        v->showTab(2);
        QTRY_COMPARE(loadPhaseOf(tab(v, 2)), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(tab(v, 2), QStringLiteral("Kayıtlı kullanıcı yok")));
        // The count is taken just before the click, so the check holds whatever the opening sent,
        // and a rise of exactly one means only this list was reloaded.
        const int before = requests(kKisi).size();
        QVERIFY(click(tab(v, 2), QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(requests(kKisi).size(), before + 1);
        QCOMPARE(q(requests(kKisi).last(), "rol"), QStringLiteral("ogretmen"));
    }

    void refreshReloadsEverythingAndReopeningDoesNot()
    {
        answerAll();
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(requests(kKisi).size(), 2);
        QTRY_COMPARE(requests(kEkran).size(), 1);
        // The clock stands still, so no refresh window has passed and these requests show that
        // refreshAll() loads regardless of it. waitFor returns when the task is done, so the
        // counts can be compared directly.
        QCoro::waitFor(c().refreshAll());
        QCOMPARE(requests(kOzet).size(), 2);
        QCOMPARE(requests(kEkran).size(), 2);
        QCOMPARE(requests(kKisi).size(), 4);

        // A user list loaded once is not asked again unless forced.
        QCoro::waitFor(c().loadVeliler());
        QCOMPARE(requests(kKisi).size(), 4);

        // The page built again finds the same controller and loads nothing.
        auto *again = new KresIstatistiklerView;
        // The second page has no parent, which is why the test deletes it itself.
        QCOMPARE(&again->controller(), &c());
        // A load started by the new page could still be waiting in the event loop; settling first
        // lets it show up in the count.
        settle();
        QCOMPARE(requests(kOzet).size(), 2);
        delete again;
    }

    void screensShowTwelveScaledToTheLargest()
    {
        answerAll();
        // 25 screens come in and the one with 200 visits is at index 20, beyond the 12 rows shown.
        fake().on("GET", kEkran, R::ok(ekranlar(25, 20)));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(v->findChildren<QWidget *>(QStringLiteral("ekranSatir")).size(), 12);
        const auto rows = v->findChildren<QWidget *>(QStringLiteral("ekranSatir"));
        // The largest of the 25 (not shown) sets the scale: 50 of 200.
        for (QWidget *row : rows) {
            // The bar is recognised by its "oran" property, the share of the largest count.
            // Scaling to the shown rows alone would give 1.0 instead of 50 / 200 = 0.25.
            const QWidget *bar = nullptr;
            for (QWidget *w : row->findChildren<QWidget *>())
                if (w->property("oran").isValid()) bar = w;
            QVERIFY(bar);
            QCOMPARE(bar->property("oran").toDouble(), 0.25);
        }
        // The path "/veli/ekran-0" is turned into a readable name.
        QCOMPARE(rows.first()->accessibleName(), QStringLiteral("Ekran 0, 50 ziyaret"));
    }

    void charts_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("sure");
        QTest::addColumn<int>("mesaj");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("barWidth");
        // The top of the axis is the largest duration plus a quarter: 40 gives 50 and 41 gives
        // 51.25. The grid step is a whole number, 10 and 11 there. A series flat at zero has no
        // height to scale, so it gets 10 and 5. Bars are 14 wide up to 20 points and 6 from 21.
        QTest::newRow("flat at zero") << 5 << 0 << 1 << 10.0 << 5.0 << 14.0;
        QTest::newRow("20 bars") << 20 << 40 << 1 << 50.0 << 10.0 << 14.0;
        QTest::newRow("21 bars") << 21 << 41 << 1 << 51.25 << 11.0 << 6.0;
        // The zero width here is not compared, because no bar chart is built without messages.
        QTest::newRow("no messages") << 4 << 8 << 0 << 10.0 << 2.0 << 0.0;
        QTest::newRow("no points") << 0 << 0 << 0 << 0.0 << 0.0 << 0.0;
    }
    void charts()
    {
        QFETCH(int, points);
        QFETCH(int, sure);
        QFETCH(int, mesaj);
        QFETCH(double, top);
        QFETCH(double, interval);
        QFETCH(double, barWidth);
        answerAll();
        fake().on("GET", kOzet, R::ok(ozet("gunluk", 10, seri(points, sure, mesaj))));
        auto *v = open();
        QVERIFY(v);
        QTRY_COMPARE(loadPhaseOf(tab(v, 0)), QStringLiteral("loadContent"));
        auto *line = v->findChild<AppLineChart *>();
        auto *bars = v->findChild<AppBarChart *>();
        // An empty series still counts as loaded content: the line chart gives way to a text
        // instead of the page showing an error.
        QCOMPARE(line != nullptr, points > 0);
        QCOMPARE(showsText(v, QStringLiteral("Veri yok")), points == 0);
        if (line) {
            QCOMPARE(line->verticalRange().second, top);
            QCOMPARE(line->leftInterval(), interval);
            QCOMPARE(line->points().size(), points);
        }
        // The bar chart needs at least one message, so its own empty text appears both for points
        // without messages and for no points at all.
        QCOMPARE(bars != nullptr, mesaj > 0 && points > 0);
        QCOMPARE(showsText(v, QStringLiteral("Bu dönemde mesaj yok")), !bars);
        if (bars)
            QCOMPARE(bars->barWidth(), barWidth);
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The .moc file has to be included after it
// because the Q_OBJECT class is defined in a .cpp file, not in a header.
QTEST_MAIN(tst_KresIstatistik)
#include "tst_kres_istatistik.moc"
