/*
 * Paints a white arc turning over a diagonal gradient. An endless animation feeds the angle and
 * requests a repaint on each step, and the paint handler draws from that angle alone.
 */
#include "app/modules/ortak/permission/views/permission_view.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/role_color_scheme.h"

#include <QPainter>
#include <QVariantAnimation>

PermissionView::PermissionView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("permissionView"));
    setAccessibleName(QStringLiteral("Yükleniyor"));
    auto *spin = new QVariantAnimation(this);
    spin->setStartValue(0.0);
    spin->setEndValue(360.0);
    spin->setDuration(1000);
    // A loop count of -1 repeats until the widget, its parent, is destroyed.
    spin->setLoopCount(-1);
    connect(spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _angle = v.toDouble();
        update();
    });
    spin->start();
}

void PermissionView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, ColorScales::redOrange().shade500);
    g.setColorAt(1, RoleColorScheme::kres().primary);
    p.fillRect(rect(), g);
    const QRectF ring(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise; negating turns the arc
    // clockwise, so 90 degrees becomes -1440.
    p.drawArc(ring, int(-_angle * 16), 110 * 16);
}
