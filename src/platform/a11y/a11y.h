#pragma once
// Accessibility by default. Every interactive widget has a name (and, where it helps, a
// description) that screen readers read and end-to-end tests find it by; custom-painted
// controls derive from AccessibleControl, which brings role, state and the press action.
#include <QString>

class QWidget;

namespace A11y {

// Registers the accessibility factories for AccessibleControl and the scroll area, and has the
// focus Tab gives scrolled into view (FocusOrder::followTab). Safe to
// call more than once; the application calls it once it exists (after Qt's own factory, so
// ours are asked first), and AccessibleControl's constructor calls it too.
void install();

// Sets the accessible name and description of `widget`.
void setName(QWidget *widget, const QString &name, const QString &description = {});

// Ties a field's message (a validation error shown beside it) to the input itself, so that a
// screen reader reads it with the field rather than as a separate text somewhere on the page.
// Without a message the input's own `description` (its hint) is read again.
void setFieldMessage(QWidget *input, const QString &message, const QString &description = {});

} // namespace A11y
