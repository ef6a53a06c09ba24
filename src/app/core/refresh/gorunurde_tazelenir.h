#pragma once
// The ability of a page controller to reload itself when its tab becomes visible: at most once
// per 30 s through its gate, or at once when forced. Page controllers derive from it besides
// Controller and register with RefreshRegistry in onInit; the registration ends by itself when
// the controller closes or goes, so nothing has to remove it by hand.
#include "app/core/refresh/refresh_gate.h"

#include <QCoroTask>

#include <memory>

class GorunurdeTazelenir {
public:
    GorunurdeTazelenir() = default;
    virtual ~GorunurdeTazelenir() = default;
    // A copy would share the original's registration.
    GorunurdeTazelenir(const GorunurdeTazelenir &) = delete;
    GorunurdeTazelenir &operator=(const GorunurdeTazelenir &) = delete;

    RefreshGate refreshGate{std::chrono::seconds(30)};

    // Reloads the page's data (the controller keeps itself alive while it runs).
    virtual QCoro::Task<> tazeleImpl() = 0;

    // Unless forced, asks the gate and stops when it refuses; marks the gate before the reload
    // starts, so a second call within the interval is refused even while the first one runs.
    QCoro::Task<> gorunurdeTazele(bool zorla = false);

    // Expires when this object is destroyed; the registry holds only this weak reference.
    std::weak_ptr<GorunurdeTazelenir> yasam() { return std::shared_ptr<GorunurdeTazelenir>(_yasam, this); }

private:
    std::shared_ptr<void> _yasam = std::make_shared<char>();
};
