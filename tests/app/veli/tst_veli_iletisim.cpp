// The parent's contact page against the fake backend: the two cards and their rows, every link
// handed to the guarded opener (the support's web address only as http or https), a failed read
// shown as an error with a retry, and "Kuruma Mesaj Gönder" opening the chat with the nursery
// or, without one, the messages page.
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/mesajlasma/views/sohbet_detay_view.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/reactive/di.h"
#include "platform/system/link_opener.h"

#include <QTest>
#include <QUrl>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// The address is held once, so the scripted reply and the request count in bos() cannot drift
// apart.
const QString kGet = QStringLiteral("iletisim/get");
// One address serves two calls that the tests tell apart: the directory search is a GET with
// "?action=search_users" in the query, while a chat start is a POST whose JSON body carries
// "action": "start_chat".
const QString kMesaj = QStringLiteral("ortak/mesajlasma.php");

// Builds a complete nursery record and lays ekle over it key by key. For example
// kres({{"latitude", nullptr}}) keeps longitude 29.0 and every other value but sends a null
// latitude.
json::object kres(json::object ekle = {})
{
    json::object k{{"id", 1},           {"ad", "Minik Adımlar"}, {"telefon", "02125550101"}, {"email", "bilgi@minik.test"},
                   {"adres", "Çiçek Sk. 3"}, {"ilce", "Kadıköy"},      {"il", "İstanbul"},       {"latitude", 41.0},
                   {"longitude", 29.0},  {"hakkinda", "Bahçeli bir yuva."}};
    // The overrides go in after the defaults so that they win; a key the defaults lack would be
    // added.
    for (auto &kv : ekle)
        k[kv.key()] = kv.value();
    return k;
}

// The JSON value copies the characters of web, so the caller's buffer has to live no longer than
// the call.
json::object destek(const char *web)
{
    return json::object{{"ad", "Destek Ekibi"}, {"telefon", "08505550000"}, {"email", "destek@demo.test"}, {"web", web}};
}
} // namespace

