#pragma once
// Plays one voice note from its address with pause and resume, and reports position, length and
// whether it plays. Created for the bubble being played and released with it.
#include <QObject>
#include <QString>

class MediaPlayer;

class SesOynatici : public QObject {
    Q_OBJECT
public:
    SesOynatici(QString url, qint64 sureSn, QObject *parent = nullptr);
    ~SesOynatici() override;

    QString url() const { return m_url; }
    bool caliyor() const { return m_caliyor; }
    qint64 konumMs() const { return m_konumMs; }
    // The player's length, or the note's own length while the player reports none.
    qint64 toplamMs() const { return m_sureMs > 0 ? m_sureMs : m_sureSn * 1000; }
    double ilerleme() const;
    // The position while playing or once it moved, the length otherwise.
    QString zamanMetni() const;
    // Whole minutes (not wrapped at 60, at least two digits), ":", seconds: 65 s is 01:05.
    static QString fmt(qint64 ms);

    // Pause while playing, resume when paused, else play from the start. Only http(s)
    // addresses are played.
    void toggle();
    // Whether the last toggle could not play because no media player is available here.
    bool oynatilamadi() const { return m_oynatilamadi; }

Q_SIGNALS:
    void degisti();

private:
    QString m_url;
    qint64 m_sureSn;
    MediaPlayer *m_player = nullptr;
    qint64 m_konumMs = 0;
    qint64 m_sureMs = 0;
    bool m_caliyor = false;
    bool m_oynatilamadi = false;
};
