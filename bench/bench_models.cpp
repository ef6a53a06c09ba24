// Building records from a decoded answer must cost about as much as decoding it: children
// built with CocukModel::fromJson against boost::json::parse of the same text, at 1,000,
// 10,000 and 100,000 records. Goals: building takes at most 1.5x the decoding time, and both
// stay linear: a record of the 100,000 costs at most 2x one of the 1,000 (100,000 records no
// longer fit in the processor's caches; a quadratic step would show as some 100x). The ratios, with
// min / median / max over repetitions, are printed at the end.
#include "bench_stats.h"

#include "app/records/ortak/cocuk_model.h"
#include "app/records/ortak/model_okuma.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace json = boost::json;

namespace {

// A list answer as the backend sends it: numbers sometimes as text, dates with a blank,
// relative photo addresses, empty and null optional values.
const std::string &cocukListesi(int kCocukSayisi)
{
    static std::map<int, std::string> texts;
    auto &text = texts[kCocukSayisi];
    if (text.empty()) {
        json::array list;
        list.reserve(kCocukSayisi);
        for (int i = 0; i < kCocukSayisi; ++i) {
            json::object c;
            c["id"] = i % 7 == 0 ? json::value(std::to_string(1000 + i)) : json::value(1000 + i);
            c["kres_id"] = 12;
            c["sinif_id"] = i % 5 == 0 ? json::value(nullptr) : json::value(300 + i % 9);
            c["sinif_ad"] = "Papatyalar " + std::to_string(i % 9);
            c["ad"] = i % 3 == 0 ? "Çağla" : "Mehmet Emir";
            c["soyad"] = i % 2 == 0 ? "Yıldırım" : "Öztürk";
            c["dogum_tarihi"] = "20" + std::to_string(18 + i % 6) + "-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
            c["cinsiyet"] = i % 2 == 0 ? "kiz" : "erkek";
            c["foto_url"] = i % 4 == 0 ? json::value(nullptr) : json::value("uploads/cocuk/" + std::to_string(i) + ".jpg");
            c["kan_grubu"] = "A Rh+";
            c["alerjiler"] = i % 6 == 0 ? json::value("Fıstık, süt") : json::value(nullptr);
            c["kronik"] = nullptr;
            c["ilaclar"] = "";
            c["acil_kisi"] = "Ayşe Yıldırım";
            c["acil_telefon"] = "0532 000 00 00";
            c["notlar"] = i % 10 == 0 ? json::value("Öğle uykusunda battaniyesini ister.") : json::value(nullptr);
            c["tc_no"] = "12345678901";
            c["kayit_tarihi"] = i % 8 == 0 ? json::value("") : json::value("2024-09-0" + std::to_string(1 + i % 9) + " 08:30:00");
            c["created_at"] = "2024-08-20 14:05:00";
            c["aktif"] = i % 11 == 0 ? json::value("1") : json::value(1);
            list.push_back(std::move(c));
        }
        text = json::serialize(list);
    }
    return text;
}

void BM_Decode(benchmark::State &state)
{
    const std::string &text = cocukListesi(int(state.range(0)));
    for (auto _ : state) {
        json::value v = json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_BuildCocukModel(benchmark::State &state)
{
    const json::value decoded = json::parse(cocukListesi(int(state.range(0))));
    const json::array &list = decoded.as_array();
    for (auto _ : state) {
        QList<CocukModel> cocuklar = ModelOkuma::listOf<CocukModel>(list);
        benchmark::DoNotOptimize(cocuklar);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(BM_Decode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCocukModel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_LINUX
    // Without TZ, glibc stats /etc/localtime on every local-time conversion (each date a
    // record reads), which would measure the file system rather than the records.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
    bench::RatioReporter report;
    bench::runInterleaved(argc, argv, report);
    for (const char *n : {"1000", "10000", "100000"}) {
        const std::string name = std::string("cocuk_model_build_vs_decode_") + n;
        report.ratio(name.c_str(), std::string("BM_BuildCocukModel/") + n, std::string("BM_Decode/") + n, bench::Clock::cpu, 1.5);
    }
    // Linear: 100 times the records take at most twice 100 times as long.
    report.ratio("cocuk_model_build_100k_vs_100x_1k", "BM_BuildCocukModel/100000", "BM_BuildCocukModel/1000", bench::Clock::cpu, 2.0, 100);
    report.ratio("decode_100k_vs_100x_1k", "BM_Decode/100000", "BM_Decode/1000", bench::Clock::cpu, 2.0, 100);
    return 0;
}
