// Building records from a decoded answer must cost about as much as decoding it: 10,000
// children built with CocukModel::fromJson against boost::json::parse of the same text.
// Goal: building takes at most 1.5x the decoding time. The ratio is printed at the end.
#include "app/modules/kres/models/cocuk_model.h"
#include "app/modules/ortak/models/model_okuma.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace json = boost::json;

namespace {

constexpr int kCocukSayisi = 10000;

// A list answer as the backend sends it: numbers sometimes as text, dates with a blank,
// relative photo addresses, empty and null optional values.
const std::string &cocukListesi()
{
    static const std::string text = [] {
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
        return json::serialize(list);
    }();
    return text;
}

void BM_Decode(benchmark::State &state)
{
    const std::string &text = cocukListesi();
    for (auto _ : state) {
        json::value v = json::parse(text);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_BuildCocukModel(benchmark::State &state)
{
    const json::value decoded = json::parse(cocukListesi());
    const json::array &list = decoded.as_array();
    for (auto _ : state) {
        QList<CocukModel> cocuklar = ModelOkuma::listOf<CocukModel>(list);
        benchmark::DoNotOptimize(cocuklar);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCocukSayisi);
}

BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCocukModel)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time per iteration for the ratio.
class OranRaporu : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> sureler;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                sureler[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_LINUX
    // Without TZ, glibc stats /etc/localtime on every local-time conversion (each date a
    // record reads), which would measure the file system rather than the records.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    OranRaporu rapor;
    benchmark::RunSpecifiedBenchmarks(&rapor);
    benchmark::Shutdown();
    const auto decode = rapor.sureler.find("BM_Decode");
    const auto build = rapor.sureler.find("BM_BuildCocukModel");
    if (decode != rapor.sureler.end() && build != rapor.sureler.end() && decode->second > 0) {
        const double oran = build->second / decode->second;
        std::printf("cocuk_model_build_vs_decode ratio: %.2f (goal <= 1.5)\n", oran);
    }
    return 0;
}
