/*
 * Paints a glyph on a tinted disc in a widget of fixed size, taking the glyph's size from the
 * caller or, failing that, from the theme at each paint.
 */
#include "app/core/ui/components/app_tint_icon.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"

#include <QPainter>

#include <cmath>

AppTintIcon::AppTintIcon(char32_t icon, const QColor &color, double size, std::optional<double> iconSize,
                         QWidget *parent)
    : QWidget(parent), m_icon(icon), m_color(color), m_size(size), m_iconSize(iconSize)
{
    // Rounded up so that a fractional size is not cut off: 40.5 gives a 41 px box around a 40.5 px
    // disc.
    const int box = int(std::ceil(size));
    setFixedSize(box, box);
    setAttribute(Qt::WA_TranslucentBackground);
}

double AppTintIcon::effectiveIconSize() const
{
    return m_iconSize ? *m_iconSize : AppThemeContext(this).iconSize().lg;
}

QSize AppTintIcon::sizeHint() const
{
    const int box = int(std::ceil(m_size));
    return QSize(box, box);
}

void AppTintIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_color, 0.14));
    const QRectF r(0, 0, m_size, m_size);
    p.drawEllipse(r);
    AppIcons::paint(p, r, m_icon, m_color, effectiveIconSize());
}
