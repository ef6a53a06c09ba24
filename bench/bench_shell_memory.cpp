// Memory of a role's session after it saw every page of its sidebar: each role signs in against
// the stand-in backend and its demo data, the resident memory is noted once the home settled,
// every sidebar entry is clicked in turn, the first entry (the home) again, and the memory is
// read once more. The difference is held to 30 MiB. Each run is a process of its own (freed
// memory handed back first); beside the shells as they are, the same walk with every visited
// page kept shows what the released pages were holding.
#include "bench_stats.h"

#include "app/core/navigation/shell_nav.h"
#include "app/core/shell/adaptive_shell.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/ortak/auth/views/role_login_scaffold.h"
#include "app/modules/ortak/auth/widgets/auth_widgets.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "main.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/box_store.h"
#include "platform/storage/preferences.h"
#include "platform/system/system_folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

constexpr double kGoalMiB = 30.0;
constexpr int kRuns = 3;
const QStringList kRoles{QStringLiteral("kres"), QStringLiteral("ogretmen"), QStringLiteral("veli")};

// Resident memory after handing freed blocks back to the system.
double rssMiB()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// Runs the event loop for `ms`, then the deletions it left (pages are deleted from the loop).
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        wait(20);
    }
    return true;
}

void press(QWidget *w)
{
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
    QCoreApplication::sendEvent(w, &up);
}

// The sidebar's entries now on screen, in their order (a rebuilt sidebar leaves its old
// entries hidden until they are deleted).
QList<QAbstractButton *> entries(const QWidget *home)
{
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : home->findChildren<QAbstractButton *>(QStringLiteral("sidebarItem")))
        if (b->isVisible())
            out.append(b);
    return out;
}

int builtAreas(const QWidget *home)
{
    int n = 0;
    for (const ShellArea *a : home->findChildren<ShellArea *>())
        n += a->isBuilt() ? 1 : 0;
    return n;
}

// One walk in this process; prints "olcum <signed in MiB> <home again MiB> <pages> <areas built>".
int walk(const QString &role)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("boxes"));
    BoxStore::init(QDir(dir.path()).filePath(QStringLiteral("boxes")));
    Preferences::setFilePath(QDir(dir.path()).filePath(QStringLiteral("preferences.ini")));
    SystemFolders::setRootForTests(QDir(dir.path()).filePath(QStringLiteral("system")));
    SecureStore::setInstance(std::make_unique<MemorySecureStore>());
    AppFonts::registerBundled();
    AppThemeHost::apply(std::make_shared<AppThemeData>(
        ThemeMerger::mergeV2(AppRole::misafir, AppTheme::lightTheme(AppRole::misafir))));
    CacheService::init();
    AppStartup::registerGlobalControllers();
    AppStartup::configureRouter();
    ApiBase::onSessionExpired = &AppStartup::sessionExpired;

    QWidget window;
    window.resize(1280, 800);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *nav = new Navigator(&window);
    layout->addWidget(nav);
    Router::setRoot(nav);
    OverlayHost::install(&window);
    window.show();

    const QString home = QLatin1Char('/') + role + QStringLiteral("/home");
    auto opening = nav->offAllNamed(QLatin1Char('/') + role + QStringLiteral("/login"));
    Q_UNUSED(opening)
    nav->finishTransition();
    auto *login = qobject_cast<RoleLoginScaffold *>(nav->currentPage());
    if (!login) {
        std::fprintf(stderr, "no login page for %s\n", qPrintable(role));
        return 1;
    }
    login->identifierField()->edit()->setText(role + QStringLiteral("@demo.zivezov"));
    login->passwordField()->edit()->setText(QStringLiteral("demo1234"));
    press(login->loginButton());
    if (!waitUntil([&] { return nav->currentRoute() == home; }, 30000)) {
        std::fprintf(stderr, "%s did not reach %s (at %s)\n", qPrintable(role), qPrintable(home),
                     qPrintable(nav->currentRoute()));
        return 1;
    }
    nav->finishTransition();
    wait(2500);
    const double signedIn = rssMiB();

    QWidget *page = nav->currentPage();
    const int count = int(entries(page).size());
    for (int i = 0; i < count; ++i) {
        const QList<QAbstractButton *> now = entries(nav->currentPage());
        if (i >= now.size())
            break;
        press(now[i]);
        wait(600);
        // An entry that left the shell (a route over the whole window) comes back.
        if (nav->currentRoute() != home) {
            nav->until([&home](const QString &name) { return name == home; });
            wait(300);
        }
    }
    const QList<QAbstractButton *> now = entries(nav->currentPage());
    if (!now.isEmpty())
        press(now.first());
    wait(2500);
    const double again = rssMiB();
    std::printf("olcum %.2f %.2f %d %d\n", signedIn, again, count, builtAreas(nav->currentPage()));
    std::fflush(stdout);
    dir.remove();
    // The process ends here: tearing the session down is not what is measured.
    std::_Exit(0);
}

