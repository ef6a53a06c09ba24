#pragma once
// Files of the asset bundle ("assets/..." under the bundle's data folder).
#include <QPixmap>
#include <QString>

class AppAssets {
public:
    // The bundle's data folder: $ZANDREL_BUNDLE_DIR/data when set, else "data" beside the
    // executable. The host may set it explicitly.
    static QString dataDir();
    static void setDataDir(const QString &dir);
    static QString path(const QString &relative);
    // A bundled image, cached; a null pixmap when missing.
    static QPixmap pixmap(const QString &relative);
};
