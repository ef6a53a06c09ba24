#pragma once
// Custom-painted tappable surfaces (cards, dashboard tiles, rows, tabs) are plain widgets to
// assistive tools unless told otherwise. mark() shows one as a button: its
// accessible name, the button role, a press action that does what Space does, and, for a
// checkable tab, its selected state.
#include <QString>

class QWidget;

namespace ButtonAccessibility {

// Marks `widget` as a button named `name` (its accessible name; an empty one leaves the name the
// widget has or gets later) and makes it reachable with Tab.
void mark(QWidget *widget, const QString &name);

} // namespace ButtonAccessibility
