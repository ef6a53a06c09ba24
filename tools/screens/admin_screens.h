#pragma once
// The administrators' shell and its pages in the real window frame.
#include <QString>

namespace AdminScreens {
// Renders every admin page (with data, empty and failed where a page loads) at the mobile and
// desktop widths, light and dark, into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace AdminScreens
