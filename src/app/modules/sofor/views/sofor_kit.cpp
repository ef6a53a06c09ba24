#include "app/modules/sofor/views/sofor_kit.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace SoforKit {

AppActionButton *buton(const QString &label, char32_t glyph, AppActionButton::Variant variant)
{
    auto *b = new AppActionButton(label, variant);
    b->setGlyph(glyph);
    b->setAccessibleName(label);
    return b;
}

QWidget *ikonluSatir(char32_t glyph, const QString &text, int size, ColorFn iconColor, ColorFn textColor)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxsXs());
    h->addWidget(new Ikon(glyph, size + 2, std::move(iconColor)));
    h->addWidget(appMetin(text, AppStil::metin(size, 400, std::move(textColor))));
    w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return w;
}

Ikon::Ikon(char32_t glyph, double size, ColorFn color, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(std::move(color))
{
    setFixedSize(int(size + 4), int(size + 4));
}

void Ikon::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    AppIcons::paint(p, QRectF(rect()), m_glyph, m_color ? m_color(t) : t.colors().textSecondary, m_size);
}

Kart::Kart(int radius, QWidget *parent) : QWidget(parent), m_radius(radius) {}

void Kart::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    p.fillPath(path, t.colors().surfaceElevated);
    p.setPen(QPen(t.colors().border, 1));
    p.drawPath(path);
}

BasilirKart::BasilirKart(const QString &name, std::function<void()> onTap, QWidget *parent) : HoverButton(parent)
{
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { if (onTap) onTap(); });
}

void BasilirKart::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(path, hoverAmount() > 0 ? t.colors().hover : t.colors().surfaceElevated);
    p.setPen(QPen(hasFocus() ? t.colors().primary.shade500 : t.colors().border, hasFocus() ? 2 : 1));
    p.drawPath(path);
}

} // namespace SoforKit
