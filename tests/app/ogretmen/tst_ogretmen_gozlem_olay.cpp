// The teacher's observation notes and incident records of one child against the fake
// backend: what a save sends (an emptied text of an edit is sent empty, a new record leaves it
// out), a failed delete keeps its row, and pages of one child share their controller.
#include "support/page_fixture.h"

#include "app/core/ui/app_button.h"
#include "app/modules/ogretmen/controllers/ogretmen_gozlem_controller.h"
#include "app/modules/ogretmen/views/ogretmen_gozlem_view.h"
#include "app/modules/ogretmen/views/ogretmen_olay_view.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "platform/reactive/di.h"

#include <QAbstractButton>
#include <QDate>
#include <QPlainTextEdit>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

QVariantMap cocuk(int id) { return {{"id", id}, {"ad", QStringLiteral("Ada")}, {"soyad", QStringLiteral("Demir")}}; }

// Builds one incident row with all texts filled, so that emptying any of them on an edit is a real
// change. Keys in ek replace the defaults or are added to them. The time carries seconds, as the
// page must cut them off.
json::object olay(int id, json::object ek = {})
{
    json::object o{{"id", id}, {"cocuk_id", 1}, {"tarih", "2026-12-11"}, {"saat", "14:30:00"}, {"tip", "yaralanma"},
                   {"siddet", "orta"}, {"baslik", "Parmak sıkıştı"}, {"aciklama", "Kapıda"}, {"mudahale", "Buz"},
                   {"yer", "Oyun odası"}, {"veli_bilgilendirildi", 1}};
    for (auto &kv : ek) o[kv.key()] = kv.value();
    return o;
}

// The trailing underscore is needed because "not" is an operator word in C++; the JSON key keeps
// the plain spelling.
json::object not_(int id, const char *kategori, const char *tarih)
{
    return json::object{{"id", id}, {"cocuk_id", 1}, {"tarih", tarih}, {"kategori", kategori}, {"not", "Makas kullandı"}};
}

} // namespace

