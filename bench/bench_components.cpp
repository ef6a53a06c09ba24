// Speed of a shared component against the plain work it wraps (the map's pan is in bench_map):
//  - the feed laying out 500 posts, against laying out 500 plain labels of the same texts.
// Prints one "ratio" line per pair (see scripts/bench).
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/modules/ortak/widgets/akis_feed.h"

#include <QApplication>
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Both benchmarks lay out this many rows and report it as their item count, which keeps the ratio
// like for like. The 500 in their names and in the printed label is plain text and does not follow
// this constant.
constexpr int kPosts = 500;

// Cycles through four texts, so rows 0, 4 and 8 read the same; both benchmarks call it with the
// same indexes and so wrap identical text. The index must not be negative.
QString postText(int i)
{
    static const QStringList texts{
        QStringLiteral("Bugün bahçede oyun oynadık, herkes çok eğlendi."),
        QStringLiteral("Yarın saat 10:00'da bahar şenliği provası yapılacak. Çocuklarımızın rahat kıyafetlerle gelmesini rica ederiz."),
        QStringLiteral("Öğle yemeğinde sebze çorbası ve pilav vardı."),
        QStringLiteral("Müzik dersinde yeni bir şarkı öğrendik."),
    };
    return texts[i % texts.size()];
}

// Built on the first call and kept. The feed benchmark calls it ahead of its timed loop, so making
// the JSON and parsing it is not measured.
QList<AkisModel> posts()
{
    static const QList<AkisModel> list = [] {
        QList<AkisModel> out;
        const char *kinds[] = {"metin", "duyuru", "gun_sonu", "metin"};
        // Read once so that the posts lie exactly 30 minutes apart: the last, i = 499, is 898200
        // seconds back, a little over ten days.
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < kPosts; ++i) {
            boost::json::object o{{"id", i + 1}, {"kres_id", 1}, {"paylasan_id", 2}, {"tip", kinds[i % 4]},
                                  {"created_at", now.addSecs(-1800 * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()},
                                  {"paylasan_ad", "Ayşe"}, {"paylasan_soyad", "Yılmaz"}, {"sinif_ad", "Papatyalar"},
                                  {"metin", postText(i).toStdString()}, {"begeni_sayisi", i % 40}, {"yorum_sayisi", i % 7}};
            out << AkisModel::fromJson(o);
        }
        return out;
    }();
    return list;
}

void BM_FeedLayout500(benchmark::State &state)
{
    const QList<AkisModel> list = posts();
    for (auto _ : state) {
        // Declared before the feed, so they are destroyed after it. Building and destroying the
        // feed falls inside the timed iteration, as it does for the labels.
        RxList<AkisModel> items;
        Rx<bool> loading{false}, loadingMore{false}, hasMore{false};
        AkisFeed feed(items, loading, loadingMore, hasMore, []() -> QCoro::Task<> { co_return; }, [] {},
                      [](const AkisModel &) {});
        feed.resize(480, 800);
        feed.show();
        items.assign(list);
        QCoreApplication::processEvents();   // the feed follows its list on the next turn
        QWidget *content = feed.scrollArea()->widget();
        // Runs any layout still outstanding; the next call then delivers the layout requests
        // posted for all widgets, so the height is read once they are handled.
        content->layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        benchmark::DoNotOptimize(content->height());
        feed.hide();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPosts);
}

void BM_PlainLabelLayout500(benchmark::State &state)
{
    for (auto _ : state) {
        QScrollArea scroll;
        // Lets the scroll area set the content's width, so the labels wrap to the viewport.
        scroll.setWidgetResizable(true);
        auto *content = new QWidget;
        auto *col = new QVBoxLayout(content);
        for (int i = 0; i < kPosts; ++i) {
            auto *label = new QLabel(postText(i), content);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            col->addWidget(label);
        }
        // The scroll area takes ownership of the content, which owns the labels, so each iteration
        // frees all of them when it ends.
        scroll.setWidget(content);
        scroll.resize(480, 800);
        scroll.show();
        QCoreApplication::processEvents();
        content->layout()->activate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        benchmark::DoNotOptimize(content->height());
        scroll.hide();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPosts);
}

// These function names are the keys main passes to ratio(); after a rename on one side only, the
// ratio line is silently left out.
BENCHMARK(BM_FeedLayout500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLabelLayout500)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Aggregate rows such as mean or median are skipped, and the iteration check guards the
        // division: 2.0 s over 40 iterations is stored as 0.05. With repetitions, the last run
        // stays.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    // Above 1 means the first is slower: 30 ms against 12 ms prints 2.50. Prints nothing when
    // either benchmark did not run, for example when filtered out.
    void ratio(const char *label, const char *what, const char *against) const
    {
        const auto a = times.find(what);
        const auto b = times.find(against);
        if (a != times.end() && b != times.end() && b->second > 0)
            std::printf("%s ratio: %.2f\n", label, a->second / b->second);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The fonts come from the bundle beside the benchmarks' folder unless one is named.
    if (qEnvironmentVariableIsEmpty("ZANDREL_BUNDLE_DIR"))
        qputenv("ZANDREL_BUNDLE_DIR", (QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle")).toUtf8());
    AppFonts::registerBundled();
    AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(AppRole::veli, AppTheme::lightTheme(AppRole::veli))));
    // Takes the flags it knows out of argv; whatever remains is reported below and ends the
    // program before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.ratio("feed_500_posts_vs_500_labels", "BM_FeedLayout500", "BM_PlainLabelLayout500");
    return 0;
}
