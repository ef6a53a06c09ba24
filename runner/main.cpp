// The host executable: creates the application object and the top-level window, fills the
// registry of platform services, loads the `app` library from the bundle's data folder and
// hands control to its entry.
#include "platform/host/host_services.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

QString dataFolder()
{
    // Always beside the executable, never the current directory.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

int fail(const QString &message)
{
    std::fprintf(stderr, "zandrel: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zandrel"));
    QApplication::setOrganizationName(QStringLiteral("Zivezov"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zivezov Idar"));
    QApplication::setApplicationVersion(QStringLiteral("2.0.0+11"));

    const QString data = dataFolder();
    QLibrary library(QDir(data).filePath(QStringLiteral("libapp.so")));
    if (!library.load())
        return fail(QStringLiteral("cannot load the application library: %1").arg(library.errorString()));
    auto entry = reinterpret_cast<ZandrelAppEntry>(library.resolve(kZandrelAppEntryName));
    if (!entry)
        return fail(QStringLiteral("the application library has no entry '%1'").arg(QLatin1String(kZandrelAppEntryName)));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Zivezov Idar"));
    window.setGeometry(10, 10, 1280, 720);

    HostServices services;
    services.dataDir = data;
    services.arguments = application.arguments().mid(1);
    services.window = &window;

    const int started = entry(&services);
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
    return code;
}