// Tests set replies, open a child's page through ac() as a signed-in teacher, act on it by visible
// names and compare the recorded request bodies. The controller-sharing test instead builds the
// views by hand.
class tst_OgretmenGozlemOlay : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }
    QWidget *win() const { return m_shell->window.get(); }

    // The two time limits are shortened before the shell opens, so the waiting in cleanup() stays
    // brief. The new shell is stored in m_shell, which win() needs from then on.
    QWidget *ac(const QString &route, const QVariantMap &args)
    {
        m_shell = std::make_unique<Shell>(QSize(1300, 900));
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        return m_shell->openAs(QStringLiteral("ogretmen"), route, args);
    }

    // Confirms the open dialog. A failed QTRY_VERIFY returns from this helper only, so the calling
    // test runs on, already marked as failed.
    void onayla()
    {
        AppButton *ok = nullptr;
        QTRY_VERIFY((ok = win()->findChild<AppButton *>(QStringLiteral("confirmOk"))) && ok->isVisible());
        ok->click();
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    // Gives each test one incident with id 7 and no observations. A test that needs an observation
    // sets gozlem/list again before it opens the page.
    void init()
    {
        reset();
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        fake().on("GET", QStringLiteral("olay/list"), R::ok(json::object{{"kayitlar", json::array{olay(7)}}}));
        fake().on("GET", QStringLiteral("gozlem/list"), R::ok(json::object{{"kayitlar", json::array{}}}));
    }
    void cleanup()
    {
        // Empty when a test made its own shell or never got as far as ac(). Otherwise the clears
        // still pending after the shell is gone are awaited, so none runs into the next test.
        if (m_shell) {
            m_shell.reset();
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    // Place, description and intervention emptied on an edit are sent empty, so the stored
    // values go; the stored time opens as hour and minute.
    void incidentEditSendsEmptiedTexts_data()
    {
        // Pairs the label shown on the form with the key it fills in the request.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::newRow("place") << QStringLiteral("Yer (opsiyonel)") << QStringLiteral("yer");
        QTest::newRow("what happened") << QStringLiteral("Ne oldu? (opsiyonel)") << QStringLiteral("aciklama");
        QTest::newRow("intervention") << QStringLiteral("Yapılan müdahale (opsiyonel)") << QStringLiteral("mudahale");
    }
    void incidentEditSendsEmptiedTexts()
    {
        QFETCH(QString, field);
        QFETCH(QString, key);
        fake().on("POST", QStringLiteral("olay/kaydet"), R::ok());
        QWidget *page = ac(AppRoutes::ogretmenOlayDetay, cocuk(1));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Parmak sıkıştı")));
        // The row joins type, date, time and place; the stored 14:30:00 appears as 14:30.
        QVERIFY(showsText(page, QStringLiteral("Yaralanma • 2026-12-11 • 14:30 • Oyun odası")));
        QVERIFY(click(page, QStringLiteral("Parmak sıkıştı")));
        QTRY_VERIFY(fieldOf(win(), QStringLiteral("Başlık *")));
        QCOMPARE(byName<QAbstractButton>(win(), QStringLiteral("Saat"))->text(), QStringLiteral("14:30"));
        // A multi-line field gets two blanks, so the expected empty string also shows that the
        // text is trimmed. A field that is no QPlainTextEdit is emptied through type().
        if (auto *e = byName<QPlainTextEdit>(win(), field)) e->setPlainText(QStringLiteral("  "));
        else QVERIFY(type(win(), field, QString()));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("olay/kaydet")).size(), 1);
        const json::object body = requests(QStringLiteral("olay/kaydet")).last().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 7);
        // at() throws for a missing key, so this tells a text sent empty from one left out.
        QCOMPARE(body.at(key.toStdString()).as_string(), "");
        // The time goes back as hour and minute although the form opened from 14:30:00. The
        // untouched type is sent along as stored.
        QCOMPARE(body.at("saat").as_string(), "14:30");
        QCOMPARE(body.at("tip").as_string(), "yaralanma");
        QTRY_VERIFY(toastShows(QStringLiteral("Kayıt güncellendi")));
    }

    // A new record with nothing chosen: an accident of low severity, today, parent not told,
    // and the blank optional texts left out.
    void newIncidentDefaults()
    {
        fake().on("POST", QStringLiteral("olay/kaydet"), R::ok());
        QWidget *page = ac(AppRoutes::ogretmenOlayDetay, cocuk(1));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Yeni")));
        QVERIFY(click(page, QStringLiteral("Yeni")));
        QTRY_VERIFY(fieldOf(win(), QStringLiteral("Başlık *")));
        // The first try has no title, so it is refused with a toast and no request. The same form
        // is then given a title and saved.
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Kısa bir başlık girin")));
        QCOMPARE(requests(QStringLiteral("olay/kaydet")).size(), 0);
        QVERIFY(typeText(win(), QStringLiteral("Başlık *"), QStringLiteral("Düştü")));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        // One request in all, so the refused try was not sent later.
        QTRY_COMPARE(requests(QStringLiteral("olay/kaydet")).size(), 1);
        const json::object body = requests(QStringLiteral("olay/kaydet")).last().jsonObject();
        // Without an id the backend gets a new record, not a change to an old one.
        QVERIFY(!body.contains("id"));
        QCOMPARE(body.at("tip").as_string(), "kaza");
        QCOMPARE(body.at("siddet").as_string(), "dusuk");
        QCOMPARE(body.at("tarih").as_string(), QDate::currentDate().toString(Qt::ISODate).toStdString());
        // Differs from an edit, where an emptied text is sent as "" to remove the stored value;
        // here there is nothing to remove.
        QVERIFY(!body.contains("yer") && !body.contains("aciklama") && !body.contains("mudahale"));
        QCOMPARE(body.at("cocuk_id").to_number<int>(), 1);
    }

    // A refused delete keeps the row, on both pages.
    void failedDeleteKeepsTheRow_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("row");
        // Both pages go through the same steps; only the route, the delete path and the text of
        // the row differ.
        QTest::newRow("incident") << AppRoutes::ogretmenOlayDetay << QStringLiteral("olay/sil") << QStringLiteral("Parmak sıkıştı");
        QTest::newRow("observation") << AppRoutes::ogretmenGozlemDetay << QStringLiteral("gozlem/sil") << QStringLiteral("Makas kullandı");
    }
    void failedDeleteKeepsTheRow()
    {
        QFETCH(QString, route);
        QFETCH(QString, path);
        QFETCH(QString, row);
        // Replaces the empty observation list from init(). The incident row of the table uses the
        // list set there.
        fake().on("GET", QStringLiteral("gozlem/list"), R::ok(json::object{{"kayitlar", json::array{not_(5, "motor", "2026-12-12")}}}));
        fake().on("POST", path, R::fail(QStringLiteral("Silme yetkiniz yok")));
        QWidget *page = ac(route, cocuk(1));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, row));
        // Each page lists a single record, so "Sil" can only mean that one.
        QVERIFY(click(page, QStringLiteral("Sil")));
        onayla();
        // The toast comes first, because only after the refusal has arrived does a row that is
        // still there prove anything.
        QTRY_VERIFY(toastShows(QStringLiteral("Silme yetkiniz yok")));
        QCOMPARE(requests(path).size(), 1);
        QVERIFY(byName(page, row));
    }

    // A delete that went through says what was deleted.
    void deleteSaysWhatWasDeleted_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("toast");
        QTest::newRow("incident") << AppRoutes::ogretmenOlayDetay << QStringLiteral("olay/sil") << QStringLiteral("Parmak sıkıştı")
                                  << QStringLiteral("Olay kaydı silindi");
        QTest::newRow("observation") << AppRoutes::ogretmenGozlemDetay << QStringLiteral("gozlem/sil") << QStringLiteral("Makas kullandı")
                                     << QStringLiteral("Gözlem silindi");
    }
    // The list reply is not changed after the delete, so the test compares the message and the
    // single request, not the row.
    void deleteSaysWhatWasDeleted()
    {
        QFETCH(QString, route);
        QFETCH(QString, path);
        QFETCH(QString, row);
        QFETCH(QString, toast);
        fake().on("GET", QStringLiteral("gozlem/list"), R::ok(json::object{{"kayitlar", json::array{not_(5, "motor", "2026-12-12")}}}));
        fake().on("POST", path, R::ok());
        QWidget *page = ac(route, cocuk(1));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, row));
        QVERIFY(click(page, QStringLiteral("Sil")));
        onayla();
        QTRY_VERIFY(toastShows(toast));
        QCOMPARE(requests(path).size(), 1);
    }

    // A note with a code outside the list is saved back with its own code; its date part opens
    // the form; blank text is refused.
    void observationEdit()
    {
        // "sanat" is shown under the label "Genel", and the stored date has a time part. The form
        // must open with 2026-12-12 alone.
        fake().on("GET", QStringLiteral("gozlem/list"), R::ok(json::object{{"kayitlar", json::array{not_(5, "sanat", "2026-12-12 10:00:00")}}}));
        fake().on("POST", QStringLiteral("gozlem/kaydet"), R::ok());
        QWidget *page = ac(AppRoutes::ogretmenGozlemDetay, cocuk(1));
        QVERIFY(page);
        QTRY_VERIFY(byName(page, QStringLiteral("Makas kullandı")));
        QVERIFY(showsText(page, QStringLiteral("Genel • 2026-12-12")));
        QVERIFY(click(page, QStringLiteral("Makas kullandı")));
        QPlainTextEdit *metin = nullptr;
        QTRY_VERIFY((metin = byName<QPlainTextEdit>(win(), QStringLiteral("Gözlem *"))));
        QCOMPARE(byName<QAbstractButton>(win(), QStringLiteral("Tarih"))->text(), QStringLiteral("2026-12-12"));
        // Blanks count as no text: the save is refused, and the form stays open, so metin is still
        // valid for the second try.
        metin->setPlainText(QStringLiteral("   "));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_VERIFY(toastShows(QStringLiteral("Gözlem metni boş olamaz")));
        QCOMPARE(requests(QStringLiteral("gozlem/kaydet")).size(), 0);
        metin->setPlainText(QStringLiteral("Kesmeyi denedi"));
        QVERIFY(click(win(), QStringLiteral("Kaydet")));
        QTRY_COMPARE(requests(QStringLiteral("gozlem/kaydet")).size(), 1);
        const json::object body = requests(QStringLiteral("gozlem/kaydet")).last().jsonObject();
        QCOMPARE(body.at("id").to_number<int>(), 5);
        // The code goes back as it came, not as the code behind the "Genel" label, so changing the
        // text alone does not move the note to another category.
        QCOMPARE(body.at("kategori").as_string(), "sanat");
        QCOMPARE(body.at("tarih").as_string(), "2026-12-12");
        QCOMPARE(body.at("not").as_string(), "Kesmeyi denedi");
        QTRY_VERIFY(toastShows(QStringLiteral("Gözlem güncellendi")));
    }

    // Two pages of one child share the controller until the last closes; another child's
    // page has its own.
    void pagesOfOneChildShareTheController()
    {
        // A local shell, so m_shell stays empty and cleanup() has nothing to wait for. The views
        // have no parent and are deleted by hand before it goes out of scope.
        Shell shell;
        using G = OgretmenGozlemController;
        using O = OgretmenOlayController;
        auto *a = new OgretmenCocukGozlemView(cocuk(1));
        auto *b = new OgretmenCocukGozlemView(cocuk(1));
        auto *baska = new OgretmenCocukOlayView(cocuk(2));
        auto *olay1 = new OgretmenCocukOlayView(cocuk(1));
        QCOMPARE(Di::find<O>(O::tagOf(2)).cocukId, std::optional<int>(2));
        // Compares addresses, because two tags leading to one object would mix the children's
        // records.
        QVERIFY(&Di::find<O>(O::tagOf(2)) != &Di::find<O>(O::tagOf(1)));
        // Closing the first of two pages must leave the controller registered and open for the
        // second; closing the second removes it.
        delete a;
        QVERIFY(Di::isRegistered<G>(G::tagOf(1)));
        QVERIFY(!Di::find<G>(G::tagOf(1)).isClosed());
        delete b;
        QVERIFY(!Di::isRegistered<G>(G::tagOf(1)));
        // Closing child 1's incident page must not take the controller of child 2 with it.
        delete olay1;
        QVERIFY(Di::isRegistered<O>(O::tagOf(2)));
        delete baska;
    }
};

QTEST_MAIN(tst_OgretmenGozlemOlay)
#include "tst_ogretmen_gozlem_olay.moc"
