// The Qt Multimedia implementation of the client's media interfaces.
#include "platform/media/audio_recorder.h"
#include "platform/media/media_player.h"
#include "platform/media/media_plugin.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QVideoWidget>

#include <memory>

namespace {

MediaPlayer::State toState(QMediaPlayer::PlaybackState s)
{
    // With no default case, a compiler can warn when Qt adds a state; stopped and unlisted values
    // both end at the return below.
    switch (s) {
    case QMediaPlayer::PlayingState: return MediaPlayer::State::Playing;
    case QMediaPlayer::PausedState: return MediaPlayer::State::Paused;
    case QMediaPlayer::StoppedState: break;
    }
    return MediaPlayer::State::Stopped;
}

// Three Qt statuses fold into Buffering, including BufferedMedia. A listener therefore sees
// Buffering also when enough data is loaded, and can't read it as a sign that playback is waiting.
MediaPlayer::Status toStatus(QMediaPlayer::MediaStatus s)
{
    switch (s) {
    case QMediaPlayer::NoMedia: return MediaPlayer::Status::NoMedia;
    case QMediaPlayer::LoadingMedia: return MediaPlayer::Status::Loading;
    case QMediaPlayer::LoadedMedia: return MediaPlayer::Status::Loaded;
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia: return MediaPlayer::Status::Buffering;
    case QMediaPlayer::EndOfMedia: return MediaPlayer::Status::Ended;
    case QMediaPlayer::InvalidMedia: return MediaPlayer::Status::Invalid;
    }
    return MediaPlayer::Status::NoMedia;
}

// Forwards each call to a QMediaPlayer and turns its signals into those of MediaPlayer, with Qt's
// enums translated on the way, so users of the interface need no Qt Multimedia types.
class QtMediaPlayer final : public MediaPlayer {
public:
    explicit QtMediaPlayer(QObject *parent) : MediaPlayer(parent), m_player(new QMediaPlayer(this))
    {
        // In Qt 6 a player without an audio output plays silently. The player doesn't own the
        // output, so this object does, as its parent.
        m_player->setAudioOutput(new QAudioOutput(this));
        connect(m_player, &QMediaPlayer::positionChanged, this, &MediaPlayer::positionChanged);
        connect(m_player, &QMediaPlayer::durationChanged, this, &MediaPlayer::durationChanged);
        connect(m_player, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState s) { Q_EMIT stateChanged(toState(s)); });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus s) { Q_EMIT statusChanged(toStatus(s)); });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error e, const QString &text) {
            // Only real errors are passed on; a change back to NoError is dropped.
            if (e != QMediaPlayer::NoError)
                Q_EMIT errorOccurred(text);
        });
    }
    // Stops while this object's own part still exists: m_player is a child, deleted only later by
    // the QObject base destructor, and stopping can still emit signals through the connections
    // above.
    ~QtMediaPlayer() override { m_player->stop(); }

    void setSource(const QUrl &source) override { m_player->setSource(source); }
    void play() override { m_player->play(); }
    void pause() override { m_player->pause(); }
    void stop() override { m_player->stop(); }
    void setPosition(qint64 ms) override { m_player->setPosition(ms); }
    qint64 position() const override { return m_player->position(); }
    qint64 duration() const override { return m_player->duration(); }
    State state() const override { return toState(m_player->playbackState()); }

    // The widget belongs to `parent`, not to the player. The player shows its picture on one
    // output, so a further call moves it to the new widget.
    QWidget *createVideoSurface(QWidget *parent) override
    {
        auto *video = new QVideoWidget(parent);
        m_player->setVideoOutput(video);
        return video;
    }

private:
    QMediaPlayer *m_player;
};

// Holds the capture objects only between start() and stop(); a set m_recorder is what tells stop()
// that there is something to end.
class QtAudioRecorder final : public AudioRecorder {
public:
    bool hasInput() override { return !QMediaDevices::audioInputs().isEmpty(); }
    bool hasDefaultInput() override { return !QMediaDevices::defaultAudioInput().isNull(); }
    bool start(const QString &path, const AudioRecordingFormat &f) override
    {
        m_input = std::make_unique<QAudioInput>(QMediaDevices::defaultAudioInput());
        m_session = std::make_unique<QMediaCaptureSession>();
        m_recorder = std::make_unique<QMediaRecorder>();
        // The session only refers to the input and the recorder, so the members have to keep both
        // alive while it records.
        m_session->setAudioInput(m_input.get());
        m_session->setRecorder(m_recorder.get());
        QMediaFormat format(QMediaFormat::MPEG4);
        format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        m_recorder->setMediaFormat(format);
        m_recorder->setAudioBitRate(f.bitRate);
        m_recorder->setAudioSampleRate(f.sampleRate);
        m_recorder->setAudioChannelCount(f.channels);
        // Format, rates and location must be set before record(), which starts with the settings
        // it finds. The location is a URL, hence the conversion from a plain path.
        m_recorder->setOutputLocation(QUrl::fromLocalFile(path));
        m_recorder->record();
        m_path = path;
        return m_recorder->error() == QMediaRecorder::NoError;
    }
    std::optional<QString> stop() override
    {
        // Without a start() before it, or on a second call in a row, there is no recorder and so
        // no file to report.
        if (!m_recorder)
            return std::nullopt;
        m_recorder->stop();
        // Read before the reset, as the location goes away with the recorder. It can differ from
        // the requested path, for example when Qt adds a file extension, so it is preferred over
        // m_path.
        const QUrl actual = m_recorder->actualLocation();
        m_recorder.reset();
        m_session.reset();
        m_input.reset();
        if (actual.isLocalFile())
            return actual.toLocalFile();
        return m_path.isEmpty() ? std::nullopt : std::optional<QString>(m_path);
    }

private:
    // Declared in this order so that destruction runs recorder, session, input, the same order as
    // in stop(): the session goes before the input it refers to.
    std::unique_ptr<QAudioInput> m_input;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QMediaRecorder> m_recorder;
    QString m_path;
};

MediaPlayer *createPlayer(QObject *parent) { return new QtMediaPlayer(parent); }
AudioRecorder *createRecorder() { return new QtAudioRecorder; }

// Static storage keeps the table valid for as long as the plugin stays loaded, so its address can
// be handed out. The version comes first, ahead of the two factory functions.
const MediaPluginApi kApi{kMediaPluginApiVersion, &createPlayer, &createRecorder};

} // namespace

// C linkage keeps the name unmangled, so it can be looked up by this exact string in the loaded
// library.
extern "C" Q_DECL_EXPORT const MediaPluginApi *zandrel_media_plugin() { return &kApi; }
