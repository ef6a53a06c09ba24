// The program's position source: a recorded NMEA drive named by the setting (the environment
// variable first, then the preference) is replayed, and a subscription delivers only positions
// at least its distance filter away from the last one it delivered.
#include "platform/location/konum_servisi.h"
#include "platform/storage/preferences.h"

#include <QGeoCoordinate>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One RMC sentence with its checksum: time hhmmss, latitude in NMEA minutes past 40°, speed
// in knots.
QByteArray rmc(const char *saat, const char *enlemDakika, const char *hizKnot)
{
    const QByteArray govde = QByteArray("GPRMC,") + saat + ".00,A,40" + enlemDakika + ",N,02901.5600,E," + hizKnot + ",0.0,181226,,,A";
    char toplam = 0;
    for (const char ch : govde) toplam = char(toplam ^ ch);
    return "$" + govde + "*" + QByteArray::number(uchar(toplam), 16).rightJustified(2, '0').toUpper() + "\r\n";
}

bool yaz(const QString &yol, const QByteArray &icerik)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(icerik) == icerik.size();
}

} // namespace

class tst_PlatformKonum : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        Preferences::setFilePath(m_dir->filePath(QStringLiteral("prefs.ini")));
        qunsetenv("ZANDREL_KONUM_NMEA");
    }
    void cleanup()
    {
        qunsetenv("ZANDREL_KONUM_NMEA");
        KonumServisi::setInstance(nullptr);
    }

    // Which recorded drive the setting names: the environment variable before the preference,
    // and only a file that exists.
    void theSettingNamesTheDrive_data()
    {
        QTest::addColumn<QString>("ortam");
        QTest::addColumn<QString>("tercih");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("none") << "" << "" << "";
        QTest::newRow("environment") << "a.nmea" << "" << "a.nmea";
        QTest::newRow("preference") << "" << "b.nmea" << "b.nmea";
        QTest::newRow("environment first") << "a.nmea" << "b.nmea" << "a.nmea";
        QTest::newRow("missing file") << "yok.nmea" << "" << "";
    }
    void theSettingNamesTheDrive()
    {
        QFETCH(QString, ortam);
        QFETCH(QString, tercih);
        QFETCH(QString, beklenen);
        QVERIFY(yaz(m_dir->filePath(QStringLiteral("a.nmea")), rmc("074000", "58.7400", "10.0")));
        QVERIFY(yaz(m_dir->filePath(QStringLiteral("b.nmea")), rmc("074000", "58.7400", "10.0")));
        if (!ortam.isEmpty()) qputenv("ZANDREL_KONUM_NMEA", m_dir->filePath(ortam).toLocal8Bit());
        if (!tercih.isEmpty()) QVERIFY(Preferences::setString(QStringLiteral("konum_nmea_dosyasi"), m_dir->filePath(tercih)));
        const std::optional<QString> dosya = KonumServisi::nmeaDosyasi();
        if (beklenen.isEmpty()) QVERIFY(!dosya);
        else QCOMPARE(dosya, std::optional<QString>(m_dir->filePath(beklenen)));
    }

    // The drive is replayed through the 15 m filter: the first fix, then only fixes 15 m or
    // more from the last one delivered, with the speed in m/s.
    void aRecordedDriveIsReplayedThroughTheFilter()
    {
        // 0 m, 5 m, 40 m, 45 m and 90 m north of the start, one second apart.
        const QByteArray surus = rmc("074000", "58.7400", "10.0") + rmc("074001", "58.7427", "10.0") + rmc("074002", "58.7616", "10.0") +
                                 rmc("074003", "58.7643", "10.0") + rmc("074004", "58.7885", "10.0");
        const QString yol = m_dir->filePath(QStringLiteral("surus.nmea"));
        QVERIFY(yaz(yol, surus));
        qputenv("ZANDREL_KONUM_NMEA", yol.toLocal8Bit());
        QtKonumServisi servis;
        QVERIFY(servis.servisAcik());
        QList<KonumOrnegi> gelen;
        QStringList hatalar;
        auto abonelik = servis.abone(
            15.0, [&gelen](const KonumOrnegi &k) { gelen.append(k); }, [&hatalar](const QString &h) { hatalar.append(h); });
        QVERIFY(abonelik);
        QTRY_COMPARE_WITH_TIMEOUT(gelen.size(), 3, 20000);
        QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QStringLiteral(", "))));
        const QGeoCoordinate bas(gelen[0].lat, gelen[0].lng);
        QCOMPARE(qRound(bas.latitude() * 1e4), qRound((40.0 + 58.74 / 60.0) * 1e4));
        QVERIFY(qAbs(bas.distanceTo(QGeoCoordinate(gelen[1].lat, gelen[1].lng)) - 40.0) < 2.0);
        QVERIFY(qAbs(bas.distanceTo(QGeoCoordinate(gelen[2].lat, gelen[2].lng)) - 90.0) < 2.0);
        QVERIFY(gelen[0].hizMs.has_value());
        QCOMPARE(qRound(*gelen[0].hizMs * 100), 514);   // 10 knots
    }
};

QTEST_MAIN(tst_PlatformKonum)
#include "tst_platform_konum.moc"
