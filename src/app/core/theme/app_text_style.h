#pragma once
#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

// One text style: family, size and letter spacing in logical pixels, weight 100..900, line
// height as a multiple of the size.
struct TextStyle {
    QString family;
    double size = 14;
    int weight = 400;
    std::optional<double> letterSpacing;
    double height = 1.0;
    bool tabularFigures = false;
    QColor color;

    QFont font() const;
    double lineHeight() const { return size * height; }
    TextStyle withColor(const QColor &c) const;
    TextStyle withWeight(int w) const;
    TextStyle withSize(double s) const;
    TextStyle withLetterSpacing(double ls) const;
    // Numbers blend, the family and the tabular flag switch at the middle.
    static TextStyle lerp(const TextStyle &a, const TextStyle &b, double t);
    bool operator==(const TextStyle &) const = default;
};
