#pragma once
// The pins and the user's own position on the map.
#include <QColor>
#include <QGeoCoordinate>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantAnimation>

class AppThemeContext;
class QPainter;

enum class MapMarkerKind { vehicle, stop };

// One pin: an id chosen by the caller, where it stands and what it marks.
struct MapMarkerSpec {
    QString id;
    QGeoCoordinate position;
    MapMarkerKind kind = MapMarkerKind::stop;
    bool operator==(const MapMarkerSpec &) const = default;
};

// The pin of one kind: a 44 × 44 disc with the kind's glyph and a tail below it; the tip of the
// tail stands on the position. Drawn in a 56 × 60 box.
class AppMarker {
public:
    static constexpr double kWidth = 56;
    static constexpr double kHeight = 60;
    static constexpr double kDisc = 44;

    static QColor color(const AppThemeContext &t, MapMarkerKind kind);
    static char32_t glyph(MapMarkerKind kind);
    // The 56 × 60 box of a pin whose tail tip is at `tip`.
    static QRectF box(const QPointF &tip);
    static void paint(QPainter &p, const AppThemeContext &t, MapMarkerKind kind, const QPointF &tip);
};

// The pulsing dot of the user's position: a halo that grows from 18 to 45 and fades over
// 1500 ms, again and again, under an 18-wide dot with a white rim.
class CurrentLocationMarker : public QObject {
    Q_OBJECT
public:
    static constexpr double kSize = 54;
    static constexpr int kCycleMs = 1500;

    explicit CurrentLocationMarker(QObject *parent = nullptr);
    void setRunning(bool on);
    bool isRunning() const { return m_anim.state() == QAbstractAnimation::Running; }
    // 0 .. 1 within the cycle.
    double phase() const { return m_t; }
    void setPhase(double t) { m_t = t; }
    void paint(QPainter &p, const AppThemeContext &t, const QPointF &centre) const;
    // The halo's diameter and opacity at a phase.
    static double haloDiameter(double t) { return 18 * (1 + 1.5 * t); }
    static double haloOpacity(double t) { return 0.3 * (1 - t); }

Q_SIGNALS:
    void frame();

private:
    QVariantAnimation m_anim;
    double m_t = 0;
};
