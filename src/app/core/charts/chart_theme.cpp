/*
 * Builds the colours, fonts and label functions the charts share, and holds the geometry for their
 * grid, tooltip and curve. The data functions read the theme through the given widget and return
 * plain structs, which a chart passes to the painting helpers. readableInterval sets the spacing
 * for grid lines and left labels, so both thin out by the same rule.
 */
#include "app/core/charts/chart_theme.h"

#include <QPainter>
#include <QPointer>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

namespace {
TextStyle monoLabel(const AppThemeContext &t)
{
    TextStyle s = t.text().labelSmall.withColor(t.colors().textTertiary);
    s.family = QStringLiteral("JetBrainsMono");
    return s;
}
} // namespace

ChartGridData ChartTheme::gridData(const QWidget *context)
{
    const AppThemeContext t(context);
    ChartGridData g;
    g.color = withAlpha(t.colors().divider, t.isDark() ? 0.4 : 0.6);
    return g;
}

const ChartBorderData &ChartTheme::borderData()
{
    static const ChartBorderData none;
    return none;
}

// Cuts toward zero: 2.9 reads "2" and -2.9 reads "-2". With an interval of 0.5, 1 and 1.5 would
// both read "1".
ChartAxisLabel ChartTheme::defaultLeftLabel(const QWidget *context, double value)
{
    const AppThemeContext t(context);
    return ChartAxisLabel{QString::number(static_cast<long long>(std::trunc(value))), monoLabel(t), 6};
}

ChartAxisLabel ChartTheme::axisLabel(const QWidget *context, const QString &text)
{
    return ChartAxisLabel{text, monoLabel(AppThemeContext(context)), 0};
}

// Missing options fall back to an interval of 1, a width of 32 and the default left label, so left
// can be called without a check.
ChartTitlesData ChartTheme::titlesData(const QWidget *context, ChartLabelBuilder bottom,
                                       std::optional<double> leftInterval, ChartLabelBuilder leftLabelBuilder,
                                       std::optional<double> leftReservedSize)
{
    ChartTitlesData d;
    d.bottom = std::move(bottom);
    d.leftInterval = leftInterval.value_or(1);
    d.leftReservedSize = leftReservedSize.value_or(32);
    if (leftLabelBuilder) {
        d.left = std::move(leftLabelBuilder);
    } else {
        // The context outlives the titles only as long as the chart does; the label keeps a
        // guard so a label built later never reads a deleted widget.
        QPointer<const QWidget> ctx(context);
        d.left = [ctx](double value, const ChartAxisMeta &) { return defaultLeftLabel(ctx.data(), value); };
    }
    return d;
}

// Leaves the text function empty; each caller has to set it before the tooltip is used.
static ChartTooltipData tooltipBase(const QWidget *context)
{
    const AppThemeContext t(context);
    ChartTooltipData d;
    d.background = withAlpha(t.colors().onSurface, 0.92);
    d.radius = t.radius().xs;
    TextStyle s = t.text().bodySmall.withColor(t.colors().textInverse);
    s.family = QStringLiteral("JetBrainsMono");
    d.textStyle = s;
    return d;
}

ChartTooltipData ChartTheme::barTouchTooltipData(const QWidget *context)
{
    ChartTooltipData d = tooltipBase(context);
    d.autoDirection = true;
    // Rounds halves away from zero: 2.5 reads "3" and -2.5 reads "-3".
    d.text = [](double v) { return QString::number(std::llround(v)); };
    return d;
}

ChartTooltipData ChartTheme::lineTouchTooltipData(const QWidget *context)
{
    ChartTooltipData d = tooltipBase(context);
    d.text = [](double v) { return QString::number(v, 'f', 1); };
    return d;
}

// The result is above zero even for unusable input, which the callers need because they divide by
// it and add it in a loop.
double ChartTheme::readableInterval(double interval, double range, double axisPixels, double minPixels)
{
    if (interval <= 0 || range <= 0 || axisPixels <= 0) return interval > 0 ? interval : 1;
    double step = interval;
    static const double factors[] = {2, 2.5, 2};   // 1, 2, 5, 10, 20, 50 ... times
    int i = 0;
    // The factors multiply up to 2, 5, 10, 20 and so on. Interval 1 over a range of 100 on 168
    // pixels, at least 10 apart, goes 1, 2, 5, 10 and stops at 16.8 pixels. The step < range test
    // ends the loop on a very short axis.
    while (axisPixels * step / range < minPixels && step < range) {
        step *= factors[i % 3];
        ++i;
    }
    return step;
}

