// Cost of notifying observers compared with calling the same std::functions directly, and of a
// tracked read. Prints the notify/direct ratio at the end.
#include "platform/reactive/rx.h"
#include "platform/reactive/rx_tracker.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Each benchmark repeats one operation per pass and adds what it receives to a sum that is kept
// observable, so the work cannot be optimized away. The direct and the notify benchmark both make
// this many calls per pass, which makes their times per pass comparable. The reporter collects
// those times by benchmark name while printing them, and main divides the two once all runs are
// over.
constexpr int kListeners = 1000;

void BM_DirectCalls(benchmark::State &state)
{
    // Needs 64 bits: after 10,000 passes the sum is 1000 * (1 + ... + 10,000) = 50,005,000,000.
    long long sum = 0;
    std::vector<std::function<void(const int &)>> fns;
    for (int i = 0; i < kListeners; ++i)
        fns.emplace_back([&sum](const int &v) { sum += v; });
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (auto &fn : fns)
            fn(value);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DirectCalls);

void BM_RxNotify(benchmark::State &state)
{
    long long sum = 0;
    Rx<int> rx;
    // Declared after sum and rx, so the subscriptions are destroyed before both.
    std::vector<Subscription> subs;
    for (int i = 0; i < kListeners; ++i)
        subs.push_back(rx.listen([&sum](const int &v) { sum += v; }));
    int value = 0;
    for (auto _ : state)
        rx = ++value;
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RxNotify);

void BM_RxSetWithoutListeners(benchmark::State &state)
{
    Rx<int> rx;
    int value = 0;
    for (auto _ : state)
        rx = ++value;
    benchmark::DoNotOptimize(rx.peek());
}
BENCHMARK(BM_RxSetWithoutListeners);

// 1000 reads of 10 observables inside one tracking scope (a region that reads in a loop).
void BM_TrackedReads(benchmark::State &state)
{
    std::vector<Rx<int>> values(10);
    long long sum = 0;
    rx_detail::Tracker tracker([&] {
        // Here the constant counts reads: i % 10 cycles through the observables, so one run reads
        // each of them 100 times.
        for (int i = 0; i < kListeners; ++i)
            sum += values[i % 10]();
    });
    for (auto _ : state)
        tracker.run();
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_TrackedReads);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // A later run of the same name overwrites the earlier one, so with repetitions the last
        // one counts.
        for (const auto &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // trackers schedule re-runs through the event loop
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto direct = reporter.times.find("BM_DirectCalls");
    const auto notify = reporter.times.find("BM_RxNotify");
    // A benchmark left out by a filter has no entry, and then no ratio is printed.
    if (direct != reporter.times.end() && notify != reporter.times.end() && direct->second > 0)
        std::printf("notify %d listeners / call %d std::functions: %.2fx\n", kListeners, kListeners,
                    notify->second / direct->second);
    return 0;
}
