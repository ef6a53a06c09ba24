#pragma once
// The staff module's HR tabs (work time, salaries, insurance, onboarding, analytics,
// performance, dismissal, training and documents) in the real window: with data, empty and
// failed, at the mobile and desktop widths, light and dark.
#include <QString>

namespace IkScreens {
// Renders every tab and state into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace IkScreens
