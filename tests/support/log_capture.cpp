/*
 * Hands each developer log line to the one live LogCapture through a file-wide pointer, because
 * the sink installed here is a free function that carries no object.
 */
#include "support/log_capture.h"

#include "platform/log/dev_log.h"

namespace {
QList<LogCapture::Line> *g_lines = nullptr;

void capture(const QString &name, int level, const QString &message)
{
    if (g_lines)
        g_lines->append({name, level, message});
}
} // namespace

LogCapture::LogCapture()
{
    Q_ASSERT_X(!g_lines, "LogCapture", "one capture at a time");
    g_lines = &_lines;
    DevLog::setSink(&capture);
}

LogCapture::~LogCapture()
{
    // The sink goes before the pointer and the list, so no later line reaches a capture that is
    // being destroyed.
    DevLog::setSink(nullptr);
    g_lines = nullptr;
}

QStringList LogCapture::messages(int minLevel) const
{
    QStringList out;
    for (const Line &line : _lines) {
        if (line.level >= minLevel)
            out << line.message;
    }
    return out;
}
