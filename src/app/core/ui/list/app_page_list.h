#pragma once
// A list shown whole inside its page's scroll area, for pages whose rows sit among other content
// (a class of hundreds of children, an answer of thousands of records). No row is a widget: the
// list grows to all its rows' height and only the rows on screen are painted.
//
//   auto *list = new AppPageList<Satir>(kit);
//   list->onActivated([list](int row, const Satir &s) { ... list->lastClick() ... });
//   list->takeKeys([](QKeyEvent *e) { ...; return handled; });
#include "app/core/ui/list/app_list.h"

#include <QMouseEvent>

#include <functional>

class QKeyEvent;

namespace PageListFit {
// No scroll bar of its own, as tall as its margins until rows come.
void prepare(AppListView *list);
void fit(AppListView *list, int rowsHeight);
// Scrolls the page's scroll area round the list so that `rect` (viewport coordinates) shows.
void keepVisible(AppListView *list, const QRect &rect);
} // namespace PageListFit

template <class T>
class AppPageList : public AppList<T> {
public:
    explicit AppPageList(ListRowKit<T> kit, QWidget *parent = nullptr) : AppList<T>(std::move(kit), parent)
    {
        PageListFit::prepare(this);
    }

    // Where the last click of a row was let go (viewport coordinates): which chip or field.
    QPoint lastClick() const { return m_lastClick; }
    // Keys the rows take before the list's own (true: taken).
    void takeKeys(std::function<bool(QKeyEvent *)> fn) { m_keys = std::move(fn); }
    // Runs after every layout of the rows (an editor follows its field).
    void afterLayout(std::function<void()> fn) { m_afterLayout = std::move(fn); }

protected:
    void updateGeometries() override
    {
        AppList<T>::updateGeometries();
        PageListFit::fit(this, this->rowCount() > 0 ? this->contentsSize().height() : this->contentMargins().top());
        if (m_afterLayout) m_afterLayout();
    }
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        AppList<T>::currentChanged(current, previous);
        if (current.isValid() && this->hasFocus()) PageListFit::keepVisible(this, this->rowRect(current.row()));
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        m_lastClick = e->position().toPoint();
        AppList<T>::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (m_keys && m_keys(e)) return;
        AppList<T>::keyPressEvent(e);
    }

private:
    QPoint m_lastClick{-1, -1};
    std::function<bool(QKeyEvent *)> m_keys;
    std::function<void()> m_afterLayout;
};