// Qt Test runs every function and data row on this one object, so init() and cleanup() rebuild
// whatever a row may change: the fake backend, the link hook, the recorded links and the window. A
// test scripts its replies first and then calls open(), because opening the page starts the read.
class tst_VeliIletisim : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    // Addresses the page handed to LinkOpener, in order of arrival. The hook set in init() fills
    // it, and an empty list means that nothing was opened.
    QList<QUrl> m_acilan;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Signs in as the parent with child 7 set up and active, then opens the contact page and
    // returns it. The reply for kGet has to be scripted before this call.
    QWidget *open()
    {
        VeliCocukSecimi::cocuklar({7});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliIletisim, {}, VeliCocukSecimi::aktifCocukla(7));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_acilan.clear();
        // The hook records the address in place of the system and returns true to report it as
        // handled. It captures this object, so cleanup() has to take it away again.
        LinkOpener::setHook([this](const QUrl &u) {
            m_acilan << u;
            return true;
        });
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        // The window goes first, while the hook is still set, so that nothing it does while
        // closing can reach the system's own opener.
        m_app.reset();
        LinkOpener::setHook({});
    }

    // The row with neither card is missing on purpose: it leads to the empty phase instead of
    // content, which bos() covers.
    void kartlar_data()
    {
        QTest::addColumn<bool>("kresVar");
        QTest::addColumn<bool>("destekVar");
        QTest::newRow("ikisi") << true << true;
        QTest::newRow("yalniz kreş") << true << false;
        QTest::newRow("yalniz destek") << false << true;
    }
    void kartlar()
    {
        QFETCH(bool, kresVar);
        QFETCH(bool, destekVar);
        json::object data;
        // An absent card is sent as a missing key here; bos() sends null and a wrong type instead.
        if (kresVar)
            data["kres"] = kres();
        if (destekVar)
            data["destek"] = destek("https://destek.demo.test");
        fake().on("GET", kGet, R::ok(data));
        QWidget *page = open();
        // The reply arrives through the event loop, so the phase is polled. Once it is
        // "loadContent" the rows exist and the checks below need no waiting.
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QCOMPARE(showsText(page, QStringLiteral("Minik Adımlar")), kresVar);
        // One row joins three fields with a comma and a space: adres "Çiçek Sk. 3", ilce "Kadıköy"
        // and il "İstanbul".
        QCOMPARE(showsText(page, QStringLiteral("Çiçek Sk. 3, Kadıköy, İstanbul")), kresVar);
        QCOMPARE(showsText(page, QStringLiteral("Bahçeli bir yuva.")), kresVar);
        // Without the nursery's card there is nobody to write to.
        QCOMPARE(byName(page, QStringLiteral("Kuruma Mesaj Gönder")) != nullptr, kresVar);
        QCOMPARE(showsText(page, QStringLiteral("Yazılım sağlayıcısı")), destekVar);
        QCOMPARE(showsText(page, QStringLiteral("https://destek.demo.test")), destekVar);
    }

    // What a tap on each row hands to the system; a support "web" value that is not a web page
    // never leaves the application.
    void baglantilar_data()
    {
        // "web" is the support record's value, "satir" the text of the row to press, and "acilan"
        // the address expected at the opener. An empty "acilan" means that the press must open
        // nothing.
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("acilan");
        // The address row opens a map search built from the coordinates, not from the text.
        // Latitude comes first, and the doubles 41.0 and 29.0 keep their single decimal, giving
        // "41.0,29.0".
        QTest::newRow("harita") << "https://destek.demo.test" << "Çiçek Sk. 3, Kadıköy, İstanbul"
                                << "https://www.google.com/maps/search/?api=1&query=41.0,29.0";
        QTest::newRow("kreş telefon") << "https://destek.demo.test" << "02125550101" << "tel:02125550101";
        QTest::newRow("kreş e-posta") << "https://destek.demo.test" << "bilgi@minik.test" << "mailto:bilgi@minik.test";
        QTest::newRow("destek telefon") << "https://destek.demo.test" << "08505550000" << "tel:08505550000";
        QTest::newRow("destek e-posta") << "https://destek.demo.test" << "destek@demo.test" << "mailto:destek@demo.test";
        QTest::newRow("destek web") << "https://destek.demo.test" << "https://destek.demo.test" << "https://destek.demo.test";
        QTest::newRow("web http") << "http://destek.demo.test/yardim" << "http://destek.demo.test/yardim"
                                  << "http://destek.demo.test/yardim";
        // The refused values are still shown as rows, since the test has to find and press them;
        // what is blocked is the opening.
        QTest::newRow("web javascript") << "javascript:alert(1)" << "javascript:alert(1)" << "";
        QTest::newRow("web file") << "file:///etc/passwd" << "file:///etc/passwd" << "";
        // The phone rows open "tel:" addresses themselves, so this row shows that the web field
        // has a narrower rule of its own: http or https.
        QTest::newRow("web tel") << "tel:0900" << "tel:0900" << "";
        // A bare word has no scheme at all, so it fails the http or https rule as well.
        QTest::newRow("web adressiz") << "destek" << "destek" << "";
    }
    void baglantilar()
    {
        QFETCH(QString, web);
        QFETCH(QString, satir);
        QFETCH(QString, acilan);
        // The bytes need a named owner, because destek() receives a bare pointer into them.
        const QByteArray webUtf8 = web.toUtf8();
        fake().on("GET", kGet, R::ok(json::object{{"kres", kres()}, {"destek", destek(webUtf8.constData())}}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, satir));
        // There is no event to wait for when nothing should happen. settle() gives a late opening
        // the chance to arrive before the list is checked.
        if (acilan.isEmpty()) {
            settle();
            QVERIFY(m_acilan.isEmpty());
        } else {
            QTRY_COMPARE(m_acilan.size(), 1);
            QCOMPARE(m_acilan.first(), QUrl(acilan));
        }
    }

    // An address without both coordinates is shown but opens nothing; one with only the
    // province and district has no address row at all.
    void adresSatiri()
    {
        // Only the latitude is null; longitude 29.0 stays, so this proves that half a position is
        // not enough for a map link.
        fake().on("GET", kGet, R::ok(json::object{{"kres", kres({{"latitude", nullptr}})}}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // The successful press proves that the row is still shown, which makes the empty list
        // below meaningful.
        QVERIFY(click(page, QStringLiteral("Çiçek Sk. 3, Kadıköy, İstanbul")));
        settle();
        QVERIFY(m_acilan.isEmpty());

        // The second case needs a page that has read nothing yet. The old window is destroyed
        // before the backend is reset, in the same order as between two tests.
        m_app.reset();
        reset();
        m_app = std::make_unique<AppWindow>();
        // Now the street is empty while ilce and il stay filled.
        fake().on("GET", kGet, R::ok(json::object{{"kres", kres({{"adres", ""}})}}));
        page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // Both the joined remainder and the row's own label "Adres" must be gone, so a row with a
        // heading but no usable value would fail as well.
        QVERIFY(!showsText(page, QStringLiteral("Kadıköy, İstanbul")));
        QVERIFY(!showsText(page, QStringLiteral("Adres")));
    }

    // A failed first read is an error with a retry, never "no contact card"; the retry loads it.
    void hata()
    {
        // times(1) limits the failure to the first read, which leaves the retry to the success
        // scripted further down.
        fake().on("GET", kGet, R::fail(QStringLiteral("Sunucu hatası"))).times(1);
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        // This is the text of the empty page. Showing it here would tell the parent that the
        // nursery has no contact details when in fact the read failed.
        QVERIFY(!showsText(page, QStringLiteral("İletişim bilgisi bulunamadı")));
        fake().on("GET", kGet, R::ok(json::object{{"kres", kres()}}));
        QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(showsText(page, QStringLiteral("Minik Adımlar")));
    }

    // A null card and a card of the wrong type, here the string "yok", both count as absent. With
    // neither card left the page is empty rather than failed.
    void bos()
    {
        fake().on("GET", kGet, R::ok(json::object{{"kres", nullptr}, {"destek", "yok"}}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(page, QStringLiteral("İletişim bilgisi bulunamadı")));
        const int once = requests(kGet).size();
        // The empty page's button is written "Tekrar Dene", while the error page in hata() has
        // "Tekrar dene"; the two labels differ in their capital.
        QVERIFY(click(page, QStringLiteral("Tekrar Dene")));
        // Counting from the number before the press shows that one press sends exactly one new
        // read.
        QTRY_COMPARE(requests(kGet).size(), once + 1);
    }

    // Several management accounts: the chat opens with the first; a second press while the
    // search runs sends nothing more.
    void kurumaMesaj()
    {
        fake().on("GET", kGet, R::ok(json::object{{"kres", kres()}}));
        // The 150 ms delay keeps the search open long enough for the second press to fall inside
        // it. Two people match, and the reply's order decides which of them is first.
        fake().on("GET", kMesaj + QStringLiteral("?action=search_users"),
                  R::ok(json::array{json::object{{"rol", "kres"}, {"id", 11}, {"ad_soyad", "Selin Yönetici"}},
                                    json::object{{"rol", "kres"}, {"id", 12}, {"ad_soyad", "Ayşe Müdür"}}})
                      .delayed(150));
        fake().on("POST", kMesaj, R::ok(json::object{{"sohbet_id", 55}}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("Kuruma Mesaj Gönder")));
        // The result is ignored on purpose, since the button may no longer accept a press. What
        // counts is the number of searches checked below.
        click(page, QStringLiteral("Kuruma Mesaj Gönder"));
        QTRY_VERIFY(m_app->window->findChild<SohbetDetayView *>());
        auto *sohbet = m_app->window->findChild<SohbetDetayView *>();
        QCOMPARE(sohbet->sohbetId(), 55);
        const auto aramalar = requests(kMesaj + QStringLiteral("?action=search_users"));
        QCOMPARE(aramalar.size(), 1);
        // "roller" names the role searched for, while "rol" and "kullanici_id" describe the parent
        // who asks.
        QCOMPARE(aramalar.first().queryValue(QStringLiteral("roller")), QStringLiteral("kres"));
        QCOMPARE(aramalar.first().queryValue(QStringLiteral("rol")), QStringLiteral("veli"));
        QCOMPARE(aramalar.first().queryValue(QStringLiteral("kullanici_id")), QStringLiteral("4"));
        // No search text is sent, so the directory is asked for everybody with the role.
        QVERIFY(!aramalar.first().hasQuery(QStringLiteral("q")));
        json::object baslat;
        // The chat page may send requests to the same address, so the chat start is picked out by
        // method and action. if_contains gives a null pointer for a missing key, which is why
        // action is tested before it is used.
        for (const auto &r : requests(kMesaj)) {
            const json::object govde = r.jsonObject();
            const auto *action = govde.if_contains("action");
            if (r.method == "POST" && action && action->is_string() && action->get_string() == "start_chat")
                baslat = govde;
        }
        // at() throws for a missing key, so an empty object has to stop the test here with a
        // readable failure.
        QVERIFY(!baslat.empty());
        // 11 is the first of the two accounts in the search reply; 12 would mean the order was not
        // followed.
        QCOMPARE(baslat.at("hedef_id").to_number<qint64>(), 11);
        QCOMPARE(QString::fromUtf8(baslat.at("hedef_rol").as_string().c_str()), QStringLiteral("kres"));
        QCOMPARE(baslat.at("kullanici_id").to_number<qint64>(), 4);
    }

    // Nobody in the directory, or a refused chat: the messages page with the information toast.
    void mesajlaraDus_data()
    {
        // Both rows end on the messages page but fail at different steps: with an empty directory
        // no chat is tried, while with one person the chat is tried and refused.
        QTest::addColumn<bool>("kisiVar");
        QTest::newRow("dizin bos") << false;
        QTest::newRow("sohbet reddedildi") << true;
    }
    void mesajlaraDus()
    {
        QFETCH(bool, kisiVar);
        fake().on("GET", kGet, R::ok(json::object{{"kres", kres()}}));
        json::array kisiler;
        if (kisiVar)
            kisiler.push_back(json::object{{"rol", "kres"}, {"id", 11}, {"ad_soyad", "Selin Yönetici"}});
        fake().on("GET", kMesaj + QStringLiteral("?action=search_users"), R::ok(kisiler));
        // The refusal is scripted for the empty directory too, though there the count at the end
        // expects no chat start.
        fake().on("POST", kMesaj, R::fail(QStringLiteral("Sohbet başlatılamadı")));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(click(page, QStringLiteral("Kuruma Mesaj Gönder")));
        QTRY_VERIFY(toastShows(QStringLiteral("Mesajlar ekranından kurumla iletişime geçebilirsiniz")));
        // The parent shell turns to its messages page.
        QTRY_VERIFY(Di::isRegistered<VeliNavController>() && Di::find<VeliNavController>().page.peek() == VeliPage::mesajlar);
        // Checked after the shell has turned to the messages page, so the fallback has already run
        // and a chat page would be a real mistake.
        QVERIFY(!m_app->window->findChild<SohbetDetayView *>());
        // Only chat starts count: the messages page may post its own requests meanwhile.
        int baslatma = 0;
        for (const auto &r : requests(kMesaj)) {
            const json::object govde = r.jsonObject();
            const auto *action = govde.if_contains("action");
            // The conditional operator binds more loosely than &&, so the whole chain of tests
            // decides between 1 and 0.
            baslatma += r.method == "POST" && action && action->is_string() && action->get_string() == "start_chat" ? 1 : 0;
        }
        QCOMPARE(baslatma, kisiVar ? 1 : 0);
    }
};

// The class with Q_OBJECT lives in this source file, so its generated moc code has to be included
// below it or the program will not link.
QTEST_MAIN(tst_VeliIletisim)
#include "tst_veli_iletisim.moc"
