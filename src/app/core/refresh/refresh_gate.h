#pragma once
// Lets a page reload at most once per interval: the gate is marked when a reload starts and
// opens again once the interval has passed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class RefreshGate {
public:
    using Micros = std::chrono::microseconds;
    // Microseconds since the epoch; tests move it.
    using Clock = std::function<Micros()>;

    explicit RefreshGate(Micros aralik = std::chrono::seconds(30)) : _aralik(aralik) {}

    Micros aralik() const { return _aralik; }
    std::optional<Micros> sonIsaret() const { return _sonIsaret; }

    // True when never marked, or when the interval (or more) has passed since the mark.
    bool gecebilir() const;
    // Marks the gate now; returns the mark.
    Micros isaretle();

    static Micros now();
    static void setClockForTests(Clock clock);

private:
    Micros _aralik;
    std::optional<Micros> _sonIsaret;
};
