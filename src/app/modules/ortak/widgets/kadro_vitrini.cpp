/*
 * Paints a round avatar from a disc plus either a photo child or a drawn initial, and places tiles
 * in a grid worked out from the width alone. The column count drives both the height the grid
 * reports and the rectangles set on resize, so the two must keep the same arithmetic. Adding a
 * tile only asks for a new layout; tiles get their rectangles in the resize.
 */
#include "app/modules/ortak/widgets/kadro_vitrini.h"

#include "app/core/format/app_format.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/components/network_image.h"

#include <QPainter>
#include <QUrl>

#include <algorithm>

KadroAvatar::KadroAvatar(const QString &ad, const QString &fotoAdresi, int cap, bool renkliZeminde, QWidget *parent)
    : QWidget(parent), m_harf(basHarf(ad)), m_renkliZeminde(renkliZeminde)
{
    setObjectName(fotoAdresi.isEmpty() ? QStringLiteral("uyeBasHarf") : QStringLiteral("uyeFoto"));
    setFixedSize(cap, cap);
    setAccessibleName(m_harf);
    if (fotoAdresi.isEmpty()) return;
    m_foto = new NetworkImageView(this);
    m_foto->setGeometry(rect());
    m_foto->setCornerRadius(cap / 2.0);
    m_foto->setFit(NetworkImageView::Fit::cover);
    m_foto->setUrl(QUrl(fotoAdresi));
}

QString KadroAvatar::basHarf(const QString &ad)
{
    const QString a = ad.trimmed();
    return a.isEmpty() ? QStringLiteral("?") : AppFormat::upper(a.left(1));
}

void KadroAvatar::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_renkliZeminde ? withAlpha(Qt::white, 0.3) : withAlpha(t.colors().primary.shade500, 0.10));
    p.drawEllipse(QRectF(rect()));
    // The photo child paints over this disc, so the initial is drawn only when no address was
    // given.
    if (m_foto) return;
    p.setFont(t.text().titleLarge.withWeight(800).font());
    p.setPen(m_renkliZeminde ? QColor(Qt::white) : t.colors().primary.shade800);
    p.drawText(rect(), Qt::AlignCenter, m_harf);
}

KadroIzgarasi::KadroIzgarasi(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kadroIzgarasi"));
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void KadroIzgarasi::ekle(QWidget *kart)
{
    kart->setParent(this);
    m_kartlar << kart;
    // setParent hides a widget, so it has to be shown again.
    kart->show();
    updateGeometry();
}

// Width over 232, rounded up: 480 gives 711 / 232 = 3 columns. The floor of 1 keeps the divisions
// by n valid at width 0.
int KadroIzgarasi::sutunSayisi(int genislik) { return std::max(1, (genislik + kAra + kEnGenis - 1) / (kEnGenis + kAra)); }

// Rows round up. Seven tiles at 480 make 3 rows of 152 / 0.82 = 185.4, plus two gaps of 12: 580.
int KadroIzgarasi::heightForWidth(int w) const
{
    const int n = sutunSayisi(w);
    const double kenar = (w - (n - 1) * double(kAra)) / n;
    const int satir = int((m_kartlar.size() + n - 1) / n);
    return satir == 0 ? 0 : int(satir * kenar / kOran + (satir - 1) * kAra);
}

QSize KadroIzgarasi::sizeHint() const { return QSize(480, heightForWidth(width() > 0 ? width() : 480)); }

void KadroIzgarasi::resizeEvent(QResizeEvent *)
{
    const int n = sutunSayisi(width());
    const double kenar = (width() - (n - 1) * double(kAra)) / n;
    const double yuk = kenar / kOran;
    for (int i = 0; i < m_kartlar.size(); ++i)
        m_kartlar[i]->setGeometry(int((i % n) * (kenar + kAra)), int((i / n) * (yuk + kAra)), int(kenar), int(yuk));
}
