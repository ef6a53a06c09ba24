#pragma once
// Haptic feedback. Desktops without a haptic device feel nothing, but the calls are still
// made in order; tests read the record.
#include <QStringList>

class Haptics {
public:
    enum class Kind { lightImpact, mediumImpact, heavyImpact, selectionClick };
    static void feedback(Kind kind);
    static QList<Kind> &record();
};
