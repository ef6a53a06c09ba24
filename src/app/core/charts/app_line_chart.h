#pragma once
// One smooth line through (x, y) points over a filled area, with a dot at every point; the
// point nearest the pointer (within 10 horizontally) shows its y.
#include "app/core/charts/chart_canvas.h"

class AppLineChart : public ChartCanvas {
    Q_OBJECT
public:
    AppLineChart(const QList<QPointF> &points, double minY, double maxY, double leftInterval,
                 ChartLabelBuilder bottomLabelBuilder, QWidget *parent = nullptr);

    void setData(const QList<QPointF> &points, double minY, double maxY, double leftInterval);
    QList<QPointF> points() const { return m_points; }
    QPair<double, double> verticalRange() const { return {m_minY, m_maxY}; }
    double leftInterval() const { return m_interval; }

    QRectF plotRect() const;
    // Point i in widget coordinates (after the animation).
    QPointF pixelOf(int i) const;
    // The point counted as touched at a pointer position.
    std::optional<int> pointAt(const QPointF &pos) const;
    std::optional<int> touchedPoint() const;
    QString tooltipText(int i) const;

    QSize sizeHint() const override { return QSize(360, 200); }
    QSize minimumSizeHint() const override { return QSize(120, 80); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPointF pointNow(int i) const;
    QPointF toPixel(const QPointF &v, const QRectF &plot, double lo, double hi, double minX, double maxX) const;
    QPair<double, double> xRange() const;

    QList<QPointF> m_points, m_from;
    double m_minY, m_maxY, m_interval;
    double m_fromMinY, m_fromMaxY;
    ChartLabelBuilder m_bottom;
};
