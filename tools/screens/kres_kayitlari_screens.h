#pragma once
// The nursery's child-record pages (attendance, incident log, early warnings, health, activity
// permissions, development reports, portfolio, guidance notes) in the real window: with data,
// empty and failed, at the mobile and desktop widths, light and dark.
#include <QString>

namespace KresKayitlariScreens {
// Renders every page and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace KresKayitlariScreens
