/*
 * Keeps one flag for the process that turns requested durations into 0, and signals only real
 * changes of it.
 */
#include "platform/overlay/motion.h"

#include <algorithm>

Motion &Motion::instance()
{
    static Motion *motion = new Motion;   // lives for the process; never destroyed after QApplication
    return *motion;
}

bool Motion::reduced() { return instance()._reduced; }

void Motion::setReduced(bool on)
{
    Motion &m = instance();
    if (m._reduced == on)
        return;
    m._reduced = on;
    Q_EMIT m.reducedChanged(on);
}

// A negative time also gives 0.
int Motion::duration(int ms) { return reduced() ? 0 : std::max(0, ms); }
