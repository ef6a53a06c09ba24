#include "app/core/ui/haptics.h"

QList<Haptics::Kind> &Haptics::record()
{
    static QList<Kind> r;
    return r;
}

void Haptics::feedback(Kind kind)
{
    // No haptic device on the desktop; keep the last few calls for inspection.
    auto &r = record();
    r.append(kind);
    if (r.size() > 64) r.removeFirst();
}
