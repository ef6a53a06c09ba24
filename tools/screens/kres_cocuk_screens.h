#pragma once
// The nursery's children list, the child form, a child's page and the teacher accounts, in the
// real window at each width, light and dark, with data, empty and failed.
#include <QString>

namespace KresCocukScreens {
// Renders into `out`; returns the number of pictures.
int render(const QString &out);
} // namespace KresCocukScreens
