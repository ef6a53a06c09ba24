/*
 * Passes each message to the optional sink, then prints it through Qt's logging at a severity
 * chosen from its level.
 */
#include "platform/log/dev_log.h"

#include <QDebug>

namespace DevLog {
namespace {
Sink g_sink = nullptr;
}

void log(const QString &message, const QString &name, int level)
{
    if (g_sink)
        g_sink(name, level, message);
    // Checked after the sink, so quieting the console does not affect capture.
    if (qEnvironmentVariableIsSet("ZANDREL_QUIET_LOG"))
        return;
    const QString line = name.isEmpty() ? message : QStringLiteral("[%1] %2").arg(name, message);
    if (level >= 1000)
        qCritical().noquote() << line;
    else if (level >= 900)
        qWarning().noquote() << line;
    else
        qDebug().noquote() << line;
}

void setSink(Sink sink) { g_sink = sink; }

} // namespace DevLog
