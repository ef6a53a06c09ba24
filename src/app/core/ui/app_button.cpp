/*
 * Paints a pill-shaped button in three variants and reports the size its label needs. Colours and
 * font are read from the theme on each call instead of being stored. One accent colour drives the
 * filled background, the hover tint and the text variant's label.
 */
#include "app/core/ui/app_button.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/focus_ring.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

AppButton::AppButton(const QString &label, Variant variant, QWidget *parent)
    : HoverButton(parent), m_variant(variant)
{
    setFocusRing(false);   // draws its own focus mark
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
}

QColor AppButton::fillColor() const
{
    if (m_fill) return *m_fill;
    return AppThemeContext(this).theme().colorScheme.primary;
}

QSize AppButton::sizeHint() const
{
    const AppThemeContext t(this);
    // Must stay the font paintEvent draws with, or the measured width no longer fits the label.
    const QFont f = t.text().labelLarge.withWeight(700).font();
    const double w = QFontMetricsF(f).horizontalAdvance(text());
    // Rounds up, then pads 20 px a side, or 12 for text: a 61.3 px label gives 102 or 86.
    return QSize(int(std::ceil(w)) + (m_variant == Variant::text ? 24 : 40), 40);
}

void AppButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px outline on whole pixels, keeping it sharp and inside
    // the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = 20;
    QColor label;
    switch (m_variant) {
    case Variant::filled: {
        QColor fill = fillColor();
        // Pressed wins over hover, whose blend reaches only 108.
        if (isDown()) fill = fill.darker(112);
        else if (hoverAmount() > 0) fill = lerpColor(fill, fill.darker(108), hoverAmount());
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        p.fillPath(path, fill);
        label = Qt::white;
        break;
    }
    case Variant::text:
    case Variant::outlined: {
        const QColor accent = fillColor();
        if (hoverAmount() > 0) {
            QPainterPath path;
            path.addRoundedRect(r, radius, radius);
            p.fillPath(path, withAlpha(accent, 0.08 * hoverAmount()));
        }
        if (m_variant == Variant::outlined) {
            p.setPen(QPen(t.colors().border, 1));
            p.drawRoundedRect(r, radius, radius);
            // A custom fill colour therefore shows only in this variant's hover tint.
            label = t.colors().textPrimary;
        } else {
            label = accent;
        }
        break;
    }
    }
    if (hasFocus())
        FocusRing::paint(p, QRectF(rect()), radius, t, m_variant == Variant::filled ? std::optional<QColor>(fillColor()) : std::nullopt);
    p.setFont(t.text().labelLarge.withWeight(700).font());
    p.setPen(label);
    p.drawText(rect(), Qt::AlignCenter, text());
}
