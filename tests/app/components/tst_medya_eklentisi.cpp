// The players and the recorder over the media plugin: with the plugin they build their
// controls; without it each shows its failure (or stays idle) instead of crashing, and nothing
// tries to play.
#include "support/page_fixture.h"

#include "app/modules/mesajlasma/widgets/ses_kayit_widget.h"
#include "app/modules/mesajlasma/widgets/ses_oynatici.h"
#include "app/modules/mesajlasma/widgets/video_oynatici.h"
#include "app/modules/ogretmen/views/ogretmen_fotograflar_view.h"
#include "app/modules/veli/views/veli_foto_video_view.h"
#include "platform/media/media_backend.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

using namespace PageFixture;

// Qt Test runs the slots in the order they are declared, and that order matters here: the first
// test needs a process in which no player has loaded the plugin, while the second one loads it.
class tst_MedyaEklentisi : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Points the loader at a file that nothing creates in the temporary folder, so loading has to
    // fail. It must run before the player under test is built; the path stays in force until
    // cleanup().
    void eklentiYok() { MediaBackend::setPluginFileForTests(m_dir.filePath(QStringLiteral("libmedia_qt.so"))); }

private Q_SLOTS:
    void initTestCase()
    {
        // The GStreamer player crashes on creation in the offscreen test session.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        // The variable has to be set before this call, because Qt Multimedia reads it when it
        // picks its backend.
        initComponents();
    }
    // Runs after each test and each data row, also after a failed one, so the path set by
    // eklentiYok() does not reach the next test.
    void cleanup() { MediaBackend::setPluginFileForTests({}); }

    // Runs first: the chat's composer and a voice note that is not played load no plugin.
    void kullanilmadanYuklenmez()
    {
        QVERIFY(!MediaBackend::isLoaded());
        SesKayitWidget kayit([](const QString &, int) {});
        kayit.show();
        SesOynatici not_(QStringLiteral("https://ornek.test/n.m4a"), 3);
        QCOMPARE(not_.zamanMetni(), QStringLiteral("00:03"));
        // An address with a scheme that cannot be played is refused in the constructor. The check
        // below shows that this refusal needs no plugin.
        VideoOynatici gecersiz(QStringLiteral("javascript:alert(1)"));
        QVERIFY(gecersiz.hata());
        QVERIFY(!MediaBackend::isLoaded());
    }

    void eklentiVarkenVideoKontrolleriKurulur()
    {
        VideoOynatici w(QStringLiteral("https://ornek.test/v.mp4"));
        w.show();
        QVERIFY(MediaBackend::isLoaded());
        QVERIFY(byName(&w, QStringLiteral("Video konumu")));
        QVERIFY(w.findChild<QPushButton *>());
    }

    // The rows name the three places that show a video. They report the failure in different ways,
    // so the test branches on the name.
    void eklentiYokkenVideoHataGosterir_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::newRow("mesaj") << QStringLiteral("mesaj");
        QTest::newRow("ogretmen") << QStringLiteral("ogretmen");
        QTest::newRow("veli") << QStringLiteral("veli");
    }
    void eklentiYokkenVideoHataGosterir()
    {
        QFETCH(QString, yer);
        eklentiYok();
        const QString adres = QStringLiteral("https://ornek.test/v.mp4");
        if (yer == QLatin1String("mesaj")) {
            VideoOynatici w(adres);
            w.show();
            QVERIFY(w.hata());
            QVERIFY(showsText(&w, QStringLiteral("Video yüklenemedi")));
            QVERIFY(!byName(&w, QStringLiteral("Video konumu")));
        } else if (yer == QLatin1String("ogretmen")) {
            // The panel is made without a parent, so the pointer has to delete it.
            std::unique_ptr<QWidget> panel(OgretmenFotograflarView::videoOynatici(adres));
            panel->show();
            // Waits here because the message may appear only after the event loop has run; the two
            // checks that follow can then look at once.
            QTRY_VERIFY(showsText(panel.get(), QStringLiteral("Bu platformda oynatılamadı")));
            QVERIFY(showsText(panel.get(), MediaBackend::kUnavailable));
            QVERIFY(byName(panel.get(), QStringLiteral("Sistem oynatıcıda aç")));
        } else {
            VeliVideoTamEkran w{QUrl(adres)};
            w.show();
            QVERIFY(w.failed());
            auto *hata = w.findChild<QWidget *>(QStringLiteral("videoHata"));
            QVERIFY(hata && hata->isVisibleTo(&w));
            QVERIFY(!byName(&w, QStringLiteral("Video oynatıcı")));
        }
    }

    void eklentiYokkenSesNotuOynatilamaz_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<bool>("oynatilamadi");
        QTest::newRow("web adresi") << QStringLiteral("https://ornek.test/n.m4a") << true;
        // Addresses that never play do not reach the player at all.
        QTest::newRow("yerel dosya") << QStringLiteral("file:///tmp/n.m4a") << false;
    }
    void eklentiYokkenSesNotuOynatilamaz()
    {
        QFETCH(QString, adres);
        QFETCH(bool, oynatilamadi);
        eklentiYok();
        SesOynatici o(adres, 5);
        // Listens before toggle(), so that a signal sent from within that call is counted.
        QSignalSpy degisti(&o, &SesOynatici::degisti);
        o.toggle();
        QCOMPARE(o.oynatilamadi(), oynatilamadi);
        // The refusal is announced exactly once for the web address and not at all for the local
        // file, whose state does not change.
        QCOMPARE(degisti.size(), oynatilamadi ? 1 : 0);
        QVERIFY(!o.caliyor());
        QCOMPARE(o.zamanMetni(), QStringLiteral("00:05"));
        // Asking again neither crashes nor starts anything.
        o.toggle();
        QVERIFY(!o.caliyor());
    }

    void eklentiYokkenMikrofonBostaKalir()
    {
        eklentiYok();
        QTemporaryDir klasor;
        SesKayitWidget::_klasorForTests = klasor.path();
        int teslim = 0;
        SesKayitWidget w([&teslim](const QString &, int) { ++teslim; });
        w.show();
        // The button is still there and takes the click; only the recording fails to start.
        QVERIFY(click(&w, QStringLiteral("Sesli not")));
        QVERIFY(!w.kayitta());
        // Finishing without a running recording must neither call the delivery callback nor leave
        // a file in the folder.
        w._bitir();
        QCOMPARE(teslim, 0);
        QVERIFY(QDir(klasor.path()).isEmpty());
        SesKayitWidget::_klasorForTests.clear();
    }
};

QTEST_MAIN(tst_MedyaEklentisi)
#include "tst_medya_eklentisi.moc"
