/*
 * Paints figure tiles and arranges them in a grid that picks its column count from the width.
 * Height and placement both go through columnsFor() and gap(), so the height a layout is told
 * matches what arrange() sets. appStatIzgarasi() builds tiles and grid once, then attaches effects
 * that rewrite the values and toggle visibility without rebuilding anything.
 */
#include "app/core/ui/kit/app_stat_card.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "platform/reactive/reactive_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>

// ---- AppStatCard -------------------------------------------------------------------------------

AppStatCard::AppStatCard(const QString &label, const QString &value, char32_t icon, ColorFn color,
                               QWidget *parent)
    : ThemedWidget(parent), m_label(label), m_value(value), m_icon(icon), m_color(std::move(color))
{
    setObjectName(QStringLiteral("appStatCard"));
    setAccessibleName(label);
    setAccessibleDescription(value);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AppStatCard::setValue(const QString &value)
{
    m_value = value;
    // The value is only painted, so the accessible description has to be kept in step for
    // assistive tools.
    setAccessibleDescription(value);
    update();
}

QSize AppStatCard::sizeHint() const { return QSize(160, 96); }
QSize AppStatCard::minimumSizeHint() const { return QSize(100, 96); }

void AppStatCard::paintEvent(QPaintEvent *)
{
    const AppThemeContext t(this);
    const auto &c = t.colors();
    const QColor accent = m_color ? m_color(t) : c.primary.shade500;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the one-pixel outline falls on whole pixels and isn't cut
    // at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, t.radius().md, t.radius().md);
    p.fillPath(path, c.surface);
    // Tints mixed with the card's colour: a translucent stroke round a tile this tall goes to
    // Qt's thread pool and waits for it; an opaque one stays on this thread.
    p.setPen(QPen(opaqueOver(withAlpha(accent, 0.25), c.surface), 1));
    p.drawPath(path);

    const double pad = 14;
    const QRectF plate(pad, pad, 30, 30);
    QPainterPath pp;
    pp.addRoundedRect(plate, t.radius().sm, t.radius().sm);
    p.fillPath(pp, opaqueOver(withAlpha(accent, 0.12), c.surface));
    AppIcons::paint(p, plate, m_icon, accent, 16);

    const TextStyle ls = t.text().labelMedium.withWeight(600).withColor(c.textSecondary);
    const QFont lf = ComponentPaint::font(ls);
    p.setFont(lf);
    p.setPen(ls.color);
    // The label gets what remains right of the plate: it starts at 14 + 30 + 8 = 52, so a tile 160
    // wide leaves 94 before the right padding.
    const double lx = plate.right() + 8, lw = width() - lx - pad;
    p.drawText(QRectF(lx, plate.top(), lw, plate.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(lf).elidedText(m_label, Qt::ElideRight, lw));

    // The value shrinks until it fits the tile.
    TextStyle vs = t.text().headlineSmall.withWeight(800).withColor(c.textPrimary);
    const double avail = width() - 2 * pad;
    QFont vf = ComponentPaint::font(vs);
    // Drops one size at a time and measures again. It stops once the size is 10 or less, even if
    // the text is still too wide.
    while (vs.size > 10 && QFontMetricsF(vf).horizontalAdvance(m_value) > avail) {
        vs = vs.withSize(vs.size - 1);
        vf = ComponentPaint::font(vs);
    }
    p.setFont(vf);
    p.setPen(vs.color);
    // In a tile 96 high the plate ends at 44, so the value is centred between 50 and 86.
    p.drawText(QRectF(pad, plate.bottom() + 6, avail, height() - plate.bottom() - 6 - pad + 4),
               Qt::AlignVCenter | Qt::AlignLeft, m_value);
}

// ---- AppStatGrid -------------------------------------------------------------------------------

AppStatGrid::AppStatGrid(QList<AppStatCard *> tiles, QWidget *parent) : ThemedWidget(parent), m_tiles(std::move(tiles))
{
    setObjectName(QStringLiteral("appStatGrid"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (AppStatCard *tile : m_tiles) tile->setParent(this);
    // Shown with its parent: a grid built before it is placed would otherwise open as a window.
    if (m_tiles.isEmpty()) hide();
}

// Four tiles with a gap of 8 need 4 * 150 + 3 * 8 = 624 for one row; from 308 they stand in two
// columns, below that in one. The count caps the result, and 0 means there is nothing to lay out.
int AppStatGrid::columnsFor(int width, int count, int gap)
{
    if (count <= 0) return 0;
    if (width >= count * 150 + (count - 1) * gap) return count;
    if (width >= 300 + gap) return std::min(2, count);
    return 1;
}

int AppStatGrid::gap() const { return int(AppThemeContext(this).spacing().xs); }

int AppStatGrid::heightForWidth(int width) const
{
    const int g = gap();
    const int cols = columnsFor(width, int(m_tiles.size()), g);
    if (!cols) return 0;
    // Rounds up so a partly filled last row counts: five tiles in two columns give (5 + 1) / 2 = 3
    // rows.
    const int rows = (int(m_tiles.size()) + cols - 1) / cols;
    // The first tile's height stands for the whole grid; arrange() uses the same one.
    const int h = m_tiles.first()->sizeHint().height();
    return rows * h + (rows - 1) * g;
}

QSize AppStatGrid::sizeHint() const
{
    // Before the first layout the width says little, so the hint assumes at least 320.
    const int w = std::max(320, width());
    return QSize(w, heightForWidth(w));
}

void AppStatGrid::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrange(e->size().width());
}

void AppStatGrid::themeChanged()
{
    arrange(width());
    updateGeometry();
}

void AppStatGrid::arrange(int width)
{
    const int g = gap();
    const int cols = columnsFor(width, int(m_tiles.size()), g);
    if (!cols) return;
    const bool changed = cols != m_columns;
    m_columns = cols;
    const int h = m_tiles.first()->sizeHint().height();
    // Kept fractional so rounding doesn't add up across a row. At width 500 with three columns and
    // a gap of 8, each is 161.33 wide and they start at 0, 169 and 338.
    const double w = (width - (cols - 1) * g) / double(cols);
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int row = i / cols, col = i % cols;
        const int x = int(col * (w + g));
        // The last column ends exactly at the grid's edge and takes up the rounding remainder.
        const int right = col == cols - 1 ? width : int(col * (w + g) + w);
        m_tiles[i]->setGeometry(x, row * (h + g), right - x, h);
    }
    // Another column count means another height, so the parent layout must ask again; doing it
    // only on a change avoids needless layout passes.
    if (changed) updateGeometry();
}

// ---- appStatIzgarasi ---------------------------------------------------------------------------

std::function<QString()> appSayi(std::function<qint64()> sayi)
{
    // `sayi` is called unchecked, so it must be set.
    return [sayi = std::move(sayi)] { return QString::number(sayi()); };
}

AppStatGrid *appStatIzgarasi(const QList<AppStatFigur> &figurler, std::function<bool()> visible, QWidget *parent)
{
    QList<AppStatCard *> tiles;
    for (const AppStatFigur &f : figurler) {
        auto *tile = new AppStatCard(f.label, QString(), f.icon, f.color);
        tile->setObjectName(f.name);
        tiles.append(tile);
    }
    auto *grid = new AppStatGrid(tiles, parent);
    for (int i = 0; i < figurler.size(); ++i) {
        AppStatCard *tile = tiles.at(i);
        // Copied, because the effect runs again after the list of figures is gone. A figure
        // without `value` keeps its empty text.
        const std::function<QString()> value = figurler.at(i).value;
        if (value) effect(tile, [tile, value] { tile->setValue(value()); });
    }
    if (visible) effect(grid, [grid, visible] { setShown(grid, visible()); });
    return grid;
}