void ChartTheme::paintGrid(QPainter &p, const ChartGridData &grid, const QRectF &plot, double minY, double maxY)
{
    if (!grid.drawHorizontal || maxY <= minY) return;
    const double step = readableInterval(grid.horizontalInterval, maxY - minY, plot.height(), 10);
    QPen pen(grid.color, grid.strokeWidth);
    // Qt counts dash lengths in pen widths, so the pixel lengths are divided by the width.
    pen.setDashPattern({grid.dash[0] / grid.strokeWidth, grid.dash[1] / grid.strokeWidth});
    pen.setCapStyle(Qt::FlatCap);
    p.save();
    p.setPen(pen);
    p.setRenderHint(QPainter::Antialiasing, false);
    const double first = std::ceil(minY / step) * step;
    for (double v = first; v <= maxY + 1e-9; v += step) {
        const double y = plot.bottom() - (v - minY) / (maxY - minY) * plot.height();
        // Whole pixels plus a half, with antialiasing off, keep each line on one pixel row. The
        // tolerance in the loop keeps a last line that repeated addition pushed just past maxY.
        p.drawLine(QPointF(plot.left(), std::round(y) + 0.5), QPointF(plot.right(), std::round(y) + 0.5));
    }
    p.restore();
}

QRectF ChartTheme::tooltipRect(const ChartTooltipData &tip, const QString &text, const QPointF &anchor, bool above)
{
    const QFontMetricsF fm(tip.textStyle.font());
    const double innerMax = tip.maxWidth - 2 * tip.horizontalPadding;
    // The text wraps at the inner width, 104 by default; 1000 is just ample height. A word too
    // long to wrap can still be wider, so the box width is capped below.
    const QRectF textRect = fm.boundingRect(QRectF(0, 0, innerMax, 1000), Qt::AlignHCenter | Qt::TextWordWrap, text);
    const double w = std::min(tip.maxWidth, textRect.width() + 2 * tip.horizontalPadding);
    const double h = std::max(textRect.height(), tip.textStyle.lineHeight()) + 2 * tip.verticalPadding;
    const double x = anchor.x() - w / 2;
    // Above an anchor at y = 100 with margin 16, a box 30 high starts at 54; below it would start
    // at 116.
    const double y = above ? anchor.y() - tip.margin - h : anchor.y() + tip.margin;
    return QRectF(x, y, w, h);
}

void ChartTheme::paintTooltip(QPainter &p, const ChartTooltipData &tip, const QString &text, const QPointF &anchor,
                              bool above)
{
    const QRectF box = tooltipRect(tip, text, anchor, above);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tip.background);
    p.drawRoundedRect(box, tip.radius, tip.radius);
    p.setFont(tip.textStyle.font());
    p.setPen(tip.textStyle.color);
    // Takes off the same padding that tooltipRect added, so the text gets the room it was measured
    // for.
    p.drawText(box.adjusted(tip.horizontalPadding, tip.verticalPadding, -tip.horizontalPadding, -tip.verticalPadding),
               Qt::AlignCenter | Qt::TextWordWrap, text);
    p.restore();
}

QPainterPath ChartTheme::curve(const QList<QPointF> &pts, double smoothness)
{
    QPainterPath path;
    if (pts.isEmpty()) return path;
    path.moveTo(pts[0]);
    // No tangent yet, so the first control point falls on the first point.
    QPointF temp(0, 0);
    for (int i = 1; i < pts.size(); ++i) {
        const QPointF current = pts[i];
        const QPointF previous = pts[i - 1];
        const QPointF next = pts[i + 1 < pts.size() ? i + 1 : i];
        const QPointF c1 = previous + temp;
        // The tangent is half the step between the neighbours, scaled. It is used before this
        // point and again after it, so the segments join without a corner. For (0,0), (10,10),
        // (20,0) at 0.3 it is (3,0) in the middle, giving control points (7,10) and (13,10). The
        // last point acts as its own next.
        temp = (next - previous) / 2 * smoothness;
        const QPointF c2 = current - temp;
        path.cubicTo(c1, c2, current);
    }
    return path;
}
