#include "platform/a11y/focus_order.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

namespace FocusOrder {

namespace {

// setTabOrder leaves a widget without any focus where it is.
bool isStop(const QWidget *w)
{
    return w->focusPolicy() != Qt::NoFocus;
}

// The window's stops and their places in its Tab order.
QHash<const QWidget *, int> placesIn(QWidget *window)
{
    QHash<const QWidget *, int> out;
    int i = 0;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (isStop(w)) out.insert(w, i++);
    return out;
}

// The last stop of `root`'s tree in Tab order, null when it has none.
QWidget *lastStopOf(QWidget *root, const QHash<const QWidget *, int> &places)
{
    QWidget *last = places.contains(root) ? root : nullptr;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (!w->isWindow() && places.contains(w) && (!last || places.value(w) > places.value(last))) last = w;
    return last;
}

// The last stop before `placed` in the tree: in the subtrees of the siblings made before it,
// else the parent itself, going up to the window.
QWidget *stopBefore(QWidget *placed, const QHash<const QWidget *, int> &places)
{
    for (QWidget *child = placed; child->parentWidget() && !child->isWindow(); child = child->parentWidget()) {
        QWidget *parent = child->parentWidget();
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(child) - 1; i >= 0; --i) {
            // A hidden one (a replaced content on its way out, another page of a stack) says
            // nothing of where this one stands.
            auto *s = qobject_cast<QWidget *>(siblings.at(i));
            if (!s || s->isWindow() || s->isHidden()) continue;
            if (QWidget *last = lastStopOf(s, places)) return last;
        }
        if (!parent->isWindow() && places.contains(parent)) return parent;
    }
    return nullptr;
}

class TabFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                bringIntoView(static_cast<QWidget *>(watched));
        }
        return false;
    }
};

} // namespace

void bringIntoView(QWidget *w)
{
    if (!w) return;
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p); area && area->widget() && area->widget()->isAncestorOf(w))
            area->ensureWidgetVisible(w, 8, 8);
}

void followTab()
{
    static QPointer<TabFollower> follower;
    if (follower || !qApp) return;
    follower = new TabFollower(qApp);
    qApp->installEventFilter(follower);
}

void takePlace(QWidget *placed)
{
    if (!placed || placed->isWindow()) return;
    QWidget *window = placed->window();
    const QHash<const QWidget *, int> places = placesIn(window);
    QWidget *before = stopBefore(placed, places);
    if (!before) return;
    // The placed stops in their own order. A compound widget (a spin box and its line edit)
    // moves as one: Qt takes its inner stops with it.
    QList<QWidget *> stops;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (!isStop(w) || (w != placed && !placed->isAncestorOf(w))) continue;
        bool inner = false;
        for (const QWidget *p = w->parentWidget(); p && !inner && p != placed->parentWidget(); p = p->parentWidget())
            inner = p->focusProxy() && p->isAncestorOf(p->focusProxy());
        if (!inner) stops.append(w);
    }
    for (QWidget *w : stops) {
        QWidget::setTabOrder(before, w);
        before = w;
    }
}

} // namespace FocusOrder
