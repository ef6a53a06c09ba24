// The parent's day-end report page in the real window against the fake backend: what a report
// shows, the day steps, a change of day or child that fails, and the parent's reaction.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_gun_sonu_controller.h"
#include "app/modules/veli/views/veli_gun_sonu_view.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "app/routes/core/app_routes.h"

#include <QApplication>
#include <QCalendarWidget>

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kGet = QStringLiteral("gun_sonu/get");
const QString kTepki = QStringLiteral("gun_sonu/veli_geri_bildirim");

// Wraps report fields the way the endpoint answers, under the key "gun_sonu". The object is taken
// by value so the helper can add to it and move it on without touching the caller's copy.
json::object rapor(json::object alanlar)
{
    // Fills in child 7, the one open() selects by default, unless a case names its own. So
    // rapor({{"id", 3}}) becomes {"gun_sonu": {"id": 3, "cocuk_id": 7}}.
    if (!alanlar.contains("cocuk_id"))
        alanlar["cocuk_id"] = 7;
    return json::object{{"gun_sonu", std::move(alanlar)}};
}

// A report with every section the "tam rapor" row looks for. It leaves out veli_reaksiyon, so the
// page still offers the reaction buttons; tepki() adds that field to stand for an answered report.
json::object tamRapor()
{
    return json::object{{"id", 5},         {"kahvalti", "yedi"},      {"ogle", "az_yedi"},
                        {"ikindi", "yemedi"}, {"uyku", "iyi"},        {"uyku_baslangic", "12:30"},
                        {"uyku_bitis", "14:05"}, {"mood", "mutlu"},   {"genel_not", "Çok neşeliydi."},
                        {"paylasan_ad", "Elif"}, {"paylasan_soyad", "Kaya"}};
}
// A text the user reads: a label, a painted text, a button or a status badge (named by its label).
bool gorur(const QWidget *page, const QString &t)
{
    // Falls back to the accessible name, so a text carried only by a button or a badge is found
    // too.
    return showsText(page, t) || byName(page, t);
}
} // namespace

// Every test goes through open() or its own sign-in, then compares three things: what the page
// shows, what the controller holds and which requests the fake backend recorded. Answers arrive
// through the event loop, so checks that follow a request poll with the QTRY macros, while plain
// checks are for what must already hold at that moment.
class tst_VeliGunSonu : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    VeliGunSonuController &c() { return Di::find<VeliGunSonuController>(); }

    // Signs in as a parent and opens the report page with the given child active. Handlers for
    // kGet must be registered before this call, because opening the page already sends the
    // request.
    QWidget *open(qint64 cocuk = 7)
    {
        // Three children, so that a test can switch from 7 to 8 while the page is open.
        VeliCocukSecimi::cocuklar({7, 8, 9});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliGunSonu, {}, VeliCocukSecimi::aktifCocukla(cocuk));
    }

