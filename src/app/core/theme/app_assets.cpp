/*
 * Turns bundle-relative names into file paths and cached images, asking dataDir() afresh for each
 * path it builds.
 */
#include "app/core/theme/app_assets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

namespace {
QString &explicitDir()
{
    static QString d;
    return d;
}
} // namespace

QString AppAssets::dataDir()
{
    if (!explicitDir().isEmpty()) return explicitDir();
    const QString bundle = qEnvironmentVariable("ZANDREL_BUNDLE_DIR");
    if (!bundle.isEmpty()) return bundle + QStringLiteral("/data");
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

void AppAssets::setDataDir(const QString &dir) { explicitDir() = dir; }

QString AppAssets::path(const QString &relative) { return dataDir() + QLatin1Char('/') + relative; }

QPixmap AppAssets::pixmap(const QString &relative)
{
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(relative);
    if (it != cache.end()) return it.value();
    QPixmap pm(path(relative));
    // The key is the relative name alone, and null pixmaps are kept too, so a later setDataDir()
    // does not reload a name already looked up.
    cache.insert(relative, pm);
    return pm;
}
