// The parent's lesson and meal pages against the fake backend: the day's content, the empty
// day, a change of day that fails, and when a lesson is running.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_program_controller.h"
#include "app/routes/veli/veli_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kDers = QStringLiteral("ders/list");
const QString kYemek = QStringLiteral("yemek/get");

// Builds a lesson dated today, since the page opens on the current day. The class defaults to 3;
// passing std::nullopt leaves sinif_id as JSON null, which marks a lesson for the whole nursery.
json::object ders(int id, const char *baslik, const char *bas, const char *bit, std::optional<int> sinif = 3)
{
    json::object o{{"id", id}, {"kres_id", 1}, {"sinif_id", nullptr}, {"tarih", QDate::currentDate().toString(Qt::ISODate).toStdString()},
                   {"baslik", baslik}, {"baslangic", bas}, {"bitis", bit}, {"aciklama", "Sınıfta"}};
    if (sinif)
        o["sinif_id"] = *sinif;
    return o;
}

// Collects the names of the lesson cards that are visible within the page. Hidden cards are
// skipped, and duplicates are kept so that a lesson listed twice shows up in the comparison.
QStringList dersKartlari(QWidget *page)
{
    QStringList out;
    for (QWidget *w : page->findChildren<QWidget *>(QStringLiteral("dersKarti")))
        if (w->isVisibleTo(page))
            out << w->accessibleName();
    return out;
}
} // namespace

