#pragma once
// The driver's shell and pages in the real window frame.
#include <QString>

namespace SoforScreens {
// Renders the driver's today page (with routes and children, during a trip, without routes,
// failed), the trip history (with trips, empty, failed, a trip's sheet), the messages and the
// profile (with data, empty, failed, the record form) at the mobile and desktop widths, light
// and dark, into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace SoforScreens
