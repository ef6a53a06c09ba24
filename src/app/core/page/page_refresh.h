#pragma once
// The one refresh key of every page: F5 (or the platform's refresh key) reloads the page the
// focus is in, every part of it that joined (its tabs, panels and feeds included), wherever
// the focus is inside it. With the focus outside every page (the sidebar, the title bar) it
// reloads the pages in view, unless a dialog or sheet is open; with no page in view that joined,
// the role shell's active tab (RefreshRegistry) reloads. One application filter sees the
// key and nothing else binds it, so two refresh shortcuts never match at once (a page-local
// QShortcut under another one is only "ambiguous" to Qt and does nothing).
//
//   PageRefresh::katil(this, m_c);                          // the controller's reload()
//   PageRefresh::katil(this, [c = m_c] { c->yukle(true); });  // a reload of its own
//
// A part's membership ends with its widget. A control the page gives for pull-to-refresh
// calls PageRefresh::yenile(itself).
#include <QWidget>

#include <functional>
#include <memory>

class GorunurdeTazelenir;
class LoadStateBase;
class PageController;

namespace PageRefresh {

// `part` reloads by `yenile` when the page holding it is refreshed (each such call on its own).
void katil(QWidget *part, std::function<void()> yenile);
// `part` reloads by the controller's reload(); a controller joined by several parts of one page
// reloads once. Shown again while a read of the controller has failed (a tab switch, a return to
// the page), the part reloads it too, so a page does not stay broken until "Tekrar dene".
void katil(QWidget *part, std::weak_ptr<PageController> controller);
// `part` shows `state`: it joins for the controller whose load ran on the state, once; nothing
// while no controller loaded it. The kit's load regions and pickers join this way, so every
// page that shows a read reloads with F5, its tab and its return to the foreground.
void katil(QWidget *part, const LoadStateBase &state);

// A tab switch (gated: at most once per 30 s per controller, at once after a failed read) or a
// return to the foreground (`zorla`): every controller joined by a shown part of a shown window
// reloads, except `tazelenmis`, which the caller already refreshed.
void gorunenleriTazele(bool zorla, const GorunurdeTazelenir *tazelenmis = nullptr);

// Refreshes the page holding `from` (the route's page, or without one the outermost joined
// widget among its ancestors); false when nothing of it joined.
bool yenile(QWidget *from);

} // namespace PageRefresh
