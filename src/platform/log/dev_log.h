#pragma once
// The developer log: named areas and levels, printed to the console only, never to files.
// Levels follow the usual scale: 0 default, 900 recoverable failures, 1000 severe failures.
#include <QString>

namespace DevLog {

void log(const QString &message, const QString &name = {}, int level = 0);

// Tests capture what was logged; the sink runs in addition to the console.
using Sink = void (*)(const QString &name, int level, const QString &message);
void setSink(Sink sink);

} // namespace DevLog
