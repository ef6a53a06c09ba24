#pragma once
// The common part of the chart components: a themed widget that animates from its previous
// data to its new data and knows where the pointer is.
#include "app/core/charts/chart_theme.h"
#include "app/core/ui/components/component_kit.h"

#include <QVariantAnimation>

#include <optional>

class ChartCanvas : public ThemedWidget {
    Q_OBJECT
public:
    bool isAnimating() const { return m_anim.state() == QAbstractAnimation::Running; }
    // Ends a running data animation at its target (tests, screenshots).
    void finishAnimation();

protected:
    ChartCanvas(int durationMs, const QEasingCurve &curve, QWidget *parent);
    // 0 at the previous data, 1 at the current.
    double progress() const { return m_progress; }
    // Starts the move from the previous data; a hidden chart jumps to the new data.
    void startTransition();
    std::optional<QPointF> hoverPos() const { return m_hover; }

    void mouseMoveEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

    // Left labels from minY to maxY on `plot`'s left side, `reserved` wide.
    void paintLeftTitles(QPainter &p, const ChartTitlesData &titles, const QRectF &plot, double minY, double maxY);
    // One bottom label centred under x.
    void paintBottomTitle(QPainter &p, const ChartTitlesData &titles, double x, double value, const QRectF &plot,
                          const ChartAxisMeta &meta);

    static double lerp(double a, double b, double t) { return a + (b - a) * t; }

private:
    QVariantAnimation m_anim;
    double m_progress = 1;
    std::optional<QPointF> m_hover;
};
