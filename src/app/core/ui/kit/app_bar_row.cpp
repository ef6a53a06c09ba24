/*
 * Paints one breakdown row by hand: the label at the left, the value at the right and a bar in the
 * space between. The constructor only stores the data and sets the size rules, while fraction()
 * turns amount and total into the filled part at paint time.
 */
#include "app/core/ui/kit/app_bar_row.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

AppBarRow::AppBarRow(const QString &label, double amount, double total, const QString &valueText, ColorFn color,
                     QWidget *parent)
    : ThemedWidget(parent), m_label(label), m_amount(amount), m_total(total), m_value(valueText), m_color(std::move(color))
{
    setAccessibleName(label);
    setAccessibleDescription(valueText);
    setMinimumHeight(26);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double AppBarRow::fraction() const
{
    // Written as a negation so that a NaN total also gives 0. An amount of 30 out of 120 gives
    // 0.25, and 150 out of 120 stops at 1.
    if (!(m_total > 0)) return 0;
    return std::clamp(m_amount / m_total, 0.0, 1.0);
}

void AppBarRow::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = ComponentPaint::font(t.text().bodySmall);
    p.setFont(f);
    const QFontMetrics fm(f);
    p.setPen(t.colors().textSecondary);
    p.drawText(QRectF(0, 0, 92, height()), Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(m_label, Qt::ElideRight, 88));
    // With a 52 wide text this is 60, so a 320 wide row leaves a bar of 160.
    const int valueW = std::max(40, fm.horizontalAdvance(m_value) + 8);
    const QRectF bar(100, height() / 2.0 - 4, std::max(0, width() - 100 - valueW), 8);
    const QColor c = m_color(t);
    QPainterPath track;
    track.addRoundedRect(bar, 4, 4);
    p.fillPath(track, withAlpha(c, 0.15));
    if (fraction() > 0) {
        QPainterPath fill;
        fill.addRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * fraction(), bar.height()), 4, 4);
        p.fillPath(fill, c);
    }
    p.setPen(t.colors().textPrimary);
    p.drawText(QRectF(width() - valueW, 0, valueW, height()), Qt::AlignVCenter | Qt::AlignRight, m_value);
}
