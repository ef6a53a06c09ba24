// The teacher's pages when the class list cannot be read (a failed answer, or a class whose id
// is not a number): each says the classes could not be loaded, with a retry, and none asks for
// the children, posts, lessons or plans of the whole nursery meanwhile. The retry asks for the
// classes again and the page then shows its class. A list read with no class leaves these
// pages saying so, with nothing asked.
#include "support/page_fixture.h"

#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ortak/auth/base_auth_controller.h"
#include "app/routes/core/app_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

json::object cocuk(int id, const char *ad, int sinif)
{
    return json::object{{"id", id}, {"kres_id", 1}, {"sinif_id", sinif}, {"ad", ad}, {"soyad", "Yılmaz"}, {"aktif", 1}};
}

// Requests that carry no class: on these pages they would read the whole nursery.
QStringList sinifsizIstekler()
{
    QStringList out;
    for (const QString &yol : {QStringLiteral("cocuklar/list"), QStringLiteral("akis/list"), QStringLiteral("yoklama/list"),
                               QStringLiteral("ders/list"), QStringLiteral("egitim_plan/list.php")})
        for (const auto &r : requests(yol))
            if (!r.queryKeys().contains(QStringLiteral("sinif_id")))
                out << yol;
    return out;
}

} // namespace

class tst_OgretmenSinifOkunamadi : public QObject {
    Q_OBJECT

    std::unique_ptr<Shell> m_shell;
    FakeBackend &fake() { return FakeBackend::shared(); }

    void siniflar(const json::value &id)
    {
        fake().on("GET", "ogretmen/siniflar.php",
                  R::ok(json::object{{"siniflar", json::array{json::object{{"id", id}, {"ad", "Papatyalar"}}}}}));
    }

private Q_SLOTS:
    void initTestCase() { initSession(); }
    void init()
    {
        reset();
        BaseAuthController::pushClearLimit = std::chrono::milliseconds(200);
        BaseAuthController::themeClearDelay = std::chrono::milliseconds(10);
        // Without a class the backend answers with every class's records.
        fake().on("GET", "cocuklar/list",
                  R::ok(json::object{{"cocuklar", json::array{cocuk(11, "Ada", 1), cocuk(21, "Başka", 2)}}}));
        fake().on("GET", "cocuklar/list?sinif_id=1", R::ok(json::object{{"cocuklar", json::array{cocuk(11, "Ada", 1)}}}));
        fake().on("GET", "akis/list", R::ok(json::object{{"akis", json::array{}}}));
        fake().on("GET", "yoklama/list", R::ok(json::object{{"yoklamalar", json::array{}}}));
        fake().on("GET", "yoklama/istatistik", R::ok(json::object{}));
        fake().on("GET", "yoklama/izin/bekleyenler", R::ok(json::object{{"izinler", json::array{}}}));
        fake().on("GET", "ders/list", R::ok(json::object{{"dersler", json::array{}}}));
        fake().on("GET", "egitim_plan/list.php", R::ok(json::object{{"planlar", json::array{}}}));
        m_shell = std::make_unique<Shell>(QSize(420, 800));
    }
    void cleanup() { m_shell.reset(); }

