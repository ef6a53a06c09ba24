// Where a bus is on today's trip, from the route's children and the driver's marks: the last
// stop passed and the expected arrival at the next one (a parent's bus page).
#include "engine.h"
#include "engine_options.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace standin {

namespace {

// Minutes since midnight of "HH:mm" or "HH:mm:ss"; none for anything else.
std::optional<int> minutesOf(const json::value &time)
{
    const std::string text = textOf(time);
    int h = 0, m = 0;
    if (text.size() < 5 || std::sscanf(text.c_str(), "%2d:%2d", &h, &m) != 2 || h > 23 || m > 59)
        return std::nullopt;
    return h * 60 + m;
}

// The stop's planned time on this trip: the pick-up in the morning, the drop-off in the evening.
json::value plannedTime(const json::object &stop, const std::string &direction)
{
    return member(stop, direction == "aksam" ? "inme_saati" : "binme_saati");
}

// Seconds since the epoch of a "yyyy-MM-dd HH:mm:ss" text (local time taken as it stands).
std::optional<std::int64_t> secondsOf(const json::value &moment)
{
    const std::string text = textOf(moment);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (text.size() < 19 || std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &se) != 6)
        return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(unsigned(mo)), std::chrono::day(unsigned(d))};
    if (!day.ok())
        return std::nullopt;
    return std::chrono::sys_days(day).time_since_epoch().count() * 86400LL + h * 3600 + mi * 60 + se;
}

double kmBetween(double lat1, double lng1, double lat2, double lng2)
{
    constexpr double kEarthKm = 6371.0, kRad = 3.14159265358979323846 / 180.0;
    const double a = std::pow(std::sin((lat2 - lat1) * kRad / 2), 2)
                     + std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::pow(std::sin((lng2 - lng1) * kRad / 2), 2);
    return 2 * kEarthKm * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace

json::value Engine::minutesBetween(const json::value &from, const json::value &to)
{
    const auto a = secondsOf(from), b = secondsOf(to);
    return a && b ? json::value(std::int64_t((*b - *a) / 60)) : json::value();
}

json::value Engine::trackKm(const json::object &options, const Context &context) const
{
    const json::value route = resolve(member(options, "route"), context);
    const std::string direction = textOf(resolve(member(options, "direction"), context));
    const auto from = secondsOf(resolve(member(options, "from"), context));
    const auto to = secondsOf(resolve(member(options, "to"), context));
    if (!from || !to)
        return json::value();
    double km = 0;
    std::optional<std::pair<double, double>> last;
    for (const json::object &point : m_store.records("servis_konum_iz")) {
        const auto at = secondsOf(member(point, "created_at"));
        const auto lat = numberOf(member(point, "lat")), lng = numberOf(member(point, "lng"));
        if (!sameValue(member(point, "guzergah_id"), route) || textOf(member(point, "hareket")) != direction || !at || *at < *from
            || *at > *to || !lat || !lng)
            continue;
        if (last)
            km += kmBetween(last->first, last->second, *lat, *lng);
        last = std::make_pair(*lat, *lng);
    }
    return json::value(std::round(km * 10) / 10);
}

json::value Engine::busStop(const json::object &options, const Context &context) const
{
    const json::value route = resolve(member(options, "route"), context);
    const std::string direction = textOf(resolve(member(options, "direction"), context)) == "aksam" ? "aksam" : "sabah";
    const bool next = optText(options, "give", "last") == "next_arrival";
    const std::string today = todayText();

    // The route's active children on this trip, in the route's order.
    std::vector<const json::object *> stops;
    for (const json::object &child : m_store.records("servis_guzergah_cocuklari")) {
        const std::string tip = textOf(member(child, "tip"));
        if (sameValue(member(child, "guzergah_id"), route) && holds(member(child, "aktif"))
            && (tip.empty() || tip == "her_iki" || tip == direction))
            stops.push_back(&child);
    }
    std::stable_sort(stops.begin(), stops.end(), [&](const json::object *a, const json::object *b) {
        if (const int order = compareValues(member(*a, "sira"), member(*b, "sira")))
            return order < 0;
        return compareValues(plannedTime(*a, direction), plannedTime(*b, direction)) < 0;
    });

    // Today's marks of this trip; the one of the latest time is the stop the bus passed last.
    std::vector<const json::object *> marks;
    for (const json::object &mark : m_store.records("servis_log")) {
        if (sameValue(member(mark, "guzergah_id"), route) && textOf(member(mark, "tarih")) == today
            && textOf(member(mark, "yon")) == direction)
            marks.push_back(&mark);
    }
    const auto markOf = [&](const json::object &stop) {
        return std::any_of(marks.begin(), marks.end(), [&](const json::object *m) { return sameValue(member(*m, "cocuk_id"), member(stop, "cocuk_id")); });
    };
    const json::object *lastMark = nullptr;
    for (const json::object *mark : marks) {
        if (!lastMark || compareValues(member(*mark, "saat"), member(*lastMark, "saat")) >= 0)
            lastMark = mark;
    }
    const json::object *lastStop = nullptr;
    if (lastMark) {
        for (const json::object *stop : stops)
            if (sameValue(member(*stop, "cocuk_id"), member(*lastMark, "cocuk_id")))
                lastStop = stop;
    }
    if (!next)
        return lastStop ? member(*lastStop, "binme_noktasi") : json::value();

    if (textOf(resolve(member(options, "state"), context)) == "tamamlandi")
        return json::value();
    // A child whose parent said it will not ride today is no stop.
    const auto excused = [&](const json::object &stop) {
        for (const json::object &notice : m_store.records("servis_izinleri")) {
            const std::string way = textOf(member(notice, "yon"));
            if (sameValue(member(notice, "cocuk_id"), member(stop, "cocuk_id")) && textOf(member(notice, "tarih")) == today
                && (way == direction || way == "her_iki"))
                return true;
        }
        return false;
    };
    const auto nextStop = std::find_if(stops.begin(), stops.end(), [&](const json::object *s) { return !markOf(*s) && !excused(*s); });
    if (nextStop == stops.end())
        return json::value();
    const std::optional<int> planned = minutesOf(plannedTime(**nextStop, direction));
    if (!planned)
        return json::value();
    // A bus behind its times at the last stop is as far behind at the next.
    int delay = 0;
    if (lastMark && lastStop) {
        const std::optional<int> markedAt = minutesOf(member(*lastMark, "saat"));
        const std::optional<int> due = minutesOf(plannedTime(*lastStop, direction));
        if (markedAt && due)
            delay = std::max(0, *markedAt - *due);
    }
    const int at = std::min(23 * 60 + 59, *planned + delay);
    char text[24];
    std::snprintf(text, sizeof text, "%s %02d:%02d:00", today.c_str(), at / 60, at % 60);
    return json::value(text);
}

} // namespace standin
