// The parent's incident page against the fake backend: the card's detail line, the
// acknowledgement shown at once and undone on refusal, and a change of child that fails.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/records/ortak/olay_model.h"
#include "app/modules/veli/controllers/veli_olay_controller.h"
#include "app/modules/veli/views/veli_olay_view.h"
#include "app/routes/veli/veli_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("olay/list");
const QString kOnay = QStringLiteral("olay/onayla");

// Builds one incident as the server sends it. The time carries seconds so that the page has
// something to cut (10:15:00 is shown as 10:15), and onay left out becomes a JSON null, which
// makes the card offer its acknowledgement button.
json::object olay(int id, const char *baslik, json::value onay = nullptr)
{
    return json::object{{"id", id},          {"cocuk_id", 7},        {"tarih", "2026-12-10"}, {"saat", "10:15:00"},
                        {"tip", "yaralanma"}, {"siddet", "orta"},     {"baslik", baslik},      {"aciklama", "Bahçede düştü"},
                        {"mudahale", "Buz uygulandı"}, {"yer", "Bahçe"}, {"veli_onay_tarihi", onay}};
}

// Puts the records under "kayitlar", the key the page reads its list from. With no arguments it
// gives an empty list.
json::object liste(std::initializer_list<json::object> k)
{
    json::array a;
    for (const auto &o : k) a.push_back(o);
    return json::object{{"kayitlar", a}};
}
} // namespace

// Each case registers its replies first and only then calls open(), because opening the page
// starts the read. QtTest runs init() and cleanup() around every data row as well, so the rows of
// onay() do not share a window or recorded requests.
class tst_VeliOlay : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Two children are set up before the page opens, so that a case can later switch from 7 to 8.
    // The cocuk argument picks the one that is active at the start.
    QWidget *open(qint64 cocuk = 7)
    {
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliOlayKayitlari, {}, VeliCocukSecimi::aktifCocukla(cocuk));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    // The window goes after every case, also after a failed check, so no page lives on into the
    // next reset().
    void cleanup() { m_app.reset(); }

    void detaySatiri_data()
    {
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("saat");
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("saniyeli saat") << "2026-12-10" << "14:05:00" << "Sınıf" << "Yaralanma • 2026-12-10 • 14:05 • Sınıf";
        // A date that carries a time keeps only its date part, and that time does not stand in for
        // the missing one. Empty time and place leave no dangling separator.
        QTest::newRow("saatli tarih") << "2026-12-10 09:00:00" << "" << "" << "Yaralanma • 2026-12-10";
        // Null strings here mean that the keys are absent from the record, unlike the row above,
        // where they are present but empty. Both must give the same line.
        QTest::newRow("yer ve saat yok") << "2026-12-10" << QString() << QString() << "Yaralanma • 2026-12-10";
    }
    void detaySatiri()
    {
        QFETCH(QString, tarih);
        QFETCH(QString, saat);
        QFETCH(QString, yer);
        QFETCH(QString, beklenen);
        json::object o{{"id", 1}, {"tarih", tarih.toStdString()}, {"tip", "yaralanma"}, {"baslik", "x"}};
        // The test is isNull() and not isEmpty(): "" must still reach fromJson() as an empty
        // value, while QString() leaves the key out.
        if (!saat.isNull()) o["saat"] = saat.toStdString();
        if (!yer.isNull()) o["yer"] = yer.toStdString();
        QCOMPARE(veliOlayDetaySatiri(OlayKaydi::fromJson(o)), beklenen);
    }

    // The acknowledgement shows at once; a refusal brings the button back with the error, an
    // acceptance keeps the server's time without fractions of a second.
    void onay_data()
    {
        QTest::addColumn<bool>("kabul");
        QTest::newRow("kabul") << true;
        QTest::newRow("ret") << false;
    }
    void onay()
    {
        QFETCH(bool, kabul);
        fake().on("GET", kList, R::ok(liste({olay(5, "Düşme")})));
        // The answer waits 400 ms so that the acknowledgement shown before it can be observed.
        // Without the delay a refusal could undo the text before the first look at it.
        fake().on("POST", kOnay, (kabul ? R::ok(json::object{{"veli_onay_tarihi", "2026-12-18 10:00:00.123"}})
                                        : R::fail(QStringLiteral("Yetki yok")))
                                     .delayed(400));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(showsText(page, QStringLiteral("Yaralanma • 2026-12-10 • 10:15 • Bahçe")));
        QVERIFY(click(page, QStringLiteral("Okudum, bilgilendirildim")));
        // This passes while the answer is still on its way, so the text has no time yet.
        QTRY_VERIFY(showsText(page, QStringLiteral("Okuduğunuzu onayladınız")));
        QTRY_COMPARE(requests(kOnay).size(), 1);
        QCOMPARE(requests(kOnay).first().jsonObject().at("id").as_int64(), 5);
        if (kabul) {
            // The server's "2026-12-18 10:00:00.123" replaces the provisional text and loses
            // everything from the point on.
            QTRY_VERIFY(showsText(page, QStringLiteral("Okuduğunuzu onayladınız · 2026-12-18 10:00:00")));
            QVERIFY(!showsText(page, QStringLiteral(".123")));
        } else {
            // The button's return is awaited first, since it marks the moment the refusal was
            // handled. Only after that does the absence of the acknowledgement mean anything.
            QTRY_VERIFY(byName(page, QStringLiteral("Okudum, bilgilendirildim")));
            QVERIFY(!showsText(page, QStringLiteral("Okuduğunuzu onayladınız")));
            QTRY_VERIFY(toastShows(QStringLiteral("Olay onayı|Yetki yok")));
        }
    }

    // A change to a child whose read fails shows the failure, never the first child's records.
    void cocukDegisir()
    {
        // The reply is chosen per request: child 7 gets one record, any other child is refused.
        // The same registration therefore serves both the opening and the switch.
        fake().on("GET", kList, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") ? R::ok(liste({olay(5, "Düşme")}))
                                                                                   : R::fail(QStringLiteral("Bağlantı yok"));
        });
        QWidget *page = open();
        // The first child's record must really be on the page before the switch, or its absence
        // afterwards would prove nothing.
        QTRY_VERIFY(showsText(page, QStringLiteral("Düşme")));
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Düşme")));
        QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
    }

    // A "kayitlar" that is text instead of an array counts as no records: the page ends in its
    // empty state, not in an error.
    void listeDegil()
    {
        fake().on("GET", kList, R::ok(json::object{{"kayitlar", "yok"}}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(page, QStringLiteral("Kayıtlı olay yok")));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(tst_VeliOlay)
#include "tst_veli_olay.moc"
