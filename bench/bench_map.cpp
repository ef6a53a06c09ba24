// Speed of the map panning across a 10 x 10 block of tiles against drawing the same tiles
// at the same places without the map's logic (projection, cache, widget), on the same inputs:
//  - from disk: both read and decode the same 100 PNG tiles from files as they come into view;
//  - from memory: both draw pictures decoded in advance.
// Prints one "ratio" line per pair with min / median / max over repetitions (see scripts/bench).
#include "bench_stats.h"

#include "app/core/maps/app_map_view.h"
#include "app/core/maps/map_projection.h"
#include "app/core/maps/map_theme.h"
#include "app/core/maps/map_tile_cache.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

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
    QHash<QString, QPixmap> pixmaps;    // the same pictures, decoded once, for the plain drawing
    QHash<QString, QString> plainFiles; // the same PNG bytes in files of their own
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
                const QString plain = s->dir.filePath(QStringLiteral("plain-%1-%2.png").arg(t.x).arg(t.y));
                QFile out(plain);
                if (out.open(QIODevice::WriteOnly))
                    out.write(png);
                s->plainFiles.insert(url.toString(), plain);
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

// The same frames without the map: the background, then each visible tile's picture at its
// place. `fromDisk`: every pan starts with nothing in memory and reads and decodes each tile
// from the same PNG bytes on disk the first time it shows, as the map's cache does.
void plainPan(benchmark::State &state, bool fromDisk)
{
    TileSet &s = tileSet();
    QImage frame(kView, QImage::Format_ARGB32_Premultiplied);
    QHash<QString, QPixmap> decoded;
    for (auto _ : state) {
        if (fromDisk)
            decoded.clear();
        for (int i = 0; i < kFrames; ++i) {
            const QPointF c = WebMercator::project(centreOf(i), kZoom);
            const QPointF origin = c - QPointF(kView.width() / 2.0, kView.height() / 2.0);
            QPainter p(&frame);
            p.fillRect(frame.rect(), QColor(0xE0E0E0));
            for (const TileId &t : std::as_const(s.tiles)) {
                const QRectF r(t.x * 256.0 - origin.x(), t.y * 256.0 - origin.y(), 256, 256);
                if (!r.intersects(QRectF(QPointF(0, 0), QSizeF(kView)))) continue;
                const QString key = MapTheme::tileUrl(Brightness::light, t, false).toString();
                if (!fromDisk) {
                    p.drawPixmap(r.topLeft(), s.pixmaps.value(key));
                    continue;
                }
                auto it = decoded.find(key);
                if (it == decoded.end()) {
                    QFile file(s.plainFiles.value(key));
                    QImage img;
                    if (file.open(QIODevice::ReadOnly))
                        img.loadFromData(file.readAll());
                    it = decoded.insert(key, QPixmap::fromImage(std::move(img)));
                }
                p.drawPixmap(r.topLeft(), *it);
            }
        }
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

void BM_PlainPanFromDisk(benchmark::State &state) { plainPan(state, true); }
void BM_PlainPanFromMemory(benchmark::State &state) { plainPan(state, false); }

BENCHMARK(BM_MapPanFromDisk)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PlainPanFromDisk)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_MapPanFromMemory)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PlainPanFromMemory)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tile addresses of a host that is never asked: every tile is on disk.
    qputenv("ZANDREL_MAP_TILE_BASE", "http://127.0.0.1:9/tiles/{s}");
    QApplication app(argc, argv);
    AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(AppRole::veli, AppTheme::lightTheme(AppRole::veli))));
    tileSet();
    bench::RatioReporter reporter;
    bench::runInterleaved(argc, argv, reporter);
    // CPU time of the whole process (the painter hands large fills to Qt's threads). Goal:
    // the map's projection, tile bookkeeping and cache look-ups at most double the drawing.
    reporter.ratio("map_pan_disk_vs_plain_pan_disk", "BM_MapPanFromDisk", "BM_PlainPanFromDisk", bench::Clock::cpu, 2.0);
    reporter.ratio("map_pan_memory_vs_plain_pan_memory", "BM_MapPanFromMemory", "BM_PlainPanFromMemory", bench::Clock::cpu, 2.0);
    return 0;
}
