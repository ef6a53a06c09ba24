// Speed of the backend client's hot paths against their bare building blocks:
//  - decoding a 5 MB answer through ApiBase::_parse vs boost::json::parse of the same bytes;
//  - CacheService::read of a 1 MB entry (SQLite read and decode) vs decoding the same bytes
//    already in memory: what the storage adds to the decoding.
// Prints one "ratio" line per pair with min / median / max over repetitions (see scripts/bench).
#include "bench_stats.h"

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
#include <cstdlib>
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
        // The write is stored by the cache's writer thread: the plain side reads the file.
        CacheService::flush();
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

// The entry's stored bytes, read once, then only decoded.
void BM_DecodeCachedBytes(benchmark::State &state)
{
    const QByteArray path = cacheFixture().file.toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "liste:big", -1, SQLITE_STATIC);
    std::string bytes;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        bytes.assign(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), std::size_t(sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (bytes.empty()) {
        // Every repetition the same: the library stops the program over statistics of
        // repetitions of different lengths, which an error's left-out loop would make.
        std::fprintf(stderr, "bench_api: the cached entry is not in the file\n");
        std::exit(1);
    }
    for (auto _ : state) {
        boost::json::value v = boost::json::parse(bytes);
        benchmark::DoNotOptimize(v);
    }
}

BENCHMARK(BM_ApiParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeCachedBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bench::RatioReporter reporter;
    bench::runInterleaved(argc, argv, reporter);
    reporter.ratio("api.parse_5mb_vs_boost_json", "BM_ApiParse", "BM_BoostParse", bench::Clock::cpu, 1.2);
    reporter.ratio("api.cache_read_1mb_vs_decode_in_memory", "BM_CacheRead", "BM_DecodeCachedBytes", bench::Clock::cpu, 1.3);
    return 0;
}
