#pragma once
// The nursery's contact card editor, staff showcase, audit log and compliance report in the
// real window: with data, empty and failed, at the mobile and desktop widths, light and dark.
#include <QString>

namespace KresVitrinScreens {
// Renders every page and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace KresVitrinScreens
