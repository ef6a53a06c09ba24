/*
 * Builds the four fonts the documents draw with and keeps them for the process. themeNow fills the
 * cache through build, and build asks loadFont for each style and settles what replaces a missing
 * one. Two caches are at work: the theme, which can be dropped, and the table of registered
 * families inside loadFont, which stays. A data folder set after the theme was built therefore has
 * no effect until the theme is dropped.
 */
#include "app/core/pdf/pdf_fonts.h"

#include "platform/log/dev_log.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHash>

namespace {

// A static inside the function is created on first use, so the folder can be set at any point of
// the start-up.
QString &explicitDataDir()
{
    static QString dir;
    return dir;
}

struct Loaded {
    QString name;
    QFont font;
};

// Reads one bundled TrueType file; none when it is missing or does not parse.
std::optional<Loaded> loadFont(const QString &name, bool bold, bool italic)
{
    // The same file is registered once per process, even after a reset.
    static QHash<QString, QString> families;
    const QString path = PdfFonts::dataDir() + QStringLiteral("/assets/fonts/") + name + QStringLiteral(".ttf");
    // The key is the full path, so another data folder registers its own files. Failures are not
    // stored, which means a file that could not be read is tried again at the next build.
    QString family = families.value(path);
    if (family.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
        if (id < 0) {
            DevLog::log(QStringLiteral("PDF font %1 could not be read").arg(name), QStringLiteral("pdf"), 900);
            return std::nullopt;
        }
        const QStringList fams = QFontDatabase::applicationFontFamilies(id);
        if (fams.isEmpty()) return std::nullopt;
        family = fams.first();
        families.insert(path, family);
    }
    QFont f(family);
    // Files of one typeface can report the same family name; weight and slant then select the
    // right face.
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferMatch);
    return Loaded{name, f};
}

QFont helvetica(bool bold, bool italic)
{
    QFont f(QStringLiteral("Helvetica"));
    f.setStyleHint(QFont::Helvetica);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    return f;
}

PdfTheme build()
{
    const auto regular = loadFont(QStringLiteral("Roboto-Regular"), false, false);
    const auto bold = loadFont(QStringLiteral("Roboto-Bold"), true, false);
    const auto italic = loadFont(QStringLiteral("Roboto-Italic"), false, true);
    const auto boldItalic = loadFont(QStringLiteral("Roboto-BoldItalic"), true, true);

    PdfTheme t;
    // The regular file decides for the whole set: without it even styles that did load are left
    // aside, so no document mixes two typefaces.
    if (!regular) {
        t.builtIn = true;
        t.base = helvetica(false, false);
        t.bold = helvetica(true, false);
        t.italic = helvetica(false, true);
        t.boldItalic = helvetica(true, true);
        t.baseName = QStringLiteral("Helvetica");
        t.boldName = QStringLiteral("Helvetica-Bold");
        t.italicName = QStringLiteral("Helvetica-Oblique");
        t.boldItalicName = QStringLiteral("Helvetica-BoldOblique");
        return t;
    }
    const Loaded &b = bold ? *bold : *regular;
    const Loaded &i = italic ? *italic : *regular;
    // Bold italic falls back to whatever bold became. With only the regular and bold files
    // present, italic is the regular font and bold italic is the bold one.
    const Loaded &bi = boldItalic ? *boldItalic : b;
    t.base = regular->font;
    t.baseName = regular->name;
    t.bold = b.font;
    t.boldName = b.name;
    t.italic = i.font;
    t.italicName = i.name;
    t.boldItalic = bi.font;
    t.boldItalicName = bi.name;
    return t;
}

} // namespace

std::optional<PdfTheme> &PdfFonts::cached()
{
    static std::optional<PdfTheme> theme;
    return theme;
}

PdfTheme PdfFonts::themeNow()
{
    if (!cached()) cached() = build();
    return *cached();
}

QCoro::Task<PdfTheme> PdfFonts::theme()
{
    // Nothing is awaited here, so the task finishes at once; awaiting it fills the cache for the
    // themeNow call inside a later drawing.
    co_return themeNow();
}

void PdfFonts::setDataDir(const QString &dir) { explicitDataDir() = dir; }

QString PdfFonts::dataDir()
{
    if (!explicitDataDir().isEmpty()) return explicitDataDir();
    const QString bundle = qEnvironmentVariable("ZANDREL_BUNDLE_DIR");
    if (!bundle.isEmpty()) return bundle + QStringLiteral("/data");
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data");
}

void PdfFonts::_resetForTests() { cached().reset(); }
