// A window where nothing moves must cost next to no CPU. Measures the CPU time a process uses
// while idling, after its page is up and its entrance animations are over:
//  - the client on its landing page (whose headline, taglines, shade and photo keep moving),
//    10 s, three processes;
//  - every role signed in against the stand-in backend (one process per role, --child pages):
//    the role selection, its login page, its home, then every entry of its sidebar clicked in
//    turn, a few seconds each; the process's CPU and its GUI thread's;
//  - the bare Qt Widgets program with one window (bench/bare_window.cpp), 10 s, three processes.
// Everything runs on an X display with a home of its own: the one given with --display :N, else
// the one in DISPLAY, else an Xvfb of its own (offscreen only when there is none). Goals: every
// role page at most 1 % of a core above the bare program, the front pages (the role selection
// and every login page) at most 0.5 % above it; the landing page in a process of its own, whose
// photo, shade, headline and taglines never stop (20 frames a second at most), at most 15 %.
#include "bench_stats.h"
#include "process_probe.h"
#include "role_walk.h"

#include "app/core/shell/adaptive_shell.h"
#include "app/routes/core/app_routes.h"
#include "main.h"
#include "platform/host/host_services.h"
#include "platform/overlay/dialog_host.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/preferences.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <time.h>
#include <vector>

namespace {

// ---- the role child ------------------------------------------------------------------------

using bench::currentRoute;
using bench::sleepMs;
using bench::waitUntil;

double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// What woke the GUI thread while a page idled: timer, paint and layout events by receiver
// ("Timer QTimer<MyWidget>"), the busiest first; printed beside a page over its goal.
class WakeCounter : public QObject {
public:
    WakeCounter() { qApp->installEventFilter(this); }
    ~WakeCounter() override { qApp->removeEventFilter(this); }

    int total() const
    {
        int n = 0;
        for (int c : m_counts)
            n += c;
        return n;
    }

    QString busiest(int n) const
    {
        std::vector<std::pair<int, QString>> sorted;
        for (auto it = m_counts.begin(); it != m_counts.end(); ++it)
            sorted.emplace_back(it.value(), it.key());
        std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QStringList out;
        for (std::size_t i = 0; i < sorted.size() && int(i) < n; ++i)
            out << QStringLiteral("%1× %2").arg(sorted[i].first).arg(sorted[i].second);
        return out.join(QStringLiteral(", "));
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const char *kind = nullptr;
        switch (e->type()) {
        case QEvent::Timer: kind = "Timer"; break;
        case QEvent::Paint: kind = "Paint"; break;
        case QEvent::LayoutRequest: kind = "LayoutRequest"; break;
        case QEvent::Resize: kind = "Resize"; break;
        case QEvent::MetaCall: kind = "MetaCall"; break;
        case QEvent::UpdateRequest: kind = "UpdateRequest"; break;
        default: break;
        }
        if (kind) {
            QString name = QString::fromLatin1(kind) + QLatin1Char(' ') + QString::fromLatin1(o->metaObject()->className());
            if (!o->objectName().isEmpty())
                name += QLatin1Char('#') + o->objectName();
            if (QObject *p = o->parent())
                name += QLatin1Char('<') + QString::fromLatin1(p->metaObject()->className())
                    + (p->objectName().isEmpty() ? QString() : QLatin1Char('#') + p->objectName()) + QLatin1Char('>');
            ++m_counts[name];
        }
        return false;
    }

private:
    QHash<QString, int> m_counts;
};

// The animations running now, by class and owner (the animation driver's ticks name none).
QString runningAnimations()
{
    QList<QAbstractAnimation *> all = qApp->findChildren<QAbstractAnimation *>();
    for (QWidget *w : QApplication::topLevelWidgets())
        all += w->findChildren<QAbstractAnimation *>();
    QStringList out;
    for (QAbstractAnimation *a : all) {
        if (a->state() != QAbstractAnimation::Running || a->group())
            continue;
        QString name = QString::fromLatin1(a->metaObject()->className());
        if (auto *p = qobject_cast<QPropertyAnimation *>(a); p && p->targetObject())
            name += QLatin1Char(' ') + QString::fromLatin1(p->propertyName()) + QLatin1String(" of ")
                + QString::fromLatin1(p->targetObject()->metaObject()->className());
        QObject *owner = a->parent();
        for (int depth = 0; owner && depth < 3; ++depth, owner = owner->parent()) {
            name += QLatin1Char('<') + QString::fromLatin1(owner->metaObject()->className());
            if (!owner->objectName().isEmpty())
                name += QLatin1Char('#') + owner->objectName();
            if (auto *w = qobject_cast<QWidget *>(owner); w && !w->isVisible())
                name += QLatin1String(" hidden");
            name += QLatin1Char('>');
        }
        out << name;
    }
    return out.join(QStringLiteral("; "));
}

// One page line: "page <role>\t<index>\t<label>\t<route>\t<process s>\t<GUI thread s>\t<seconds>\t<wakes>".
void measurePage(const char *role, int index, const QString &label, double seconds, int settleMs, bool animated = false)
{
    // Entrance animations and first loads end at their own pace on a busy machine: wait for a
    // quiet spell (a few wakes in 300 ms) after `settleMs`, for at most 10 s more. A page that
    // never quiets down is measured all the same.
    sleepMs(settleMs);
    QElapsedTimer settling;
    settling.start();
    while (!animated && settling.elapsed() < 10000) {
        WakeCounter spell;
        sleepMs(300);
        if (spell.total() <= 3)
            break;
    }
    WakeCounter wakes;
    const double process = processCpuSeconds();
    const double gui = threadCpuSeconds();
    sleepMs(int(seconds * 1000));
    const double processUsed = processCpuSeconds() - process;
    const double guiUsed = threadCpuSeconds() - gui;
    QString woken = wakes.busiest(6);
    const QString animations = runningAnimations();
    if (!animations.isEmpty())
        woken += QStringLiteral("; running: ") + animations;
    if (QWidget *focus = QApplication::focusWidget())
        woken += QStringLiteral("; focus: %1#%2").arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName());
    std::printf("page %s\t%d\t%s\t%s\t%.4f\t%.4f\t%.2f\t%s\n", role, index, qPrintable(label), qPrintable(currentRoute()),
                processUsed, guiUsed, seconds, qPrintable(woken));
    std::fflush(stdout);
}

