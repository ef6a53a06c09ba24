// The host executable: creates the application object and the top-level window, fills the
// registry of platform services, loads the `app` library from the bundle's data folder and
// hands control to its entry.
#include "common/app_library.h"
#include "common/entry_arguments.h"
#include "common/host_config.h"
#include "common/plugin_registrant.h"
#include "platform/host/host_services.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// SIGTERM and SIGINT end the event loop normally, so the window and the library are torn
// down in order. The handler only writes to a pipe; the event loop reads it.
int g_stopPipe[2] = {-1, -1};

void onStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_stopPipe[1], &byte, 1);
}

void quitOnStopSignals(QCoreApplication &application)
{
    if (::pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("zandrel: signal pipe");
        return;
    }
    auto *notifier = new QSocketNotifier(g_stopPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char buffer[16];
        while (::read(g_stopPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}
#endif

// Prints one line when the window is first shown; scripts and end-to-end tests wait for it.
class ShownReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !m_reported) {
            m_reported = true;
            const auto *window = static_cast<QWidget *>(watched);
            std::printf("zandrel: window shown: %s\n", window->windowTitle().toUtf8().constData());
            std::fflush(stdout);
        }
        return false;
    }

private:
    bool m_reported = false;
};

// Hands the library one registrar object per platform plugin, under its registration name.
class HostPluginRegistry : public host::PluginRegistry {
public:
    class Registrar : public QObject, public host::PluginRegistrar {
    public:
        using QObject::QObject;
        void EnablePlatformService() override { setProperty("enabled", true); }
    };

    explicit HostPluginRegistry(QHash<QString, QObject *> &plugins)
        : m_plugins(plugins)
    {
    }

    host::PluginRegistrar *GetRegistrarForPlugin(const char *registrationName) override
    {
        auto registrar = std::make_unique<Registrar>();
        registrar->setObjectName(QString::fromLatin1(registrationName));
        registrar->setProperty("order", static_cast<int>(m_registrars.size()));
        m_plugins.insert(registrar->objectName(), registrar.get());
        m_registrars.push_back(std::move(registrar));
        return m_registrars.back().get();
    }

private:
    QHash<QString, QObject *> &m_plugins;
    std::vector<std::unique_ptr<Registrar>> m_registrars;
};

QStringList entryArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (const auto &argument : host::EntryArgumentsFromUtf8(argc, argv))
        arguments.append(QString::fromStdString(argument));
    return arguments;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "zandrel: %s\n", qPrintable(message));
    return host::kExitWindowFailed;
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_LINUX
    // Without TZ glibc re-reads /etc/localtime on every local-time conversion, which shows
    // up when thousands of records with dates are read.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(host::kApplicationName));
    QApplication::setOrganizationName(QString::fromUtf8(host::kOrganizationName));
    QApplication::setApplicationDisplayName(QString::fromUtf8(host::kWindowTitleUtf8));
    QApplication::setApplicationVersion(QString::fromUtf8(host::kApplicationVersion));
#ifdef Q_OS_UNIX
    quitOnStopSignals(application);
#endif

    // Always beside the executable, never the current directory.
    const auto libraryPath = host::AppLibraryPath();
    const auto library = host::LoadedLibrary::Load(libraryPath);
    if (!library.IsLoaded())
        return fail(QStringLiteral("cannot load the application library: %1").arg(QString::fromStdString(library.Error())));
    auto entry = reinterpret_cast<ZandrelAppEntry>(library.Symbol(kZandrelAppEntryName));
    if (!entry)
        return fail(QStringLiteral("the application library has no entry '%1'").arg(QLatin1String(kZandrelAppEntryName)));
    const QString data = QString::fromStdString(libraryPath.parent_path().string());

    QWidget window;
    window.setWindowTitle(QString::fromUtf8(host::kWindowTitleUtf8));
    // Qt scales logical pixels for the monitor itself.
    window.setGeometry(host::kWindowOrigin.x, host::kWindowOrigin.y, host::kWindowSize.width, host::kWindowSize.height);
    ShownReporter shownReporter;
    window.installEventFilter(&shownReporter);

    HostServices services;
    services.dataDir = data;
    // QApplication has taken its own options out of argc and argv by now.
    services.arguments = entryArguments(argc, argv);
    services.window = &window;
    HostPluginRegistry registry(services.plugins);
    host::RegisterPlatformPlugins(registry);

    const int started = entry(&services);
    // This start only handed its link to the instance already running: end without a window.
    if (started == kZandrelEntryHandedOver)
        return host::kExitOk;
    if (started != 0)
        return started;
    // The entry has built the first content; show it with the first frame.
    QTimer::singleShot(0, &window, [&window] {
        window.show();
        window.raise();
        window.activateWindow();
    });
    const int code = application.exec();
    // Widgets built by the library must go before the library's code is unloaded.
    const auto children = window.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    // Deleting them closed their controllers and ended the navigations still open; the
    // coroutines waiting on those resume from posted events, which must run now, while the
    // application object still exists (the library stays loaded until the process ends).
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
