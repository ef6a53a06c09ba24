#pragma once
// The nursery's bus service page (each tab), the arrival bell and the institution registers in
// the real window: with data, empty and failed, at the mobile and desktop widths, light and dark.
#include <QString>

namespace KresServisScreens {
// Renders every page and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace KresServisScreens
