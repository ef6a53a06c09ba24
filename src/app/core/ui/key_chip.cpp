/*
 * Draws a short text centred in a bordered rounded box, reading style and colours from the theme
 * at each measure and paint.
 */
#include "app/core/ui/key_chip.h"

#include "app/core/ui/accessibility.h"

#include <QPainter>

#include <cmath>

KeyChip::KeyChip(const QString &text, AppText::StyleFn style, ColorFn fill, QMargins padding, QWidget *parent)
    : QWidget(parent), m_text(text), m_style(std::move(style)), m_fill(std::move(fill)), m_padding(padding)
{
    DesignAccessibility::ensureInstalled();
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Text size is rounded up so nothing is cut off, and the 2 leaves one pixel per side for the
// outline: an advance of 7.2 with 4 padding each side gives 8 + 8 + 2 = 18.
QSize KeyChip::sizeHint() const
{
    const TextStyle st = m_style(AppThemeContext(this));
    const QFontMetricsF fm(st.font());
    return QSize(int(std::ceil(fm.horizontalAdvance(m_text))) + m_padding.left() + m_padding.right() + 2,
                 int(std::ceil(fm.height())) + m_padding.top() + m_padding.bottom() + 2);
}

void KeyChip::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const TextStyle st = m_style(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(m_fill(t));
    p.setPen(QPen(t.colors().border, 1));
    // The half-pixel inset keeps the 1-wide outline wholly inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.radius().xxs, t.radius().xxs);
    p.setFont(st.font());
    p.setPen(st.color);
    p.drawText(rect(), Qt::AlignCenter, m_text);
}
