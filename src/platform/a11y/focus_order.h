#pragma once
// Qt puts a widget that joins a window at the end of the window's Tab order, so a region filled
// after a load or a rebuild would be reached after everything made before it (the sidebar, the
// page's last button). takePlace() moves it to where it stands in the window. And a Tab stop
// inside a scroll area is scrolled into view when Tab reaches it (Qt scrolls only for Tab presses
// the scroll area itself passes on, not for those that enter it from outside or that leave an
// inner one).
class QWidget;

namespace FocusOrder {

// Moves the Tab stops of `placed` (and of what it holds, in their order) to just after the last
// stop that comes before `placed` in the window's widget tree. Nothing happens when there is
// no such stop.
void takePlace(QWidget *placed);

// Every scroll area round `w`, the innermost first, scrolls `w` into view.
void bringIntoView(QWidget *w);
// From now on the focus Tab gives is scrolled into view (bringIntoView); idempotent, after the
// application exists.
void followTab();

} // namespace FocusOrder
