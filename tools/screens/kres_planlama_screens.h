#pragma once
// The nursery's lesson and meal programmes in the real window, by day and by month (with the
// weekly template open): with data, empty and failed, at the mobile and desktop widths, light
// and dark.
#include <QString>

namespace KresPlanlamaScreens {
// Renders every page, mode and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace KresPlanlamaScreens
