/*
 * Paints a rounded panel whose colours come from a callback asked at each paint, so no colour
 * outlives a theme change. The tap callback given at construction decides whether the box takes
 * focus, shows the hand cursor and answers a left click, Enter or Space; without it, input goes to
 * the base class.
 */
#include "app/core/ui/kit/app_tint_box.h"

#include "app/core/ui/button_accessibility.h"
#include "app/core/ui/focus_ring.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

AppTintBox::AppTintBox(LookFn look, std::function<void()> onTap, QWidget *parent)
    : ThemedWidget(parent), m_look(std::move(look)), m_onTap(std::move(onTap))
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        ButtonAccessibility::mark(this, {});
    }
}

void AppTintBox::setLook(LookFn look)
{
    m_look = std::move(look);
    update();
}

void AppTintBox::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const Look look = m_look ? m_look(t) : Look{};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = t.radius().md;
    // The half-pixel inset puts a 1 px border on pixel centres, so it is sharp and not cut at the
    // widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, look.fill);
    if (look.bar.isValid()) {
        p.save();
        // The clip keeps the square bar inside the rounded left corners.
        p.setClipPath(path);
        p.fillRect(QRectF(r.left(), r.top(), 4, r.height()), look.bar);
        p.restore();
    }
    p.setPen(QPen(hasFocus() && m_onTap ? FocusRing::color(t) : look.border, hasFocus() && m_onTap ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void AppTintBox::mouseReleaseEvent(QMouseEvent *e)
{
    // Letting go outside the box cancels the tap.
    if (m_onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        m_onTap();
        return;
    }
    ThemedWidget::mouseReleaseEvent(e);
}

void AppTintBox::keyPressEvent(QKeyEvent *e)
{
    if (m_onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        m_onTap();
        return;
    }
    ThemedWidget::keyPressEvent(e);
}
