// The parent's hand-over page against the fake backend: fields cleared while editing a person
// reach the backend cleared, a cancelled permission reads as cancelled, and a change of child
// that fails leaves nothing of the previous child.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_teslim_controller.h"
#include "app/modules/veli/views/veli_teslim_view.h"
#include "app/routes/veli/veli_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kYetkili = QStringLiteral("cocuklar/teslim_yetkili/list");
const QString kIzin = QStringLiteral("cocuklar/teslim_izin/list");
const QString kKaydet = QStringLiteral("cocuklar/teslim_yetkili/kaydet");

json::object yetkililer()
{
    return json::object{{"yetkililer", json::array{json::object{{"id", 3}, {"cocuk_id", 7}, {"ad_soyad", "Nur Demir"},
                                                                 {"yakinlik", "Anneanne"}, {"telefon", "5550000051"}, {"benim", 1}}}}};
}

// Both dates are the same day. bugun_gecerli is set separately from durum, so a reply can claim
// that a cancelled permission is valid today, which iptalEdilenIzin relies on.
json::object izin(const char *durum, int bugun)
{
    return json::object{{"izinler", json::array{json::object{{"id", 5},
                                                             {"cocuk_id", 7},
                                                             {"ad_soyad", "Kemal Demir"},
                                                             {"baslangic", "2026-12-19"},
                                                             {"bitis", "2026-12-19"},
                                                             {"durum", durum},
                                                             {"benim", 1},
                                                             {"bugun_gecerli", bugun},
                                                             {"onay_kodu", "482913"}}}}};
}

// at throws when the key is missing and as_string when the value is null or not text, so the tests
// check contains first, and a null does not pass for an empty string.
QString metin(const json::object &o, const char *k)
{
    return QString::fromStdString(std::string(o.at(k).as_string()));
}
} // namespace

