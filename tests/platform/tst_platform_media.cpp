// The media plugin loader: nothing of Qt Multimedia is in the process until something asks
// for a player; the plugin is taken from beside the platform library only; a missing, foreign
// or entry-less file gives no player and a reason instead of a crash.
#include "platform/media/audio_recorder.h"
#include "platform/media/media_backend.h"
#include "platform/media/media_player.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <QTest>

namespace {

// Whether any Qt Multimedia library is mapped into this process.
bool multimediaMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("libQt6Multimedia");
}

} // namespace

class tst_PlatformMedia : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The GStreamer player crashes on creation in the offscreen test session.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }

    void nothingIsLoadedBeforeTheFirstPlayer()
    {
        QVERIFY(!MediaBackend::isLoaded());
        if (QFileInfo::exists(QStringLiteral("/proc/self/maps")))
            QVERIFY(!multimediaMapped());
    }

    void pluginIsBesideThePlatformLibrary()
    {
        const QFileInfo plugin(MediaBackend::pluginFile());
        QVERIFY(plugin.isAbsolute());
        QVERIFY2(plugin.exists(), qPrintable(plugin.filePath()));
        const QByteArray bundle = qgetenv("ZANDREL_BUNDLE_DIR");
        if (!bundle.isEmpty())
            QCOMPARE(plugin.absolutePath(), QFileInfo(QString::fromLocal8Bit(bundle) + QStringLiteral("/data")).absoluteFilePath());
    }

    void pluginGivesAPlayerWithAVideoSurface()
    {
        QWidget host;
        MediaPlayer *player = MediaBackend::createPlayer(&host);
        QVERIFY2(player, qPrintable(MediaBackend::errorString()));
        QVERIFY(MediaBackend::isLoaded());
        QVERIFY(MediaBackend::errorString().isEmpty());
        QCOMPARE(player->parent(), &host);
        QCOMPARE(player->state(), MediaPlayer::State::Stopped);
        QVERIFY(!player->isPlaying());
        QWidget *surface = player->createVideoSurface(&host);
        QVERIFY(surface);
        QCOMPARE(surface->parentWidget(), &host);
        if (QFileInfo::exists(QStringLiteral("/proc/self/maps")))
            QVERIFY(multimediaMapped());
        // The recorder comes from the same plugin; asking for one records nothing.
        QVERIFY(MediaBackend::createRecorder());
    }

    void unusablePluginGivesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << QStringLiteral("missing");
        QTest::newRow("not a library") << QStringLiteral("text");
        QTest::newRow("library without the entry") << QStringLiteral("foreign");
    }
    void unusablePluginGivesNothing()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString file = dir.filePath(QStringLiteral("libmedia_qt.so"));
        if (kind == QLatin1String("text")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a shared object\n");
        } else if (kind == QLatin1String("foreign")) {
            // The platform library itself: it loads, but exports no media entry.
            file = QFileInfo(MediaBackend::pluginFile()).absolutePath() + QStringLiteral("/libplatform.so");
            QVERIFY(QFileInfo::exists(file));
        }
        MediaBackend::setPluginFileForTests(file);
        QCOMPARE(MediaBackend::pluginFile(), file);
        QObject owner;
        QCOMPARE(MediaBackend::createPlayer(&owner), nullptr);
        QVERIFY(owner.children().isEmpty());
        QVERIFY(!MediaBackend::createRecorder());
        QVERIFY(!MediaBackend::isLoaded());
        QVERIFY(!MediaBackend::errorString().isEmpty());

        // Restoring the real plugin brings players back.
        MediaBackend::setPluginFileForTests({});
        QVERIFY(MediaBackend::createPlayer(&owner));
    }
};

QTEST_MAIN(tst_PlatformMedia)
#include "tst_platform_media.moc"
