#pragma once
// The header actions that pages register for a place of a role's shell (the dashboard's for
// the home place). Each registration belongs to its owner (the page that made it): the newest
// one for a place shows, and an owner's unregister removes only its own, so a page opened
// again over a live one keeps its actions when either of them goes away.
#include "app/core/shell/page_header.h"
#include "platform/reactive/rx.h"

#include <QList>

class ShellPageActions {
public:
    void registerActions(const void *owner, int place, const QList<HeaderAction> &actions);
    // The place the owner's registration was for, or -1 when it had none.
    int unregister(const void *owner);
    QList<HeaderAction> actionsFor(int place) const;
    void clear();
    // Changes with every register and unregister (read inside a reactive region to follow them).
    Rx<int> &revision() { return m_revision; }

private:
    struct Registration {
        const void *owner;
        int place;
        QList<HeaderAction> actions;
    };
    QList<Registration> m_registrations;
    Rx<int> m_revision{0};
    void bump() { m_revision = m_revision.peek() + 1; }
};
