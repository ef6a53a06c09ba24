#include "app/core/page/controller_scope.h"

QString ControllerScope::ownTag(const QObject *owner)
{
    return QStringLiteral("scope:0x") + QString::number(quintptr(owner), 16);
}

QHash<const void *, int> &ControllerScope::holders()
{
    static QHash<const void *, int> h;
    return h;
}
