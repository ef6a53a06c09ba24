// The children page and a child's detail: loading, failure and empty states, making a child
// active, the health sheet and the quick links; against the fake backend.
#include "support/page_fixture.h"

#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/modules/veli/views/veli_cocuk_detay_view.h"
#include "app/routes/veli/veli_routes.h"
#include "platform/reactive/di.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;

namespace {

// Builds a child's row from fixed defaults, then copies extra over it key by key, so a key in
// extra adds a field or replaces a default. cocuk(5, "Ada", {{"kan_grubu", "   "}}) keeps the
// class and birth date and gains a blank blood group.
boost::json::object cocuk(qint64 id, const char *ad, boost::json::object extra = {})
{
    boost::json::object o{{"id", id}, {"kres_id", 1}, {"sinif_id", 3}, {"sinif_ad", "Papatyalar"}, {"ad", ad},
                          {"soyad", "Demir"}, {"foto_url", nullptr}, {"aktif", 1}, {"dogum_tarihi", "2021-03-05"}};
    for (const auto &kv : extra) o[kv.key()] = kv.value();
    return o;
}

// Wraps the rows in the "cocuklar" array of a successful reply. With no rows the array is still
// sent, empty, which is how the "none" case differs from a failed request.
FakeBackend::Reply liste(std::initializer_list<boost::json::object> rows)
{
    boost::json::array a;
    for (const auto &r : rows) a.push_back(r);
    return FakeBackend::Reply::ok(boost::json::object{{"cocuklar", a}});
}

} // namespace

// Each test has its own window, made in init and dropped in cleanup. Replies are registered before
// the page opens, because opening it starts the loading; the tests then wait on the load phase
// before they look at texts or press anything.
class tst_VeliCocuklarimHub : public QObject {
    Q_OBJECT
    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    // Returns void because QVERIFY leaves the function with a bare return when it fails.
    void openHub()
    {
        QVERIFY(m_app->openAs(QStringLiteral("veli"), AppRoutes::veliCocuklarim));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
        // An empty day summary for every test here, so that each one registers only the replies it
        // is about.
        fake().on("GET", "cocuklar/veli_ozet", FakeBackend::Reply::ok(boost::json::object{{"ozet", boost::json::array{}}}));
    }
    void cleanup()
    {
        m_app.reset();
        // The tab navigation is reached through a shared instance rather than owned by the window,
        // so its state is cleared here or it would carry over into the next test.
        VeliTabNav::instance().clearAll();
    }

    void durumlar_data()
    {
        QTest::addColumn<int>("kind");      // 0 two children, 1 none, 2 server failure
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("text");
        QTest::newRow("children") << 0 << "loadContent" << "KAYITLI ÇOCUKLAR (2)";
        QTest::newRow("none") << 1 << "loadEmpty" << "Henüz çocuk kaydı yok";
        QTest::newRow("failure is an error, not no child") << 2 << "loadError" << "Çocuk listesi yüklenemedi";
    }

    void durumlar()
    {
        QFETCH(int, kind);
        QFETCH(QString, phase);
        QFETCH(QString, text);
        if (kind == 0) fake().on("GET", "cocuklar/list", liste({cocuk(5, "Ada"), cocuk(6, "Can")}));
        else if (kind == 1) fake().on("GET", "cocuklar/list", liste({}));
        else fake().on("GET", "cocuklar/list", FakeBackend::Reply::fail(QString(), 500));
        openHub();
        // The phase is waited for first; the text is then checked once, as it belongs to that
        // phase.
        QTRY_COMPARE(loadPhaseOf(m_app->page()), phase);
        QVERIFY(showsText(m_app->page(), text));
        if (kind == 2) {
            // Retry reaches the backend again.
            fake().on("GET", "cocuklar/list", liste({cocuk(5, "Ada")}));
            // The new reply alone changes nothing on the page: only a fresh request can turn
            // loadError into loadContent.
            QVERIFY(click(m_app->page(), QStringLiteral("Tekrar dene")));
            QTRY_COMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadContent"));
        }
    }

    void aktifYap_data()
    {
        QTest::addColumn<bool>("assistive");
        QTest::newRow("pointer") << false;
        QTest::newRow("assistive tool's press") << true;
    }

