/*
 * Paints a checkable button as a track with a sliding knob and leaves the toggling to
 * QAbstractButton. Mouse, Space and Enter all reach nextCheckState(), the one place where a held
 * switch refuses to move.
 */
#include "app/core/ui/kit/app_switch.h"

#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/focus_ring.h"

#include <QKeyEvent>
#include <QPainter>

AppSwitch::AppSwitch(const QString &accessibleName, QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setAccessibleName(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(46, 28);
}

void AppSwitch::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The track is 44 by 22 inside the 46 by 28 widget. The knob is therefore 18 wide and starts
    // at x = 3 when off, 25 when on.
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    QColor on = t.colors().primary.shade500;
    QColor fill = isChecked() ? on : t.colors().border;
    if (!isEnabled()) fill = withAlpha(fill, 0.5);
    p.setPen(hasFocus() ? QPen(FocusRing::color(t), 2) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double d = track.height() - 4;
    const double x = isChecked() ? track.right() - d - 2 : track.left() + 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}

void AppSwitch::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The base class handles Space but not Enter; click() gives Enter the same signals.
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void AppSwitch::nextCheckState()
{
    // Skipping the base call keeps the state while `clicked` is still emitted. setChecked()
    // doesn't pass through here, so the page can still move the switch.
    if (!m_held) QAbstractButton::nextCheckState();
}
