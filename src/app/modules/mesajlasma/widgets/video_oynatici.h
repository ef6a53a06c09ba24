#pragma once
// Plays a video from its address with a small control bar (play/pause and a position slider).
// Loading shows a spinner line, any failure "Video yüklenemedi" (also when the media plugin is
// missing); only http(s) addresses play.
#include <QPointer>
#include <QWidget>

class QLabel;
class MediaPlayer;
class QSlider;
class QPushButton;

class VideoOynatici : public QWidget {
    Q_OBJECT
public:
    explicit VideoOynatici(QString url, QWidget *parent = nullptr);
    ~VideoOynatici() override;

    bool hata() const { return m_hata; }

private:
    void hataGoster();

    QString m_url;
    bool m_hata = false;
    MediaPlayer *m_player = nullptr;
    QWidget *m_video = nullptr;
    QLabel *m_durum = nullptr;
    QPushButton *m_oynat = nullptr;
    QSlider *m_konum = nullptr;
};
