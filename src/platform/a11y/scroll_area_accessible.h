#pragma once
// What assistive technology sees of a scroll area: its viewport, the containers of its shown
// scroll bars and its corner widget. Qt 6.4's own interface reads `child(index)` from that list
// without checking the index, and a client asking with a count read before the page changed
// (a scroll bar hidden since) crashes the program; this one answers nothing for such an index.
// A scroll area keeps a Tab stop where a keyboard user scrolls with it; without a name of its
// own it is named after the region it scrolls: its nearest named ancestor inside its page (a
// navigator's page), else what setPageName's function says of the page (its title).
#include <QAccessibleWidget>

#include <functional>

class QAbstractScrollArea;

class ScrollAreaAccessible : public QAccessibleWidget {
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea *area);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // The factory A11y::install registers: QScrollArea and QAbstractScrollArea (item views and
    // text edits keep Qt's own interfaces, found first for their more derived class).
    static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);
    // The name of the page a scroll area is in, for one that has none nearer.
    static void setPageName(std::function<QString(const QWidget *area)> name);

private:
    QAbstractScrollArea *area() const;
    QWidgetList parts() const;
};
