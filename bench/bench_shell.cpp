// Speed of the shell's theme and overlay paths against painting the same shell once:
//  - switching the role's theme and painting the desktop shell again;
//  - opening the command palette and painting;
//  - a frame with the palette's backdrop blur against the same frame without it.
// Prints one "ratio" line per pair with min / median / max over repetitions (see scripts/bench).
#include "bench_stats.h"
#include "shell_fixture.h"

#include "app/core/command_palette/command_palette.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/core/shell/header_host.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/decorative_surfaces.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/motion.h"
#include "platform/overlay/overlay_host.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

Shell *g_shell = nullptr;

Shell &shell() { return *g_shell; }

void BM_PaintShell(benchmark::State &state)
{
    Shell &s = shell();
    AppThemeHost::apply(themeFor(AppRole::kres, false));
    Shell::settle();
    for (auto _ : state) s.paint();
}
BENCHMARK(BM_PaintShell)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SwitchRoleThemeAndPaint(benchmark::State &state)
{
    Shell &s = shell();
    const AppRole roles[] = {AppRole::kres, AppRole::ogretmen, AppRole::veli, AppRole::sofor, AppRole::yonetim};
    int i = 0;
    for (auto _ : state) {
        const AppRole role = roles[i++ % 5];
        AppThemeHost::apply(themeFor(role, false));
        Shell::settle();
        s.paint();
    }
    AppThemeHost::apply(themeFor(AppRole::kres, false));
    Shell::settle();
}
BENCHMARK(BM_SwitchRoleThemeAndPaint)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_OpenPaletteAndPaint(benchmark::State &state)
{
    Shell &s = shell();
    for (auto _ : state) {
        CommandPalette::open(s.shell);
        Shell::settle();
        s.paint();
        state.PauseTiming();
        DialogHost::closeAll(&s.window);
        Shell::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPaletteAndPaint)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void paletteFrame(benchmark::State &state, bool blur)
{
    Shell &s = shell();
    CommandPaletteView *view = CommandPalette::open(s.shell);
    Shell::settle();
    view->glass()->setBackdropEnabled(blur);
    for (auto _ : state) s.paint();
    DialogHost::closeAll(&s.window);
    Shell::settle();
}

void BM_PaletteFrameWithBlur(benchmark::State &state) { paletteFrame(state, true); }
void BM_PaletteFrameWithoutBlur(benchmark::State &state) { paletteFrame(state, false); }
BENCHMARK(BM_PaletteFrameWithBlur)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PaletteFrameWithoutBlur)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    Motion::setReduced(true);  // measure the work, not the entrance animations
    bench::RatioReporter reporter;
    auto owned = std::make_unique<Shell>();
    g_shell = owned.get();
    bench::runInterleaved(argc, argv, reporter);
    // CPU time of the whole process (the painter hands large fills to Qt's threads), which a
    // busy machine disturbs far less than the wall clock. The goals: a role switch (a new
    // theme for every widget, then a frame) costs at most 3 frames of the same shell; opening
    // the palette (building it, then a frame with its blurred backdrop) at most 5; the blurred
    // backdrop at most twice a plain frame.
    reporter.ratio("theme_switch_and_paint_vs_paint", "BM_SwitchRoleThemeAndPaint", "BM_PaintShell", bench::Clock::cpu, 3.0);
    reporter.ratio("open_palette_and_paint_vs_paint", "BM_OpenPaletteAndPaint", "BM_PaintShell", bench::Clock::cpu, 5.0);
    reporter.ratio("frame_with_backdrop_blur_vs_without", "BM_PaletteFrameWithBlur", "BM_PaletteFrameWithoutBlur", bench::Clock::cpu, 2.0);
    std::fflush(stdout);
    g_shell = nullptr;
    owned.reset();
    return 0;
}
