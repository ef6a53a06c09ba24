/*
 * Turns pointer, key and theme events into the state a painted button needs. Enter and leave
 * events go through setHovered(), which runs an animation whose ticks update the hover amount and
 * repaint. The focus ring is added in event() once the subclass's paintEvent() has returned, so
 * subclasses need not draw it. AppIconButton builds on this with a fill that fades by the hover
 * amount.
 */
#include "app/core/ui/hover_button.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/focus_ring.h"

#include <QEnterEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

HoverButton::HoverButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    m_anim.setEasingCurve(QEasingCurve::Linear);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_amount = v.toDouble();
        update();
    });
}

void HoverButton::setActive(bool active)
{
    m_active = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Leaves no hover fill on an inactive button; after reactivation, hover returns only with the
    // next enter event.
    if (!active) setHovered(false);
    update();
}

void HoverButton::setTip(const QString &tip)
{
    setToolTip(tip);
    // The property holds the last tip, so a name that came from a tip follows the new one, while a
    // name set separately stays.
    if (accessibleName().isEmpty() || accessibleName() == property("_zd_tip").toString())
        setAccessibleName(tip);
    setProperty("_zd_tip", tip);
}

void HoverButton::setHovered(bool h)
{
    if (h == m_hovered) return;
    m_hovered = h;
    m_anim.stop();
    // Starting from the current amount avoids a jump: a fade reversed at 0.4 runs from 0.4 to 0,
    // still over the full duration.
    m_anim.setStartValue(m_amount);
    m_anim.setEndValue(h ? 1.0 : 0.0);
    m_anim.setDuration(m_fadeMs);
    m_anim.start();
    update();
}

void HoverButton::enterEvent(QEnterEvent *e)
{
    if (m_active) setHovered(true);
    QAbstractButton::enterEvent(e);
}

void HoverButton::leaveEvent(QEvent *e)
{
    setHovered(false);
    QAbstractButton::leaveEvent(e);
}

bool HoverButton::event(QEvent *e)
{
    if (e->type() == AppThemeContext::themeChangeEvent()) update();
    const bool handled = QAbstractButton::event(e);
    // Still inside the paint event: the ring goes over the subclass's painting.
    if (e->type() == QEvent::Paint && m_focusRing && hasFocus()) paintFocusRing();
    return handled;
}

void HoverButton::paintFocusRing()
{
    const AppThemeContext t(this);
    QPainter p(this);
    const QRectF r = QRectF(rect());
    // A negative radius selects the default: a button 10 high gets at most 5.
    const double radius = m_ringRadius >= 0 ? m_ringRadius : std::min(double(t.radius().sm), r.height() / 2);
    FocusRing::paint(p, r, radius, t);
}

bool HoverButton::hitButton(const QPoint &pos) const
{
    // An inactive button keeps its tooltip (it stays enabled) but takes no taps.
    return m_active && QAbstractButton::hitButton(pos);
}

void HoverButton::keyPressEvent(QKeyEvent *e)
{
    // Ignoring the event blocks Space as well and lets the key travel on to the parent widget.
    if (!m_active) return e->ignore();
    // QAbstractButton answers Space only; a focused button is pressed with Enter as well.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so that flag is masked out; Ctrl+Enter still goes to
    // the base class.
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!e->isAutoRepeat()) click();
        e->accept();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

AppIconButton::AppIconButton(char32_t icon, const QString &tooltip, double iconSize, int box,
                             QWidget *parent)
    : HoverButton(parent), m_icon(icon), m_iconSize(iconSize), m_box(box)
{
    setFixedSize(box, box);
    setFocusRingRadius(m_radius);
    setTip(tooltip);
    m_color = [](const AppThemeContext &t, bool) { return t.colors().textSecondary; };
    m_fill = [](const AppThemeContext &t, bool) { return t.colors().hover; };
}

void AppIconButton::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hoverAmount() > 0 && m_fill) {
        QColor f = m_fill(t, true);
        // Scales the fill's own alpha: 0.2 at a hover amount of 0.5 paints at 0.1.
        f.setAlphaF(f.alphaF() * hoverAmount());
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.fillPath(path, f);
    }
    // Unlike m_fill, m_color is called without a check, so it must hold a function.
    AppIcons::paint(p, QRectF(rect()), m_icon, m_color(t, isHovered()), m_iconSize);
}
