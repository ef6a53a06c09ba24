#include "app/core/page/controller_scope.h"

QString ControllerScope::ownTag(const QObject *owner)
{
    return QStringLiteral("scope:0x") + QString::number(quintptr(owner), 16);
}
