// A window where nothing moves must cost next to no CPU. Measures the CPU time a process uses
// over 10 s of idling, after its page is up and its entrance animations are over:
//  - the client on its landing page (whose headline, taglines, shade and photo keep moving);
//  - the desktop shell of a role home with a page of text, in this program (--child shell);
//  - the bare Qt Widgets program with one window (bench/bare_window.cpp).
// Each is started three times as a process of its own, offscreen; prints min / median / max of
// the CPU seconds and the share of one core. Goals: the shell at most 1 % of a core above the
// bare program; the landing page, whose photo, shade, headline and taglines never stop (20
// frames a second at most), at most 15 % of a core.
#include "bench_stats.h"
#include "process_probe.h"
#include "shell_fixture.h"

#include "app/core/theme/app_fonts.h"
#include "platform/storage/preferences.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int childShell(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    AppThemeHost::apply(themeFor(AppRole::kres, false));
    Shell shell;
    std::printf("idle: ready\n");
    std::fflush(stdout);
    return app.exec();
}

QProcessEnvironment childEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZANDREL_STARTUP_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("ZANDREL_API_BASE_URL"), QStringLiteral("http://127.0.0.1:9/api"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

void sleepMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU seconds the program uses over `seconds` of idling once `marker` came and `settleMs` passed.
double idleCpu(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
               const QByteArray &marker, int settleMs, double seconds)
{
    bench::Probe probe(program, arguments, env);
    if (probe.waitFor(marker, false).wallMs < 0)
        return -1;
    sleepMs(settleMs);
    const double before = bench::cpuSecondsOf(probe.pid());
    sleepMs(int(seconds * 1000));
    return bench::cpuSecondsOf(probe.pid()) - before;
}

void report(const char *name, const std::vector<double> &cpu, double seconds, double goalShare)
{
    const bench::Spread s = bench::spreadOf(cpu);
    if (!s.valid) {
        std::printf("figure %s = n/a\n", name);
        return;
    }
    std::printf("figure %s = %.3f s CPU over %.0f s, %.1f %% of a core (min %.3f s, max %.3f s over %zu)", name,
                s.median, seconds, 100 * s.median / seconds, s.min, s.max, cpu.size());
    if (goalShare > 0)
        std::printf(" goal <= %.1f %% %s", 100 * goalShare, s.median / seconds <= goalShare ? "ok" : "MISSED");
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "shell") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return childShell(argc, argv);
    }
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString bundleDir = qEnvironmentVariableIsSet("ZANDREL_BUNDLE_DIR")
        ? qEnvironmentVariable("ZANDREL_BUNDLE_DIR")
        : QDir(here).filePath(QStringLiteral("../bundle"));
    const QString client = QDir(bundleDir).filePath(QStringLiteral("zandrel"));
    const QString bare = QDir(here).filePath(QStringLiteral("bare_window"));
    double seconds = 10;
    int runs = 3;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(1.0, atof(argv[i + 1]));
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, atoi(argv[i + 1]));
    }

    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("config/Zivezov/zandrel"));
    Preferences::setFilePath(home.filePath(QStringLiteral("config/Zivezov/zandrel/preferences.ini")));
    Preferences::setBool(QStringLiteral("onboarding_completed_v1"), true);
    const QProcessEnvironment env = childEnvironment(home);

    std::vector<double> landing, shell, plain;
    for (int i = 0; i < runs; ++i) {
        plain.push_back(idleCpu(bare, {}, env, "bare: first frame", 1500, seconds));
        shell.push_back(idleCpu(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("shell")},
                                env, "idle: ready", 1500, seconds));
        landing.push_back(idleCpu(client, {}, env, "zandrel: first frame /role-selection", 1500, seconds));
        std::printf("run %d: landing %.3f s, shell %.3f s, bare %.3f s CPU over %.0f s\n", i + 1, landing.back(),
                    shell.back(), plain.back(), seconds);
        std::fflush(stdout);
    }
    const double bareShare = bench::spreadOf(plain).median / seconds;
    report("idle.bare_window_cpu", plain, seconds, 0);
    report("idle.role_home_shell_cpu", shell, seconds, bareShare + 0.01);
    report("idle.landing_page_cpu", landing, seconds, 0.15);
    return 0;
}
