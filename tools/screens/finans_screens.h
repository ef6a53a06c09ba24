#pragma once
// The nursery's payments page in the real window: with data, empty and failed, with the
// take-payment sheet and the reminder settings open, at the mobile and desktop widths, light
// and dark.
#include <QString>

namespace FinansScreens {
// Renders every page and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace FinansScreens
