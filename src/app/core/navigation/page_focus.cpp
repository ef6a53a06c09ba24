#include "app/core/navigation/page_focus.h"

#include "app/core/ui/accessibility.h"
#include "platform/router/navigator.h"

#include <QApplication>
#include <QScrollArea>

namespace PageFocus {

QWidget *firstStop(const QWidget *region)
{
    if (!region)
        return nullptr;
    // The focus chain runs through the region's controls in Tab order. A scroll area is only
    // their frame: a screen reader would announce nothing there.
    for (QWidget *w = region->nextInFocusChain(); w && w != region; w = w->nextInFocusChain()) {
        if (region->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
            && !w->focusProxy() && !qobject_cast<QScrollArea *>(w))
            return w;
    }
    return nullptr;
}

QWidget *shownPage(QWidget *region)
{
    if (!region)
        return nullptr;
    Navigator *innermost = nullptr;
    for (Navigator *n : region->findChildren<Navigator *>()) {
        if (n->isVisible() && n->currentPage() && (!innermost || innermost->isAncestorOf(n)))
            innermost = n;
    }
    return innermost ? innermost->currentPage() : region;
}

bool land(QWidget *region)
{
    QWidget *page = shownPage(region);
    if (!page || !page->isVisible())
        return false;
    QWidget *fw = QApplication::focusWidget();
    if (fw && (fw == page || page->isAncestorOf(fw)) && fw->isVisible())
        return true;
    QWidget *stop = firstStop(page);
    // A page with no control yet (its content still loading) takes the focus itself: a screen
    // reader announces it by its title rather than as an unnamed panel.
    if (!stop && page->accessibleName().isEmpty()) page->setAccessibleName(DesignAccessibility::pageTitle(page));
    (stop ? stop : page)->setFocus(Qt::OtherFocusReason);
    fw = QApplication::focusWidget();
    return fw && (fw == page || page->isAncestorOf(fw));
}

bool giveBack(QWidget *widget)
{
    if (!widget || !widget->isVisible() || !widget->isEnabled())
        return false;
    widget->setFocus(Qt::OtherFocusReason);
    return widget->hasFocus();
}

} // namespace PageFocus
