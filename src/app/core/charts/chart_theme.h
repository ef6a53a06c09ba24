#pragma once
// The shared look of the charts: the dashed horizontal grid, no frame, the axis labels and the
// tooltip of a touched bar or point. Pages that draw charts of their own use the grid and
// tooltip from here as well.
#include "app/core/theme/app_theme_context.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

class QPainter;
class QPainterPath;
class QWidget;

// What a label builder knows about its axis.
struct ChartAxisMeta {
    double min = 0;
    double max = 0;
    double interval = 1;
    double axisPosition = 0;   // where the value sits along the axis, in pixels
    double parentAxisSize = 0; // the axis' length in pixels
};

// One axis label: its text in its style (the builder picks both).
struct ChartAxisLabel {
    QString text;
    TextStyle style;
    double rightPadding = 0;   // space kept free on the label's right
};

using ChartLabelBuilder = std::function<ChartAxisLabel(double value, const ChartAxisMeta &meta)>;

struct ChartGridData {
    bool drawHorizontal = true;
    bool drawVertical = false;
    double horizontalInterval = 1;
    QColor color;
    double strokeWidth = 1;
    QList<qreal> dash{2, 2};
};

struct ChartBorderData {
    bool show = false;
};

struct ChartTitlesData {
    ChartLabelBuilder bottom;
    double bottomReservedSize = 24;
    double bottomInterval = 1;
    ChartLabelBuilder left;   // never empty: the default labels the value cut to a whole number
    double leftInterval = 1;
    double leftReservedSize = 32;
    bool showTop = false;
    bool showRight = false;
};

struct ChartTooltipData {
    QColor background;
    double radius = 4;
    double horizontalPadding = 8;
    double verticalPadding = 6;
    double margin = 16;        // between the touched point and the box
    double maxWidth = 120;
    bool fitInsideChart = false;
    bool autoDirection = false; // bars: above or below, whichever fits
    TextStyle textStyle;
    std::function<QString(double value)> text;
};

class ChartTheme {
public:
    ChartTheme() = delete;

    static ChartGridData gridData(const QWidget *context);
    static const ChartBorderData &borderData();
    static ChartTitlesData titlesData(const QWidget *context, ChartLabelBuilder bottom,
                                      std::optional<double> leftInterval = std::nullopt,
                                      ChartLabelBuilder leftLabelBuilder = {},
                                      std::optional<double> leftReservedSize = std::nullopt);
    // The default left label: the value cut to a whole number (toward zero).
    static ChartAxisLabel defaultLeftLabel(const QWidget *context, double value);
    // A bottom label in the default left label's look, for builders that only pick the text.
    static ChartAxisLabel axisLabel(const QWidget *context, const QString &text);
    static ChartTooltipData barTouchTooltipData(const QWidget *context);
    static ChartTooltipData lineTouchTooltipData(const QWidget *context);

    // Painting helpers shared by the components and by pages with charts of their own.
    static void paintGrid(QPainter &p, const ChartGridData &grid, const QRectF &plot, double minY, double maxY);
    // The tooltip box for `anchor` (the touched point); `above` puts it over the point.
    static QRectF tooltipRect(const ChartTooltipData &tip, const QString &text, const QPointF &anchor, bool above);
    static void paintTooltip(QPainter &p, const ChartTooltipData &tip, const QString &text, const QPointF &anchor,
                             bool above);
    // The step between grid lines or labels actually drawn: `interval`, widened by 2, 5, 10 ...
    // times when lines would crowd closer than `minPixels` on an axis of `axisPixels`.
    static double readableInterval(double interval, double range, double axisPixels, double minPixels);
    // A smooth curve through the points: each point's tangent follows its neighbours, scaled
    // by `smoothness` (0 gives straight segments).
    static QPainterPath curve(const QList<QPointF> &points, double smoothness);
};
