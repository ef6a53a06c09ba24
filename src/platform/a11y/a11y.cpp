/*
 * Registers the accessibility factories and gives widgets the names, descriptions and field
 * messages that assistive technology reads. The only state kept is the once-only flag in
 * install().
 */
#include "platform/a11y/a11y.h"

#include "platform/a11y/accessible_control.h"
#include "platform/a11y/focus_order.h"
#include "platform/a11y/scroll_area_accessible.h"

void A11y::install()
{
    // The initialiser of a static runs once, so a call from each AccessibleControl constructor
    // does not register the factories again.
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleControl::accessibleFactory);
        QAccessible::installFactory(&ScrollAreaAccessible::accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    FocusOrder::followTab();
}

void A11y::setName(QWidget *widget, const QString &name, const QString &description)
{
    if (!widget)
        return;
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

void A11y::setFieldMessage(QWidget *input, const QString &message, const QString &description)
{
    if (!input)
        return;
    const QString text = message.isEmpty() ? description : message;
    if (input->accessibleDescription() != text)
        input->setAccessibleDescription(text);   // tells assistive technology of the change
}