    void pagesSayTheClassesFailed_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("failedAnswer");
        const QList<std::pair<const char *, QString>> pages{
            {"home", AppRoutes::ogretmenHome},
            {"day-end", AppRoutes::ogretmenGunSonu},
            {"feed", AppRoutes::ogretmenAkis},
            {"photos", AppRoutes::ogretmenFotograflar},
            {"my class", AppRoutes::ogretmenSinifim},
            {"attendance", AppRoutes::ogretmenYoklama},
            {"lessons", AppRoutes::ogretmenDersProgrami},
            {"plans", AppRoutes::ogretmenEgitimPlan},
            {"health entry", AppRoutes::ogretmenSaglikGiris},
            {"incident", AppRoutes::ogretmenOlayGiris},
            {"observations", AppRoutes::ogretmenGozlemGiris},
            {"development", AppRoutes::ogretmenGelisimRaporu},
        };
        for (const auto &[name, route] : pages) {
            QTest::addRow("%s / id as text", name) << route << false;
            QTest::addRow("%s / failed answer", name) << route << true;
        }
    }
    void pagesSayTheClassesFailed()
    {
        QFETCH(QString, route);
        QFETCH(bool, failedAnswer);
        if (failedAnswer)
            fake().on("GET", "ogretmen/siniflar.php", R::bytes("<html>Internal Server Error</html>", "text/html", 500));
        else
            siniflar(json::value("1"));
        QVERIFY(m_shell->openAs(QStringLiteral("ogretmen"), route));
        QWidget *w = m_shell->window.get();
        QTRY_VERIFY(showsText(w, QStringLiteral("Sınıflar yüklenemedi")));
        QVERIFY(showsText(w, QStringLiteral("Tekrar dene")));
        settle();
        QCOMPARE(sinifsizIstekler(), QStringList());
        QVERIFY(!showsText(w, QStringLiteral("Başka")));

        // The backend mends; the retry reads the classes and the page keeps to class 1.
        siniflar(json::value(1));
        const qsizetype once = requests(QStringLiteral("ogretmen/siniflar.php")).size();
        QVERIFY(click(w, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(requests(QStringLiteral("ogretmen/siniflar.php")).size() > once);
        QTRY_COMPARE(OgretmenSinifSecimController::shared().secili.peek(), std::optional<qint64>(1));
        QTRY_VERIFY(!showsText(w, QStringLiteral("Sınıflar yüklenemedi")));
        settle();
        QCOMPARE(sinifsizIstekler(), QStringList());
    }

    // A class list answered with no class (an empty list) or with no data to read: the pages
    // scoped to a class say so (the second as a failure with its retry) and ask nothing; none
    // shows the nursery's posts, lessons or plans.
    void pagesWithoutAClassAskNothing_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("noData");
        const QList<std::pair<const char *, QString>> pages{
            {"feed", AppRoutes::ogretmenAkis},
            {"attendance", AppRoutes::ogretmenYoklama},
            {"lessons", AppRoutes::ogretmenDersProgrami},
            {"plans", AppRoutes::ogretmenEgitimPlan},
        };
        for (const auto &[name, route] : pages) {
            QTest::addRow("%s / data null", name) << route << true;
            QTest::addRow("%s / no classes", name) << route << false;
        }
    }
    void pagesWithoutAClassAskNothing()
    {
        QFETCH(QString, route);
        QFETCH(bool, noData);
        fake().on("GET", "akis/list", R::ok(json::object{{"akis", json::array{json::object{{"id", 5}, {"baslik", "Başka sınıfın paylaşımı"}}}}}));
        fake().on("GET", "ders/list", R::ok(json::object{{"dersler", json::array{json::object{{"id", 6}, {"baslik", "Başka sınıfın dersi"}}}}}));
        fake().on("GET", "egitim_plan/list.php", R::ok(json::object{{"planlar", json::array{json::object{{"id", 7}, {"baslik", "Başka sınıfın planı"}}}}}));
        fake().on("GET", "ogretmen/siniflar.php", noData ? R::ok() : R::ok(json::object{{"siniflar", json::array{}}}));
        QVERIFY(m_shell->openAs(QStringLiteral("ogretmen"), route));
        QWidget *w = m_shell->window.get();
        QTRY_VERIFY(showsText(w, noData ? QStringLiteral("Sınıflar yüklenemedi") : QStringLiteral("Sınıf seçilmedi")));
        QCOMPARE(bool(byName(w, QStringLiteral("Tekrar dene"))), noData);
        settle();
        QCOMPARE(sinifsizIstekler(), QStringList());
        QVERIFY(!showsText(w, QStringLiteral("Başka")));
    }

    // A form for one of the teacher's classes: with no class list read, it says the classes
    // could not be loaded (never "not assigned to a class") and reads them again, so the next
    // tap opens the form once the backend answers.
    void classFormsSayTheClassesFailed_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("button");
        QTest::newRow("activity") << AppRoutes::ogretmenAktivite << QStringLiteral("Aktivite");
        QTest::newRow("lesson") << AppRoutes::ogretmenDersProgrami << QStringLiteral("Ders Ekle");
        QTest::newRow("plan") << AppRoutes::ogretmenEgitimPlan << QStringLiteral("Plan Ekle");
        QTest::newRow("calendar") << AppRoutes::ogretmenAkademikTakvim << QStringLiteral("Takvim Ekle");
    }
    void classFormsSayTheClassesFailed()
    {
        QFETCH(QString, route);
        QFETCH(QString, button);
        fake().on("GET", "aktiviteler/list", R::ok(json::object{{"aktiviteler", json::array{}}}));
        fake().on("GET", "akademik_takvim/list.php", R::ok(json::object{{"olaylar", json::array{}}}));
        fake().on("GET", "ogretmen/siniflar.php", R::bytes("<html>Internal Server Error</html>", "text/html", 500));
        QVERIFY(m_shell->openAs(QStringLiteral("ogretmen"), route));
        QWidget *w = m_shell->window.get();
        auto &secim = OgretmenSinifSecimController::shared();
        QTRY_VERIFY(secim.yuklendi() && !secim.hata().isEmpty());
        const auto hataToastlari = [] {
            return toastTexts().filter(QStringLiteral("Sınıf yok|Sınıflar yüklenemedi")).size();
        };

        siniflar(json::value(1));
        const qsizetype once = requests(QStringLiteral("ogretmen/siniflar.php")).size();
        QVERIFY(click(w, button));
        QTRY_COMPARE(hataToastlari(), qsizetype(1));
        QVERIFY2(!toastShows(QStringLiteral("atan")), qPrintable(toastTexts().join(QLatin1Char(';'))));
        QTRY_VERIFY(requests(QStringLiteral("ogretmen/siniflar.php")).size() > once);
        QTRY_COMPARE(secim.secili.peek(), std::optional<qint64>(1));
        QTRY_VERIFY(secim.yuklendi() && secim.hata().isEmpty());

        // The classes are in: the next tap opens the form, with no second failure.
        QVERIFY(!PageFixture::findChild<QWidget>(w, QStringLiteral("modalTitle")));
        QVERIFY(click(w, button));
        QTRY_VERIFY(PageFixture::findChild<QWidget>(w, QStringLiteral("modalTitle")));
        QCOMPARE(hataToastlari(), qsizetype(1));
    }
};

QTEST_MAIN(tst_OgretmenSinifOkunamadi)
#include "tst_ogretmen_sinif_okunamadi.moc"
