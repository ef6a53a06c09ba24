#pragma once
// Where the keyboard focus goes when a shell shows another page: into the page (its first Tab
// stop, else the page itself), and back to what opened a page when the user returns from it.
#include <QWidget>

namespace PageFocus {

// The first control under `region` that Tab would stop at (visible, enabled, not a scroll
// area: that is only the frame of what it scrolls), in Tab order; null when there is none.
QWidget *firstStop(const QWidget *region);
// The page shown now under `region`: the current page of the innermost visible navigator in
// it, else `region` itself.
QWidget *shownPage(QWidget *region);
// Moves the focus into the page shown under `region` unless it is already there; true when
// the focus is inside that page afterwards.
bool land(QWidget *region);
// Gives the focus to `widget` when it can take it (alive, visible, enabled); false otherwise.
bool giveBack(QWidget *widget);

} // namespace PageFocus
