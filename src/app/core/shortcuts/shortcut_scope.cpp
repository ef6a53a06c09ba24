#include "app/core/shortcuts/shortcut_scope.h"

#include <QApplication>
#include <QVBoxLayout>

ShortcutScope::ShortcutScope(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (child) l->addWidget(child);
    // Takes the focus when shown and on a click, but is no Tab stop: it draws nothing that could
    // show the focus, and the keyboard goes to the controls inside it.
    setFocusPolicy(Qt::ClickFocus);
}

void ShortcutScope::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_focused) {
        m_focused = true;
        QWidget *f = QApplication::focusWidget();
        if (!f || !isAncestorOf(f)) setFocus(Qt::OtherFocusReason);
    }
}
