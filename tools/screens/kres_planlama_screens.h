#pragma once
// The nursery's planning pages in the real window: the lesson and meal programmes by day and
// by month (with the weekly template open), the education plans, meetings, academic calendar
// and events; with data, empty and failed, at the mobile and desktop widths, light and dark.
#include <QString>

namespace KresPlanlamaScreens {
// Renders every page, mode and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace KresPlanlamaScreens
