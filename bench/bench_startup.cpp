// Cold start of the bundle, offscreen, against starting a bare QApplication with one window:
// the time from launching the process to the first painted frame of the splash page, and to
// the first painted frame of the landing page (which includes the splash page's 1800 ms
// wait). Each is the median of several runs; prints the two ratios at the end.
#include "platform/storage/preferences.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <map>
#include <string>

namespace {

QString g_self;
QString g_bundle;
QTemporaryDir *g_home = nullptr;

// The bare baseline: one window, reports its first paint.
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF8C42));
        if (!m_reported) {
            m_reported = true;
            QTimer::singleShot(0, [] {
                std::printf("bare: first frame\n");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
    }

private:
    bool m_reported = false;
};

QProcessEnvironment childEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZANDREL_STARTUP_PROBE"), QStringLiteral("1"));
    // A home of its own: no session, onboarding done, nothing shared with the user's files.
    env.insert(QStringLiteral("HOME"), g_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), g_home->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), g_home->filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), g_home->filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("ZANDREL_API_BASE_URL"), QStringLiteral("http://127.0.0.1:9/api"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

// Milliseconds from launching `program` to the line that contains `marker`; -1 on failure.
double timeToLine(const QString &program, const QStringList &arguments, const QByteArray &marker)
{
    QProcess process;
    process.setProcessEnvironment(childEnvironment());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return -1;
    QByteArray seen;
    double at = -1;
    while (clock.elapsed() < 20000) {
        if (!process.waitForReadyRead(50)) {
            if (process.state() == QProcess::NotRunning)
                break;
            continue;
        }
        seen += process.readAllStandardOutput();
        if (seen.contains(marker)) {
            at = double(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
    return at;
}

void run(benchmark::State &state, const QString &program, const QStringList &arguments, const QByteArray &marker)
{
    for (auto _ : state) {
        const double ms = timeToLine(program, arguments, marker);
        if (ms < 0) {
            state.SkipWithError("the marker line never came");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_BareWindow(benchmark::State &state)
{
    run(state, g_self, {QStringLiteral("--bare-window")}, "bare: first frame");
}

void BM_SplashFirstFrame(benchmark::State &state)
{
    run(state, g_bundle, {}, "zandrel: first frame /splash");
}

void BM_LandingFirstFrame(benchmark::State &state)
{
    run(state, g_bundle, {}, "zandrel: first frame /role-selection");
}

BENCHMARK(BM_BareWindow)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplashFirstFrame)->UseManualTime()->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LandingFirstFrame)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Keeps the median of each benchmark for the ratio lines.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> median;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                median[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatio(const MedianReporter &r, const char *name, const char *mine, const char *base)
{
    const auto a = r.median.find(mine);
    const auto b = r.median.find(base);
    if (a == r.median.end() || b == r.median.end() || b->second <= 0) {
        std::printf("ratio %s = n/a\n", name);
        return;
    }
    std::printf("ratio %s = %.2f (median %.0f ms against %.0f ms)\n", name, a->second / b->second, a->second, b->second);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--bare-window") == 0) {
        QApplication app(argc, argv);
        BareWindow window;
        window.resize(1280, 800);
        window.show();
        return app.exec();
    }

    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    const QString bundleDir = qEnvironmentVariableIsSet("ZANDREL_BUNDLE_DIR")
        ? qEnvironmentVariable("ZANDREL_BUNDLE_DIR")
        : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bundle"));
    g_bundle = QDir(bundleDir).filePath(QStringLiteral("zandrel"));
    if (!QFileInfo(g_bundle).isExecutable()) {
        std::fprintf(stderr, "bench_startup: no bundle at %s\n", qPrintable(g_bundle));
        return 1;
    }

    // The landing page needs a completed onboarding in the children's preferences.
    QTemporaryDir home;
    g_home = &home;
    QDir(home.path()).mkpath(QStringLiteral("config/Zivezov/zandrel"));
    Preferences::setFilePath(home.filePath(QStringLiteral("config/Zivezov/zandrel/preferences.ini")));
    Preferences::setBool(QStringLiteral("onboarding_completed_v1"), true);

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The console reporter ends with a colour reset; the ratio lines start lines of their own.
    std::printf("\n");
    printRatio(reporter, "startup.splash_first_frame_vs_bare_window", "BM_SplashFirstFrame", "BM_BareWindow");
    printRatio(reporter, "startup.landing_first_frame_vs_bare_window", "BM_LandingFirstFrame", "BM_BareWindow");
    return 0;
}
