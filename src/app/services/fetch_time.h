#pragma once
// Local date-times with microseconds, as the caches write and compare them. QDateTime keeps
// only milliseconds, and two writes within one millisecond must still be told apart.
#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

using FetchInstant = std::chrono::sys_time<std::chrono::microseconds>;

class FetchTime {
public:
    FetchTime() = delete;

    static FetchInstant now();
    // ISO 8601 extended local form with six fraction digits and no zone designator,
    // e.g. 2024-05-01T08:30:00.250731.
    static QString toLocalIso(FetchInstant instant);
    // Reads an ISO 8601 date or date-time ("T" or one space between date and time, an
    // optional fraction, an optional "Z" or numeric offset); without a zone it is local.
    static std::optional<FetchInstant> parse(const QString &text);
    static QDateTime toDateTime(FetchInstant instant);

    // Tests move the clock; an empty function means the system clock.
    static inline std::function<FetchInstant()> _nowForTests;
};
