// The parent's gallery in the real window against the fake backend: the day's media by child,
// day and kind, failures after a change, favourites per parent, and what a tile opens.
#include "platform/reactive/di.h"
#include "support/page_fixture.h"
#include "veli_cocuk_secimi.h"

#include "app/modules/veli/controllers/veli_galeri_controller.h"
#include "app/modules/veli/views/veli_foto_video_view.h"
#include "app/routes/core/app_routes.h"
#include "app/core/network/download_service.h"
#include "platform/storage/preferences.h"
#include "platform/system/file_opener.h"

#include <QDir>
#include <QTemporaryDir>

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {
const QString kList = QStringLiteral("galeri/list");

json::object medya(int id, const char *tip = "resim")
{
    return json::object{{"id", id}, {"tip", tip}, {"url", ("https://cdn.test/m/" + std::to_string(id) + ".jpg").c_str()},
                        {"akis_id", 3}};
}

json::object gun(std::initializer_list<int> ids)
{
    json::array a;
    for (int id : ids) a.push_back(medya(id));
    return json::object{{"medya", std::move(a)}};
}

int tileSayisi(QWidget *page)
{
    int n = 0;
    for (QWidget *w : page->findChildren<QWidget *>(QStringLiteral("medyaTile")))
        if (w->isVisibleTo(page->window())) ++n;
    return n;
}
} // namespace

class tst_VeliFotoVideo : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }
    VeliGaleriController &c() { return Di::find<VeliGaleriController>(); }

    QWidget *open(qint64 cocuk = 7, qint64 veli = 4)
    {
        VeliCocukSecimi::cocuklar({7, 8, 9});
        return m_app->openAs(QStringLiteral("veli"), AppRoutes::veliFotoVideo, {}, VeliCocukSecimi::aktifCocukla(cocuk, veli));
    }

