#pragma once
// The process-wide reduced-motion switch. Page transitions, dialogs, sheets and notices ask it
// for their durations, so one setting turns every animation of the platform layer off.
#include <QObject>

class Motion : public QObject {
    Q_OBJECT
public:
    static Motion &instance();

    static bool reduced();
    static void setReduced(bool on);
    // `ms` when motion is allowed, 0 when it is reduced.
    static int duration(int ms);

Q_SIGNALS:
    void reducedChanged(bool on);

private:
    Motion() = default;
    bool _reduced = false;
};
