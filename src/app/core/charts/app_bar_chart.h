#pragma once
// One bar per value, rising from 0 with rounded top corners and a gradient from the given
// colour to the secondary colour; hovering or pressing a bar shows its value.
#include "app/core/charts/chart_canvas.h"

class AppBarChart : public ChartCanvas {
    Q_OBJECT
public:
    AppBarChart(const QList<double> &values, ChartLabelBuilder bottomLabelBuilder, double barWidth,
                const QColor &color, QWidget *parent = nullptr);

    void setValues(const QList<double> &values);
    void setBarWidth(double w);
    QList<double> values() const { return m_values; }
    double barWidth() const { return m_barWidth; }

    // The vertical range the bars are drawn in (after the animation).
    QPair<double, double> verticalRange() const;
    QRectF plotRect() const;
    // Bar i as drawn now, and the area in which it counts as touched (4 beyond it).
    QRectF barRect(int i) const;
    QRectF touchRect(int i) const { return barRect(i).adjusted(-4, -4, 4, 4); }
    // The bar under a point, if any.
    std::optional<int> barAt(const QPointF &pos) const;
    QString tooltipText(int i) const;
    std::optional<int> touchedBar() const;

    QSize sizeHint() const override { return QSize(360, 200); }
    QSize minimumSizeHint() const override { return QSize(120, 80); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    static QPair<double, double> rangeOf(const QList<double> &values);
    double valueNow(int i) const;

    QList<double> m_values, m_from;
    ChartLabelBuilder m_bottom;
    double m_barWidth;
    QColor m_color;
};
