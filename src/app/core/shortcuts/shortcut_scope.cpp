#include "app/core/shortcuts/shortcut_scope.h"

#include <QApplication>
#include <QVBoxLayout>

ShortcutScope::ShortcutScope(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (child) l->addWidget(child);
    setFocusPolicy(Qt::StrongFocus);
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
