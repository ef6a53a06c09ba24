#include "app/core/shell/shell_controller.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<ShellController> &slot()
{
    static QPointer<ShellController> c;
    return c;
}
} // namespace

ShellController::ShellController(QObject *parent) : QObject(parent) {}

ShellController &ShellController::instance()
{
    if (!slot()) slot() = new ShellController(QCoreApplication::instance());
    return *slot();
}

void ShellController::resetForTests()
{
    delete slot().data();
    slot() = nullptr;
}

void ShellController::setHeader(const PageHeaderData &header)
{
    QMetaObject::invokeMethod(this, [this, header] {
        m_header = header;
        Q_EMIT headerChanged();
    }, Qt::QueuedConnection);
}

void ShellController::clearHeader()
{
    QMetaObject::invokeMethod(this, [this] {
        m_header.reset();
        Q_EMIT headerChanged();
    }, Qt::QueuedConnection);
}
