/*
 * Makes the bundled fonts known to Qt and builds the fonts used for hand-painted text and icons.
 * registerBundled() has to run before the bundled families can be found by name. On the icon side,
 * paint() combines font() with text(), and text() sends each code point through glyph() first, so
 * callers may pass either old or current code points.
 */
#include "app/core/theme/app_fonts.h"

#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/theme/app_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPainter>

#include <algorithm>
#include <cmath>

QStringList AppFonts::registerBundled(const QString &dataDir)
{
    const QString dir = dataDir.isEmpty() ? AppAssets::dataDir() : dataDir;
    QStringList families;
    const QDir fonts(dir + QStringLiteral("/assets/fonts"));
    const auto files = fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString &f : files) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(f));
        // addApplicationFont() returns -1 for a file it cannot load; the file is skipped and the
        // others still register.
        if (id < 0) continue;
        // Several files, such as the weights of one face, can report the same family, so each name
        // is listed once.
        for (const QString &fam : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(fam)) families.append(fam);
    }
    // Emoji come from the system's colour emoji font through the font fallback of the
    // platform. The token styles name the mono family without the blank.
    if (families.contains(QStringLiteral("JetBrains Mono")))
        QFont::insertSubstitution(QStringLiteral("JetBrainsMono"), QStringLiteral("JetBrains Mono"));
    // Family lists are compared case-sensitively here, so the alias is added only when the
    // capitalised name was not registered itself.
    if (families.contains(QStringLiteral("lucide")) && !families.contains(QStringLiteral("Lucide")))
        QFont::insertSubstitution(QStringLiteral("Lucide"), QStringLiteral("lucide"));
    return families;
}

bool AppFonts::iconFontAvailable()
{
    // Asks the font database rather than the result of registerBundled(), so a copy installed on
    // the system counts too.
    const QStringList fams = QFontDatabase::families();
    return fams.contains(QStringLiteral("lucide"), Qt::CaseInsensitive);
}

char32_t AppIcons::glyph(char32_t icon)
{
    switch (icon) {
    case 0xF4C1: return Lucide::shieldCheck;    // platform administrators
    case 0xF1CD: return Lucide::school;         // nursery management
    case 0xF33E: return Lucide::graduationCap;  // teachers
    case 0xF574: return Lucide::users;          // parents
    case 0xF564: return Lucide::user;           // any other role
    case 0xF19F: return Lucide::bellOff;        // no notifications yet
    default: return icon;
    }
}

QString AppIcons::text(char32_t icon)
{
    const char32_t g = glyph(icon);
    // The conversion from UCS-4 also handles code points above 0xFFFF, which take two QChars.
    return QString::fromUcs4(&g, 1);
}

QFont AppIcons::font(double pixelSize)
{
    QFont f(QStringLiteral("lucide"));
    // setPixelSize() needs a whole number above zero: 0.3 rounds to 0 and is raised to 1. Unlike
    // ui(), this size ignores the user's text scale.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void AppIcons::paint(QPainter &p, const QRectF &rect, char32_t icon, const QColor &color, double size)
{
    p.save();
    p.setFont(font(size));
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, text(icon));
    p.restore();
}

QFont AppFonts::ui(double px, int weight, double letterSpacing)
{
    QFont f(QStringLiteral("Inter"));
    // The scale is applied before rounding: 14 px at a scale of 1.3 is 18.2 and gives 18.
    f.setPixelSize(std::max(1, int(std::lround(px * TextScale::application()))));
    f.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}
