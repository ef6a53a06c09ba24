#pragma once
// The nursery pages' custom-painted tappable surfaces (cards, dashboard tiles, rows, tabs) are
// plain widgets to assistive tools unless told otherwise. dugme() shows one as a button: its
// accessible name, the button role, a press action that does what Space does, and, for a
// checkable tab, its selected state.
#include <QString>

class QWidget;

namespace KresErisim {

// Marks `widget` as a button named `name` (its accessible name; an empty one leaves the name the
// widget has or gets later) and makes it reachable with Tab.
void dugme(QWidget *widget, const QString &name);

} // namespace KresErisim
