#pragma once
// Audio and video playback without Qt Multimedia in sight: the client talks to this
// interface, and the media plugin (loaded on first use through MediaBackend) implements it.
#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { Stopped, Playing, Paused };
    enum class Status { NoMedia, Loading, Loaded, Buffering, Ended, Invalid };

    explicit MediaPlayer(QObject *parent = nullptr);
    ~MediaPlayer() override;

    virtual void setSource(const QUrl &source) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual State state() const = 0;
    bool isPlaying() const { return state() == State::Playing; }

    // A widget showing the picture, made the player's video output; owned by `parent`.
    virtual QWidget *createVideoSurface(QWidget *parent) = 0;

Q_SIGNALS:
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms);
    void stateChanged(MediaPlayer::State state);
    void statusChanged(MediaPlayer::Status status);
    // Playback failed; `message` is the backend's own description.
    void errorOccurred(const QString &message);
};
