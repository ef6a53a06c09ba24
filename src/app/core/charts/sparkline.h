#pragma once
// A tiny trend line without axes: 32 high, the width its parent gives, a smooth 1.5-wide line
// over a fading fill.
#include "app/core/charts/chart_canvas.h"

class Sparkline : public ChartCanvas {
    Q_OBJECT
public:
    static constexpr int kHeight = 32;

    Sparkline(const QList<double> &values, const QColor &color, QWidget *parent = nullptr);

    void setValues(const QList<double> &values);
    QList<double> values() const { return m_values; }
    // From min − 15 % of the spread to max + 15 %; none with fewer than two values.
    std::optional<QPair<double, double>> verticalRange() const;
    static std::optional<QPair<double, double>> rangeOf(const QList<double> &values);
    QPainterPath linePath() const;

    QSize sizeHint() const override { return QSize(64, kHeight); }
    QSize minimumSizeHint() const override { return QSize(16, kHeight); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QList<QPointF> pixels() const;

    QList<double> m_values, m_from;
    QColor m_color;
};
