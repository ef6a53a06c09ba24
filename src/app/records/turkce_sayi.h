#pragma once
// Numbers written the Turkish way, as users type them and as the backend sometimes sends
// amounts: "," before the decimals and "." only between groups of three digits ("1.500,50",
// "1500,5", "1.500"), an optional leading "-", blanks ignored. "1.50", "1,2,3", "1500," and ""
// are not such numbers: a dot before fewer than three digits is no group, and reading it as a
// decimal point would turn a mistyped 150 into 1,5 (or the other way round) unseen.
#include <QString>
#include <QStringView>

#include <optional>

namespace TurkceSayi {

struct Sayi {
    double deger = 0;
    int ondalik = 0;   // digits after the comma
    bool negatif = false;
};

std::optional<Sayi> oku(QStringView text);

// The text without any blank (non-breaking ones too).
QString boslukSuz(QStringView text);

} // namespace TurkceSayi
