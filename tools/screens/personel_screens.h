#pragma once
// The nursery's staff module in the real window: its own tabs with data, empty and failed, and
// the staff form, at the mobile and desktop widths, light and dark.
#include <QString>

namespace PersonelScreens {
// Renders every tab and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace PersonelScreens
