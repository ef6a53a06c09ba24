#include "app/modules/mesajlasma/widgets/video_oynatici.h"

#include "app/modules/mesajlasma/widgets/mesaj_dugmesi.h"
#include "platform/media/media_backend.h"
#include "platform/media/media_player.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QUrl>

VideoOynatici::VideoOynatici(QString url, QWidget *parent) : QWidget(parent), m_url(std::move(url))
{
    setObjectName(QStringLiteral("videoOynatici"));
    setMinimumSize(260, 160);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    m_durum = new QLabel(QStringLiteral("Yükleniyor…"), this);
    m_durum->setTextFormat(Qt::PlainText);
    m_durum->setAlignment(Qt::AlignCenter);
    m_durum->setMinimumHeight(160);
    m_durum->setStyleSheet(QStringLiteral("background: rgba(0,0,0,0.26); color: white;"));
    v->addWidget(m_durum);

    const QUrl u(m_url);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        hataGoster();
        return;
    }
    m_player = MediaBackend::createPlayer(this);
    if (!m_player) {
        hataGoster();
        return;
    }
    m_video = m_player->createVideoSurface(this);
    m_video->setMinimumHeight(160);
    m_video->hide();
    v->addWidget(m_video, 1);
    auto *bar = new QHBoxLayout;
    m_oynat = new MesajDugmesi(QStringLiteral("Oynat"), this);
    m_oynat->setAccessibleName(QStringLiteral("Oynat"));
    m_konum = new QSlider(Qt::Horizontal, this);
    m_konum->setAccessibleName(QStringLiteral("Video konumu"));
    bar->addWidget(m_oynat);
    bar->addWidget(m_konum, 1);
    v->addLayout(bar);

    connect(m_player, &MediaPlayer::errorOccurred, this, [this] { hataGoster(); });
    connect(m_player, &MediaPlayer::statusChanged, this, [this](MediaPlayer::Status s) {
        if (s == MediaPlayer::Status::Invalid) {
            hataGoster();
        } else if (s == MediaPlayer::Status::Loaded && !m_hata) {
            m_durum->hide();
            m_video->show();
        }
    });
    connect(m_player, &MediaPlayer::durationChanged, m_konum, [this](qint64 d) { m_konum->setRange(0, int(d)); });
    connect(m_player, &MediaPlayer::positionChanged, m_konum, [this](qint64 p) {
        if (!m_konum->isSliderDown()) m_konum->setValue(int(p));
    });
    connect(m_konum, &QSlider::sliderMoved, m_player, [this](int p) { m_player->setPosition(p); });
    connect(m_player, &MediaPlayer::stateChanged, m_oynat, [this](MediaPlayer::State s) {
        const QString t = s == MediaPlayer::State::Playing ? QStringLiteral("Duraklat") : QStringLiteral("Oynat");
        m_oynat->setText(t);
        m_oynat->setAccessibleName(t);
    });
    connect(m_oynat, &QPushButton::clicked, this, [this] {
        if (m_player->isPlaying()) m_player->pause();
        else m_player->play();
    });
    // No automatic start: the source is loaded, playing waits for the button.
    m_player->setSource(u);
}

VideoOynatici::~VideoOynatici()
{
    if (m_player)
        m_player->stop();
}

void VideoOynatici::hataGoster()
{
    m_hata = true;
    m_durum->setText(QStringLiteral("Video yüklenemedi"));
    m_durum->show();
    if (m_video) m_video->hide();
    if (m_oynat) m_oynat->setEnabled(false);
    if (m_konum) m_konum->setEnabled(false);
}