int childPages(int argc, char **argv, const QString &role, double seconds, int settleMs)
{
    QApplication app(argc, argv);
    // As the host names itself: the preferences the parent wrote are found under these names.
    QApplication::setApplicationName(QStringLiteral("zandrel"));
    QApplication::setOrganizationName(QStringLiteral("Zivezov"));
    const bench::RoleEntry *entry = bench::roleEntry(role);
    if (!entry) {
        std::fprintf(stderr, "bench_idle: unknown role %s\n", qPrintable(role));
        return 2;
    }
    const QString bundleDir = qEnvironmentVariable("ZANDREL_BUNDLE_DIR");
    QWidget window;
    HostServices services;
    services.dataDir = QDir(bundleDir).filePath(QStringLiteral("data"));
    services.window = &window;
    if (AppStartup::run(services) != 0)
        return 3;
    window.show();
    // A desktop window: the sidebar with its labels.
    window.resize(1280, 800);

    auto fail = [&](const char *what) {
        std::printf("pages %s: failed: %s (route %s)\n", entry->role, what, qPrintable(currentRoute()));
        std::fflush(stdout);
        return 4;
    };
    if (!waitUntil([] { return currentRoute() == AppRoutes::roleSelection; }, 30000))
        return fail("no role selection");
    measurePage(entry->role, -2, QStringLiteral("Rol seçimi"), seconds, settleMs, true);
    auto toLogin = Router::toNamed(entry->login);
    Q_UNUSED(toLogin)
    if (!waitUntil([&] { return currentRoute() == entry->login; }, 10000))
        return fail("no login page");
    measurePage(entry->role, -1, QStringLiteral("Giriş"), seconds, settleMs, true);

    if (!bench::submitDemoLogin(role))
        return fail("no login fields or button");
    if (!waitUntil([&] { return currentRoute() == entry->home; }, 20000))
        return fail("no home after signing in");
    measurePage(entry->role, 0, QStringLiteral("(home)"), seconds, settleMs);

    auto *shell = window.findChild<AdaptiveShell *>();
    if (!shell)
        return fail("no shell");
    const QList<NavDestination> destinations = shell->destinations();
    std::map<QString, int> occurrences;
    for (int i = 0; i < destinations.size(); ++i) {
        const QString label = destinations.at(i).label;
        const int occurrence = occurrences[label]++;
        if (bench::endsSession(label))
            continue;
        QAbstractButton *item = bench::sidebarItem(&window, label, occurrence);
        if (!item) {
            std::printf("pages %s: no sidebar item %s\n", entry->role, qPrintable(label));
            continue;
        }
        item->click();
        measurePage(entry->role, i + 1, label, seconds, settleMs);
        // A dialog or sheet an entry opened goes before the next entry.
        DialogHost::closeAll();
        if (currentRoute() != entry->home && !waitUntil([&] { return currentRoute() == entry->home; }, 3000))
            return fail("left the home");
    }
    std::printf("pages %s: done\n", entry->role);
    std::fflush(stdout);
    return 0;
}

