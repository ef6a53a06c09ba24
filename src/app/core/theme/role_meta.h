#pragma once
// Display data of a backend role string: singular label, plural audience and an icon glyph.
#include <QColor>
#include <QString>

class QWidget;

struct RoleMeta {
    QString role;
    QString label;
    QString audience;
    char32_t icon;  // glyph identity (see AppIcons::glyph for the bundled font's code point)

    static RoleMeta of(const QString &role);
    // The accent of the entry's role from the viewer's token palette.
    QColor color(const QWidget *context) const;
};