    // Runs the same switch from child 5 to child 6 twice, once by a click and once through the
    // accessibility action, and expects the same outcome from both.
    void aktifYap()
    {
        QFETCH(bool, assistive);
        // Both are called Ada, so only the ids 5 and 6 can tell which one became active.
        fake().on("GET", "cocuklar/list", liste({cocuk(5, "Ada"), cocuk(6, "Ada")}));
        openHub();
        QTRY_COMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadContent"));
        auto &c = Di::find<VeliCocuklarimController>();
        // The first row becomes active without being chosen. With no active child value_or gives
        // 0, which matches neither id, so the wait goes on.
        QTRY_COMPARE(c.aktifCocukId().value_or(0), qint64(5));
        // Counted before the press and compared after it: making a child active must not send a
        // request of its own.
        const int before = int(fake().requests().size());
        // Two children of the same name: only one chip, on the inactive row.
        QTRY_VERIFY(byName(m_app->page(), QStringLiteral("Aktif Yap")));
        // Assistive tools see a button named for what it does, with a press action.
        QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(byName(m_app->page(), QStringLiteral("Aktif Yap")));
        QVERIFY(chip);
        QCOMPARE(chip->role(), QAccessible::Button);
        QCOMPARE(chip->text(QAccessible::Name), QStringLiteral("Aktif Yap"));
        QVERIFY(chip->actionInterface());
        QVERIFY(chip->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        if (assistive)
            chip->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        else
            QVERIFY(click(m_app->page(), QStringLiteral("Aktif Yap")));
        QTRY_COMPARE(c.aktifCocukId().value_or(0), qint64(6));
        // The wait above ends as soon as the id is 6, so a little more time is given before the
        // requests are counted.
        settle(4);
        QCOMPARE(int(fake().requests().size()), before);
        QVERIFY(showsText(m_app->page(), QStringLiteral("Aktif")));
    }

    // Follows the health data from the detail view through the edit sheet to the posted body, then
    // back to the toast and the closed sheet.
    void detaySaglikKaydi()
    {
        fake().on("GET", "cocuklar/list", liste({cocuk(5, "Ada", {{"kan_grubu", "   "}, {"acil_telefon", "05321234567"}})}));
        fake().on("POST", "cocuklar/veli_guncelle", FakeBackend::Reply::ok());
        openHub();
        QTRY_COMPARE(loadPhaseOf(m_app->page()), QStringLiteral("loadContent"));
        auto &c = Di::find<VeliCocuklarimController>();
        QTRY_VERIFY(c.aktifCocuk.peek());
        // The view is made without a parent and shown on its own, so this test deletes it at the
        // end.
        auto *detay = new VeliCocukDetayView(c.aktifCocuk.peek());
        detay->resize(900, 700);
        detay->show();
        settle(4);
        // Only blanks count as missing; the emergency card has just the telephone.
        QVERIFY(showsText(detay, QStringLiteral("Sağlık bilgisi girilmemiş")));
        QVERIFY(showsText(detay, QStringLiteral("ACİL DURUM")));
        QVERIFY(!showsText(detay, QStringLiteral("Yakın Kişi")));
        QVERIFY(click(detay, QStringLiteral("Sağlık ve acil bilgileri düzenle")));
        // The sheet is looked for under the application's window, not under the detail view that
        // opened it.
        QTRY_VERIFY(fieldOf(m_app->window.get(), QStringLiteral("Alerjiler")));
        // Typed text with Turkish letters (QTest types ASCII only).
        fieldOf(m_app->window.get(), QStringLiteral("Alerjiler"))->setText(QStringLiteral("  fıstık "));
        QVERIFY(type(m_app->window.get(), QStringLiteral("Kan Grubu (ör. A+)"), QString()));
        QVERIFY(click(m_app->window.get(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("cocuklar/veli_guncelle")).size(), 1);
        const auto body = boost::json::parse(requests(QStringLiteral("cocuklar/veli_guncelle")).first().body.toStdString()).as_object();
        QCOMPARE(QString::fromUtf8(body.at("alerjiler").as_string().c_str()), QStringLiteral("fıstık"));
        // A cleared field is sent as an empty string: at() needs the key to be there, and
        // as_string() needs it to be a string and not null.
        QCOMPARE(QString::fromUtf8(body.at("kan_grubu").as_string().c_str()), QString());
        QCOMPARE(body.at("cocuk_id").to_number<int>(), 5);
        QTRY_VERIFY(toastShows(QStringLiteral("Sağlık ve acil bilgileri güncellendi.")));
        QTRY_VERIFY(!fieldOf(m_app->window.get(), QStringLiteral("Alerjiler")));
        delete detay;
    }

    // The detail shown is that of child 6 while child 5 is active. The quick link must switch the
    // active child as well as the page, or the report would open for the wrong child.
    void hizliErisimCocuguAktifYapar()
    {
        fake().on("GET", "cocuklar/list", liste({cocuk(5, "Ada"), cocuk(6, "Can")}));
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), QStringLiteral("/veli/home"));
        auto &c = Di::find<VeliCocuklarimController>();
        QTRY_COMPARE(c.aktifCocukId().value_or(0), qint64(5));
        // Index 1 is Can, the second row of the list.
        auto *detay = new VeliCocukDetayView(c.cocuklar.peek().at(1));
        detay->resize(900, 700);
        detay->show();
        settle(4);
        QVERIFY(click(detay, QStringLiteral("Gelişim Raporu")));
        QCOMPARE(c.aktifCocukId().value_or(0), qint64(6));
        QCOMPARE(Di::find<VeliNavController>().page.peek(), VeliPage::gelisimRaporu);
        delete detay;
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_VeliCocuklarimHub)
#include "tst_veli_cocuklarim_hub.moc"
