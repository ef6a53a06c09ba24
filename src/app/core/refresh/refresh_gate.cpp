/*
 * Measures the time since the last mark against an interval, using a replaceable clock that falls
 * back to the system clock.
 */
#include "app/core/refresh/refresh_gate.h"

namespace {
RefreshGate::Clock &gateClock()
{
    static RefreshGate::Clock c;
    return c;
}
} // namespace

RefreshGate::Micros RefreshGate::now()
{
    if (gateClock())
        return gateClock()();
    return std::chrono::duration_cast<Micros>(std::chrono::system_clock::now().time_since_epoch());
}

void RefreshGate::setClockForTests(Clock c)
{
    gateClock() = std::move(c);
}

bool RefreshGate::gecebilir() const
{
    if (!_sonIsaret)
        return true;
    // With a 30 s interval, 29 s is refused and exactly 30 s passes.
    return now() - *_sonIsaret >= _aralik;
}

RefreshGate::Micros RefreshGate::isaretle()
{
    _sonIsaret = now();
    return *_sonIsaret;
}
