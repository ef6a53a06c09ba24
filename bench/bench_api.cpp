// Speed of the backend client's hot paths against their bare building blocks:
//  - decoding a 5 MB answer through ApiBase::_parse vs boost::json::parse of the same bytes;
//  - CacheService::read of a 1 MB entry vs reading the same bytes from SQLite and decoding them.
// Prints one "ratio" line per pair (see scripts/bench).
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "platform/json/json_writer.h"
#include "platform/storage/box_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// A list answer shaped like the backend's: records with ids, names, dates, decimals, flags.
QByteArray envelopeOfSize(qsizetype bytes)
{
    QByteArray rows;
    rows.reserve(bytes + 512);
    for (int i = 0; rows.size() < bytes - 256; ++i) {
        if (i)
            rows += ',';
        rows += R"({"id":)" + QByteArray::number(i) + R"(,"ad_soyad":"Çocuk )" + QByteArray::number(i)
            + R"( Yılmaz","sinif_id":)" + QByteArray::number(i % 12)
            + R"(,"dogum_tarihi":"2020-05-01","tutar":)" + QByteArray::number(100 + i % 97) + R"(.5)"
            + R"(,"aktif":1,"foto":"/uploads/c/)" + QByteArray::number(i) + R"(.jpg","updated_at":"2024-05-01 10:00:00",)"
            + R"("etiketler":["alerji","servis"],"veli":{"ad":"Ayşe","tel":"05551234567"}})";
    }
    return R"({"success":true,"message":"","data":{"items":[)" + rows + R"(],"_su":"2024-05-01 10:00:00"}})";
}

const QByteArray &bigEnvelope()
{
    static const QByteArray body = envelopeOfSize(5 * 1024 * 1024);
    return body;
}

void BM_ApiParse(benchmark::State &state)
{
    const QByteArray &body = bigEnvelope();
    for (auto _ : state) {
        ApiResponse r = ApiBase::_parse(body, 200);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

void BM_BoostParse(benchmark::State &state)
{
    const QByteArray &body = bigEnvelope();
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(std::string_view(body.constData(), std::size_t(body.size())));
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

// The cache fixture: one 1 MB entry written through CacheService.
struct CacheFixture {
    QTemporaryDir dir;
    QString file;
    CacheFixture()
    {
        BoxStore::init(dir.path());
        CacheService::_resetForTests();
        CacheService::init();
        const QByteArray body = envelopeOfSize(1024 * 1024);
        const ApiResponse r = ApiBase::_parse(body, 200);
        CacheService::write(QStringLiteral("liste:big"), r.data);
        file = QDir(BoxStore::folder()).filePath(QStringLiteral("zd_cache.sqlite"));
    }
};

CacheFixture &cacheFixture()
{
    static CacheFixture fixture;
    return fixture;
}

void BM_CacheRead(benchmark::State &state)
{
    cacheFixture();
    for (auto _ : state) {
        auto entry = CacheService::read(QStringLiteral("liste:big"));
        benchmark::DoNotOptimize(entry);
    }
}

void BM_SqliteReadAndDecode(benchmark::State &state)
{
    const QByteArray path = cacheFixture().file.toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, "liste:big", -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_ROW) {
            state.SkipWithError("entry missing");
            break;
        }
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        const int size = sqlite3_column_bytes(stmt, 0);
        boost::json::value v = boost::json::parse(std::string_view(text, std::size_t(size)));
        benchmark::DoNotOptimize(v);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Several repetitions each; the ratios use the fastest, which is the least disturbed by
// other work on a shared machine.
BENCHMARK(BM_ApiParse)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BoostParse)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_CacheRead)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SqliteReadAndDecode)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Keeps each benchmark's fastest time per iteration for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            const auto it = perIteration.find(name);
            if (it == perIteration.end() || time < it->second)
                perIteration[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void printRatio(const RatioReporter &r, const char *name, const char *mine, const char *base, double goal)
{
    const auto a = r.perIteration.find(mine);
    const auto b = r.perIteration.find(base);
    if (a == r.perIteration.end() || b == r.perIteration.end() || b->second <= 0) {
        std::printf("ratio %s = n/a (goal <= %.2f)\n", name, goal);
        return;
    }
    const double ratio = a->second / b->second;
    std::printf("ratio %s = %.2f (goal <= %.2f) %s\n", name, ratio, goal, ratio <= goal ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatio(reporter, "api.parse_5mb_vs_boost_json", "BM_ApiParse", "BM_BoostParse", 1.2);
    printRatio(reporter, "api.cache_read_1mb_vs_sqlite_and_decode", "BM_CacheRead", "BM_SqliteReadAndDecode", 1.5);
    return 0;
}
