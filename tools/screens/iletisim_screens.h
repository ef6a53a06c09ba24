#pragma once
// The shared communication pages in the real window: the notification centre (in the nursery
// shell's tab, with data, empty and failed), the assistant and its settings, and the feed-post
// composer, at the mobile and desktop widths, light and dark.
#include <QString>

namespace IletisimScreens {
// Renders into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace IletisimScreens
