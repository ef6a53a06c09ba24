#pragma once
// Registers the bundled font files (assets/fonts under the bundle's data folder) with the
// toolkit, and draws glyphs of the outline icon font.
#include "app/core/theme/lucide_glyphs.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

class AppFonts {
public:
    // Registers every .ttf/.otf under `<dataDir>/assets/fonts`; returns the families added.
    // An empty dataDir uses $ZANDREL_BUNDLE_DIR/data, else the folder of the application.
    static QStringList registerBundled(const QString &dataDir = {});
    static bool iconFontAvailable();
    // The interface face (Inter) at `px` design pixels times the user's text scale, for text
    // that is painted by hand rather than through a theme style.
    static QFont ui(double px, int weight, double letterSpacing = 0);
};

class AppIcons {
public:
    static constexpr const char *kFamily = "Lucide";
    // Glyph identities named by their old code points (role icons, the empty-notification
    // icon) map to the bundled font's glyphs; a code point of the font passes through.
    static char32_t glyph(char32_t icon);
    static QString text(char32_t icon);
    static QFont font(double pixelSize);
    // Draws the icon centred in rect at `size` logical pixels.
    static void paint(QPainter &p, const QRectF &rect, char32_t icon, const QColor &color, double size);
};
