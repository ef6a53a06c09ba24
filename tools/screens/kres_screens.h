#pragma once
// The nursery home as the application builds it, in the real window frame.
#include <QSize>
#include <QString>

class Navigator;
class QWidget;

namespace KresScreens {
// Renders the home, a page pushed into a tab, the operations menu, and the usage statistics
// and feed pages (with data, empty and failed) at each width, light and dark, into `out`;
// returns the number of pictures.
int render(const QString &out);
// The demo manager's home in a window built as start-up builds it; the root navigator.
Navigator *openHome(QWidget &window, QSize size, bool dark);
} // namespace KresScreens