private Q_SLOTS:
    // Qt Test runs this before every data row too, not just every test function, so no row sees
    // the window or the requests of the row before it.
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    // Runs after a failed check as well, so the window is gone before the next init() resets the
    // fixture.
    void cleanup()
    {
        m_app.reset();
    }

    // What a report shows: every kind of content counts, only nothing is the empty state.
    void raporGosterir_data()
    {
        // The answer travels as serialized bytes, a type the data table can hold directly, and
        // raporGosterir() parses it back into JSON.
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("faz");
        QTest::addColumn<QStringList>("gorunen");
        const auto yaz = [](const json::value &v) { return QByteArray::fromStdString(json::serialize(v)); };
        // The sleep line is derived: 12:30 to 14:05 is 95 minutes, shown as 1s 35dk.
        QTest::newRow("tam rapor") << yaz(rapor(tamRapor())) << "loadContent"
                                   << QStringList{"Kahvaltı", "Yedi", "Az yedi", "Yemedi", "12:30–14:05 (1s 35dk)",
                                                  "😊 Mutlu", "Çok neşeliydi.", "Öğretmen: Elif Kaya",
                                                  "Bugünü nasıl buldunuz?"};
        // One filled field is enough to count as content; the rest of the report is missing here.
        QTest::newRow("yalnız genel not") << yaz(rapor({{"genel_not", "Bugün resim yaptık."}})) << "loadContent"
                                          << QStringList{"Genel Not", "Bugün resim yaptık."};
        // A note without any other field of its section: the section still appears, with a dash
        // next to the note.
        QTest::newRow("yalnız bez notu") << yaz(rapor({{"bez_not", "İki kez değişti."}})) << "loadContent"
                                         << QStringList{"Bez", "—", "İki kez değişti."};
        // With a start and no end there is no range and no duration, only the open-ended wording.
        QTest::newRow("yalnız uyku başlangıcı") << yaz(rapor({{"uyku_baslangic", "12:30"}})) << "loadContent"
                                                << QStringList{"12:30'den itibaren"};
        // The answer has no "gun_sonu" key at all, unlike the next row, where the report exists
        // but holds only its ids. Both must end in the same empty state.
        QTest::newRow("rapor yok") << yaz(json::object{}) << "loadEmpty"
                                   << QStringList{"Bu tarih için gün sonu raporu girilmemiş"};
        QTest::newRow("boş rapor") << yaz(rapor({{"id", 3}})) << "loadEmpty"
                                   << QStringList{"Bu tarih için gün sonu raporu girilmemiş"};
    }
    void raporGosterir()
    {
        QFETCH(QByteArray, govde);
        QFETCH(QString, faz);
        QFETCH(QStringList, gorunen);
        json::value data = json::parse(govde.toStdString());
        fake().on("GET", kGet, R::ok(data));
        QWidget *page = open();
        QVERIFY(page);
        // The phase is polled because the load is asynchronous. Once it is reached the texts are
        // checked without waiting.
        QTRY_COMPARE(loadPhaseOf(page), faz);
        // On failure the message names the missing text and lists everything visible on the page.
        for (const QString &t : gorunen)
            QVERIFY2(gorur(page, t), qPrintable(t + QStringLiteral(" | ") + visibleTexts(page).join(QLatin1Char(';'))));
        // The last request is taken since the home page reads the same endpoint. open() passes no
        // date, so the page must have asked for today by itself.
        const auto istek = requests(kGet).last();
        QCOMPARE(istek.queryValue(QStringLiteral("cocuk_id")), QStringLiteral("7"));
        QCOMPARE(istek.queryValue(QStringLiteral("tarih")), QDate::currentDate().toString(Qt::ISODate));
    }

    // A failed first load is an error with a retry; the retry shows the report.
    void hataTekrarDene()
    {
        // The home page reads the same report too: the answers follow a switch, not a count.
        auto duzeldi = std::make_shared<bool>(false);
        // The handler stays registered in the shared backend after this function returns, so the
        // switch is held by a shared_ptr and not by a reference to a local.
        fake().on("GET", kGet, [duzeldi](const FakeBackend::Request &) {
            return *duzeldi ? R::ok(rapor(tamRapor())) : R::fail(QStringLiteral("Sunucu hatası"));
        });
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(showsText(page, QStringLiteral("Sunucu hatası")));
        *duzeldi = true;
        // The switch is already flipped here, so the request sent by this click gets the report.
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
    }

    // After a change of day or child, a failing load never leaves the old report under the new
    // choice.
    void degisimSonrasiHata_data()
    {
        QTest::addColumn<bool>("cocukDegisir");
        QTest::newRow("önceki gün") << false;
        QTest::newRow("başka çocuk") << true;
    }
    void degisimSonrasiHata()
    {
        QFETCH(bool, cocukDegisir);
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        // Only child 7 with today's date gets a report. Stepping back a day fails on the date and
        // choosing child 8 fails on the child, so one handler serves both rows.
        fake().on("GET", kGet, [bugun](const FakeBackend::Request &r) {
            const bool ilk = r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") && r.queryValue(QStringLiteral("tarih")) == bugun;
            return ilk ? R::ok(rapor(tamRapor())) : R::fail(QStringLiteral("Bağlantı yok"));
        });
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        if (cocukDegisir)
            QVERIFY(VeliCocukSecimi::aktifSec(8));
        else
            QVERIFY(click(page, QStringLiteral("Önceki gün")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        // The general note of tamRapor() marks the old report: if it is still visible, the
        // previous content survived the change.
        QVERIFY(!showsText(page, QStringLiteral("Çok neşeliydi.")));
        // The failed request must carry the new choice: child 8 after a change of child, still 7
        // when only the day moved.
        QCOMPARE(requests(kGet).last().queryValue(QStringLiteral("cocuk_id")), cocukDegisir ? QStringLiteral("8") : QStringLiteral("7"));
    }

    // An answer for the previous child that arrives late never lands on the new child.
    void gecCevapEskiCocuga()
    {
        // Child 7's report is held back by 400 while any other child is answered at once with no
        // report, so the two answers arrive in the reverse of the order they were asked.
        fake().on("GET", kGet, [](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7"))
                return R::ok(rapor(tamRapor())).delayed(400);
            return R::ok(json::object{});
        });
        QWidget *page = open();
        // The switch comes without waiting for content, so child 7's request is still unanswered
        // at this point.
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        // Waits past the 400 delay. Without it the test would end before the late report could
        // arrive and would prove nothing.
        QTest::qWait(600);
        QCOMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(!showsText(page, QStringLiteral("Çok neşeliydi.")));
    }

    // The day steps: never past today.
    void gunAdimlari()
    {
        fake().on("GET", kGet, R::ok(json::object{}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        // The page starts on today, so the forward step must refuse the click.
        QVERIFY(!click(page, QStringLiteral("Sonraki gün")));
        QVERIFY(click(page, QStringLiteral("Önceki gün")));
        QTRY_COMPARE(c().tarih.peek().date(), QDate::currentDate().addDays(-1));
        QTRY_COMPARE(requests(kGet).last().queryValue(QStringLiteral("tarih")),
                     QDate::currentDate().addDays(-1).toString(Qt::ISODate));
        // Retried until the button accepts a click, as it becomes usable only once the page has
        // left today.
        QTRY_VERIFY(click(page, QStringLiteral("Sonraki gün")));
        QTRY_COMPARE(c().tarih.peek().date(), QDate::currentDate());
        // Calls the controller directly, past the button: the limit at today must hold there too,
        // not only in the disabled step.
        c().sonraki();
        QCOMPARE(c().tarih.peek().date(), QDate::currentDate());
    }

    // The day strip's calendar opens in the kit's dialog with the keys on its days: an arrow
    // moves the day and Enter picks it; Escape picks nothing.
    void takvimKlavyeyle_data()
    {
        // gunFarki is the expected distance from today in days. The Left key moves to yesterday,
        // so Return gives -1, while Escape drops that move and gives 0.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("gunFarki");
        QTest::newRow("Return") << int(Qt::Key_Return) << -1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    }
    void takvimKlavyeyle()
    {
        QFETCH(int, key);
        QFETCH(int, gunFarki);
        fake().on("GET", kGet, R::ok(json::object{}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        // Qt reports a focus widget only for the active window, and the key presses below go to
        // whatever has the focus.
        QApplication::setActiveWindow(m_app->window.get());
        QVERIFY(click(page, appTarihMetni(QDate::currentDate())));
        QCalendarWidget *takvim = nullptr;
        // The pointer is assigned inside the condition so that each retry searches again, since
        // the calendar appears some time after the click.
        QTRY_VERIFY((takvim = PageFixture::findChild<QCalendarWidget>(m_app->window.get(), QStringLiteral("appTakvim"))) && takvim->isVisible());
        QVERIFY(!QApplication::activeModalWidget());   // not a window of its own
        // The focus may sit on a widget inside the calendar, so ancestry is tested and not
        // equality. Keys sent before this holds would go elsewhere.
        QTRY_VERIFY(QApplication::focusWidget() && takvim->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Both keys must close the calendar, whether or not a day was picked.
        QTRY_VERIFY(!PageFixture::findChild<QCalendarWidget>(m_app->window.get(), QStringLiteral("appTakvim")));
        QTRY_COMPARE(c().tarih.peek().date(), QDate::currentDate().addDays(gunFarki));
    }

    // The reaction: what reaches the backend, a refusal keeps the buttons, a double click sends once.
    void tepki_data()
    {
        QTest::addColumn<bool>("kabul");
        QTest::newRow("kabul") << true;
        QTest::newRow("ret") << false;
    }
    void tepki()
    {
        QFETCH(bool, kabul);
        json::object cevaplanmis = tamRapor();
        cevaplanmis["veli_reaksiyon"] = "alkis";
        auto cevaplandi = std::make_shared<bool>(false);
        // Once the reaction is accepted, a fresh read of the report includes it, so a reload
        // cannot bring the buttons back.
        fake().on("GET", kGet, [cevaplandi, cevaplanmis](const FakeBackend::Request &) {
            return R::ok(rapor(*cevaplandi ? cevaplanmis : tamRapor()));
        });
        // Both answers are delayed so the test can look at the page while the reaction is still
        // being sent.
        fake().on("POST", kTepki, [cevaplandi, kabul](const FakeBackend::Request &) {
            *cevaplandi = kabul;
            return kabul ? R::ok().delayed(150) : R::fail(QStringLiteral("Zaman aşımı")).delayed(150);
        });
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("Tepki: alkis")));
        // The result is ignored on purpose: a refused second click is fine, and the request count
        // below is what decides.
        click(page, QStringLiteral("Tepki: alkis"));
        QTRY_VERIFY(!byName(page, QStringLiteral("Tepki: mutlu"))->isEnabled());   // all of them while it runs
        QTRY_COMPARE(requests(kTepki).size(), 1);
        const json::object body = requests(kTepki).first().jsonObject();
        // Reads a field from the JSON body, or from the query when the body lacks it, always as
        // text. A number 7 and a string "7" both compare equal to "7".
        const auto alan = [&](const char *k) {
            const json::value *v = body.if_contains(k);
            if (!v)
                return requests(kTepki).first().queryValue(QString::fromLatin1(k));
            return v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString::number(v->to_number<qint64>());
        };
        QCOMPARE(alan("cocuk_id"), QStringLiteral("7"));
        QCOMPARE(alan("reaksiyon"), QStringLiteral("alkis"));
        QCOMPARE(alan("tarih"), QDate::currentDate().toString(Qt::ISODate));
        if (kabul) {
            QTRY_VERIFY(toastShows(QStringLiteral("Geri bildiriminiz iletildi.")));
            QTRY_VERIFY(showsText(page, QStringLiteral("👏")));
        } else {
            QTRY_VERIFY(toastShows(QStringLiteral("Geri bildirim|Zaman aşımı")));
            // The button is looked up again and tested for null first, since the page may be
            // rebuilding while this polls. Enabled again means the parent can retry.
            QTRY_VERIFY(byName(page, QStringLiteral("Tepki: alkis")) && byName(page, QStringLiteral("Tepki: alkis"))->isEnabled());
        }
        // Leaves time for a second request to show up before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(requests(kTepki).size(), 1);
    }

    // Without an active child nothing is asked and the empty state shows.
    void cocukYok()
    {
        VeliCocukSecimi::cocuklar({});   // a parent with no child (not a list that failed)
        // Signs in by hand, because open() would set up three children and select one.
        QVERIFY(signIn(QStringLiteral("veli")));
        m_app->push(AppRoutes::veliGunSonu);
        QWidget *page = m_app->page();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QCOMPARE(requests(kGet).size(), 0);
        // The controller is asked directly as well: without a child it must return false and send
        // no reaction.
        QCOMPARE(QCoro::waitFor(c().geriBildirimVer(QStringLiteral("mutlu"))), false);
        QCOMPARE(requests(kTepki).size(), 0);
    }

    // The sleep line built from start, end and note. Whole hours drop the minutes (120 minutes is
    // 2s), less than an hour drops the hours (45dk), and an end before the start keeps the range
    // but shows no duration.
    void sure_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("saat ve dakika") << "12:30" << "14:05" << "" << "12:30–14:05 (1s 35dk)";
        QTest::newRow("tam saat") << "12:00" << "14:00" << "" << "12:00–14:00 (2s)";
        QTest::newRow("yalnız dakika") << "12:00" << "12:45" << "Rahat uyudu" << "12:00–12:45 (45dk) · Rahat uyudu";
        QTest::newRow("bitiş önce") << "14:00" << "12:00" << "" << "14:00–12:00";
        QTest::newRow("yalnız başlangıç") << "12:30" << "" << "" << "12:30'den itibaren";
        QTest::newRow("yalnız not") << "" << "" << "Uyumadı" << "Uyumadı";
    }
    // Calls the static formatter on a parsed model, with no page open. An empty column leaves its
    // key out of the JSON, so the row tests a missing field and not an empty string.
    void sure()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, not_);
        QFETCH(QString, beklenen);
        json::object o{{"cocuk_id", 7}};
        if (!bas.isEmpty()) o["uyku_baslangic"] = bas.toStdString();
        if (!bit.isEmpty()) o["uyku_bitis"] = bit.toStdString();
        if (!not_.isEmpty()) o["uyku_not"] = not_.toStdString();
        QCOMPARE(VeliGunSonuController::uykuNotu(GunSonuModel::fromJson(o)), beklenen);
    }

    // The emoji shown for each reaction code. An unknown code and a missing one share the same
    // speech bubble.
    void reaksiyonEmoji_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("emoji");
        QTest::newRow("sevgi") << "sevgi" << "❤️";
        QTest::newRow("üzgün") << "uzgun" << QStringLiteral("\U0001F61F");
        QTest::newRow("bilinmeyen") << "harika" << "💬";
        QTest::newRow("boş") << "" << "💬";
    }
    void reaksiyonEmoji()
    {
        QFETCH(QString, kod);
        QFETCH(QString, emoji);
        // The empty row is turned into nullopt, which is how a report without a reaction is
        // passed.
        QCOMPARE(VeliGunSonuController::reaksiyonEmoji(kod.isEmpty() ? std::nullopt : std::optional<QString>(kod)), emoji);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its generated .moc has to be included after
// it.
QTEST_MAIN(tst_VeliGunSonu)
#include "tst_veli_gun_sonu.moc"