// ---- the parent ------------------------------------------------------------------------------

// The X display the role walks run on (--display :N); offscreen when empty.
QString g_display;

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

struct PageFigure {
    QString role, label, route, wakes;
    int index = 0;
    double process = 0, gui = 0, seconds = 1;
};

// Every role's walk at once, one process each; the lines of their pages.
bool walkRoles(const QStringList &roles, const QString &apiBase, const QString &bundleDir, double seconds,
               int settleMs, std::vector<PageFigure> &out)
{
    struct Child {
        QString role;
        std::unique_ptr<QTemporaryDir> home;
        std::unique_ptr<QProcess> process;
        QByteArray output;
    };
    std::vector<Child> children;
    for (const QString &role : roles) {
        Child c;
        c.role = role;
        c.home = bench::preparedHome();
        c.process = std::make_unique<QProcess>();
        c.process->setProcessEnvironment(bench::childEnvironment(*c.home, apiBase, bundleDir, g_display));
        c.process->setStandardErrorFile(QProcess::nullDevice());
        c.process->start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--child"), QStringLiteral("pages"), role, QStringLiteral("--page-seconds"),
                          QString::number(seconds), QStringLiteral("--settle-ms"), QString::number(settleMs)});
        children.push_back(std::move(c));
    }
    bool ok = true;
    for (Child &c : children) {
        c.process->waitForFinished(-1);
        c.output = c.process->readAllStandardOutput();
        bool done = false;
        for (const QByteArray &raw : c.output.split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.startsWith(QLatin1String("page "))) {
                const QStringList f = line.mid(5).split(QLatin1Char('\t'));
                if (f.size() < 7)
                    continue;
                out.push_back({f[0], f[2], f[3], f.value(7), f[1].toInt(), f[4].toDouble(), f[5].toDouble(), f[6].toDouble()});
            } else if (line.startsWith(QLatin1String("pages "))) {
                std::printf("%s\n", qPrintable(line));
                done = done || line.endsWith(QLatin1String(": done"));
            }
        }
        if (!done) {
            std::printf("pages %s: the walk did not end (exit code %d)\n", qPrintable(c.role), c.process->exitCode());
            ok = false;
        }
    }
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    double pageSeconds = 2;
    int settleMs = 1500;
    double seconds = 10;
    int runs = 3;
    QStringList roles;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(1.0, atof(argv[i + 1]));
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--page-seconds") == 0)
            pageSeconds = std::max(0.5, atof(argv[i + 1]));
        if (std::strcmp(argv[i], "--settle-ms") == 0)
            settleMs = std::max(0, atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--display") == 0)
            g_display = QString::fromLatin1(argv[i + 1]);
        if (std::strcmp(argv[i], "--roles") == 0)
            roles = QString::fromLatin1(argv[i + 1]).split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], "pages") == 0)
        return childPages(argc, argv, QString::fromLatin1(argv[3]), pageSeconds, settleMs);

    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const bench::WalkPrograms programs = bench::walkPrograms(here);
    const QString &bundleDir = programs.bundleDir;
    const QString &standin = programs.standin;
    roles = bench::rolesOrAll(roles);
    const QString client = QDir(bundleDir).filePath(QStringLiteral("zandrel"));
    const QString bare = QDir(here).filePath(QStringLiteral("bare_window"));


    QProcess xvfb;
    if (g_display.isEmpty())
        g_display = qEnvironmentVariable("DISPLAY");
    if (g_display.isEmpty())
        g_display = bench::startXvfb(xvfb);
    std::printf("display: %s\n", g_display.isEmpty() ? "none (offscreen)" : qPrintable(g_display));
    const auto endXvfb = qScopeGuard([&xvfb] {
        if (xvfb.state() != QProcess::NotRunning) {
            xvfb.terminate();
            xvfb.waitForFinished(5000);
        }
    });

    const std::unique_ptr<QTemporaryDir> home = bench::preparedHome();
    const QProcessEnvironment env =
        bench::childEnvironment(*home, QStringLiteral("http://127.0.0.1:9/api"), bundleDir, g_display);

    std::vector<double> landing, plain;
    for (int i = 0; i < runs; ++i) {
        plain.push_back(idleCpu(bare, {}, env, "bare: first frame", 1500, seconds));
        landing.push_back(idleCpu(client, {}, env, "zandrel: first frame /role-selection", 1500, seconds));
        std::printf("run %d: landing %.3f s, bare %.3f s CPU over %.0f s\n", i + 1, landing.back(), plain.back(), seconds);
        std::fflush(stdout);
    }
    const double bareShare = bench::spreadOf(plain).median / seconds;
    report("idle.bare_window_cpu", plain, seconds, 0);
    report("idle.landing_page_cpu", landing, seconds, 0.15);

    QProcess server;
    const QString apiBase = bench::startStandin(server, standin);
    if (apiBase.isEmpty()) {
        std::printf("figure idle.role_pages = n/a (the stand-in backend at %s did not start)\n", qPrintable(standin));
        return 1;
    }
    std::vector<PageFigure> pages;
    const bool walked = walkRoles(roles, apiBase, bundleDir, pageSeconds, settleMs, pages);
    server.terminate();
    server.waitForFinished(5000);

    const double goal = bareShare + 0.01;
    const double frontGoal = bareShare + 0.005;
    std::map<QString, std::vector<const PageFigure *>> byRole;
    int over = 0, measured = 0, frontOver = 0, front = 0;
    const PageFigure *worstFront = nullptr;
    for (const PageFigure &p : pages) {
        const double share = p.process / p.seconds;
        const bool isFront = p.index < 0;
        const bool missed = share > (isFront ? frontGoal : goal);
        std::printf("idle %-8s %3d %5.1f %% of a core, GUI thread %5.1f %%: %s (%s)%s\n", qPrintable(p.role), p.index,
                    100 * share, 100 * p.gui / p.seconds, qPrintable(p.label), qPrintable(p.route),
                    missed ? " OVER GOAL" : "");
        if (missed || qEnvironmentVariableIsSet("ZANDREL_IDLE_WAKES"))
            std::printf("     woken by: %s\n", qPrintable(p.wakes.isEmpty() ? QStringLiteral("nothing") : p.wakes));
        if (isFront) {
            ++front;
            frontOver += missed ? 1 : 0;
            if (!worstFront || share > worstFront->process / worstFront->seconds)
                worstFront = &p;
            continue;
        }
        byRole[p.role].push_back(&p);
        ++measured;
        over += missed ? 1 : 0;
    }
    for (const auto &[role, list] : byRole) {
        const PageFigure *worst = list.front();
        std::vector<double> shares;
        for (const PageFigure *p : list) {
            shares.push_back(100 * p->process / p->seconds);
            if (p->process / p->seconds > worst->process / worst->seconds)
                worst = p;
        }
        const bench::Spread s = bench::spreadOf(shares);
        const double worstShare = worst->process / worst->seconds;
        std::printf("figure idle.role_pages.%s = %.1f %% of a core at most (%s), median %.1f %% over %zu pages goal <= %.1f %% %s\n",
                    qPrintable(role), 100 * worstShare, qPrintable(worst->label), s.median, list.size(), 100 * goal,
                    worstShare <= goal ? "ok" : "MISSED");
    }
    std::printf("figure idle.role_pages_over_goal = %d of %d pages (goal: bare %.1f %% + 1 %% of a core) %s\n", over,
                measured, 100 * bareShare, over == 0 && walked ? "ok" : "MISSED");
    if (worstFront)
        std::printf("figure idle.front_pages_over_goal = %d of %d pages, at most %.1f %% of a core (%s, %s) "
                    "(goal: bare %.1f %% + 0.5 %% of a core) %s\n",
                    frontOver, front, 100 * worstFront->process / worstFront->seconds, qPrintable(worstFront->label),
                    qPrintable(worstFront->role), 100 * bareShare, frontOver == 0 && walked ? "ok" : "MISSED");
    std::fflush(stdout);
    return walked ? 0 : 1;
}
