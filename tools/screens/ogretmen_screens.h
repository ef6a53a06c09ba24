#pragma once
// The teacher home as the application builds it, in the real window frame.
#include <QString>

namespace OgretmenScreens {
// Renders the home page, my class, attendance and the operations menu (with data, empty and
// failed) at each width, light and dark, into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace OgretmenScreens
