#pragma once
// The parent's bus, incident, hand-over, arrival-bell and health pages inside the parent shell.
#include <QString>

namespace VeliGuvenlikScreens {
// Renders each page with data, empty and failed, at the mobile and desktop widths, light and
// dark, into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace VeliGuvenlikScreens
