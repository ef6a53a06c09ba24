#include "app/core/ui/list/app_page_list.h"

#include <QScrollArea>

namespace PageListFit {

void prepare(AppListView *list)
{
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    list->setFixedHeight(list->contentMargins().top() + list->contentMargins().bottom());
}

void fit(AppListView *list, int rowsHeight)
{
    // The height follows the rows only: the width, which the rows' heights depend on, comes from
    // the page, so this never feeds back into the layout that asked for it.
    const int h = std::max(0, rowsHeight + list->contentMargins().bottom());
    if (list->minimumHeight() != h || list->maximumHeight() != h) list->setFixedHeight(h);
}

void keepVisible(AppListView *list, const QRect &rect)
{
    if (rect.isEmpty()) return;
    for (QWidget *p = list->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(list)) continue;
        const QPoint c = list->viewport()->mapTo(area->widget(), rect.center());
        area->ensureVisible(c.x(), c.y(), 0, rect.height() / 2 + 8);
        return;
    }
}

} // namespace PageListFit
