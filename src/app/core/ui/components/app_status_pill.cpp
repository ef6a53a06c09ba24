/*
 * Paints a fully rounded, tinted and outlined pill with an optional icon before the label.
 * sizeHint() and paintEvent() repeat the same horizontal measures and the same font, so a change
 * to one must be made in the other.
 */
#include "app/core/ui/components/app_status_pill.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"

#include <QPainter>

AppStatusPill::AppStatusPill(const QString &label, QColor color, std::optional<char32_t> icon, QWidget *parent)
    : QWidget(parent), m_label(label), m_color(color), m_icon(icon)
{
    setObjectName(QStringLiteral("appStatusPill"));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AppStatusPill::sizeHint() const
{
    const AppThemeContext t(this);
    const QFontMetrics fm(t.text().labelSmall.withWeight(800).font());
    // A label 50 wide gives 70 without an icon and 87 with one: 13 for the icon and 4 for the gap.
    const int w = 10 + (m_icon ? 13 + 4 : 0) + fm.horizontalAdvance(m_label) + 10;
    return {w, std::max(22, fm.height() + 8)};
}

void AppStatusPill::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px outline inside the widget, on whole pixels.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withAlpha(m_color, 0.35), 1));
    p.setBrush(withAlpha(m_color, 0.12));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    double x = 10;
    if (m_icon) {
        AppIcons::paint(p, QRectF(x, (height() - 13) / 2.0, 13, 13), *m_icon, m_color, 13);
        x += 17;
    }
    p.setFont(t.text().labelSmall.withWeight(800).font());
    p.setPen(m_color);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}
