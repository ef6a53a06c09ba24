#pragma once
// Ratio lines for scripts/bench. Benchmarks run several repetitions, interleaved at random so
// both sides of a ratio see the same machine; a ratio pairs the two sides' repetitions in
// order and prints the min / median / max of the pairs' ratios with each side's median,
// measured on the wall clock or on the process's CPU clock.
#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The process environment the client's entry (runner/main.cpp) sets before anything else, so
// that a page measured here converts its dates as it does in the client: TZ pinned to the
// system zone (without it glibc reads /etc/localtime again on every local-time conversion).
inline void asTheClientStarts()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
}

enum class Clock { wall, cpu };

struct Spread {
    double min = 0, median = 0, max = 0;
    bool valid = false;
};

inline Spread spreadOf(std::vector<double> values)
{
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.max = values.back();
    const std::size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.valid = true;
    return s;
}

// Keeps every repetition's time per iteration (seconds) under "function[/args]".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty())
                key += "/" + run.run_name.args;
            m_wall[key].push_back(run.real_accumulated_time / double(run.iterations));
            m_cpu[key].push_back(run.cpu_accumulated_time / double(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const std::vector<double> &times(const std::string &key, Clock clock) const
    {
        static const std::vector<double> none;
        const auto &map = clock == Clock::cpu ? m_cpu : m_wall;
        const auto it = map.find(key);
        return it == map.end() ? none : it->second;
    }

    // "ratio <name> = <median> (min .., max ..; <a> vs <b> median, <clock>) goal <= g ok".
    // A goal of 0 prints the ratio alone. `scale` multiplies the base (a size ratio: 100k
    // records against 100 times 1k).
    void ratio(const char *name, const std::string &mine, const std::string &base, Clock clock,
               double goal, double scale = 1) const
    {
        const auto &a = times(mine, clock);
        const auto &b = times(base, clock);
        std::vector<double> pairs;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            if (b[i] > 0)
                pairs.push_back(a[i] / (b[i] * scale));
        }
        const Spread r = spreadOf(pairs);
        if (!r.valid) {
            std::printf("ratio %s = n/a\n", name);
            return;
        }
        const Spread sa = spreadOf(a), sb = spreadOf(b);
        std::printf("ratio %s = %.2f (min %.2f, max %.2f over %zu; %s median %s vs %s)", name, r.median, r.min,
                    r.max, pairs.size(), clock == Clock::cpu ? "CPU" : "wall", human(sa.median).c_str(),
                    human(sb.median).c_str());
        if (goal > 0)
            std::printf(" goal <= %.2f %s", goal, r.median <= goal ? "ok" : "MISSED");
        std::printf("\n");
    }

    static std::string human(double seconds)
    {
        char buffer[32];
        if (seconds >= 1)
            std::snprintf(buffer, sizeof buffer, "%.2f s", seconds);
        else if (seconds >= 1e-3)
            std::snprintf(buffer, sizeof buffer, "%.2f ms", seconds * 1e3);
        else
            std::snprintf(buffer, sizeof buffer, "%.2f us", seconds * 1e6);
        return buffer;
    }

private:
    std::map<std::string, std::vector<double>> m_wall, m_cpu;
};

// Runs the registered benchmarks with `repetitions` repetitions each (unless the command line
// asks otherwise), interleaved at random, and returns the reporter for the ratio lines.
inline void runInterleaved(int &argc, char **argv, RatioReporter &reporter, int repetitions = 5)
{
    std::vector<char *> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool hasReps = false;
    for (char *a : args)
        hasReps = hasReps || std::string(a).rfind("--benchmark_repetitions", 0) == 0;
    if (!hasReps)
        args.insert(args.begin() + 1, reps.data());
    args.insert(args.begin() + 1, interleave.data());
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The console reporter ends with a colour reset; ratio lines start lines of their own.
    std::printf("\n");
}

} // namespace bench
