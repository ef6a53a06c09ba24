#include "app/modules/mesajlasma/widgets/ses_oynatici.h"

#include "platform/media/media_backend.h"
#include "platform/media/media_player.h"

#include <QUrl>

SesOynatici::SesOynatici(QString url, qint64 sureSn, QObject *parent)
    : QObject(parent), m_url(std::move(url)), m_sureSn(std::max<qint64>(0, sureSn))
{
}

SesOynatici::~SesOynatici()
{
    if (m_player)
        m_player->stop();
}

double SesOynatici::ilerleme() const
{
    const qint64 toplam = toplamMs();
    if (toplam <= 0)
        return 0;
    return std::clamp(double(m_konumMs) / double(toplam), 0.0, 1.0);
}

QString SesOynatici::fmt(qint64 ms)
{
    const qint64 s = std::max<qint64>(0, ms / 1000);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString SesOynatici::zamanMetni() const
{
    return fmt(m_caliyor || m_konumMs > 0 ? m_konumMs : toplamMs());
}

void SesOynatici::toggle()
{
    if (m_caliyor && m_player) {
        m_player->pause();
        return;
    }
    if (m_player && m_player->state() == MediaPlayer::State::Paused) {
        m_player->play();
        return;
    }
    const QUrl u(m_url);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    if (!m_player) {
        m_player = MediaBackend::createPlayer(this);
        m_oynatilamadi = !m_player;
        if (!m_player) {
            Q_EMIT degisti();
            return;
        }
        connect(m_player, &MediaPlayer::positionChanged, this, [this](qint64 p) {
            m_konumMs = p;
            Q_EMIT degisti();
        });
        connect(m_player, &MediaPlayer::durationChanged, this, [this](qint64 d) {
            m_sureMs = d;
            Q_EMIT degisti();
        });
        connect(m_player, &MediaPlayer::stateChanged, this, [this](MediaPlayer::State s) {
            m_caliyor = s == MediaPlayer::State::Playing;
            Q_EMIT degisti();
        });
        connect(m_player, &MediaPlayer::statusChanged, this, [this](MediaPlayer::Status s) {
            if (s == MediaPlayer::Status::Ended) {
                m_konumMs = 0;
                m_caliyor = false;
                Q_EMIT degisti();
            }
        });
    }
    m_player->setSource(u);
    m_player->play();
}
