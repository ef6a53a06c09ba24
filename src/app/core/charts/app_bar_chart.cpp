/*
 * Draws an animated bar chart and answers which bar lies under the pointer. Each bar moves from a
 * starting value to its target with the transition's progress, and the axis range is interpolated
 * the same way, so bars, grid and titles stay in step. barRect turns that state into geometry that
 * painting and tooltips share. A change of values restarts the transition from what is on screen
 * at that moment.
 */
#include "app/core/charts/app_bar_chart.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

// Start and target values are the same at first, so the bars stand at full height until setValues
// is called.
AppBarChart::AppBarChart(const QList<double> &values, ChartLabelBuilder bottomLabelBuilder, double barWidth,
                         const QColor &color, QWidget *parent)
    : ChartCanvas(320, ComponentCurves::easeOutCubic(), parent), m_values(values), m_from(values),
      m_bottom(std::move(bottomLabelBuilder)), m_barWidth(barWidth), m_color(color)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Çubuk grafik"));
}

void AppBarChart::setValues(const QList<double> &values)
{
    QList<double> from;
    // Must run before m_values is replaced, because valueNow reads the old start and target. A bar
    // halfway from 10 to 20 starts its next move at 15, and a bar that did not exist before grows
    // from 0.
    for (int i = 0; i < values.size(); ++i) from << (i < m_values.size() ? valueNow(i) : 0.0);
    m_from = from;
    m_values = values;
    startTransition();
}

void AppBarChart::setBarWidth(double w)
{
    m_barWidth = w;
    update();
}

QPair<double, double> AppBarChart::rangeOf(const QList<double> &values)
{
    // Starting both ends at 0 keeps the zero line in range: 3 and 7 give 0 to 7, while -4 and -2
    // give -4 to 0. Infinite and NaN values are ignored.
    double lo = 0, hi = 0;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // All zero: keep a unit range so nothing divides by zero.
    if (hi - lo <= 0) hi = lo + 1;
    return {lo, hi};
}

QPair<double, double> AppBarChart::verticalRange() const { return rangeOf(m_values); }

double AppBarChart::valueNow(int i) const
{
    // A value that is not finite is drawn as 0. The index must lie within m_values; only the start
    // list may be shorter.
    const double to = std::isfinite(m_values[i]) ? m_values[i] : 0;
    const double from = i < m_from.size() && std::isfinite(m_from[i]) ? m_from[i] : 0;
    return lerp(from, to, progress());
}

QRectF AppBarChart::plotRect() const
{
    const ChartTitlesData titles = ChartTheme::titlesData(this, m_bottom);
    const double top = 8;   // half a label above the top line
    // At least one pixel each way, so a widget smaller than its reserved title space still has a
    // valid plot.
    return QRectF(titles.leftReservedSize, top, std::max(1.0, width() - titles.leftReservedSize),
                  std::max(1.0, height() - top - titles.bottomReservedSize));
}

QRectF AppBarChart::barRect(int i) const
{
    if (i < 0 || i >= m_values.size()) return {};
    const QRectF plot = plotRect();
    const auto to = rangeOf(m_values);
    const auto from = rangeOf(m_from);
    // The range moves along with the values; jumping to the new range at once would make unchanged
    // bars change height abruptly.
    const double lo = lerp(from.first, to.first, progress());
    const double hi = lerp(from.second, to.second, progress());
    const int n = m_values.size();
    // Groups spread evenly: equal space before, between and after them.
    const double gap = std::max(0.0, (plot.width() - n * m_barWidth) / (n + 1));
    // With a plot 300 wide and three bars of 20, the gap is 240 / 4 = 60 and the bars start at 60,
    // 140 and 220. Bars too wide for the plot get no gap and run past its right edge.
    const double x = plot.left() + gap * (i + 1) + m_barWidth * i;
    // Maps lo to the bottom edge and hi to the top. For a range of -5 to 15 and a height of 200,
    // zero lies 50 above the bottom.
    const auto yOf = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };
    const double v = valueNow(i);
    const double y0 = yOf(0), y1 = yOf(v);
    // The minimum and maximum keep the height positive for negative bars, which hang below the
    // zero line.
    return QRectF(QPointF(x, std::min(y0, y1)), QPointF(x + m_barWidth, std::max(y0, y1)));
}