struct Walk {
    double signedIn = 0, again = 0;
    int pages = 0, built = 0;
    bool ok = false;
};

// A child process running one walk against the stand-in at `baseUrl`.
class Child {
public:
    Child(const QString &role, bool keepAll, const QString &baseUrl)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZANDREL_API_BASE_URL"), baseUrl);
        env.insert(QStringLiteral("ZANDREL_QUIET_LOG"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        QStringList args{QStringLiteral("--walk=") + role};
        if (keepAll)
            args << QStringLiteral("--keep-all");
        m_process.start(QCoreApplication::applicationFilePath(), args);
    }
    Walk result()
    {
        Walk w;
        m_process.waitForFinished(300000);
        for (const QByteArray &line : m_process.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("olcum "))
                continue;
            const QList<QByteArray> f = line.split(' ');
            if (f.size() < 5)
                continue;
            w = {f[1].toDouble(), f[2].toDouble(), f[3].toInt(), f[4].toInt(), true};
        }
        return w;
    }

private:
    QProcess m_process;
};

// The stand-in backend with its demo data on a free port.
class Standin {
public:
    bool start()
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(ZANDREL_STANDIN_PROGRAM), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet")});
        const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/api)"));
        QByteArray seen;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000 && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            seen += m_process.readAll();
            const auto m = listening.match(QString::fromUtf8(seen));
            if (m.hasMatch()) {
                m_url = m.captured(1);
                return true;
            }
        }
        std::fprintf(stderr, "the stand-in did not start: %s\n", seen.constData());
        return false;
    }
    ~Standin()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString url() const { return m_url; }

private:
    QProcess m_process;
    QString m_url;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    for (const QString &a : args) {
        if (!a.startsWith(QLatin1String("--walk=")))
            continue;
        if (args.contains(QStringLiteral("--keep-all")))
            ShellKeeper::recentKept = 1000;
        return walk(a.mid(7));
    }

    Standin standin;
    if (!standin.start())
        return 1;
    int status = 0;
    for (const QString &role : kRoles) {
        std::vector<double> kept, all, signedIn;
        int pages = 0, built = 0, builtAll = 0;
        for (int run = 0; run < kRuns; ++run) {
            // Both walks side by side, so they see the same machine.
            Child mine(role, false, standin.url());
            Child every(role, true, standin.url());
            const Walk a = mine.result();
            const Walk b = every.result();
            if (!a.ok || !b.ok) {
                std::printf("walk of %s failed\n", qPrintable(role));
                status = 1;
                continue;
            }
            kept.push_back(a.again - a.signedIn);
            all.push_back(b.again - b.signedIn);
            signedIn.push_back(a.signedIn);
            pages = a.pages;
            built = a.built;
            builtAll = b.built;
        }
        const bench::Spread k = bench::spreadOf(kept), e = bench::spreadOf(all), s = bench::spreadOf(signedIn);
        if (!k.valid) {
            std::printf("figure shell_memory.%s.home_again_minus_signed_in = n/a\n", qPrintable(role));
            continue;
        }
        std::printf("figure shell_memory.%s.home_again_minus_signed_in = %.1f MiB (min %.1f, max %.1f over %zu; "
                    "signed in %.1f MiB; %d sidebar entries, %d areas built at the end) goal <= %.1f MiB %s\n",
                    qPrintable(role), k.median, k.min, k.max, kept.size(), s.median, pages, built, kGoalMiB,
                    k.median <= kGoalMiB ? "ok" : "MISSED");
        std::printf("figure shell_memory.%s.every_page_kept = %.1f MiB (min %.1f, max %.1f; %d areas built at the end), "
                    "what the shell held before pages were released\n",
                    qPrintable(role), e.median, e.min, e.max, builtAll);
    }
    return status;
}
