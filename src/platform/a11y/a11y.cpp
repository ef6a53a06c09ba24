#include "platform/a11y/a11y.h"

#include "platform/a11y/accessible_control.h"

void A11y::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleControl::accessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void A11y::setName(QWidget *widget, const QString &name, const QString &description)
{
    if (!widget)
        return;
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}
