/*
 * Finds a standard folder, creates it if needed and returns its path. While a test root is set, a
 * named folder below it is used instead; the root is read at each call, so a change holds from the
 * next one.
 */
#include "platform/system/system_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString &testRoot()
{
    static QString root;
    return root;
}

QString folder(QStandardPaths::StandardLocation location, const char *testName)
{
    const QString path = testRoot().isEmpty()
                             ? QStandardPaths::writableLocation(location)
                             : QDir(testRoot()).filePath(QLatin1String(testName));
    // An empty path means no location was found.
    if (!path.isEmpty())
        QDir().mkpath(path);
    return path;
}

} // namespace

QString SystemFolders::temp()
{
    return folder(QStandardPaths::TempLocation, "temp");
}

QString SystemFolders::documents()
{
    return folder(QStandardPaths::DocumentsLocation, "documents");
}

QString SystemFolders::appData()
{
    return folder(QStandardPaths::AppDataLocation, "appdata");
}

void SystemFolders::setRootForTests(const QString &root)
{
    testRoot() = root;
}
