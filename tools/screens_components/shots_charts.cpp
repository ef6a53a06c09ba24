// The four charts with sample data, one with its tooltip showing.
#include "gallery.h"

#include "app/core/charts/app_bar_chart.h"
#include "app/core/charts/app_line_chart.h"
#include "app/core/charts/app_pie_chart.h"
#include "app/core/charts/sparkline.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Indexed by the x value of the line chart, which runs from 0 to 6, so the order here must match
// the order of the sample values.
const QStringList kDays{"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};

// A card around a chart.
class Card : public QWidget {
public:
    // The layout takes over both the title and the content, so the card owns the chart once it is
    // built. Stretch 1 on the content gives it the height left over by the title row. The title
    // gets its colour through a callback that receives the theme context, not as a fixed value.
    explicit Card(QWidget *content, const QString &title)
    {
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(16, 14, 16, 12);
        col->setSpacing(10);
        col->addWidget(new AppText(title, [](const AppThemeContext &t) {
            return t.text().titleSmall.withColor(t.colors().textPrimary);
        }));
        col->addWidget(content, 1);
    }

protected:
    // The background is drawn by hand, with the theme read again on each paint, so a repaint picks
    // up whatever colours apply to this widget at that moment.
    void paintEvent(QPaintEvent *) override
    {
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(t.colors().border, 1));
        p.setBrush(t.colors().surface);
        // The half-pixel inset puts the centre of the 1-pixel border on half coordinates, so the
        // stroke fills whole pixels and stays inside the widget. For a width of 100 the outline
        // runs from 0.5 to 99.5 and the stroke covers 0 to 100. Without it, the border would blur
        // and lose its outer half.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// Stacks a large and a small line with no gap or margin, both centred horizontally. The widget is
// returned without a parent, so the caller must hand it to something that takes it over.
QWidget *centreLabel(const QString &big, const QString &small)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *a = new AppText(big, [](const AppThemeContext &t) {
        return t.text().titleMedium.withWeight(800).withColor(t.colors().textPrimary);
    });
    a->setAlignment(Qt::AlignHCenter);
    auto *b = new AppText(small, [](const AppThemeContext &t) {
        return t.text().labelSmall.withColor(t.colors().textTertiary);
    });
    b->setAlignment(Qt::AlignHCenter);
    col->addWidget(a);
    col->addWidget(b);
    return w;
}

// Sends a made-up mouse move with no button held, which is handled before the call returns. The
// point is in the target's own coordinates and is mapped to global ones for the event. sendEvent
// does not take ownership, so the event can live on the stack.
void hover(QWidget *target, QPointF at)
{
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

} // namespace

// The shot carries two callbacks. The first builds the page, and the second gets a root widget,
// looks up the charts in it and sends the hover moves. No widget is created while the list itself
// is being put together.
QList<Shot> Gallery::chartShots()
{
    QList<Shot> shots;
    shots << Shot{QStringLiteral("charts"), QSize(960, 700), [](bool) {
        // Fourteen values, with labels counted from one: position 0 is labelled "1" and position
        // 13 is labelled "14".
        auto *bar = new AppBarChart({3, 7, 5, 9, 6, 2, 8, 4, 7, 10, 6, 5, 8, 3},
                                    [](double v, const ChartAxisMeta &) {
                                        return ChartTheme::axisLabel(nullptr, QString::number(int(v) + 1));
                                    },
                                    14, QColor(0x3B82F6));
        // The name is how the second callback finds this chart again, since it cannot see the
        // local pointer. The same holds for the line chart.
        bar->setObjectName(QStringLiteral("bar"));
        QList<QPointF> pts;
        const QList<double> ys{12, 18, 15, 24, 31, 27, 36};
        // The x value is the plain index, which lets the axis callback turn it back into a day
        // name.
        for (int i = 0; i < ys.size(); ++i) pts << QPointF(i, ys[i]);
        auto *line = new AppLineChart(pts, 0, 45, 9, [](double v, const ChartAxisMeta &) {
            // The cast drops the fraction, so 4.0 and 4.6 both give index 4. Indexes outside the
            // seven days get an empty label instead of reading past the list.
            const int i = int(v);
            return ChartTheme::axisLabel(nullptr, i >= 0 && i < kDays.size() ? kDays[i] : QString());
        });
        line->setObjectName(QStringLiteral("line"));
        // The shares add up to 100 (62 + 23 + 15). The centre text is typed separately, so it must
        // be changed together with the first share.
        auto *pie = new AppPieChart({{62, QColor(0x22C55E)}, {23, QColor(0xF59E0B)}, {15, QColor(0xEF4444)}},
                                    centreLabel(QStringLiteral("%62"), QStringLiteral("tahsilat")), 22);
        pie->setFixedSize(130, 130);
        // These are counts, not percentages: 18 and 4 make the 22 shown in the centre text.
        auto *pie2 = new AppPieChart({{18, QColor(0x3B82F6)}, {4, QColor(0xCBD5E1)}},
                                     centreLabel(QStringLiteral("18/22"), QStringLiteral("geldi")), 20);
        pie2->setFixedSize(128, 128);
        auto *rings = new QWidget;
        auto *rl = new QHBoxLayout(rings);
        // Equal stretches at both ends keep the pair of rings centred however wide the card gets.
        rl->addStretch(1);
        rl->addWidget(pie);
        rl->addSpacing(24);
        rl->addWidget(pie2);
        rl->addStretch(1);

        auto *sparks = new QWidget;
        auto *grid = new QGridLayout(sparks);
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(10);
        // The rows cover different shapes of data: a rising series, a falling one, a flat one
        // whose minimum equals its maximum, and a single value that has no second point to draw a
        // line to.
        const QList<QPair<QString, QList<double>>> users{
            {QStringLiteral("Ayşe Yılmaz"), {12, 18, 9, 22, 30, 26, 34}},
            {QStringLiteral("Mehmet Kaya"), {40, 32, 35, 20, 18, 25, 15}},
            {QStringLiteral("Zeynep Demir"), {5, 5, 5, 5, 5, 5, 5}},
            {QStringLiteral("Can Öztürk"), {7}}};
        int r = 0;
        for (const auto &u : users) {
            grid->addWidget(new AppText(u.first, [](const AppThemeContext &t) {
                return t.text().bodyMedium.withColor(t.colors().textPrimary);
            }), r, 0);
            auto *sp = new Sparkline(u.second, QColor(0xFF8C42));
            sp->setFixedWidth(64);
            grid->addWidget(sp, r, 1);
            ++r;
        }
        // Column 2 holds no widget. It soaks up the spare width, so names and sparklines stay
        // together on the left.
        grid->setColumnStretch(2, 1);

        auto *top = new QWidget;
        auto *tl = new QHBoxLayout(top);
        tl->setContentsMargins(0, 0, 0, 0);
        tl->setSpacing(16);
        auto *barCard = new Card(bar, QStringLiteral("Günlük ziyaret"));
        auto *lineCard = new Card(line, QStringLiteral("Haftalık süre (dk)"));
        barCard->setMinimumHeight(280);
        lineCard->setMinimumHeight(280);
        tl->addWidget(barCard, 1);
        tl->addWidget(lineCard, 1);
        auto *bottom = new QWidget;
        auto *bl = new QHBoxLayout(bottom);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(16);
        bl->addWidget(new Card(rings, QStringLiteral("Halka grafikler")), 1);
        bl->addWidget(new Card(sparks, QStringLiteral("Eğilim çizgileri")), 1);
        return page({top, bottom});
    }, 500, [](QWidget *root) {
        // Index 9 holds the value 10, the highest of the bars. The null check skips the hover if
        // no chart with that name is under the root.
        if (auto *bar = root->findChild<AppBarChart *>(QStringLiteral("bar"))) hover(bar, bar->barRect(9).center());
        // Point 4 is the value 31. The move lands 3 pixels to its right, so the hover does not
        // depend on an exact hit.
        if (auto *line = root->findChild<AppLineChart *>(QStringLiteral("line"))) hover(line, line->pixelOf(4) + QPointF(3, 0));
    }};
    return shots;
}
