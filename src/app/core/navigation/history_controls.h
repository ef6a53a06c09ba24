#pragma once
// The top bar's back button over the navigation history, and the key bindings that step
// back (Alt+Left, Meta+[) around the desktop frame's content.
#include "app/core/shortcuts/shortcut_scope.h"

#include <QWidget>

class HistoryControls : public QWidget {
    Q_OBJECT
public:
    explicit HistoryControls(QWidget *parent = nullptr);
    class HoverButton *button() const { return m_button; }
    QSize sizeHint() const override { return QSize(28, 28); }

private:
    HoverButton *m_button;
};

class HistoryShortcuts : public ShortcutScope {
    Q_OBJECT
public:
    explicit HistoryShortcuts(QWidget *child, QWidget *parent = nullptr);
};
