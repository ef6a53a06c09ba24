#pragma once
// The font set of every generated PDF document: Roboto from the asset bundle, built once per
// process and then shared. Nothing is fetched over the network: a missing style falls back
// to another bundled style, and without Roboto-Regular the whole set is the Helvetica family.
#include <QCoroTask>
#include <QFont>
#include <QString>

#include <optional>

struct PdfTheme {
    QFont base, bold, italic, boldItalic;
    // The file each font came from ("Roboto-Regular", ...), or "Helvetica", "Helvetica-Bold",
    // "Helvetica-Oblique", "Helvetica-BoldOblique" for the built-in family.
    QString baseName, boldName, italicName, boldItalicName;
    bool builtIn = false;
};

class PdfFonts {
public:
    PdfFonts() = delete;

    // The theme; the first call builds it from "<data>/assets/fonts/Roboto-*.ttf".
    static QCoro::Task<PdfTheme> theme();
    // The same, without suspending (the bundle is read from disk).
    static PdfTheme themeNow();

    // The bundle's data folder used for the fonts: set by the host, else
    // $ZANDREL_BUNDLE_DIR/data, else "data" beside the executable.
    static void setDataDir(const QString &dir);
    static QString dataDir();
    // Forgets the built theme (tests only).
    static void _resetForTests();

private:
    static std::optional<PdfTheme> &cached();
};
