// The parent's meeting requests against the fake backend: a failed first load is an error with
// a retry, a change of month or child never leaves the earlier requests under the new choice,
// an answer on a second card while one is in flight still goes out, and the request form.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_gorusmeler_controller.h"
#include "app/modules/veli/views/veli_gorusmelerim_view.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"

#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("gorusmeler/list");
const QString kPersonel = QStringLiteral("gorusmeler/personel");
const QString kYanitla = QStringLiteral("gorusmeler/yanitla");
const QString kTalep = QStringLiteral("gorusmeler/talep_olustur");

// The date is today, so the request falls in the month the page asks for when it opens. The
// surname is fixed, which makes "Elif Yılmaz" the text that shows whether a request from "Elif" is
// on screen.
json::object gorusme(int id, const char *durum, const char *baslatan, const char *ad)
{
    return json::object{{"id", id},
                        {"kres_id", 1},
                        {"veli_id", 4},
                        {"hedef_id", 11},
                        {"cocuk_id", 7},
                        {"tarih", QDate::currentDate().toString(Qt::ISODate).toStdString()},
                        {"saat", "14:30:00"},
                        {"konu", "Uyum süreci"},
                        {"durum", durum},
                        {"hedef_ad", ad},
                        {"hedef_soyad", "Yılmaz"},
                        {"hedef_role", "ogretmen"},
                        {"baslatan_rol", baslatan},
                        {"veli_ad", "Murat"},
                        {"veli_soyad", "Demir"}};
}

// liste({}) passes an empty initializer list and yields an empty gorusmeler array, a successful
// answer for a month without requests.
json::object liste(std::initializer_list<json::object> k)
{
    json::array a;
    for (const auto &o : k) a.push_back(o);
    return json::object{{"gorusmeler", a}};
}

// Id 11 is also the hedef_id used in gorusme(), and it is the id talepFormu() expects in the body
// after choosing "Elif Yılmaz · Öğretmen".
json::object personel()
{
    return json::object{{"personel", json::array{json::object{{"id", 11}, {"role", "ogretmen"}, {"ad", "Elif"}, {"soyad", "Yılmaz"}},
                                                 json::object{{"id", 12}, {"role", "kres"}, {"ad", "Selin"}, {"soyad", "Kaya"}}}}};
}
} // namespace

