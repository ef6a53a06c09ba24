/*
 * Paints a pill in selected or unselected colours and turns a click into a haptic and the caller's
 * callback. The selection is fixed at construction: m_selected drives the painting, the checked
 * state repeats it for assistive technology, and a tap alters neither. The two must stay equal, or
 * what is read out would differ from what is shown.
 */
#include "app/core/ui/components/app_filter_chip.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/focus_ring.h"
#include "app/core/ui/haptics.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
TextStyle chipStyle(const AppThemeContext &t) { return t.text().bodySmall.withWeight(700); }
} // namespace

AppFilterChip::AppFilterChip(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
    : HoverButton(parent), m_selected(selected), m_onTap(std::move(onTap)), m_ripple(new InkRipple(this))
{
    setFocusRing(false);   // draws its own focus mark
    setText(label);
    setAccessibleName(label);
    // Checkable so that assistive technology reads the selected state; nextCheckState is
    // empty, so a tap never flips it.
    setCheckable(true);
    // Has to follow setCheckable(), because setChecked() has no effect on a button that is not
    // checkable.
    setChecked(selected);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        Haptics::feedback(Haptics::Kind::selectionClick);
        if (m_onTap) m_onTap();
    });
}

QSize AppFilterChip::sizeHint() const
{
    const AppThemeContext t(this);
    const TextStyle st = chipStyle(t);
    const QFontMetricsF fm(st.font());
    const double w = fm.horizontalAdvance(text()) + 2 * t.spacing().md;
    // A line of 20 with a spacing of 8 needs 36, so the height becomes 48; larger text can push it
    // beyond.
    const double h = std::max(48.0, st.lineHeight() + 2 * t.spacing().xs);
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

void AppFilterChip::mousePressEvent(QMouseEvent *e)
{
    m_ripple->start(e->position());
    HoverButton::mousePressEvent(e);
}

void AppFilterChip::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const auto &c = t.colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pill;
    pill.addRoundedRect(r, r.height() / 2, r.height() / 2);
    const QColor accent = m_accent ? m_accent(t) : c.primary.shade500;
    // Selection comes first, then the chip's own accent, then the neutral palette. An unselected
    // chip with an accent uses it at 10% for the fill and 35% for the outline.
    const QColor fill = m_selected ? accent : m_accent ? withAlpha(accent, 0.10) : c.surface;
    const QColor outline = m_selected ? accent : m_accent ? withAlpha(accent, 0.35) : c.divider;
    const QColor fg = m_selected ? QColor(Qt::white) : m_accent ? accent : c.textSecondary;
    p.fillPath(pill, fill);
    if (hoverAmount() > 0) p.fillPath(pill, withAlpha(m_selected ? QColor(Qt::white) : c.primary.shade500, 0.06 * hoverAmount()));
    m_ripple->paint(p, pill, withAlpha(m_selected ? QColor(Qt::white) : c.primary.shade500, 0.2));
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pill);
    if (hasFocus()) {
        p.setPen(QPen(FocusRing::color(t), 2));
        // Inset by 2 with the radius cut by 2, so the ring runs parallel to the edge: 23.5 becomes
        // 21.5 on a chip 48 high.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), r.height() / 2 - 2, r.height() / 2 - 2);
    }
    p.setFont(chipStyle(t).font());
    p.setPen(fg);
    p.drawText(r, Qt::AlignCenter, text());
}
