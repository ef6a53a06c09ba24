#include "app/modules/mesajlasma/widgets/ses_kayit_widget.h"

#include "app/core/theme/color_scale.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/mesajlasma/widgets/mesaj_icons.h"
#include "app/modules/mesajlasma/widgets/mesaj_ikon_butonu.h"

#include "platform/media/audio_recorder.h"
#include "platform/media/media_backend.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QUrl>

namespace {

// The media plugin's recorder, loaded only when the microphone button is pressed: opening a
// chat does not load the audio stack. Without the plugin there is no microphone.
class MedyaSesKaydedici : public SesKaydedici {
public:
    bool izinIste() override { return recorder() && recorder()->hasInput(); }
    bool kaydedebilir() override { return recorder() && recorder()->hasDefaultInput(); }
    bool basla(const QString &path) override { return recorder() && recorder()->start(path, AudioRecordingFormat{}); }
    std::optional<QString> durdur() override { return m_recorder ? m_recorder->stop() : std::nullopt; }

private:
    AudioRecorder *recorder()
    {
        if (!m_recorder && !m_denendi) {
            m_denendi = true;
            m_recorder = MediaBackend::createRecorder();
        }
        return m_recorder.get();
    }

    std::unique_ptr<AudioRecorder> m_recorder;
    bool m_denendi = false;
};

std::function<std::unique_ptr<SesKaydedici>()> &factory()
{
    static std::function<std::unique_ptr<SesKaydedici>()> f;
    return f;
}

// The pill behind the recording controls: danger colour at 8 % with a 40 % outline.
class KayitHapi : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor kirmizi = ColorScales::red().shade500;
        QColor fill = kirmizi, line = kirmizi;
        fill.setAlphaF(0.08);
        line.setAlphaF(0.4);
        p.setPen(QPen(line, 1));
        p.setBrush(fill);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(kirmizi);
        p.drawEllipse(QRectF(10, r.center().y() - 4, 8, 8));
    }
};

} // namespace

std::unique_ptr<SesKaydedici> SesKaydedici::olustur()
{
    if (factory())
        return factory()();
    return std::make_unique<MedyaSesKaydedici>();
}

void SesKaydedici::setFactory(std::function<std::unique_ptr<SesKaydedici>()> f) { factory() = std::move(f); }

SesKayitWidget::SesKayitWidget(OnKayit onKayit, QWidget *parent)
    : QWidget(parent), m_onKayit(std::move(onKayit)), m_kaydedici(SesKaydedici::olustur())
{
    setObjectName(QStringLiteral("sesKayit"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_mikrofon = new MesajIkonButonu(MesajIcons::mikrofon, QStringLiteral("Sesli not"), this);
    connect(m_mikrofon, &QAbstractButton::clicked, this, [this] { _basla(); });
    row->addWidget(m_mikrofon);

    m_hap = new KayitHapi(this);
    auto *h = new QHBoxLayout(m_hap);
    h->setContentsMargins(AppGap::lg(), AppGap::hair(), AppGap::xxs(), AppGap::hair());
    m_sure = new QLabel(m_hap);
    m_sure->setTextFormat(Qt::PlainText);
    m_sure->setAccessibleName(QStringLiteral("Kayıt süresi"));
    m_sure->setStyleSheet(QStringLiteral("color: #EF4444; font-weight: 700;"));
    h->addWidget(m_sure);
    auto *iptal = new MesajIkonButonu(MesajIcons::kapat, QStringLiteral("İptal"), m_hap);
    auto *bitir = new MesajIkonButonu(MesajIcons::gonder, QStringLiteral("Bitir"), m_hap);
    iptal->setRenk(ColorScales::red().shade500);
    bitir->setRenk(ColorScales::red().shade500);
    connect(iptal, &QAbstractButton::clicked, this, [this] { _iptal(); });
    connect(bitir, &QAbstractButton::clicked, this, [this] { _bitir(); });
    h->addWidget(iptal);
    h->addWidget(bitir);
    row->addWidget(m_hap);
    goster();
}

SesKayitWidget::~SesKayitWidget()
{
    // An abandoned recording leaves nothing behind in the temporary folder.
    if (m_kayitta) {
        if (m_ticker) m_ticker->stop();
        const auto written = m_kaydedici ? m_kaydedici->durdur() : std::nullopt;
        QFile::remove(written.value_or(m_yol));
        if (!m_yol.isEmpty()) QFile::remove(m_yol);
    }
}

QString SesKayitWidget::sureMetni(int saniye)
{
    return QStringLiteral("%1:%2").arg(saniye / 60, 2, 10, QLatin1Char('0')).arg(saniye % 60, 2, 10, QLatin1Char('0'));
}

void SesKayitWidget::goster()
{
    m_mikrofon->setVisible(!m_kayitta);
    m_hap->setVisible(m_kayitta);
    m_sure->setText(QStringLiteral("Kayıtta · ") + sureMetni(m_saniye));
}

void SesKayitWidget::_basla()
{
    if (m_kayitta || !m_kaydedici)
        return;
    if (!m_kaydedici->izinIste() || !m_kaydedici->kaydedebilir())
        return;
    const QString klasor = _klasorForTests.isEmpty() ? QDir::tempPath() : _klasorForTests;
    const QString yol = klasor + QStringLiteral("/ses_") + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".m4a");
    if (!m_kaydedici->basla(yol)) {
        m_kaydedici->durdur();
        QFile::remove(yol);
        return;
    }
    m_kayitta = true;
    m_saniye = 0;
    m_yol = yol;
    m_ticker = new QTimer(this);
    connect(m_ticker, &QTimer::timeout, this, [this] { _tick(); });
    m_ticker->start(tickMs);
    goster();
}

void SesKayitWidget::_tick()
{
    ++m_saniye;
    goster();
    if (m_saniye >= 120)
        _bitir();
}

void SesKayitWidget::_bitir()
{
    if (!m_kayitta)
        return;
    if (m_ticker) {
        m_ticker->stop();
        m_ticker->deleteLater();
    }
    const auto yazilan = m_kaydedici->durdur();
    m_kayitta = false;
    goster();
    const QString yol = yazilan.value_or(m_yol);
    if (!yol.isEmpty() && QFile::exists(yol) && m_onKayit)
        m_onKayit(yol, m_saniye);
}

void SesKayitWidget::_iptal()
{
    if (!m_kayitta)
        return;
    if (m_ticker) {
        m_ticker->stop();
        m_ticker->deleteLater();
    }
    const auto yazilan = m_kaydedici->durdur();
    if (!m_yol.isEmpty())
        QFile::remove(m_yol);
    if (yazilan && *yazilan != m_yol)
        QFile::remove(*yazilan);
    m_kayitta = false;
    goster();
}
