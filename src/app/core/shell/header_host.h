#pragma once
// A marker around a role home's stack of pages: pages under it do not publish their header,
// the role home does. It never notifies: a page checks for it when it is inserted and at its
// later dependency changes.
#include <QWidget>

class HeaderHost : public QWidget {
    Q_OBJECT
public:
    explicit HeaderHost(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }
    static bool isPresent(const QWidget *context);

private:
    QWidget *m_child;
};
