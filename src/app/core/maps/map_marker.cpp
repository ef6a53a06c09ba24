/*
 * Paints a pin and a pulsing position dot with QPainter, at a point the caller gives in the
 * painter's own coordinates. The pin keeps no state: colour and glyph follow from its kind on each
 * call. The dot holds a phase which its looping animation updates before emitting frame(), so a
 * listener that repaints on that signal draws the new value. Both paint routines save and restore
 * the painter.
 */
#include "app/core/maps/map_marker.h"

#include "app/core/theme/app_elevation.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"

#include <QPainter>
#include <QPainterPath>

QColor AppMarker::color(const AppThemeContext &t, MapMarkerKind kind)
{
    return kind == MapMarkerKind::vehicle ? t.colors().primary.shade500 : t.colors().neutral.shade700;
}

char32_t AppMarker::glyph(MapMarkerKind kind) { return kind == MapMarkerKind::vehicle ? Lucide::bus : Lucide::mapPin; }

QRectF AppMarker::box(const QPointF &tip)
{
    // The disc and the tail take 52 of the 60; the tail's tip is the bottom centre.
    return QRectF(tip.x() - kWidth / 2, tip.y() - kHeight, kWidth, kHeight);
}

void AppMarker::paint(QPainter &p, const AppThemeContext &t, MapMarkerKind kind, const QPointF &tip)
{
    const QColor c = color(t, kind);
    // The disc ends 8 above the tip, where the tail's base lies. For a tip at y = 100 the centre
    // is at 70 and the disc spans 48 to 92.
    const QPointF centre(tip.x(), tip.y() - 8 - kDisc / 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    ComponentPaint::circleShadow(p, centre, kDisc / 2, BoxShadow{withAlpha(c, 0.4), QPointF(0, 4), 12, -2});
    // The tail, under the disc's rim.
    QPainterPath tail;
    tail.moveTo(tip.x() - 6, tip.y() - 8);
    tail.lineTo(tip.x(), tip.y());
    tail.lineTo(tip.x() + 6, tip.y() - 8);
    tail.closeSubpath();
    p.fillPath(tail, c);
    p.setPen(QPen(t.colors().surface, 3));
    p.setBrush(c);
    // The 3-wide pen straddles the outline, so the radius gives up 1.5 to keep the rim's outer
    // edge at 22, the disc's true radius.
    p.drawEllipse(centre, kDisc / 2 - 1.5, kDisc / 2 - 1.5);
    AppIcons::paint(p, QRectF(centre.x() - kDisc / 2, centre.y() - kDisc / 2, kDisc, kDisc), glyph(kind), Qt::white, 22);
    p.restore();
}

CurrentLocationMarker::CurrentLocationMarker(QObject *parent) : QObject(parent)
{
    m_anim.setStartValue(0.0);
    m_anim.setEndValue(1.0);
    m_anim.setDuration(kCycleMs);
    m_anim.setLoopCount(-1);
    connect(&m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_t = v.toDouble();
        Q_EMIT frame();
    });
}

void CurrentLocationMarker::setRunning(bool on)
{
    if (on && !isRunning()) m_anim.start();
    // Stopping leaves m_t at its last value, so paint() still draws the halo at that phase.
    if (!on) m_anim.stop();
}

void CurrentLocationMarker::paint(QPainter &p, const AppThemeContext &t, const QPointF &centre) const
{
    const QColor info = t.colors().info.shade500;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // At phase 0.5 the diameter is 31.5, so the radius is 15.75, at opacity 0.15. The halo goes
    // first so that the dot covers its middle.
    const double halo = haloDiameter(m_t) / 2;
    p.setBrush(withAlpha(info, haloOpacity(m_t)));
    p.drawEllipse(centre, halo, halo);
    ComponentPaint::circleShadow(p, centre, 9, BoxShadow{withAlpha(Qt::black, 0.2), QPointF(0, 2), 4, 0});
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(info);
    p.drawEllipse(centre, 7.5, 7.5);
    p.restore();
}
