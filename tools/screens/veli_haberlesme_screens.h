#pragma once
// The parent's payments, announcements, bulletins, polls, contact, staff, meetings and meeting
// requests pages inside the parent shell.
#include <QString>

namespace VeliHaberlesmeScreens {
// Renders each page with data, empty and failed, at the mobile and desktop widths, light and
// dark, into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace VeliHaberlesmeScreens
