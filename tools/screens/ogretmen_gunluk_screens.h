#pragma once
// Gallery of the teacher's day pages (day-end report, feed, photos, activity slips, contact,
// staff, profile, password and settings) inside the real window.
#include <QString>

namespace OgretmenGunlukScreens {
// Renders every page in mobile and desktop widths, light and dark, with data, empty and error
// states into `out`; returns the number of images.
int render(const QString &out);
} // namespace OgretmenGunlukScreens
