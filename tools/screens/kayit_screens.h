#pragma once
// The nursery's enrolment pages (parents, classes, pre-registrations, meetings, candidates) in
// the real window: with data, empty and failed, at the mobile and desktop widths, light and dark.
#include <QString>

namespace KayitScreens {
// Renders every page and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace KayitScreens
