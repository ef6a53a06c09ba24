/*
 * Hands a saved file to the system's default program after two checks: the path must name an
 * existing regular file, and the file must not be one the system would run. Only then does its
 * absolute path go to the hook, or to QDesktopServices while no hook is set. Each way of failing
 * returns its own message.
 */
#include "platform/system/file_opener.h"

#include "platform/log/dev_log.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace {

FileOpener::Hook &fileHook()
{
    static FileOpener::Hook hook;
    return hook;
}

} // namespace

bool FileOpener::isRunnable(const QString &path)
{
    // What the system would run instead of showing: programs, installers, scripts,
    // shortcuts and launchers.
    static const QSet<QString> runnable = {
        "exe", "com", "bat", "cmd", "msi", "msp", "scr", "pif", "cpl", "msc", "jar", "hta",
        "ps1", "psm1", "vbs", "vbe", "js", "jse", "wsf", "wsh", "lnk", "url", "reg", "inf",
        "application", "appref-ms", "desktop", "sh", "bash", "run", "bin", "appimage", "command",
        "app", "py", "pl", "rb",
    };
    const QFileInfo info(path);
    // Only the last suffix counts, in lower case: "rapor.pdf.EXE" gives "exe" and is caught here,
    // "a.sh.txt" gives "txt" and goes on.
    if (runnable.contains(info.suffix().toLower()))
        return true;
#ifndef Q_OS_WIN
    // The execute bit makes a file runnable whatever its name.
    if (info.isFile() && info.isExecutable())
        return true;
#endif
    return false;
}

OpenResult FileOpener::openWithDefaultApp(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return {false, kMissing};
    if (isRunnable(path)) {
        DevLog::log(QStringLiteral("refused to start a program file: %1").arg(info.fileName()),
                    QStringLiteral("LINK"), 900);
        return {false, kRefused};
    }
    const QString absolute = info.absoluteFilePath();
    const bool opened = fileHook() ? fileHook()(absolute)
                                   : QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
    if (!opened)
        return {false, kFailed};
    return {true, {}};
}

void FileOpener::setHook(Hook hook)
{
    fileHook() = std::move(hook);
}
