#pragma once
// Gallery of the teacher's communication pages (announcements, bulletins, polls, meeting
// requests, requests to the management, arrival bell) inside the real window.
#include <QString>

namespace OgretmenHaberlesmeScreens {
// Renders every page in mobile and desktop widths, light and dark, with data, empty and error
// states into `out`; returns the number of images.
int render(const QString &out);
} // namespace OgretmenHaberlesmeScreens
