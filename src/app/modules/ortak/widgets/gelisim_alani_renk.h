#pragma once
// The colour a development area is painted with, from the theme of the widget it shows in, so
// it follows the role and the light or dark mode; an unknown area ("baska") is muted.
#include <QColor>
#include <QStringView>

class AppThemeContext;

QColor gelisimAlaniRengi(const AppThemeContext &t, QStringView alan);