// Lesson page and meal page share this fixture. The cases set the backend's replies, open a route
// for child 7 and compare the load phase, the texts and the last query; suAn() calls the
// controller's function without a page.
class tst_VeliProgram : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    QWidget *open(const QString &route)
    {
        // The children must be known before the page opens, because the lesson request names the
        // active child.
        VeliCocukSecimi::cocuklar({7, 8});
        return m_app->openAs(QStringLiteral("veli"), route, {}, VeliCocukSecimi::aktifCocukla(7));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void dersler()
    {
        fake().on("GET", kDers, R::ok(json::object{{"dersler", json::array{ders(1, "Müzik", "09:00", "09:40"), ders(2, "Resim", "10:00", "10:40")}}}));
        QWidget *page = open(AppRoutes::veliDersProgrami);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(showsText(page, QStringLiteral("Müzik")));
        QVERIFY(showsText(page, QStringLiteral("Resim")));
        // The query is checked along with the content, since the fake backend would give the same
        // lessons for another child or date.
        const auto istek = requests(kDers).last();
        QCOMPARE(istek.queryValue(QStringLiteral("cocuk_id")), QStringLiteral("7"));
        QCOMPARE(istek.queryValue(QStringLiteral("tarih")), QDate::currentDate().toString(Qt::ISODate));
    }

    // An answer holding the lessons of every class lists only the child's class (and lessons of
    // the whole nursery), each once.
    void derslerCocugunSinifi()
    {
        // "Sabah çemberi" exists in classes 1, 2 and 3 at the same hour. Of the seven lessons only
        // ids 5 and 6, from class 3, and id 7, which has no class, may stay.
        fake().on("GET", kDers, R::ok(json::object{{"dersler", json::array{
            ders(1, "Sabah çemberi", "09:00", "09:40", 1), ders(2, "Müzik", "10:00", "10:40", 1),
            ders(3, "Sabah çemberi", "09:00", "09:40", 2), ders(4, "Sanat", "10:00", "10:40", 2),
            ders(5, "Sabah çemberi", "09:00", "09:40", 3), ders(6, "Drama", "10:00", "10:40", 3),
            ders(7, "Yılbaşı provası", "11:00", "11:40", std::nullopt)}}}));
        QWidget *page = open(AppRoutes::veliDersProgrami);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        // The whole list is compared, so an extra card, a repeated one or a different order fails
        // the case.
        QCOMPARE(dersKartlari(page), (QStringList{"Sabah çemberi", "Drama", "Yılbaşı provası"}));
    }

    // A change of day that fails is an error, never the previous day's lessons or menu.
    void gunDegisinceHata_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("eski");
        QTest::newRow("dersler") << AppRoutes::veliDersProgrami << kDers << "Müzik";
        QTest::newRow("yemek") << AppRoutes::veliYemekProgrami << kYemek << "Mercimek çorbası";
    }
    // Both pages go through the same sequence: a good first day, a click to the next day, a failed
    // read. The old content must be gone, since otherwise it would pass for the new day's.
    void gunDegisinceHata()
    {
        QFETCH(QString, rota);
        QFETCH(QString, yol);
        QFETCH(QString, eski);
        // Each page reads another shape: a list under "dersler" or a single object under "menu".
        const json::object ilk = yol == kDers
            ? json::object{{"dersler", json::array{ders(1, "Müzik", "09:00", "09:40")}}}
            : json::object{{"menu", json::object{{"id", 1}, {"kres_id", 1}, {"tarih", "2026-12-17"}, {"ogle", "Mercimek çorbası"}}}};
        // Only the first read succeeds; the ones after it fail. The page thus has real content to
        // lose when the day changes.
        fake().on("GET", yol, R::ok(ilk)).times(1).then(R::fail(QStringLiteral("Bağlantı yok")));
        QWidget *page = open(rota);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QVERIFY(showsText(page, eski));
        QVERIFY(click(page, QStringLiteral("Sonraki gün")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QVERIFY(!showsText(page, eski));
        // The failed request must have asked for tomorrow, which shows that the day really moved
        // and that the error belongs to it.
        QCOMPARE(requests(yol).last().queryValue(QStringLiteral("tarih")), QDate::currentDate().addDays(1).toString(Qt::ISODate));
    }

    // The empty day: the weekend's own message; "Bugüne dön" on another day.
    void bosGun()
    {
        fake().on("GET", kDers, R::ok(json::object{{"dersler", json::array{}}}));
        QWidget *page = open(AppRoutes::veliDersProgrami);
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        // On today itself there is nothing to return to, so the button must be absent.
        QVERIFY(!byName(page, QStringLiteral("Bugüne dön")));
        // The day is set through the controller the page uses, as clicking forward would take a
        // different number of steps depending on today's weekday.
        auto &c = Di::find<VeliDersController>();
        // A Saturday other than today, so that "Bugüne dön" has somewhere to return from.
        QDate cumartesi = QDate::currentDate().addDays(1);
        while (cumartesi.dayOfWeek() != 6) cumartesi = cumartesi.addDays(1);
        // The search began tomorrow: if today is a Saturday, it ran from Sunday six days on and
        // ended a week from now, never on today.
        c.gunSec(cumartesi);
        // Today may be a Saturday too: wait for the other day's empty state, not today's.
        QTRY_VERIFY(byName(page, QStringLiteral("Bugüne dön")));
        QVERIFY(showsText(page, QStringLiteral("Hafta sonu — sınıfta planlanmış ders bulunmuyor.")));
        QVERIFY(click(page, QStringLiteral("Bugüne dön")));
        // The button must move the controller's date, not merely change the text on the page.
        QTRY_COMPARE(c.tarih.peek().date(), QDate::currentDate());
    }

    // A menu with only notes shows the three meals (nothing entered) and the notes; an empty menu
    // is the empty state.
    void menu_data()
    {
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<QString>("faz");
        QTest::addColumn<QStringList>("gorunen");
        // None of the three meals is in the answer, yet all three headings appear with "Menü
        // girilmedi", because the note alone is enough to make the menu worth showing.
        QTest::newRow("yalnız not") << QByteArray(R"({"id":1,"kres_id":1,"tarih":"2026-12-17","notlar":"Bayram menüsü"})") << "loadContent"
                                    << QStringList{"Kahvaltı", "Öğle Yemeği", "İkindi", "Notlar", "Menü girilmedi", "Bayram menüsü"};
        // Id, nursery and date do not count as content: without a meal or a note the menu is
        // treated like a missing one, as in the next row.
        QTest::newRow("boş menü") << QByteArray(R"({"id":1,"kres_id":1,"tarih":"2026-12-17"})") << "loadEmpty" << QStringList{"Henüz menü eklenmedi"};
        QTest::newRow("menü yok") << QByteArray("null") << "loadEmpty" << QStringList{"Henüz menü eklenmedi"};
    }
    void menu()
    {
        QFETCH(QByteArray, menu);
        QFETCH(QString, faz);
        QFETCH(QStringList, gorunen);
        // The row's bytes are parsed before being put under "menu", so "null" arrives as a JSON
        // null and not as text.
        fake().on("GET", kYemek, R::ok(json::object{{"menu", json::parse(menu.toStdString())}}));
        QWidget *page = open(AppRoutes::veliYemekProgrami);
        QTRY_COMPARE(loadPhaseOf(page), faz);
        for (const QString &t : gorunen)
            QVERIFY2(showsText(page, t), qPrintable(t));
        // The menu is asked for without a child, unlike the lessons, whose request names one.
        QVERIFY(!requests(kYemek).last().queryKeys().contains(QStringLiteral("cocuk_id")));
    }

    // A lesson runs from its start up to, but not including, its end: 10:00 and 10:39 are inside
    // 10:00 to 10:40, and 10:40 is outside.
    void suAn_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QTime>("saat");
        QTest::addColumn<int>("gun");
        QTest::addColumn<bool>("beklenen");
        QTest::newRow("başta") << "10:00" << "10:40" << QTime(10, 0) << 0 << true;
        QTest::newRow("sona bir dakika") << "10:00" << "10:40" << QTime(10, 39) << 0 << true;
        QTest::newRow("bitişte") << "10:00" << "10:40" << QTime(10, 40) << 0 << false;
        // The clock time lies within the lesson, but the moment is one day later than the lesson's
        // date.
        QTest::newRow("başka gün") << "10:00" << "10:40" << QTime(10, 10) << 1 << false;
        // A start written "9:00" without its leading zero counts as not running, although 9:30
        // lies between the two times.
        QTest::newRow("kısa saat") << "9:00" << "10:40" << QTime(9, 30) << 0 << false;
    }
    void suAn()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QTime, saat);
        QFETCH(int, gun);
        QFETCH(bool, beklenen);
        // The lesson is always dated today and gun moves only the moment asked about. The
        // temporary UTF-8 buffers live until the end of this statement, by which time their text
        // has been copied into the JSON object.
        const DersModel d = DersModel::fromJson(ders(1, "Müzik", bas.toUtf8().constData(), bit.toUtf8().constData()));
        QCOMPARE(VeliDersController::suAnMi(d, QDateTime(QDate::currentDate().addDays(gun), saat)), beklenen);
    }
};

QTEST_MAIN(tst_VeliProgram)
#include "tst_veli_program.moc"
