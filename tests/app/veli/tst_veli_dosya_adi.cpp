// Names under which a parent's downloads are saved: never a path, always a media or PDF name.
#include "app/modules/veli/services/veli_dosya_adi.h"

#include <QTest>

// Two tables of inputs and expected names, checked against plain functions from text to text. No
// window, backend or state between rows is involved, so a row can be added or moved freely.
class tst_VeliDosyaAdi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void medya_data()
    {
        QTest::addColumn<QString>("url");
        // Decides the extension of the fallback name: jpg for a picture, mp4 for a video.
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("dosya adı ve sorgu") << "https://x.test/u/a/foto1.jpg?token=abc" << false << "foto1.jpg";
        QTest::newRow("video dosyası") << "https://x.test/u/klip.mp4" << true << "klip.mp4";
        // A last segment without a dot has no extension to go by, so the name is built from the id
        // 42 that medya() passes.
        QTest::newRow("noktasız segment") << "https://x.test/u/medya/123" << false << "medya_42.jpg";
        QTest::newRow("noktasız video") << "https://x.test/u/medya/123" << true << "medya_42.mp4";
        QTest::newRow("yol yok") << "https://x.test" << false << "medya_42.jpg";
        // The encoded slashes are decoded before the name is cut: "../../evil.jpg" leaves
        // "evil.jpg". The backslash row works the same way.
        QTest::newRow("kodlanmış ayraç") << "https://x.test/u/..%2F..%2Fevil.jpg" << false << "evil.jpg";
        QTest::newRow("ters bölü") << "https://x.test/u/a%5C..%5Cb.jpg" << false << "b.jpg";
        QTest::newRow("çalıştırılabilir") << "https://x.test/u/kurulum.exe" << false << "medya_42.jpg";
        // The last extension decides, so ".jpg" in the middle does not help.
        QTest::newRow("çift uzantı") << "https://x.test/u/foto.jpg.desktop" << false << "medya_42.jpg";
        QTest::newRow("gizli dosya") << "https://x.test/u/.jpg" << false << "medya_42.jpg";
        QTest::newRow("boş") << "" << true << "medya_42.mp4";
    }
    void medya()
    {
        QFETCH(QString, url);
        QFETCH(bool, video);
        QFETCH(QString, beklenen);
        QCOMPARE(VeliDosyaAdi::medya(url, 42, video), beklenen);
    }

    void pdf_data()
    {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("düz") << "Güz Dönemi Raporu" << "Güz Dönemi Raporu.pdf";
        // Each dot and slash of "../../" turns into an underscore, six in all.
        QTest::newRow("yol parçaları") << "../../etc/passwd" << "______etc_passwd.pdf";
        QTest::newRow("ayraçlar") << "Rapor: 2025/1" << "Rapor_ 2025_1.pdf";
        // Nothing but replaced characters would remain, so the fixed name is used.
        QTest::newRow("yalnız işaret") << "///" << "belge.pdf";
        QTest::newRow("boş") << "" << "belge.pdf";
        QTest::newRow("yalnız boşluk") << "   " << "belge.pdf";
    }
    void pdf()
    {
        QFETCH(QString, baslik);
        QFETCH(QString, beklenen);
        const QString ad = VeliDosyaAdi::pdf(baslik);
        QCOMPARE(ad, beklenen);
        QVERIFY(!ad.contains(QLatin1Char('/')) && !ad.contains(QLatin1Char('\\')));
    }
};

// Needs no display, as only text is handled.
QTEST_GUILESS_MAIN(tst_VeliDosyaAdi)
#include "tst_veli_dosya_adi.moc"
