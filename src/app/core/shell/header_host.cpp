/*
 * Wraps one child without margins and finds out, by walking up the parent chain, whether a widget
 * lies below such a wrapper.
 */
#include "app/core/shell/header_host.h"

#include <QVBoxLayout>

HeaderHost::HeaderHost(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (child) l->addWidget(child);
}

bool HeaderHost::isPresent(const QWidget *context)
{
    // Starts at the parent, so a HeaderHost is not its own host; null gives false.
    for (const QWidget *w = context ? context->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<const HeaderHost *>(w)) return true;
    return false;
}
