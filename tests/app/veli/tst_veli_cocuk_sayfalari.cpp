// The pages of the active child when the parent's children could not be read at sign-in: the
// failure with its retry, never the page's "no child" or "no data"; "Tekrar dene" (or F5) asks
// for the children again, and once the backend answers the page shows the child's data.
// Against the fake backend.
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/routes/core/app_routes.h"
#include "app/routes/veli/veli_routes.h"

#include <QDate>
#include <QDateTime>
#include <QAbstractItemView>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
// A page's answers once the backend is back: path, answer's data, path, data, ...
QStringList yanitlar(std::initializer_list<std::pair<const char *, json::value>> l)
{
    // Pages need different numbers of answers while a test row has fixed columns, so the pairs are
    // flattened into one list of a type Qt Test can carry: two answers become four strings. The
    // data travels as JSON text and is parsed again in the test.
    QStringList out;
    for (const auto &[yol, veri] : l)
        out << QString::fromLatin1(yol) << QString::fromStdString(json::serialize(veri));
    return out;
}

// Dates count from today, so that rows stay inside what a page shows whatever day the test runs:
// gun(-1) is yesterday, gun(7) a week ahead.
std::string gun(int fark)
{
    return QDate::currentDate().addDays(fark).toString(Qt::ISODate).toStdString();
}

// Wraps one record as the one-row list that the list answers carry.
json::array bir(json::object o)
{
    return json::array{std::move(o)};
}

// What the page shows, the painted rows of its lists included (as a screen reader reads them).
bool gorur(const QWidget *page, const QString &t)
{
    // Labels and buttons are looked at first; text that a list paints itself belongs to no child
    // widget and has to be read from the model.
    if (showsText(page, t))
        return true;
    for (const QAbstractItemView *v : page->findChildren<QAbstractItemView *>()) {
        // isVisibleTo() asks whether the view would show with its window, so a view on a hidden
        // part of the page does not count even if its model holds the text.
        if (!v->isVisibleTo(v->window()) || !v->model())
            continue;
        for (int i = 0; i < v->model()->rowCount(); ++i) {
            // Looks at the first column of the top-level rows; text in other columns or in nested
            // rows is not found.
            const QModelIndex ix = v->model()->index(i, 0);
            if (ix.data(Qt::DisplayRole).toString().contains(t) || ix.data(Qt::AccessibleDescriptionRole).toString().contains(t))
                return true;
        }
    }
    return false;
}
} // namespace

