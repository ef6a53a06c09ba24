#pragma once
// Plays a video from its address with a small control bar (play/pause and a position slider).
// Loading shows a spinner line, any failure "Video yüklenemedi"; only http(s) addresses play.
#include <QPointer>
#include <QWidget>

class QLabel;
class QMediaPlayer;
class QSlider;
class QPushButton;
class QVideoWidget;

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
    QMediaPlayer *m_player = nullptr;
    QVideoWidget *m_video = nullptr;
    QLabel *m_durum = nullptr;
    QPushButton *m_oynat = nullptr;
    QSlider *m_konum = nullptr;
};
