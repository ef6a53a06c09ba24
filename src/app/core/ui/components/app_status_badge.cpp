/*
 * Measures and paints a label in its own colour over a 12% tint of it. sizeHint() and paintEvent()
 * both take their font from badgeStyle(), so the measured text is the drawn text.
 */
#include "app/core/ui/components/app_status_badge.h"

#include "app/core/theme/app_theme_context.h"

#include <QPainter>

#include <cmath>

namespace {
TextStyle badgeStyle(const AppThemeContext &t) { return t.text().labelSmall.withWeight(800); }
} // namespace

AppStatusBadge::AppStatusBadge(const QString &label, const QColor &color, QWidget *parent)
    : QWidget(parent), m_label(label), m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(label);
}

// With the fixed size policy a layout gives exactly this size. Rounding up avoids clipping: a
// label 40.3 wide with padding 8 needs 56.3 and gets 57.
QSize AppStatusBadge::sizeHint() const
{
    const AppThemeContext t(this);
    const TextStyle st = badgeStyle(t);
    const QFontMetricsF fm(st.font());
    const double pad = t.spacing().xs;
    return QSize(int(std::ceil(fm.horizontalAdvance(m_label) + 2 * pad)), int(std::ceil(st.lineHeight() + 6)));
}

bool AppStatusBadge::event(QEvent *e)
{
    // Font and padding come from the theme, so the layout must ask for the size again.
    if (e->type() == AppThemeContext::themeChangeEvent()) updateGeometry();
    return QWidget::event(e);
}

void AppStatusBadge::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = t.radius().xxs;
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_color, 0.12));
    p.drawRoundedRect(QRectF(rect()), r, r);
    p.setFont(badgeStyle(t).font());
    p.setPen(m_color);
    p.drawText(QRectF(rect()), Qt::AlignCenter, m_label);
}