// Each row drives a whole application window against the scripted backend: script the replies,
// sign in as a parent, open a route, then judge the page by its visible text and by the requests
// it made. One test breaks the children's list and repairs it while the page stays open; the other
// delays an empty list. Replies have to be scripted before signIn(), because signing in is what
// sets off the first load of the children.
class tst_VeliCocukSayfalari : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void init()
    {
        // By now cleanup() has destroyed the window of the previous row, so no old page is alive
        // when the fixture is reset and the next window is built.
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    // Thirteen pages, each with both ways of retrying, give 26 rows.
    void cocukListesiHatasi_data()
    {
        QTest::addColumn<QString>("rota");
        QTest::addColumn<QString>("yol");   // the page's own read, asked for the child once the list came
        QTest::addColumn<QStringList>("yanit");
        QTest::addColumn<QString>("veri");  // a text of that answer the page shows
        QTest::addColumn<bool>("f5");       // F5 instead of "Tekrar dene"

        // A plain aggregate: the braces below fill the fields in this order, and all but the name
        // go on as test columns in the same order.
        struct Sayfa {
            const char *ad;
            QString rota;
            QString yol;
            QStringList yanit;
            QString veri;
        };
        // An empty list under "kayitlar", for reads that a page makes besides the one under test.
        // They need a valid answer too, since a failed one could put an error on the page.
        const json::object sifirKayit{{"kayitlar", json::array{}}};
        // The expected text is often a string of the answer, but some pages build it: a
        // katilim_yuzdesi of 92.4 shows as "%92", one gallery row as "Bu gün 1 medya", and
        // hedef_ad with hedef_soyad as "Elif Yılmaz". The watched path need not be the one that
        // brings the text: the attendance row watches yoklama/izin/list while its percentage comes
        // from yoklama/istatistik. When adding a page, script each read it makes and pick a text
        // that is absent while the error shows.
        const QList<Sayfa> sayfalar{
            {"gün sonu", AppRoutes::veliGunSonu, "gun_sonu/get",
             yanitlar({{"gun_sonu/get", json::object{{"gun_sonu", json::object{{"id", 5}, {"cocuk_id", 7}, {"kahvalti", "yedi"},
                                                                               {"genel_not", "Çok neşeliydi."}}}}}}),
             "Çok neşeliydi."},
            {"günlük akış", AppRoutes::veliGunlukAkis, "akis/list",
             yanitlar({{"akis/list", json::object{{"akis", bir({{"id", 1}, {"kres_id", 1}, {"paylasan_id", 3}, {"tip", "metin"},
                                                               {"metin", "Bahçede oyun"},
                                                               {"created_at", QDateTime::currentDateTime().toString(Qt::ISODate).toStdString()},
                                                               {"paylasan_ad", "Elif"}, {"paylasan_soyad", "Kaya"}, {"medya", json::array{}},
                                                               {"begeni_sayisi", 0}, {"yorum_sayisi", 0}, {"begendim", false}})},
                                                  {"has_more", false}}}}),
             "Bahçede oyun"},
            {"devam", AppRoutes::veliDevamDurumu, "yoklama/izin/list",
             yanitlar({{"yoklama/list", json::object{{"yoklamalar", bir({{"id", 1}, {"kres_id", 1}, {"sinif_id", 3}, {"cocuk_id", 7},
                                                                         {"tarih", gun(-1)}, {"durum", "var"}})}}},
                       {"yoklama/istatistik", json::object{{"durumlar", json::object{{"var", 8}, {"yok", 1}, {"gec", 1}, {"izinli", 0}, {"hasta", 0}}},
                                                           {"katilim_yuzdesi", 92.4}}},
                       {"yoklama/izin/list", json::object{{"izinler", json::array{}}}}}),
             "%92"},
            {"gelişim", AppRoutes::veliGelisimRaporu, "gelisim/list",
             yanitlar({{"gelisim/list", json::object{{"raporlar", bir({{"id", 1}, {"cocuk_id", 7}, {"paylasan_id", 3}, {"tarih", "2026-11-01"},
                                                                       {"baslik", "Güz raporu"}, {"donem", "2025-2026 Güz"}, {"dil", 4},
                                                                       {"motor", 5}, {"paylasan_ad", "Elif"}, {"paylasan_soyad", "Kaya"}})}}},
                       {"rehberlik/veli_list", sifirKayit}}),
             "Güz raporu"},
            {"aktivite izinleri", AppRoutes::veliAktiviteIzinleri, "aktiviteler/list",
             yanitlar({{"aktiviteler/list", json::object{{"aktiviteler", bir({{"id", 1}, {"kres_id", 1}, {"ad", "Müze gezisi"},
                                                                              {"tarih", gun(7)}, {"izin_durum", "beklemede"}})}}}}),
             "Müze gezisi"},
            {"foto video", AppRoutes::veliFotoVideo, "galeri/list",
             yanitlar({{"galeri/list", json::object{{"medya", bir({{"id", 1}, {"tip", "resim"}, {"url", "https://cdn.test/m/1.jpg"}, {"akis_id", 3}})}}}}),
             "Bu gün 1 medya"},
            {"ders programı", AppRoutes::veliDersProgrami, "ders/list",
             yanitlar({{"ders/list", json::object{{"dersler", bir({{"id", 1}, {"kres_id", 1}, {"sinif_id", 3}, {"tarih", gun(0)}, {"baslik", "Müzik"},
                                                                   {"baslangic", "09:00"}, {"bitis", "09:40"}})}}}}),
             "Müzik"},
            {"sağlık", AppRoutes::veliSaglikIslemleri, "saglik/list",
             yanitlar({{"saglik/list", sifirKayit},
                       {"saglik/list?tip=ilac", json::object{{"kayitlar", bir({{"id", 1}, {"cocuk_id", 7}, {"tip", "ilac"}, {"tarih", "2026-12-17"},
                                                                               {"saat", "12:30:00"}, {"ilac_adi", "Parol şurup"}, {"doz", "5 ml"},
                                                                               {"verildi", 1}})}}},
                       {"kres/saglik/asi_takvimi", json::object{{"asilar", json::array{}}}},
                       {"saglik/talimat/list", json::object{{"talimatlar", json::array{}}}}}),
             "Parol şurup"},
            {"olay kayıtları", AppRoutes::veliOlayKayitlari, "olay/list",
             yanitlar({{"olay/list", json::object{{"kayitlar", bir({{"id", 5}, {"cocuk_id", 7}, {"tarih", "2026-12-10"}, {"saat", "10:15:00"},
                                                                    {"tip", "yaralanma"}, {"siddet", "orta"}, {"baslik", "Düşme"}})}}}}),
             "Düşme"},
            {"servis", AppRoutes::veliServis, "servis/canli_konum_get.php",
             yanitlar({{"servis/canli_konum_get.php",
                        json::object{{"konum", json::object{{"guzergah_id", 1}, {"lat", 40.9872}, {"lng", 29.0301}, {"hiz_kmh", 24},
                                                            {"hareket", "sabah"}, {"durum", "hareket_halinde"}, {"plaka", "34 PBK 012"},
                                                            {"guzergah_ad", "Kadıköy - Moda"},
                                                            {"updated_at", QDateTime::currentDateTime().addSecs(-10).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()}}}}},
                       {"servis/izin_list.php", json::object{{"izinler", json::array{}}}},
                       {"servis/log_list.php", sifirKayit}}),
             "34 PBK 012"},
            {"teslim yetkilileri", AppRoutes::veliTeslimYetkilileri, "cocuklar/teslim_yetkili/list",
             yanitlar({{"cocuklar/teslim_yetkili/list", json::object{{"yetkililer", bir({{"id", 3}, {"cocuk_id", 7}, {"ad_soyad", "Nur Demir"},
                                                                                         {"yakinlik", "Anneanne"}, {"telefon", "5550000051"}, {"benim", 1}})}}},
                       {"cocuklar/teslim_izin/list", json::object{{"izinler", json::array{}}}}}),
             "Nur Demir"},
            {"görüşmelerim", AppRoutes::veliGorusmelerim, "gorusmeler/list",
             yanitlar({{"gorusmeler/list", json::object{{"gorusmeler", bir({{"id", 1}, {"kres_id", 1}, {"veli_id", 4}, {"hedef_id", 11}, {"cocuk_id", 7},
                                                                           {"tarih", gun(0)}, {"saat", "14:30:00"}, {"konu", "Uyum süreci"},
                                                                           {"durum", "beklemede"}, {"hedef_ad", "Elif"}, {"hedef_soyad", "Yılmaz"},
                                                                           {"hedef_role", "ogretmen"}, {"baslatan_rol", "veli"}})}}},
                       {"gorusmeler/personel", json::object{{"personel", json::array{}}}}}),
             "Elif Yılmaz"},
            {"ödemeler", AppRoutes::veliOdemeler, "odemeler/list",
             yanitlar({{"odemeler/list", json::object{{"odemeler", bir({{"id", 1}, {"kres_id", 1}, {"cocuk_id", 7}, {"donem", "2026-12"},
                                                                        {"tur", "Yemek Ücreti"}, {"vade_tarihi", gun(3)}, {"tutar", 7500.0},
                                                                        {"odenen", 0}, {"durum", "odenmedi"}})},
                                                      {"donemler", json::array{"2026-12"}}}},
                       {"odemeler/sozlesmelerim", json::object{{"sozlesmeler", json::array{}}, {"burslar", json::array{}}}}}),
             "Yemek Ücreti"},
        };
        // The names come out as "devam / Tekrar dene" and "devam / F5", so either way of retrying
        // can be run alone from the command line.
        for (const Sayfa &s : sayfalar)
            for (const bool f5 : {false, true})
                QTest::newRow(qPrintable(QString::fromUtf8(s.ad) + (f5 ? QStringLiteral(" / F5") : QStringLiteral(" / Tekrar dene"))))
                    << s.rota << s.yol << s.yanit << s.veri << f5;
    }
    // Runs in two halves on one open page. First the children's list fails, and the page must show
    // that error and a retry without its data. Then the list answers, the retry is triggered, and
    // the checks follow the chain in order: the list is asked again, the page's own read goes out
    // for child 7, its text appears and the error is gone.
    void cocukListesiHatasi()
    {
        QFETCH(QString, rota);
        QFETCH(QString, yol);
        QFETCH(QStringList, yanit);
        QFETCH(QString, veri);
        QFETCH(bool, f5);
        // Walks the pairs, path at i and data at i + 1: four strings give i = 0 and i = 2. The
        // bound keeps a stray last string without a partner from being read past the end.
        for (qsizetype i = 0; i + 1 < yanit.size(); i += 2)
            fake().on("GET", yanit[i], R::ok(json::parse(yanit[i + 1].toStdString())));
        // The page's own answers are already in place and good, so the children's list is what
        // stands between the page and its data in the first half.
        fake().on("GET", "cocuklar/list", R::fail(QStringLiteral("Bağlantı yok"), 500));
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), AppRoutes::veliHome);
        m_app->push(rota);
        m_app->settle();
        // The pointer is kept for the rest of the test, so the recovery has to happen in this very
        // page; opening the route anew would not count.
        QWidget *page = m_app->page();
        QTRY_VERIFY(showsText(page, QStringLiteral("Bağlantı yok")));
        QVERIFY(byName(page, QStringLiteral("Tekrar dene")));
        // Rules out that the text stands on the page anyway, which would make the same search
        // after the retry prove nothing.
        QVERIFY(!gorur(page, veri));
        // Passes when the page has asked nothing at all, and also when it asked without naming a
        // child.
        for (const auto &r : requests(yol))   // nothing asked for a child yet
            QVERIFY(r.queryValue(QStringLiteral("cocuk_id")).isEmpty());

        // The backend is back.
        const int once = int(requests(QStringLiteral("cocuklar/list")).size());
        // Child 7 is the id that the query check below expects and that the scripted records name
        // where they have a cocuk_id.
        VeliCocukSecimi::cocuklar({7});
        if (f5)
            QTest::keyClick(page, Qt::Key_F5);
        else
            QVERIFY(click(page, QStringLiteral("Tekrar dene")));
        QTRY_VERIFY(int(requests(QStringLiteral("cocuklar/list")).size()) > once);
        // The emptiness test has to come first, as last() must not be called on an empty list. The
        // last request is the one examined because earlier ones may have gone out without a child.
        QTRY_VERIFY(!requests(yol).isEmpty() && requests(yol).last().queryValue(QStringLiteral("cocuk_id")) == QLatin1String("7"));
        QTRY_VERIFY(gorur(page, veri));
        // Checked at once, without waiting: when the data is on the page the error must already
        // have left it.
        QVERIFY(!showsText(page, QStringLiteral("Bağlantı yok")));
    }

    // A parent without children whose list comes late: the page waits for it (never its
    // "no child" before the list said so), then shows "no child", not a skeleton for good.
    void cocuksuzListeGecGelir_data()
    {
        // The route is the single column, as the expected course is the same for these pages:
        // skeleton, then empty.
        QTest::addColumn<QString>("rota");
        QTest::newRow("gün sonu") << AppRoutes::veliGunSonu;
        QTest::newRow("devam") << AppRoutes::veliDevamDurumu;
        QTest::newRow("aktivite izinleri") << AppRoutes::veliAktiviteIzinleri;
        QTest::newRow("gelişim") << AppRoutes::veliGelisimRaporu;
        QTest::newRow("foto video") << AppRoutes::veliFotoVideo;
        QTest::newRow("olay kayıtları") << AppRoutes::veliOlayKayitlari;
    }
    // Opens the page while the children's list is still on its way and follows the page's load
    // phase: the skeleton until the list is there, the empty state once it has come without
    // children.
    void cocuksuzListeGecGelir()
    {
        QFETCH(QString, rota);
        // The delay of 1500 ms is long enough for sign-in and navigation to normally finish first,
        // and well below the five seconds that the QTRY macros wait by default.
        fake().on("GET", "cocuklar/list", R::ok(json::object{{"cocuklar", json::array{}}}).delayed(1500));
        QVERIFY(signIn(QStringLiteral("veli")));
        QTRY_COMPARE(m_app->route(), AppRoutes::veliHome);
        m_app->push(rota);
        m_app->settle();
        QWidget *page = m_app->page();
        // On a slow machine the list may have arrived before this point, and then the empty state
        // is already right. The skeleton is therefore demanded just while the list has no value.
        if (!Di::find<VeliCocuklarimController>().liste.hasValue())
            QCOMPARE(loadPhaseOf(page), QStringLiteral("loadSkeleton"));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        // An empty list is a successful answer, so the page must not offer a retry as it does
        // after a failure.
        QVERIFY(!byName(page, QStringLiteral("Tekrar dene")));
    }
};

// Widgets and key events need a full QApplication, which this main creates.
QTEST_MAIN(tst_VeliCocukSayfalari)
#include "tst_veli_cocuk_sayfalari.moc"