class tst_VeliTeslim : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Child 8 is in the list so that cocukDegisir can switch to it on an open page; the other
    // tests stay with child 7.
    QWidget *open(qint64 cocuk = 7)
    {
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliTeslimYetkilileri, {}, VeliCocukSecimi::aktifCocukla(cocuk));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    // Editing a person and clearing the phone and relation clears them on the server; an
    // addition leaves blank fields out.
    void temizlenenAlan()
    {
        fake().on("GET", kYetkili, R::ok(yetkililer()));
        fake().on("GET", kIzin, R::ok(json::object{{"izinler", json::array{}}}));
        fake().on("POST", kKaydet, R::ok(json::object{{"id", 3}}));
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Nur Demir")));
        QVERIFY(click(page, QStringLiteral("Düzenle: Nur Demir")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Güncelle")));
        QCOMPARE(fieldText(page->window(), QStringLiteral("Telefon")), QStringLiteral("5550000051"));
        // Spaces alone count as blank: this field and the emptied relation below must both reach
        // the backend as an empty string.
        QVERIFY(type(page->window(), QStringLiteral("Telefon"), QStringLiteral("  ")));
        QVERIFY(type(page->window(), QStringLiteral("Yakınlık"), QString()));
        QVERIFY(click(page->window(), QStringLiteral("Güncelle")));
        QTRY_COMPARE(requests(kKaydet).size(), 1);
        const auto duzenleme = requests(kKaydet).first().jsonObject();
        QCOMPARE(duzenleme.at("id").as_int64(), 3);
        // Presence is checked before the value: for an existing person, an absent key would not
        // say that the field was cleared.
        QVERIFY(duzenleme.contains("telefon"));
        QVERIFY(duzenleme.contains("yakinlik"));
        QCOMPARE(metin(duzenleme, "telefon"), QString());
        QCOMPARE(metin(duzenleme, "yakinlik"), QString());
        // The edit form has to be gone before the add form opens, or the lookups below by the same
        // labels could land in the old fields.
        QTRY_VERIFY(!byName(page->window(), QStringLiteral("Güncelle")));

        QVERIFY(click(page, QStringLiteral("Ekle: Kalıcı Yetkililer")));
        QTRY_VERIFY(byName(page->window(), QStringLiteral("Ekle")));
        QVERIFY(typeText(page->window(), QStringLiteral("Ad Soyad *"), QStringLiteral("Ali Kaya")));
        // Yakınlık is never touched and the phone gets spaces; both must be left out of the
        // request, unlike in the edit.
        QVERIFY(type(page->window(), QStringLiteral("Telefon"), QStringLiteral("   ")));
        QVERIFY(click(page->window(), QStringLiteral("Ekle")));
        QTRY_COMPARE(requests(kKaydet).size(), 2);
        const auto ekleme = requests(kKaydet).last().jsonObject();
        // The missing id marks the request as an addition. The child id checked below comes from
        // the active child, since the test never enters it.
        QVERIFY(!ekleme.contains("id"));
        QVERIFY(!ekleme.contains("telefon"));
        QVERIFY(!ekleme.contains("yakinlik"));
        QCOMPARE(ekleme.at("cocuk_id").as_int64(), 7);
    }

    // A cancelled permission is never shown like a valid one.
    void iptalEdilenIzin_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("aktif") << "aktif";
        QTest::newRow("iptal") << "iptal";
    }
    void iptalEdilenIzin()
    {
        QFETCH(QString, durum);
        const bool iptal = durum == QLatin1String("iptal");
        fake().on("GET", kYetkili, R::ok(json::object{{"yetkililer", json::array{}}}));
        // bugun_gecerli is 1 in both rows, so the cancelled row carries a contradiction: durum
        // must win over it, and the valid badge, the hand-over code and the cancel button must go.
        fake().on("GET", kIzin, R::ok(izin(iptal ? "iptal" : "aktif", 1)));
        QWidget *page = open();
        QTRY_VERIFY(showsText(page, QStringLiteral("Kemal Demir")));
        QVERIFY(byName(page, QStringLiteral("19.12.2026")));
        // bool turns each lookup into present or absent. Both rows expect something to be present,
        // so a card that shows nothing but the name fails too.
        QCOMPARE(bool(byName(page, QStringLiteral("İptal edildi"))), iptal);
        QCOMPARE(bool(byName(page, QStringLiteral("Bugün geçerli"))), !iptal);
        QCOMPARE(bool(byName(page, QStringLiteral("Teslim onay kodu"))), !iptal);
        QCOMPARE(bool(byName(page, QStringLiteral("İptal et: Kemal Demir"))), !iptal);
    }

    // Another child whose lists fail: the first child's persons are gone, the failure shows.
    void cocukDegisir()
    {
        fake().on("GET", kYetkili, [](const FakeBackend::Request &r) {
            return r.queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7") ? R::ok(yetkililer()) : R::fail(QStringLiteral("Bağlantı yok"));
        });
        // Permissions load for both children, so one failing list is enough to put the whole page
        // in the error phase after the switch to child 8.
        fake().on("GET", kIzin, R::ok(json::object{{"izinler", json::array{}}}));
        QWidget *page = open();
        // The name has to be on screen first, or its absence after the switch would prove nothing.
        QTRY_VERIFY(showsText(page, QStringLiteral("Nur Demir")));
        QVERIFY(VeliCocukSecimi::aktifSec(8));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, QStringLiteral("Nur Demir")));
        QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
    }

    void kartTarihi_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("gosterilen");
        QTest::newRow("gün") << "2025-03-07" << "07.03.2025";
        // Text that is not an ISO date comes back unchanged, while 2025-03-07 in the row above is
        // turned into 07.03.2025.
        QTest::newRow("başka biçim") << "07.03.2025" << "07.03.2025";
    }
    void kartTarihi()
    {
        // The local metin declared here hides the helper function of the same name.
        QFETCH(QString, metin);
        QFETCH(QString, gosterilen);
        QCOMPARE(VeliTeslimView::kartTarihi(metin), gosterilen);
    }
};

QTEST_MAIN(tst_VeliTeslim)
#include "tst_veli_teslim.moc"
