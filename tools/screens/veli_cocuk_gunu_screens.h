#pragma once
// The parent's child's-day pages inside the parent shell as the application builds it.
#include <QString>

namespace VeliCocukGunuScreens {
// Renders every child's-day page with data, empty and failed, at the mobile and desktop
// widths, light and dark, into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace VeliCocukGunuScreens
