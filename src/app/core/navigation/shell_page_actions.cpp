/*
 * Keeps one list of registrations, oldest first, searched from the end for the latest match.
 * Changes to it bump a counter that reactive readers follow.
 */
#include "app/core/navigation/shell_page_actions.h"

void ShellPageActions::registerActions(const void *owner, int place, const QList<HeaderAction> &actions)
{
    // Removing the owner's earlier entry keeps at most one per owner, so unregister has a single
    // place to return.
    m_registrations.removeIf([owner](const Registration &r) { return r.owner == owner; });
    m_registrations.append({owner, place, actions});
    bump();
}

int ShellPageActions::unregister(const void *owner)
{
    int place = -1;
    const auto removed = m_registrations.removeIf([owner, &place](const Registration &r) {
        if (r.owner != owner) return false;
        place = r.place;
        return true;
    });
    if (removed > 0) bump();
    return place;
}

QList<HeaderAction> ShellPageActions::actionsFor(int place) const
{
    for (auto it = m_registrations.crbegin(); it != m_registrations.crend(); ++it)
        if (it->place == place) return it->actions;
    return {};
}

void ShellPageActions::clear()
{
    m_registrations.clear();
    bump();
}
