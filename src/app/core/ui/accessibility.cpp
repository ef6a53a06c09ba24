#include "app/core/ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("AppText") || className == QLatin1String("KeyChip"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::StaticText);
    return nullptr;
}
} // namespace

void DesignAccessibility::ensureInstalled()
{
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}
