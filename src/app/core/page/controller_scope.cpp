/*
 * Keeps the process-wide tables behind scoped registrations and ends those of a whole object
 * subtree on request.
 */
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

QMultiHash<const QObject *, std::function<void()>> &ControllerScope::endings()
{
    static QMultiHash<const QObject *, std::function<void()>> e;
    return e;
}

void ControllerScope::endUnder(const QObject *root)
{
    if (!root)
        return;
    // Owners are gathered before any callback runs, so the table is not changed while it is
    // iterated.
    QList<const QObject *> owners;
    for (auto it = endings().cbegin(); it != endings().cend(); ++it) {
        const QObject *o = it.key();
        if (owners.contains(o))
            continue;
        for (const QObject *p = o; p; p = p->parent())
            if (p == root) {
                owners.append(o);
                break;
            }
    }
    for (const QObject *o : std::as_const(owners)) {
        // Copied out and removed first: a callback closing a controller may reach this table
        // again.
        const QList<std::function<void()>> ends = endings().values(o);
        endings().remove(o);
        for (const auto &end : ends)
            end();
    }
}
