#pragma once
// The nursery's messages tab in the real window: the chat list with an open conversation, the
// empty list, and the new-chat screen whose person search failed.
#include <QString>

namespace MesajlasmaScreens {
// Renders each scene at mobile and desktop width, light and dark, into `out`; returns the number
// of pictures.
int render(const QString &out);
} // namespace MesajlasmaScreens
