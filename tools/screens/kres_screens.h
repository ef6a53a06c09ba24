#pragma once
// The nursery home as the application builds it, in the real window frame.
#include <QString>

namespace KresScreens {
// Renders the home, a page pushed into a tab, the operations menu, and the usage statistics
// and feed pages (with data, empty and failed) at each width, light and dark, into `out`;
// returns the number of pictures.
int render(const QString &out);
} // namespace KresScreens