std::optional<int> AppBarChart::barAt(const QPointF &pos) const
{
    // The first match wins, so where touch areas overlap the bar further left is chosen.
    for (int i = 0; i < m_values.size(); ++i)
        if (touchRect(i).contains(pos)) return i;
    return std::nullopt;
}

std::optional<int> AppBarChart::touchedBar() const
{
    if (!hoverPos()) return std::nullopt;
    return barAt(*hoverPos());
}

QString AppBarChart::tooltipText(int i) const
{
    // Shows the target value even while the bar is still moving; an index out of range reads as 0.
    return ChartTheme::barTouchTooltipData(this).text(i >= 0 && i < m_values.size() ? m_values[i] : 0);
}

void AppBarChart::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const auto to = rangeOf(m_values);
    const auto from = rangeOf(m_from);
    // The same interpolation as in barRect, so the grid lines match the bar heights during a
    // transition.
    const double lo = lerp(from.first, to.first, progress());
    const double hi = lerp(from.second, to.second, progress());

    ChartTheme::paintGrid(p, ChartTheme::gridData(this), plot, lo, hi);
    const ChartTitlesData titles = ChartTheme::titlesData(this, m_bottom);
    paintLeftTitles(p, titles, plot, lo, hi);

    const QColor top = t.colors().secondary.shade500;
    // Far enough left that the first label passes the overlap test.
    double lastLabelRight = -1e9;
    for (int i = 0; i < m_values.size(); ++i) {
        const QRectF r = barRect(i);
        if (r.height() > 0.01) {
            const bool negative = valueNow(i) < 0;
            // Rounded at the end away from zero.
            const QPainterPath bar = negative ? ComponentPaint::roundedRect(r, 0, 0, 4, 4)
                                              : ComponentPaint::roundedRect(r, 4, 4, 0, 0);
            QLinearGradient g(QPointF(0, r.bottom()), QPointF(0, r.top()));
            g.setColorAt(0, m_color);
            g.setColorAt(1, top);
            p.fillPath(bar, g);
        }
        if (m_bottom) {
            const double cx = r.center().x();
            ChartAxisMeta meta{0, double(m_values.size() - 1), 1, cx - plot.left(), plot.width()};
            const ChartAxisLabel label = m_bottom(i, meta);
            const double w = QFontMetricsF(label.style.font()).horizontalAdvance(label.text);
            // Labels that would run into the previous one are left out.
            if (!label.text.isEmpty() && cx - w / 2 > lastLabelRight + 2) {
                paintBottomTitle(p, titles, cx, i, plot, meta);
                // Only a drawn label moves this mark. If one ends at 120, a label starting at 121
                // is skipped, and the next is still measured against 120.
                lastLabelRight = cx + w / 2;
            }
        }
    }

    // Comes after the loop so that the tooltip lies over the bars and labels.
    if (const auto touched = touchedBar()) {
        const ChartTooltipData tip = ChartTheme::barTouchTooltipData(this);
        const QRectF r = barRect(*touched);
        const bool negative = m_values[*touched] < 0;
        const QString text = tooltipText(*touched);
        // The tooltip starts above a positive bar's top or below a negative bar's bottom, and
        // switches sides at most once if it would leave the widget.
        QPointF anchor(r.center().x(), negative ? r.bottom() : r.top());
        bool above = !negative;
        // Above when it fits, else below.
        if (above && ChartTheme::tooltipRect(tip, text, anchor, true).top() < 0) above = false;
        else if (!above && ChartTheme::tooltipRect(tip, text, anchor, false).bottom() > height()) above = true;
        ChartTheme::paintTooltip(p, tip, text, anchor, above);
    }
}
