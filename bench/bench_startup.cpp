// Cold start of the client against a bare Qt Widgets program with one window and one label
// (bench/bare_window.cpp), both started the same way as whole processes with a home of their
// own: the time from launching the process to its first painted frame (for the client, the
// role selection's, after the splash and its pause), the CPU time it used until then and its
// peak memory. The runs alternate between the two programs; the ratios pair them in order and
// print min / median / max. The splash's first frame is held to the goals: offscreen at most 2x
// in wall and CPU time, on an X display at most 1.5x in wall, CPU and peak memory (the one in
// DISPLAY, else a virtual one of its own when Xvfb is installed); the role selection's figures
// are printed beside them, its wall time less the splash's pause.
#include "bench_stats.h"
#include "process_probe.h"

#include "platform/storage/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

QProcessEnvironment childEnvironment(const QTemporaryDir &home, const QString &display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (display.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
    }
    env.insert(QStringLiteral("ZANDREL_STARTUP_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("ZANDREL_API_BASE_URL"), QStringLiteral("http://127.0.0.1:9/api"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

void printRatio(const char *name, const std::vector<double> &a, const std::vector<double> &b, const char *unit,
                double goal)
{
    std::vector<double> pairs;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (b[i] > 0)
            pairs.push_back(a[i] / b[i]);
    const bench::Spread r = bench::spreadOf(pairs), sa = bench::spreadOf(a), sb = bench::spreadOf(b);
    if (!r.valid) {
        std::printf("ratio %s = n/a\n", name);
        return;
    }
    std::printf("ratio %s = %.2f (min %.2f, max %.2f over %zu; median %.1f %s vs %.1f %s)", name, r.median, r.min, r.max,
                pairs.size(), sa.median, unit, sb.median, unit);
    if (goal > 0)
        std::printf(" goal <= %.2f %s", goal, r.median <= goal ? "ok" : "MISSED");
    std::printf("\n");
}

// The splash decision's pause (the splash shows at least this long before the role selection).
constexpr double kSplashPauseMs = 1800;

// `runs` alternating pairs after one unmeasured pair; false when a program never showed a frame.
// The client runs to the role selection's first painted frame; its wall time is compared less
// the splash's pause, which is printed beside it, and its CPU time in full.
bool measure(const QString &client, const QString &bare, const QProcessEnvironment &env, int runs, const char *name,
             double goal, double memoryGoal)
{
    std::vector<double> wallC, wallB, cpuC, cpuB, rssC, rssB, splashShown, wallS, cpuS, rssS;
    // One unmeasured start each first: the files are in the page cache for both.
    for (int i = -1; i < runs; ++i) {
        bench::ProcessFigures s, c, b;
        {
            bench::Probe probe(client, {}, env);
            s = probe.waitFor("zandrel: first frame /splash", false);
            c = probe.waitFor("zandrel: first frame /role-selection", true);
        }
        {
            bench::Probe probe(bare, {}, env);
            b = probe.waitFor("bare: first frame", true);
        }
        if (s.wallMs < 0 || c.wallMs < 0 || b.wallMs < 0) {
            std::fprintf(stderr, "bench_startup: a program never showed its first frame (%s)\n", name);
            return false;
        }
        if (i < 0)
            continue;
        std::printf("%s run %d: client splash %.0f ms, role selection %.0f ms (%.0f ms less the %.0f ms pause), "
                    "%.0f ms CPU, %.1f MiB; bare %.0f ms, %.0f ms CPU, %.1f MiB\n",
                    name, i + 1, s.wallMs, c.wallMs, c.wallMs - kSplashPauseMs, kSplashPauseMs, c.cpuSeconds * 1e3,
                    c.peakRssMiB, b.wallMs, b.cpuSeconds * 1e3, b.peakRssMiB);
        wallC.push_back(c.wallMs - kSplashPauseMs);
        wallB.push_back(b.wallMs);
        cpuC.push_back(c.cpuSeconds * 1e3);
        cpuB.push_back(b.cpuSeconds * 1e3);
        rssC.push_back(c.peakRssMiB);
        rssB.push_back(b.peakRssMiB);
        splashShown.push_back(c.wallMs - s.wallMs);
        wallS.push_back(s.wallMs);
        cpuS.push_back(s.cpuSeconds * 1e3);
        rssS.push_back(s.peakRssMiB);
    }
    const bench::Spread shown = bench::spreadOf(splashShown);
    std::printf("%s: the splash pause %.0f ms; the splash on screen %.0f ms (min %.0f, max %.0f)\n", name,
                kSplashPauseMs, shown.median, shown.min, shown.max);
    // The splash's first frame, held to the goals; the role selection's, printed without: the
    // splash animates through its pause and the landing decodes its photos, which a bare
    // window does not.
    const std::string splash = std::string(name) + ".splash_first_frame_vs_bare_window";
    printRatio((splash + ".wall").c_str(), wallS, wallB, "ms", goal);
    printRatio((splash + ".cpu").c_str(), cpuS, cpuB, "ms", goal);
    printRatio((splash + ".peak_rss").c_str(), rssS, rssB, "MiB", memoryGoal);
    const std::string roles = std::string(name) + ".role_selection_first_frame_vs_bare_window";
    printRatio((roles + ".wall_less_pause").c_str(), wallC, wallB, "ms", 0);
    printRatio((roles + ".cpu").c_str(), cpuC, cpuB, "ms", 0);
    printRatio((roles + ".peak_rss").c_str(), rssC, rssB, "MiB", 0);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString bundleDir = qEnvironmentVariableIsSet("ZANDREL_BUNDLE_DIR")
        ? qEnvironmentVariable("ZANDREL_BUNDLE_DIR")
        : QDir(here).filePath(QStringLiteral("../bundle"));
    const QString client = QDir(bundleDir).filePath(QStringLiteral("zandrel"));
    const QString bare = QDir(here).filePath(QStringLiteral("bare_window"));
    for (const QString &program : {client, bare}) {
        if (!QFileInfo(program).isExecutable()) {
            std::fprintf(stderr, "bench_startup: no program at %s\n", qPrintable(program));
            return 1;
        }
    }
    int runs = 15;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--runs") == 0)
            runs = std::max(1, atoi(argv[i + 1]));

    // A completed onboarding, so the splash goes on as it does for a returning user.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config/Zivezov/zandrel"));
    Preferences::setFilePath(home.filePath(QStringLiteral("config/Zivezov/zandrel/preferences.ini")));
    Preferences::setBool(QStringLiteral("onboarding_completed_v1"), true);
    if (!measure(client, bare, childEnvironment(home, {}), runs, "startup", 2.0, 0))
        return 1;

    QProcess xvfb;
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = bench::startXvfb(xvfb);
    if (display.isEmpty()) {
        std::printf("ratio startup.x_display.role_selection_first_frame_vs_bare_window = n/a (no X display and no Xvfb)\n");
        return 0;
    }
    const bool ok = measure(client, bare, childEnvironment(home, display), runs,
                            "startup.x_display", 1.5, 1.5);
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    if (!ok)
        return 1;
    return 0;
}
