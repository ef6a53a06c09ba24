#pragma once
// The ability of a page controller to reload itself when its tab becomes visible: at most once
// per 30 s through its gate, or at once when forced. Page controllers derive from it besides
// Controller, register with RefreshRegistry in onInit and leave it in onClose.
#include "app/core/refresh/refresh_gate.h"

#include <QCoroTask>

class GorunurdeTazelenir {
public:
    virtual ~GorunurdeTazelenir() = default;

    RefreshGate refreshGate{std::chrono::seconds(30)};

    // Reloads the page's data (the controller keeps itself alive while it runs).
    virtual QCoro::Task<> tazeleImpl() = 0;

    // Unless forced, asks the gate and stops when it refuses; marks the gate before the reload
    // starts, so a second call within the interval is refused even while the first one runs.
    QCoro::Task<> gorunurdeTazele(bool zorla = false);
};
