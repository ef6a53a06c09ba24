// Speed of the map panning across 100 tiles that come from the disk cache, against drawing the
// same pixmaps at the same places without the map's logic (projection, cache, disk). The feed's
// figures are in bench_lists.
// Prints one "ratio" line per pair (see scripts/bench).
#include "app/core/maps/app_map_view.h"
#include "app/core/maps/map_projection.h"
#include "app/core/maps/map_theme.h"
#include "app/core/maps/map_tile_cache.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"

#include <QApplication>
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kZoom = 12;
constexpr int kGrid = 10;            // 10 × 10 tiles
const QSize kView(512, 384);         // two by one and a half tiles on screen
constexpr int kFrames = 60;          // steps of one pan across the whole grid

// The tiles of the benchmark: a 10 × 10 block round Istanbul at zoom 12.
struct TileSet {
    QTemporaryDir dir;
    std::unique_ptr<MapTileCache> cache;
    QList<TileId> tiles;
    QHash<QString, QPixmap> pixmaps;   // the same pictures, decoded once, for the plain drawing
    TileId first;
};

QByteArray tilePng(int x, int y)
{
    QImage img(256, 256, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((x * 37 + y * 11) % 360, 60, 235));
    QPainter p(&img);
    p.setPen(QPen(Qt::white, 3));
    for (int i = 16; i < 256; i += 48) {
        p.drawLine(i, 0, i, 256);
        p.drawLine(0, i, 256, i);
    }
    p.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, QStringLiteral("%1/%2").arg(x).arg(y));
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

TileSet &tileSet()
{
    static TileSet *set = [] {
        auto *s = new TileSet;
        s->cache = std::make_unique<MapTileCache>();
        s->cache->setCacheDirectory(s->dir.path());
        s->first = WebMercator::tileAt(QGeoCoordinate(41.05, 28.90), kZoom);
        for (int dy = 0; dy < kGrid; ++dy)
            for (int dx = 0; dx < kGrid; ++dx) {
                const TileId t{kZoom, s->first.x + dx, s->first.y + dy};
                const QUrl url = MapTheme::tileUrl(Brightness::light, t, false);
                const QByteArray png = tilePng(t.x, t.y);
                s->cache->storeOnDisk(url, png);
                QPixmap pm;
                pm.loadFromData(png);
                s->pixmaps.insert(url.toString(), pm);
                s->tiles << t;
            }
        return s;
    }();
    return *set;
}

// The camera centre of frame i: from the grid's top-left corner to its bottom-right one.
QGeoCoordinate centreOf(int frame)
{
    const TileSet &s = tileSet();
    const double ts = WebMercator::kTileSize;
    const QPointF a((s.first.x) * ts + kView.width() / 2.0, (s.first.y) * ts + kView.height() / 2.0);
    const QPointF b((s.first.x + kGrid) * ts - kView.width() / 2.0, (s.first.y + kGrid) * ts - kView.height() / 2.0);
    const double t = frame / double(kFrames - 1);
    // A zig-zag over the rows, so every tile of the block comes into view.
    const int rows = 6;
    const double row = std::floor(t * rows);
    const double along = t * rows - row;
    const double x = int(row) % 2 == 0 ? a.x() + (b.x() - a.x()) * along : b.x() - (b.x() - a.x()) * along;
    const double y = a.y() + (b.y() - a.y()) * std::min(1.0, row / (rows - 1));
    return WebMercator::unproject(QPointF(x, y), kZoom);
}

void BM_MapPanFromDisk(benchmark::State &state)
{
    TileSet &s = tileSet();
    AppMapView view(centreOf(0), kZoom);
    view.setTileCache(s.cache.get());
    view.resize(kView);
    view.show();
    QImage frame(kView, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Every pan starts with nothing in memory: each tile is read and decoded from disk.
        s.cache->clearMemory();
        for (int i = 0; i < kFrames; ++i) {
            view.controller()->move(centreOf(i), kZoom);
            QPainter p(&frame);
            view.render(&p);
        }
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

void BM_MapPanFromMemory(benchmark::State &state)
{
    TileSet &s = tileSet();
    AppMapView view(centreOf(0), kZoom);
    view.setTileCache(s.cache.get());
    view.resize(kView);
    view.show();
    QImage frame(kView, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < kFrames; ++i) view.controller()->move(centreOf(i), kZoom);   // warm
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            view.controller()->move(centreOf(i), kZoom);
            QPainter p(&frame);
            view.render(&p);
        }
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

// The same frames: the background, then each visible tile's pixmap at its place.
void BM_PlainTileDrawing(benchmark::State &state)
{
    TileSet &s = tileSet();
    QImage frame(kView, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            const QPointF c = WebMercator::project(centreOf(i), kZoom);
            const QPointF origin = c - QPointF(kView.width() / 2.0, kView.height() / 2.0);
            QPainter p(&frame);
            p.fillRect(frame.rect(), QColor(0xE0E0E0));
            for (const TileId &t : std::as_const(s.tiles)) {
                const QRectF r(t.x * 256.0 - origin.x(), t.y * 256.0 - origin.y(), 256, 256);
                if (!r.intersects(QRectF(QPointF(0, 0), QSizeF(kView)))) continue;
                p.drawPixmap(r.topLeft(), s.pixmaps.value(MapTheme::tileUrl(Brightness::light, t, false).toString()));
            }
        }
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

BENCHMARK(BM_MapPanFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapPanFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTileDrawing)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    void ratio(const char *label, const char *what, const char *against) const
    {
        const auto a = times.find(what);
        const auto b = times.find(against);
        if (a != times.end() && b != times.end() && b->second > 0)
            std::printf("%s ratio: %.2f\n", label, a->second / b->second);
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tile addresses of a host that is never asked: every tile is on disk.
    qputenv("ZANDREL_MAP_TILE_BASE", "http://127.0.0.1:9/tiles/{s}");
    QApplication app(argc, argv);
    // The fonts come from the bundle beside the benchmarks' folder unless one is named.
    if (qEnvironmentVariableIsEmpty("ZANDREL_BUNDLE_DIR"))
        qputenv("ZANDREL_BUNDLE_DIR", (QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle")).toUtf8());
    AppFonts::registerBundled();
    AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(AppRole::veli, AppTheme::lightTheme(AppRole::veli))));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.ratio("map_pan_disk_vs_plain_drawing", "BM_MapPanFromDisk", "BM_PlainTileDrawing");
    reporter.ratio("map_pan_memory_vs_plain_drawing", "BM_MapPanFromMemory", "BM_PlainTileDrawing");
    return 0;
}
