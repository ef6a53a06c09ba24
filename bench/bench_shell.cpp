// Speed of the shell's theme and overlay paths against painting the same shell once:
//  - switching the role's theme and painting the desktop shell again;
//  - opening the command palette and painting;
//  - a frame with the palette's backdrop blur against the same frame without it.
// Prints one "ratio" line per pair (see scripts/bench).
#include "app/core/command_palette/command_palette.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/core/shell/header_host.h"
#include "app/core/shell/page_scaffold.h"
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

std::shared_ptr<const AppThemeData> themeFor(AppRole role, bool dark)
{
    return std::make_shared<AppThemeData>(
        ThemeMerger::mergeV2(role, dark ? AppTheme::darkTheme(role) : AppTheme::lightTheme(role)));
}

QWidget *pageBody()
{
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(24, 24, 24, 24);
    for (int i = 0; i < 24; ++i) {
        v->addWidget(new AppText(QStringLiteral("Satır %1 · Çağla Şahin, Papatyalar sınıfı, 08:42 giriş").arg(i),
                                 [](const AppThemeContext &t) { return t.text().bodyMedium; }));
    }
    return body;
}

// The desktop shell of a role home with a page, in a window with its overlay.
struct Shell {
    QWidget window;
    AdaptiveShell *shell;
    QImage frame{1440, 900, QImage::Format_ARGB32_Premultiplied};

    Shell()
    {
        OverlayHost::install(&window);
        window.resize(1440, 900);
        QList<NavDestination> dests;
        for (const QString &l : {QStringLiteral("Ana Sayfa"), QStringLiteral("Çocuklar"), QStringLiteral("Sınıflar"),
                                 QStringLiteral("Yoklama"), QStringLiteral("Yemek Menüsü"), QStringLiteral("Ödemeler")}) {
            NavDestination d;
            d.label = l;
            d.icon = Lucide::house;
            d.section = QStringLiteral("GÜNLÜK");
            dests << d;
        }
        auto *page = new PageScaffold(QStringLiteral("Gösterge Paneli"), pageBody());
        shell = new AdaptiveShell(dests, 1, [](int) {}, new HeaderHost(page), nullptr, nullptr, std::nullopt, &window);
        shell->setGeometry(window.rect());
        window.show();
        PageHeaderData h;
        h.title = QStringLiteral("Gösterge Paneli");
        h.subtitle = QStringLiteral("Bugün");
        ShellController::instance().setHeader(h);
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    void paint()
    {
        frame.fill(Qt::transparent);
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
};

Shell *g_shell = nullptr;

Shell &shell() { return *g_shell; }

void BM_PaintShell(benchmark::State &state)
{
    Shell &s = shell();
    AppThemeHost::apply(themeFor(AppRole::kres, false));
    Shell::settle();
    for (auto _ : state) s.paint();
}
BENCHMARK(BM_PaintShell)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_SwitchRoleThemeAndPaint)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_OpenPaletteAndPaint)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_PaletteFrameWithBlur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteFrameWithoutBlur)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// A goal of 0 prints the ratio alone (measured, with no bound set for it).
void printRatio(const RatioReporter &r, const char *name, const char *mine, const char *base, double goal)
{
    const auto a = r.perIteration.find(mine);
    const auto b = r.perIteration.find(base);
    if (a == r.perIteration.end() || b == r.perIteration.end() || b->second <= 0) {
        std::printf("ratio %s = n/a\n", name);
        return;
    }
    const double ratio = a->second / b->second;
    if (goal <= 0) std::printf("ratio %s = %.2f\n", name, ratio);
    else std::printf("ratio %s = %.2f (goal <= %.2f) %s\n", name, ratio, goal, ratio <= goal ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    Motion::setReduced(true);  // measure the work, not the entrance animations
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    auto owned = std::make_unique<Shell>();
    g_shell = owned.get();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "theme switch + repaint / paint", "BM_SwitchRoleThemeAndPaint", "BM_PaintShell", 0);
    printRatio(reporter, "open palette + paint / paint", "BM_OpenPaletteAndPaint", "BM_PaintShell", 0);
    printRatio(reporter, "frame with backdrop blur / without", "BM_PaletteFrameWithBlur", "BM_PaletteFrameWithoutBlur", 2.0);
    std::fflush(stdout);
    g_shell = nullptr;
    owned.reset();
    benchmark::Shutdown();
    return 0;
}
