#pragma once
// A ring of slices, clockwise from the top, with gaps of 3 between them and a view in the
// 38-radius hole.
#include "app/core/charts/chart_canvas.h"

#include <QPointer>

struct AppPieSlice {
    double value = 0;
    QColor color;
};

class AppPieChart : public ChartCanvas {
    Q_OBJECT
public:
    static constexpr double kHoleRadius = 38;
    static constexpr double kGap = 3;

    AppPieChart(const QList<AppPieSlice> &slices, QWidget *centre, double ringThickness, QWidget *parent = nullptr);

    void setSlices(const QList<AppPieSlice> &slices);
    QList<AppPieSlice> slices() const { return m_slices; }
    double ringThickness() const { return m_thickness; }
    QWidget *centreView() const { return m_centre; }
    // Start and sweep of slice i in degrees, clockwise from the top (after the animation).
    QPair<double, double> sliceAngles(int i) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    double valueNow(int i) const;

    QList<AppPieSlice> m_slices;
    QList<double> m_from;
    QPointer<QWidget> m_centre;
    double m_thickness;
};