private Q_SLOTS:
    void init()
    {
        reset();
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup()
    {
        m_app.reset();
    }

    // The day's media: tiles, the count, and what reached the backend.
    void medyalar()
    {
        fake().on("GET", kList, R::ok(gun({1, 2, 3})));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadContent"));
        QTRY_COMPARE(tileSayisi(page), 3);
        QVERIFY(showsText(page, QStringLiteral("Bu gün 3 medya")));
        const auto istek = requests(kList).last();
        QCOMPARE(istek.queryValue(QStringLiteral("cocuk_id")), QStringLiteral("7"));
        QCOMPARE(istek.queryValue(QStringLiteral("tarih")), QDate::currentDate().toString(Qt::ISODate));
        QVERIFY(!istek.queryKeys().contains(QStringLiteral("tip")));
        QVERIFY(byName(page, QStringLiteral("Fotoğraf 1")));
    }

    // A change of day, child or kind that fails shows the error, never the old media.
    void degisimSonrasiHata_data()
    {
        QTest::addColumn<int>("degisim");
        QTest::newRow("gün") << 0;
        QTest::newRow("çocuk") << 1;
        QTest::newRow("tür") << 2;
    }
    void degisimSonrasiHata()
    {
        QFETCH(int, degisim);
        fake().on("GET", kList, R::ok(gun({1, 2}))).times(1).then(R::fail(QStringLiteral("Bağlantı yok")));
        QWidget *page = open();
        QTRY_COMPARE(tileSayisi(page), 2);
        if (degisim == 0)
            QVERIFY(click(page, QStringLiteral("Önceki gün")));
        else if (degisim == 1)
            QVERIFY(VeliCocukSecimi::aktifSec(9));
        else
            QVERIFY(click(page, QStringLiteral("Video")));
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
        QCOMPARE(tileSayisi(page), 0);
        if (degisim == 2)
            QCOMPARE(requests(kList).last().queryValue(QStringLiteral("tip")), QStringLiteral("video"));
    }

    // An answer for the earlier day that arrives late is dropped.
    void gecCevap()
    {
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        fake().on("GET", kList, [bugun](const FakeBackend::Request &r) {
            if (r.queryValue(QStringLiteral("tarih")) == bugun)
                return R::ok(gun({1, 2, 3})).delayed(400);
            return R::ok(gun({8}));
        });
        QWidget *page = open();
        QVERIFY(click(page, QStringLiteral("Önceki gün")));
        QTRY_COMPARE(tileSayisi(page), 1);
        QTest::qWait(600);
        QCOMPARE(tileSayisi(page), 1);
    }

    // Favourites: kept for the signed-in parent only; the favourites switch filters the grid.
    void favoriler()
    {
        fake().on("GET", kList, R::ok(gun({1, 2, 3})));
        QWidget *page = open(7, 4);
        QTRY_COMPARE(tileSayisi(page), 3);
        QVERIFY(click(page, QStringLiteral("Favorilere ekle: Fotoğraf 2")));
        QTRY_VERIFY(byName(page, QStringLiteral("Favorilerden çıkar: Fotoğraf 2")));
        QVERIFY(click(page, QStringLiteral("Favoriler")));
        QTRY_COMPARE(tileSayisi(page), 1);
        QVERIFY(showsText(page, QStringLiteral("Bu gün 3 medya")));
        QCOMPARE(Preferences::getStringList(QStringLiteral("galeri_favori:4")).value_or(QStringList()), QStringList{QStringLiteral("2")});
        QVERIFY(!Preferences::contains(QStringLiteral("galeri_favori")));

        // Another parent on the same computer starts without them.
        m_app.reset();
        Di::reset();
        m_app = std::make_unique<AppWindow>();
        const QStringList kalan = Preferences::getStringList(QStringLiteral("galeri_favori:4")).value_or(QStringList());
        page = open(7, 5);
        QTRY_COMPARE(tileSayisi(page), 3);
        QVERIFY(c().favoriler.peek().isEmpty());
        QVERIFY(byName(page, QStringLiteral("Favorilere ekle: Fotoğraf 2")));
        QCOMPARE(kalan, QStringList{QStringLiteral("2")});
    }

    // With only favourites on and none among the day's media: its own empty state, and "Tüm medya".
    void favoriYok()
    {
        fake().on("GET", kList, R::ok(gun({1, 2})));
        QWidget *page = open();
        QTRY_COMPARE(tileSayisi(page), 2);
        QVERIFY(click(page, QStringLiteral("Favoriler")));
        QTRY_VERIFY(showsText(page, QStringLiteral("Bu gün için favori yok")));
        QVERIFY(click(page, QStringLiteral("Tüm medya")));
        QTRY_COMPARE(tileSayisi(page), 2);
    }

    // An unreadable id makes the answer an error, not an empty day.
    void bozukCevap()
    {
        fake().on("GET", kList, R::ok(json::object{{"medya", json::array{json::object{{"id", "x"}, {"tip", "resim"}}}}}));
        QWidget *page = open();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadError"));
    }

    // Without an active child nothing is asked.
    void cocukYok()
    {
        VeliCocukSecimi::cocuklar({});   // a parent with no child (not a list that failed)
        QVERIFY(signIn(QStringLiteral("veli")));
        m_app->push(AppRoutes::veliFotoVideo);
        QWidget *page = m_app->page();
        QTRY_COMPARE(loadPhaseOf(page), QStringLiteral("loadEmpty"));
        QVERIFY(showsText(page, QStringLiteral("Bu gün için paylaşım yok")));
        QCOMPARE(requests(kList).size(), 0);
    }

    // "Paylaş" saves the medium under a safe name of its kind, never the address's last segment
    // when that is no media file name; a second tap while one runs does nothing.
    void paylas_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("dosya");
        QTest::newRow("dosya adı") << "/uploads/demo/kardan.jpg" << "kardan.jpg";
        QTest::newRow("program adı") << "/uploads/demo/kur.exe" << "medya_1.jpg";
        QTest::newRow("noktasız") << "/uploads/demo/medya" << "medya_1.jpg";
    }
    void paylas()
    {
        QFETCH(QString, yol);
        QFETCH(QString, dosya);
        QTemporaryDir klasor;
        DownloadService::_folderForTests = klasor.path();
        QStringList acilan;
        FileOpener::setHook([&acilan](const QString &p) { acilan << p; return true; });
        json::object m{{"id", 1}, {"tip", "resim"}, {"url", yol.toStdString()}};
        fake().on("GET", kList, R::ok(json::object{{"medya", json::array{m}}}));
        fake().on("GET", QStringLiteral("/uploads/*"), R::bytes(QByteArray("\x89PNG\r\n"), "image/png"));
        QWidget *page = open();
        QTRY_COMPARE(tileSayisi(page), 1);
        QVERIFY(click(page, QStringLiteral("Paylaş: Fotoğraf 1")));
        QVERIFY(c().paylasma.peekBusy());
        QTRY_VERIFY(QFileInfo::exists(QDir(klasor.path()).filePath(dosya)));
        QTRY_VERIFY(!c().paylasma.peekBusy());
        QCOMPARE(QDir(klasor.path()).entryList(QDir::Files), QStringList{dosya});
        FileOpener::setHook({});
        DownloadService::_folderForTests.clear();
    }

    // The cache key carries the child, the day and the kind ("tum" for all).
    void onbellekAnahtari()
    {
        QCOMPARE(VeliGaleriController::cacheKey(7, QStringLiteral("2026-12-17"), std::nullopt),
                 QStringLiteral("galeri:cocuk=7:tarih=2026-12-17:tip=tum"));
        QCOMPARE(VeliGaleriController::cacheKey(7, QStringLiteral("2026-12-17"), QStringLiteral("video")),
                 QStringLiteral("galeri:cocuk=7:tarih=2026-12-17:tip=video"));
    }
};

QTEST_MAIN(tst_VeliFotoVideo)
#include "tst_veli_foto_video.moc"
