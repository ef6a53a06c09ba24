/*
 * Describes a scroll area to assistive technology as a short list of part widgets, which parts()
 * builds anew at each call. Count, child, index and hit test go through that list, so they share
 * one order, but an index can be out of date by the next call. The name is found separately, from
 * the area itself through its ancestors to the function kept by setPageName().
 */
#include "platform/a11y/scroll_area_accessible.h"

#include "platform/router/navigator.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {
// A static inside a function is made at first use, so setPageName() does not depend on the order
// in which other statics are set up. Until it is called the function is empty, which text() tests
// for.
std::function<QString(const QWidget *)> &pageName()
{
    static std::function<QString(const QWidget *)> fn;
    return fn;
}
} // namespace

void ScrollAreaAccessible::setPageName(std::function<QString(const QWidget *area)> name)
{
    pageName() = std::move(name);
}

ScrollAreaAccessible::ScrollAreaAccessible(QAbstractScrollArea *area)
    : QAccessibleWidget(area, QAccessible::Client)
{
}

QAbstractScrollArea *ScrollAreaAccessible::area() const
{
    return static_cast<QAbstractScrollArea *>(widget());
}

bool ScrollAreaAccessible::isValid() const
{
    // The base check comes first, because area() must not be dereferenced once the widget is gone.
    return QAccessibleWidget::isValid() && area()->viewport();
}

QString ScrollAreaAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty())
        return own;
    // Past the page's navigator the names are the application's, not the region's.
    for (const QWidget *w = area()->parentWidget(); w && !w->isWindow() && !qobject_cast<const Navigator *>(w);
         w = w->parentWidget())
        if (!w->accessibleName().isEmpty())
            return w->accessibleName();
    return pageName() ? pageName()(area()) : own;
}

QWidgetList ScrollAreaAccessible::parts() const
{
    QWidgetList list;
    QAbstractScrollArea *a = area();
    if (QWidget *viewport = a->viewport())
        list.append(viewport);
    // A scroll bar counts through the container Qt keeps it in, as Qt's own interface does.
    const auto addContainer = [&list](QScrollBar *bar, QLatin1StringView container) {
        if (bar && bar->isVisible() && bar->parentWidget()
            && bar->parentWidget()->objectName() == container)
            list.append(bar->parentWidget());
    };
    addContainer(a->horizontalScrollBar(), QLatin1StringView("qt_scrollarea_hcontainer"));
    addContainer(a->verticalScrollBar(), QLatin1StringView("qt_scrollarea_vcontainer"));
    if (QWidget *corner = a->cornerWidget(); corner && corner->isVisible())
        list.append(corner);
    return list;
}

int ScrollAreaAccessible::childCount() const
{
    return int(parts().size());
}

QAccessibleInterface *ScrollAreaAccessible::child(int index) const
{
    const QWidgetList list = parts();
    if (index < 0 || index >= list.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(list.at(index));
}

int ScrollAreaAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    // A widget that is not among the parts gives -1 here too, since indexOf() returns that when it
    // finds nothing.
    return int(parts().indexOf(static_cast<QWidget *>(child->object())));
}

QAccessibleInterface *ScrollAreaAccessible::childAt(int x, int y) const
{
    if (!area()->isVisible())
        return nullptr;
    for (QWidget *part : parts()) {
        // x and y are screen coordinates, so each part's rectangle is taken to its global position
        // before the test.
        if (QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(x, y))
            return QAccessible::queryAccessibleInterface(part);
    }
    return nullptr;
}

QAccessibleInterface *ScrollAreaAccessible::accessibleFactory(const QString &className, QObject *object)
{
    // The cast below would also accept item views and text edits, so the class name decides first.
    if (className != QLatin1String("QScrollArea") && className != QLatin1String("QAbstractScrollArea"))
        return nullptr;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(object))
        return new ScrollAreaAccessible(area);
    return nullptr;
}
