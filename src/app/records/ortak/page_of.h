#pragma once
// One page of a paged list as a record: its items and whether more follow it. The page kit's
// PagedState loads these; a record's reader may build one.
#include <QList>

template<class Item>
struct PageOf {
    QList<Item> items;
    bool hasMore = false;
    bool isEmpty() const { return items.isEmpty(); }
};
