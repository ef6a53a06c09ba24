/*
 * Hands out the permanently registered controller and turns header publications into queued
 * writes, so `header` changes only after control is back in the event loop.
 */
#include "app/core/shell/shell_controller.h"

#include "platform/reactive/di.h"

#include <QObject>

ShellController &ShellController::instance()
{
    return Di::findOrPut<ShellController>(Di::PutOptions{.permanent = true});
}

void ShellController::setHeader(const PageHeaderData &value)
{
    // Without a context object there is nothing to queue on, and the publication is dropped.
    if (!context()) return;
    QMetaObject::invokeMethod(context(), [this, value] { header = value; }, Qt::QueuedConnection);
}

void ShellController::clearHeader()
{
    if (!context()) return;
    QMetaObject::invokeMethod(context(), [this] { header = std::nullopt; }, Qt::QueuedConnection);
}
