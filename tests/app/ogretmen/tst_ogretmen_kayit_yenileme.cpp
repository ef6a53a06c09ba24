// The teacher's record pages reload on the refresh key: a record added elsewhere (a parent's
// new instruction) shows without leaving the page, and every read of the page, its other tabs
// included, is asked again wherever the focus is inside it.
#include "support/page_fixture.h"

#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"

#include <QPointer>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

// The child handed to the record pages. Its id 1 matches the cocuk_id in the records below, so a
// page that filters by child still shows them.
QVariantMap cocuk() { return {{"id", 1}, {"ad", QStringLiteral("Ada")}, {"soyad", QStringLiteral("Demir")}}; }

// Wraps an array under the key a given endpoint uses; without a second argument it is the empty
// list a page starts from.
json::object liste(const char *anahtar, json::array a = {}) { return json::object{{anahtar, std::move(a)}}; }

} // namespace

// One data-driven test runs the same steps on each record page: open it with empty lists, swap one
// answer, press F5 in a focused control, and wait for the new record and for the other reads to be
// repeated.
class tst_OgretmenKayitYenileme : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        // Both waits are static and shared by the whole process. They are cut to 200 and 10
        // milliseconds so that the cleanup after each row ends quickly.
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        // Each list starts empty, so a record seen later can only come from the answer swapped in
        // before the refresh.
        fake().on("GET", QStringLiteral("ogretmen/siniflar.php"),
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", 1}, {"ad", "Papatyalar"}}}}}));
        fake().on("GET", QStringLiteral("saglik/list"), R::ok(liste("kayitlar")));
        fake().on("GET", QStringLiteral("saglik/talimat/list"), R::ok(liste("talimatlar")));
        fake().on("GET", QStringLiteral("olay/list"), R::ok(liste("kayitlar")));
        fake().on("GET", QStringLiteral("gozlem/list"), R::ok(liste("kayitlar")));
        fake().on("GET", QStringLiteral("gelisim/list"), R::ok(liste("raporlar")));
        fake().on("GET", QStringLiteral("egitim_plan/list.php"), R::ok(liste("planlar")));
    }
    void cleanup()
    {
        // The shell is missing when a row fails before building it. Otherwise it goes first, and
        // the wait for pending theme clears to reach zero keeps one from running into the next
        // row.
        if (m_shell) {
            m_shell.reset();
            QTRY_COMPARE(BaseAuthController::_pendingThemeClears(), 0);
        }
    }

    void newRecordShowsOnRefresh_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("cocuklu");
        QTest::addColumn<QString>("sekme");      // the tab opened first ("" none)
        QTest::addColumn<QString>("odak");       // the control that has the focus
        QTest::addColumn<QString>("yol");        // the read that gets the new record
        QTest::addColumn<QByteArray>("yeni");    // its answer's "data" after the record came
        QTest::addColumn<QString>("metin");      // what the new record shows
        QTest::addColumn<QStringList>("digerleri");   // the page's other reads, asked again too

        // The tab serves twice here: it is clicked to open its reads and then holds the focus. The
        // plain record list belongs to the other tab and must be asked again as well.
        QTest::newRow("health: a parent's instruction")
            << AppRoutes::ogretmenSaglikDetay << true << QStringLiteral("Talimatlar") << QStringLiteral("Talimatlar")
            << QStringLiteral("saglik/talimat/list")
            << QByteArray(R"({"talimatlar":[{"id":31,"cocuk_id":1,"tip":"genel","baslik":"Öğle uykusu kısa","durum":"aktif"}]})")
            << QStringLiteral("Öğle uykusu kısa") << QStringList{QStringLiteral("saglik/list")};
        // The path includes its query, and the same string serves both to register the new answer
        // and to count the requests, so the row follows the medicine read for child 1.
        QTest::newRow("health: a medicine")
            << AppRoutes::ogretmenSaglikDetay << true << QString() << QStringLiteral("Yeni")
            << QStringLiteral("saglik/list?tip=ilac&cocuk_id=1")
            << QByteArray(R"({"kayitlar":[{"id":11,"cocuk_id":1,"tip":"ilac","tarih":"2026-12-10","saat":"09:15:00","ilac_adi":"Ada şurubu","doz":"5 ml","verildi":0}]})")
            << QStringLiteral("Ada şurubu") << QStringList{};
        QTest::newRow("incident")
            << AppRoutes::ogretmenOlayDetay << true << QString() << QStringLiteral("Yeni") << QStringLiteral("olay/list")
            << QByteArray(R"({"kayitlar":[{"id":7,"cocuk_id":1,"tarih":"2026-12-11","saat":"14:30:00","tip":"yaralanma","siddet":"orta","baslik":"Parmak sıkıştı","veli_bilgilendirildi":1}]})")
            << QStringLiteral("Parmak sıkıştı") << QStringList{};
        QTest::newRow("observation")
            << AppRoutes::ogretmenGozlemDetay << true << QString() << QStringLiteral("Yeni") << QStringLiteral("gozlem/list")
            << QByteArray(R"({"kayitlar":[{"id":5,"cocuk_id":1,"tarih":"2026-12-12","kategori":"motor","not":"Makas kullandı"}]})")
            << QStringLiteral("Makas kullandı") << QStringList{};
        QTest::newRow("development report")
            << AppRoutes::ogretmenGelisimDetay << true << QString() << QStringLiteral("Yeni Rapor") << QStringLiteral("gelisim/list")
            << QByteArray(R"({"raporlar":[{"id":9,"cocuk_id":1,"tarih":"2026-10-15 10:00:00","baslik":"Ekim Raporu","dil":3}]})")
            << QStringLiteral("Ekim Raporu") << QStringList{};
        // This page belongs to a class and not to a child, so it is opened with an empty argument.
        QTest::newRow("education plan")
            << AppRoutes::ogretmenEgitimPlan << false << QString() << QStringLiteral("Plan Ekle") << QStringLiteral("egitim_plan/list.php")
            << QByteArray(R"({"planlar":[{"id":1,"kres_id":1,"sinif_id":1,"baslik":"Kış geldi","hafta_baslangic":"2026-12-14","hafta_bitis":"2026-12-18","durum":"aktif"}]})")
            << QStringLiteral("Kış geldi") << QStringList{};
    }
    void newRecordShowsOnRefresh()
    {
        QFETCH(QString, route);
        QFETCH(bool, cocuklu);
        QFETCH(QString, sekme);
        QFETCH(QString, odak);
        QFETCH(QString, yol);
        QFETCH(QByteArray, yeni);
        QFETCH(QString, metin);
        QFETCH(QStringList, digerleri);
        // The shell is kept in a member and not on the stack, so cleanup() can destroy it and wait
        // even when a check below returns early.
        m_shell = std::make_unique<Shell>(QSize(1300, 900));
        QWidget *page = m_shell->openAs(QStringLiteral("ogretmen"), route, cocuklu ? QVariant(cocuk()) : QVariant());
        QVERIFY(page);
        // A tab's reads are made when it first opens.
        if (!sekme.isEmpty())
            QVERIFY(click(page, sekme));
        // The first read has to be sent before the answer is swapped. Otherwise the page could
        // show the new record on opening, and the refresh would prove nothing.
        QTRY_VERIFY(!requests(yol).isEmpty());
        for (const QString &diger : digerleri)
            QTRY_VERIFY(!requests(diger).isEmpty());
        QTRY_VERIFY(byName(page, odak));
        // Lets the opening finish before anything is counted, so that a late first read is not
        // taken for the refresh.
        settle();
        // The text must be absent beforehand, or finding it after F5 would say nothing about the
        // reload.
        QVERIFY(!showsText(page, metin));

        // The row holds only the "data" part, so the success envelope is built around it here.
        fake().on("GET", yol, R::json(200, json::object{{"success", true}, {"data", json::parse(yeni.toStdString())}}));
        // The counts are taken after the swap and before the key. For example, with one read so
        // far, the refresh has to bring the count to at least two.
        const qsizetype once = requests(yol).size();
        QList<qsizetype> digerOnce;
        for (const QString &diger : digerleri)
            digerOnce.append(requests(diger).size());
        // The refresh may rebuild the page and delete this control. The QPointer then turns null,
        // and the focus check tests it before each use.
        QPointer<QWidget> kontrol = byName(page, odak);
        QVERIFY(kontrol);
        kontrol->setFocus();
        QTRY_VERIFY(kontrol && kontrol->hasFocus());
        // The key goes to the focused control and not to the page, so the row also covers the way
        // from an inner control up to the refresh.
        QTest::keyClick(kontrol, Qt::Key_F5);
        // Asks for more reads than before and not for exactly one more, so a page that reads a
        // list twice still passes.
        QTRY_VERIFY(requests(yol).size() > once);
        QTRY_VERIFY(showsText(page, metin));
        // Each further read is compared with its own earlier count by index, and a failure names
        // the path that was not asked again.
        for (qsizetype i = 0; i < digerleri.size(); ++i)
            QTRY_VERIFY2(requests(digerleri[i]).size() > digerOnce[i], qPrintable(digerleri[i]));
    }
};

QTEST_MAIN(tst_OgretmenKayitYenileme)
#include "tst_ogretmen_kayit_yenileme.moc"
