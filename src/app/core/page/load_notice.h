#pragma once
// What a page says about a read when something derived from it is asked for: an export or a
// copy of rows that never arrived is refused with the read's state, and a refresh that failed
// over rows still shown says so with "Tekrar dene" (which reloads the page while it is open).
//
//   if (!LoadNotice::ready(c->odemeler, *c)) return;      // before an export
#include "app/core/page/load_state.h"

#include <QString>

class PageController;

namespace LoadNotice {

inline const QString kStillLoading = QStringLiteral("Liste henüz yüklenmedi; biraz sonra tekrar deneyin");

// The failure of a refresh whose earlier content stays on screen.
void refreshFailed(const QString &message, PageController &page);

// Tells why there is nothing to act on: still loading, or the failure.
void notReady(LoadPhase phase, const QString &error, PageController &page);

// Whether `state` holds content (an empty list that arrived counts); otherwise says why not.
template<class T>
bool ready(const LoadState<T> &state, PageController &page)
{
    if (state.hasValue()) return true;
    notReady(state.peekPhase(), state.error(), page);
    return false;
}

} // namespace LoadNotice
