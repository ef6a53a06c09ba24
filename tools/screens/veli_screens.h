#pragma once
// The parent's shell and its own pages in the real window frame.
#include <QString>

namespace VeliScreens {
// Renders the parent's home, children, settings, account and request pages (with data, empty
// and failed where a page loads) at the mobile and desktop widths, light and dark, into `out`;
// returns the number of pictures.
int render(const QString &out);
} // namespace VeliScreens