// init() stubs the staff list for the whole class, while the meeting list is left to the tests,
// which register it before open(). Checks run on three levels: what the page shows, what the
// controller holds, and what the fake backend received.
class tst_VeliGorusmeler : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    VeliGorusmelerController &c() { return Di::find<VeliGorusmelerController>(); }

    // The route defaults to the request list; talepFormu() passes the form's route instead. Child
    // 7 is active in both cases, and 8 is there to switch to.
    QWidget *open(const QString &route = AppRoutes::veliGorusmelerim)
    {
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), route, {}, VeliCocukSecimi::aktifCocukla(7));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
        fake().on("GET", kPersonel, R::ok(personel()));
    }
    void cleanup() { m_app.reset(); }

    // A first load that fails is the page's error with a retry, not "Henüz talep yok".
    void ilkYuklemeHatasi()
    {
        // Registered before the page opens so that the very first load fails, when there are no
        // earlier requests to fall back on.
        fake().on("GET", kList, R::fail(QStringLiteral("Sunucu hatası")));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Henüz talep yok")));
        // The path gets a good answer before the retry is clicked, so the card that follows can
        // come only from a new request.
        fake().on("GET", kList, R::ok(liste({gorusme(1, "beklemede", "veli", "Elif")})));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(byName(page, QStringLiteral("Cevap Bekleniyor")));
        QVERIFY(showsText(page, QStringLiteral("14:30")));
        QCOMPARE(requests(kList).last().queryValue(QStringLiteral("ay")), QDate::currentDate().toString(QStringLiteral("yyyy-MM")));
    }

    // Another month or child whose load fails: the earlier requests leave the screen.
    void secimDegisir_data()
    {
        QTest::addColumn<bool>("ay");
        QTest::newRow("ay") << true;
        QTest::newRow("çocuk") << false;
    }
    // Both rows start from a loaded list and change one half of the selection, the month or the
    // child, so that the next load fails.
    void secimDegisir()
    {
        QFETCH(bool, ay);
        const QString buAy = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
        // Success needs the current month and child 7 together, so changing either one is enough
        // to fail. buAy is captured by value because the backend keeps the lambda and calls it
        // later.
        fake().on("GET", kList, [buAy](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("ay")) == buAy && r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7")
                       ? R::ok(liste({gorusme(1, "beklemede", "veli", "Elif")}))
                       : R::fail(QStringLiteral("Sunucu hatası"));
        });
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Elif Yılmaz")));
        if (ay) {
            QVERIFY(click(page, QStringLiteral("Sonraki ay")));
            const QDate sonraki = QDate::currentDate().addMonths(1);
            // The selected month is held as its first day. From 31 January 2026, addMonths(1)
            // gives 28 February, and the expected value is 1 February.
            QTRY_COMPARE(c().seciliAy.peek(), QDate(sonraki.year(), sonraki.month(), 1));
        } else {
            QVERIFY(VeliCocukSecimi::aktifSec(8));
        }
        // Waiting for the error phase first matters because the check below looks once; run
        // earlier, it could still see the previous month's card.
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Elif Yılmaz")));
    }

    // Steps across a year boundary: from 1 January 2025 back to 1 December 2024, then forward
    // again. The page is opened because the month change must also lead to a list request.
    void ayGecisi()
    {
        fake().on("GET", kList, R::ok(liste({})));
        open();
        c().seciliAy.set(QDate(2025, 1, 1));
        c().oncekiAy();
        QCOMPARE(c().seciliAy.peek(), QDate(2024, 12, 1));
        c().sonrakiAy();
        QCOMPARE(c().seciliAy.peek(), QDate(2025, 1, 1));
        // Several month changes follow one another here, so the check waits until the latest
        // request is the one for the month finally selected.
        QTRY_COMPARE(requests(kList).last().queryValue(QStringLiteral("ay")), QStringLiteral("2025-01"));
    }

    // An answer on a second card while the first is in flight is sent, not dropped.
    void ikiYanit()
    {
        fake().on("GET", kList, R::ok(liste({gorusme(1, "beklemede", "ogretmen", "Elif"), gorusme(2, "beklemede", "ogretmen", "Zeynep")})));
        fake().on("POST", kYanitla, [](const FakeBackend::Request &r) {
            // The answer for id 1 never arrives, which keeps the first card in flight for the rest
            // of the test; other ids are answered at once with null data and a message.
            return json::value_to<int>(r.jsonObject().at("id")) == 1 ? R::hang() : R::ok(nullptr, QStringLiteral("Yanıt kaydedildi"));
        });
        QWidget *page = open();
        QTRY_VERIFY(PageFixture::findChild<QWidget>(page, QStringLiteral("gorusmeKart_2")));
        // The click is confined to one card because both cards offer buttons with the same names.
        // Both requests were started by a teacher, so the parent can approve or refuse them.
        QVERIFY(click(PageFixture::findChild<QWidget>(page, QStringLiteral("gorusmeKart_1")), QStringLiteral("Onayla")));
        // The first answer must have reached the backend before the second card is clicked,
        // otherwise the two would not overlap.
        QTRY_COMPARE(requests(kYanitla).size(), 1);
        QVERIFY(click(PageFixture::findChild<QWidget>(page, QStringLiteral("gorusmeKart_2")), QStringLiteral("Reddet")));
        QTRY_COMPARE(requests(kYanitla).size(), 2);
        QCOMPARE(requests(kYanitla).last().jsonObject().at("durum").as_string(), "reddedildi");
        // The toast carries the page's own wording for a refusal, not the backend's "Yanıt
        // kaydedildi".
        QTRY_VERIFY(toastShows(QStringLiteral("Görüşmeyi reddettiniz.")));
    }

    // Each tab says what it lacks, in a month without requests too; the others show their cards.
    void sekmeBosMetinleri_data()
    {
        // planliVar decides whether the month holds one approved meeting or nothing. The
        // "Talepler" row is repeated for both cases because its text must be the same when another
        // tab has content.
        QTest::addColumn<bool>("planliVar");
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("mesaj");
        const QString talepler = QStringLiteral("Henüz talep yok"), taleplerMesaj = QStringLiteral("Bu ay için cevap bekleyen görüşme talebiniz bulunmuyor.");
        QTest::newRow("boş ay, Talepler") << false << QStringLiteral("Talepler") << talepler << taleplerMesaj;
        QTest::newRow("boş ay, Planlanan") << false << QStringLiteral("Planlanan") << QStringLiteral("Planlı görüşme yok")
                                           << QStringLiteral("Bu ay için onaylanmış görüşmeniz bulunmuyor.");
        QTest::newRow("planlı var, Talepler") << true << QStringLiteral("Talepler") << talepler << taleplerMesaj;
        QTest::newRow("planlı var, Sonuçlanan") << true << QStringLiteral("Sonuçlanan") << QStringLiteral("Sonuçlanan görüşme yok")
                                               << QStringLiteral("Bu aya ait tamamlanan, reddedilen veya iptal edilen görüşme yok.");
    }
    void sekmeBosMetinleri()
    {
        QFETCH(bool, planliVar);
        QFETCH(QString, sekme);
        QFETCH(QString, baslik);
        QFETCH(QString, mesaj);
        fake().on("GET", kList, R::ok(planliVar ? liste({gorusme(1, "onaylandi", "veli", "Elif")}) : liste({})));
        QWidget *page = open();
        // Waits for the controller's data, since an empty list is a value too and the tab should
        // be clicked after the answer is in.
        QTRY_VERIFY(c().gorusmeler.hasValue());
        QVERIFY(click(page, sekme));
        QTRY_VERIFY(showsText(page, baslik));
        QVERIFY(showsText(page, mesaj));
        // In the planliVar rows the approved meeting exists, so this shows that it doesn't leak
        // into the tab for waiting or concluded requests.
        QVERIFY(!showsText(page, QStringLiteral("Elif Yılmaz")));
        // A text for the whole month must not take the place of the tab's own, even when the month
        // is empty.
        QVERIFY(!showsText(page, QStringLiteral("Bu ay görüşme yok")));
        if (!planliVar) return;
        // The same meeting has to turn up under its own tab, and the previous tab's empty text has
        // to go.
        QVERIFY(click(page, QStringLiteral("Planlanan")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Elif Yılmaz")));
        QVERIFY(!showsText(page, baslik));
    }

    // Parent's own waiting request: only "Talebi İptal Et"; a teacher's: "Reddet" and "Onayla".
    void eylemler()
    {
        // Both requests have the status "beklemede" and differ in baslatan_rol, so the difference
        // in buttons comes from who started the request.
        fake().on("GET", kList, R::ok(liste({gorusme(1, "beklemede", "veli", "Elif"), gorusme(2, "beklemede", "ogretmen", "Zeynep")})));
        QWidget *page = open();
        QTRY_VERIFY(PageFixture::findChild<QWidget>(page, QStringLiteral("gorusmeKart_2")));
        QWidget *kendi = PageFixture::findChild<QWidget>(page, QStringLiteral("gorusmeKart_1"));
        QWidget *ogretmen = PageFixture::findChild<QWidget>(page, QStringLiteral("gorusmeKart_2"));
        QVERIFY(byName(kendi, QStringLiteral("Talebi İptal Et")));
        QVERIFY(!byName(kendi, QStringLiteral("Onayla")));
        QVERIFY(byName(ogretmen, QStringLiteral("Onayla")));
        QVERIFY(!byName(ogretmen, QStringLiteral("Talebi İptal Et")));
    }

    // The form refuses without a person and a date, then sends what was chosen.
    void talepFormu()
    {
        fake().on("GET", kList, R::ok(liste({})));
        fake().on("POST", kTalep, R::ok(json::object{{"id", 30}}, QStringLiteral("Görüşme talebiniz iletildi")));
        QWidget *page = open(AppRoutes::veliGorusmeOlustur);
        QVERIFY(page);
        // The person can be chosen once the staff reply has arrived; the label joins the name with
        // the readable form of the role "ogretmen".
        QTRY_VERIFY(byName(page, QStringLiteral("Elif Yılmaz · Öğretmen")));
        QVERIFY(click(page, QStringLiteral("Talebi Gönder")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Görüşülecek kişiyi seçin")));
        QVERIFY(showsText(page, QStringLiteral("Tarih seçin")));
        // Both messages show after a single click and nothing was sent, so the form checks its
        // fields together before making a request.
        QCOMPARE(requests(kTalep).size(), 0);
        QVERIFY(click(page, QStringLiteral("Elif Yılmaz · Öğretmen")));
        auto *form = PageFixture::findChild<VeliGorusmeTalepFormu>(page, QStringLiteral("veliGorusmeTalepFormu"));
        QVERIFY(form);
        // Two days ahead stays in the future whatever day the test runs.
        const QDate gun = QDate::currentDate().addDays(2);
        form->tarihSec(gun);
        form->saatSec(QTime(9, 5));
        // A topic of spaces counts as none: the body checked at the end must lack the konu key
        // rather than carry blank text.
        QVERIFY(type(page, QStringLiteral("Konu (opsiyonel)"), QStringLiteral("   ")));
        // The messages have to clear as the fields are filled, before the second attempt to send.
        QTRY_VERIFY(!showsText(page, QStringLiteral("Görüşülecek kişiyi seçin")));
        QVERIFY(!showsText(page, QStringLiteral("Tarih seçin")));
        QVERIFY(click(page, QStringLiteral("Talebi Gönder")));
        QTRY_COMPARE(requests(kTalep).size(), 1);
        const json::object b = requests(kTalep).first().jsonObject();
        QCOMPARE(json::value_to<int>(b.at("hedef_id")), 11);
        QCOMPARE(QString::fromStdString(std::string(b.at("tarih").as_string())), gun.toString(Qt::ISODate));
        // QTime(9, 5) is sent zero-padded and without seconds, "09:05", although the list replies
        // carry times such as "14:30:00".
        QCOMPARE(QString::fromStdString(std::string(b.at("saat").as_string())), QStringLiteral("09:05"));
        QVERIFY(!b.contains("konu"));
        // The form has no field for the child in this test; the id is that of the active child set
        // in open().
        QCOMPARE(json::value_to<int>(b.at("cocuk_id")), 7);
    }
};

QTEST_MAIN(tst_VeliGorusmeler)
#include "tst_veli_gorusmeler.moc"
