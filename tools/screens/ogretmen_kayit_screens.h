#pragma once
// Gallery of the teacher's child record pages (child, health, incidents, observations,
// development reports) and calendars and programmes (lessons, meals, events, education plan,
// academic calendar) inside the real window.
#include <QString>

namespace OgretmenKayitScreens {
// Renders every page in mobile and desktop widths, light and dark, with data, empty and error
// states into `out`; returns the number of images.
int render(const QString &out);
} // namespace OgretmenKayitScreens
