#pragma once
// A focus scope around one child for key bindings that live with that part of the window:
// the child fills the scope, and the scope takes the focus when first shown (unless the
// focus is already inside) so its bindings work without a click.
#include <QWidget>

class ShortcutScope : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutScope(QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return m_child; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *m_child;
    bool m_focused = false;
};
