#pragma once
// What the role walks of the benchmarks share (bench_idle, bench_fault_walk): the stand-in
// backend on a free port, a prepared home, the child's environment, and in the child, signing
// in with the demo account and finding the sidebar's entries.
#include "app/routes/core/app_routes.h"
#include "app/routes/admin/admin_routes.h"
#include "app/routes/kres/kres_routes.h"
#include "app/routes/ogretmen/ogretmen_routes.h"
#include "app/routes/sofor/sofor_routes.h"
#include "app/routes/veli/veli_routes.h"
#include "main.h"
#include "platform/host/host_services.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/preferences.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace bench {

inline void sleepMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        sleepMs(20);
    }
    return true;
}

struct RoleEntry {
    const char *role;
    QString login;
    QString home;
};

inline const std::vector<RoleEntry> &roleEntries()
{
    static const std::vector<RoleEntry> entries = {
        {"kres", AppRoutes::kresLogin, AppRoutes::kresHome},
        {"ogretmen", AppRoutes::ogretmenLogin, AppRoutes::ogretmenHome},
        {"veli", AppRoutes::veliLogin, AppRoutes::veliHome},
        {"sofor", AppRoutes::soforLogin, AppRoutes::soforHome},
        {"admin", AppRoutes::adminLogin, AppRoutes::adminHome},
    };
    return entries;
}

inline const RoleEntry *roleEntry(const QString &role)
{
    for (const RoleEntry &e : roleEntries())
        if (role == QLatin1String(e.role))
            return &e;
    return nullptr;
}

inline QString currentRoute()
{
    Navigator *root = Router::root();
    return root ? root->currentRoute() : QString();
}

inline QAbstractButton *sidebarItem(QWidget *window, const QString &label, int occurrence)
{
    int seen = 0;
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>(QStringLiteral("sidebarItem"))) {
        if (b->accessibleName() == label && b->isVisibleTo(window) && seen++ == occurrence)
            return b;
    }
    return nullptr;
}

inline bool fill(QWidget *root, const char *fieldName, const QString &text)
{
    QWidget *field = root->findChild<QWidget *>(QString::fromLatin1(fieldName));
    QLineEdit *edit = field ? qobject_cast<QLineEdit *>(field) : nullptr;
    if (!edit && field)
        edit = field->findChild<QLineEdit *>();
    if (!edit)
        return false;
    edit->setText(text);
    return true;
}

// Fills the login page shown now with the role's demo account and presses its button; false
// when the page lacks a field or the button.
inline bool submitDemoLogin(const QString &role)
{
    QWidget *login = Router::root() ? Router::root()->currentPage() : nullptr;
    if (!login)
        return false;
    const QString email = role + QStringLiteral("@demo.zivezov");
    if (!fill(login, "identifierField", email) || !fill(login, "passwordField", QStringLiteral("demo1234")))
        return false;
    auto *button = login->findChild<QAbstractButton *>(QStringLiteral("loginButton"));
    if (!button)
        return false;
    button->click();
    return true;
}

// The real start-up in `window`, shown as a desktop window (the sidebar with its labels);
// false when it failed. `services` must live as long as the client.
inline bool startClient(QWidget &window, HostServices &services)
{
    services.dataDir = QDir(qEnvironmentVariable("ZANDREL_BUNDLE_DIR")).filePath(QStringLiteral("data"));
    services.window = &window;
    if (AppStartup::run(services) != 0)
        return false;
    window.show();
    window.resize(1280, 800);
    return true;
}

// Waits for the role selection, then opens the role's login page; what failed, or null.
inline const char *openLogin(const RoleEntry &entry)
{
    if (!waitUntil([] { return currentRoute() == AppRoutes::roleSelection; }, 30000))
        return "no role selection";
    auto toLogin = Router::toNamed(entry.login);
    Q_UNUSED(toLogin)
    if (!waitUntil([&] { return currentRoute() == entry.login; }, 10000))
        return "no login page";
    return nullptr;
}

// Entries that end the session (and so the walk) are not clicked.
inline bool endsSession(const QString &label)
{
    return label.contains(QStringLiteral("Çıkış"), Qt::CaseInsensitive);
}

// The environment of a role child: offscreen (or the X display), a home of its own, the API.
inline QProcessEnvironment childEnvironment(const QTemporaryDir &home, const QString &apiBase, const QString &bundleDir,
                                            const QString &display = {})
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
    env.insert(QStringLiteral("ZANDREL_API_BASE_URL"), apiBase);
    env.insert(QStringLiteral("ZANDREL_BUNDLE_DIR"), bundleDir);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

// The client's bundle and the stand-in backend a walk starts (ZANDREL_BUNDLE_DIR and
// ZANDREL_STANDIN, else beside the benchmarks), from the program's folder `here`.
struct WalkPrograms {
    QString bundleDir, standin;
};

inline WalkPrograms walkPrograms(const QString &here)
{
    return {qEnvironmentVariableIsSet("ZANDREL_BUNDLE_DIR") ? qEnvironmentVariable("ZANDREL_BUNDLE_DIR")
                                                            : QDir(here).filePath(QStringLiteral("../bundle")),
            qEnvironmentVariableIsSet("ZANDREL_STANDIN") ? qEnvironmentVariable("ZANDREL_STANDIN")
                                                         : QDir(here).filePath(QStringLiteral("../bin/standin_backend"))};
}

// The roles asked for (--roles), else every role.
inline QStringList rolesOrAll(const QStringList &asked)
{
    if (!asked.isEmpty())
        return asked;
    QStringList all;
    for (const RoleEntry &e : roleEntries())
        all << QString::fromLatin1(e.role);
    return all;
}

// A home whose onboarding is done, so the splash goes on to the role selection.
inline std::unique_ptr<QTemporaryDir> preparedHome()
{
    auto home = std::make_unique<QTemporaryDir>();
    QDir(home->path()).mkpath(QStringLiteral("config/Zivezov/zandrel"));
    Preferences::setFilePath(home->filePath(QStringLiteral("config/Zivezov/zandrel/preferences.ini")));
    Preferences::setBool(QStringLiteral("onboarding_completed_v1"), true);
    return home;
}

// The stand-in backend on a free port; its API address, or empty.
inline QString startStandin(QProcess &server, const QString &program)
{
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet")});
    if (!server.waitForStarted(5000))
        return {};
    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+/api)"));
    QByteArray seen;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && server.state() == QProcess::Running) {
        if (server.waitForReadyRead(100))
            seen += server.readAllStandardOutput();
        const auto m = listening.match(QString::fromUtf8(seen));
        if (m.hasMatch())
            return m.captured(1);
    }
    return {};
}

} // namespace bench
