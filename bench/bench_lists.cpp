// Speed of long lists at 100, 500 and 2,000 rows, each against a bare Qt baseline doing the same
// work in the same run:
//  - the feed (AkisFeed) of N posts against a plain QListView with a string model of the N post
//    texts, word-wrapped (the posts are of different heights): build, layout and first paint;
//    teardown; appending a page of 20 posts;
//  - the list region (AppList with painted rows) against a plain QListView with a string model
//    of the same two-line rows, uniform row heights (the region's rows are one height): the same
//    three phases.
// Each phase is timed alone (manual time) and repeated; min / median / max are printed, then one
// ratio line per pair and size, and the growth from 100 to 2,000 rows (linear growth is 20x).
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/list/app_list.h"
#include "app/modules/ortak/widgets/akis_feed.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QScrollBar>
#include <QVBoxLayout>
#include "bench_rows.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kPage = 20;
const QSize kSize(480, 800);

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

// 2,000 posts and a page more, newest first, two an hour.
const QList<AkisModel> &allPosts()
{
    static const QList<AkisModel> list = [] {
        QList<AkisModel> out;
        const char *kinds[] = {"metin", "duyuru", "gun_sonu", "metin"};
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < 2000 + kPage; ++i) {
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

QList<AkisModel> firstPosts(int n) { return allPosts().mid(0, n); }

// Runs what is queued (the feed follows its list on the next turn, deletions, layouts) and paints
// the widget once, as the first frame on screen.
void settleAndPaint(QWidget *w)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w->repaint();
}

void tearDown(QWidget *w)
{
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// ---- the feed and its baseline ---------------------------------------------------------------

struct FeedOwner {
    PagedState<AkisModel> state;
    // The owner's list, given as a controller's first page gives it.
    struct Items {
        PagedState<AkisModel> *state;
        void assign(QList<AkisModel> l) { state->first.setValue(PageOf<AkisModel>{std::move(l), true}); }
    } items{&state};
    AkisFeed *build()
    {
        auto *feed = new AkisFeed(state, []() -> QCoro::Task<> { co_return; }, [] {},
                                  [](const AkisModel &) {});
        feed->resize(kSize);
        feed->show();
        return feed;
    }
};

struct ModelView {
    QListView *scroll = nullptr;
    QStringListModel *model = nullptr;
    void build(int n)
    {
        scroll = new QListView;
        scroll->setWordWrap(true);
        model = new QStringListModel(scroll);
        QStringList texts;
        texts.reserve(n);
        for (int i = 0; i < n; ++i)
            texts << postText(i);
        model->setStringList(texts);
        scroll->setModel(model);
        scroll->resize(kSize);
        scroll->show();
    }
    void add(int from, int count)
    {
        model->insertRows(from, count);
        for (int i = from; i < from + count; ++i)
            model->setData(model->index(i), postText(i));
    }
};

void BM_FeedBuild(benchmark::State &state)
{
    const QList<AkisModel> posts = firstPosts(int(state.range(0)));
    for (auto _ : state) {
        FeedOwner o;
        QElapsedTimer t;
        t.start();
        AkisFeed *feed = o.build();
        o.items.assign(posts);
        settleAndPaint(feed);
        state.SetIterationTime(seconds(t));
        tearDown(feed);
    }
}

void BM_ModelViewBuild(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ModelView l;
        l.build(n);
        settleAndPaint(l.scroll);
        state.SetIterationTime(seconds(t));
        tearDown(l.scroll);
    }
}

void BM_FeedTeardown(benchmark::State &state)
{
    const QList<AkisModel> posts = firstPosts(int(state.range(0)));
    for (auto _ : state) {
        FeedOwner o;
        AkisFeed *feed = o.build();
        o.items.assign(posts);
        settleAndPaint(feed);
        QElapsedTimer t;
        t.start();
        tearDown(feed);
        state.SetIterationTime(seconds(t));
    }
}

void BM_ModelViewTeardown(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        ModelView l;
        l.build(n);
        settleAndPaint(l.scroll);
        QElapsedTimer t;
        t.start();
        tearDown(l.scroll);
        state.SetIterationTime(seconds(t));
    }
}

// A page of 20 older posts lands at the end while the reader is at the end of the list.
void BM_FeedAppend20(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QList<AkisModel> before = firstPosts(n), after = firstPosts(n + kPage);
    for (auto _ : state) {
        FeedOwner o;
        AkisFeed *feed = o.build();
        o.items.assign(before);
        settleAndPaint(feed);
        feed->scrollArea()->verticalScrollBar()->setValue(feed->scrollArea()->verticalScrollBar()->maximum());
        settleAndPaint(feed);
        QElapsedTimer t;
        t.start();
        o.items.assign(after);
        settleAndPaint(feed);
        state.SetIterationTime(seconds(t));
        tearDown(feed);
    }
}

void BM_ModelViewAppend20(benchmark::State &state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        ModelView l;
        l.build(n);
        settleAndPaint(l.scroll);
        l.scroll->verticalScrollBar()->setValue(l.scroll->verticalScrollBar()->maximum());
        settleAndPaint(l.scroll);
        QElapsedTimer t;
        t.start();
        l.add(n, kPage);
        settleAndPaint(l.scroll);
        state.SetIterationTime(seconds(t));
        tearDown(l.scroll);
    }
}

// ---- the list region and a plain model view --------------------------------------------------

// A row as a list of children or staff shows it: a name and a line under it.
QList<Satir> satirlar(int from, int count)
{
    QList<Satir> out;
    out.reserve(count);
    for (int i = from; i < from + count; ++i)
        out << Satir{QStringLiteral("Çocuk %1 Yılmaz").arg(i + 1), QStringLiteral("Papatyalar · %1 yaş").arg(3 + i % 3)};
    return out;
}

AppList<Satir> *buildRegion()
{
    auto *list = new AppList<Satir>(satirKit());
    list->resize(kSize);
    list->show();
    return list;
}

QListView *buildPlainList()
{
    auto *list = new QListView;
    list->setUniformItemSizes(true);
    list->setModel(new QStringListModel(list));
    list->resize(kSize);
    list->show();
    return list;
}

// Appends the rows as the model's two-line texts, in one insertion.
void fill(QListView *list, const QList<Satir> &rows)
{
    auto *model = static_cast<QStringListModel *>(list->model());
    QStringList texts = model->stringList();
    const int from = int(texts.size());
    if (from == 0) {
        for (const Satir &s : rows) texts << s.ad + QLatin1Char('\n') + s.alt;
        model->setStringList(texts);
        return;
    }
    model->insertRows(from, int(rows.size()));
    for (int i = 0; i < rows.size(); ++i)
        model->setData(model->index(from + i), QString(rows[i].ad + QLatin1Char('\n') + rows[i].alt));
}

void BM_RegionBuild(benchmark::State &state)
{
    const QList<Satir> rows = satirlar(0, int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto *list = buildRegion();
        list->replaceAll(rows);
        settleAndPaint(list);
        state.SetIterationTime(seconds(t));
        tearDown(list);
    }
}

void BM_PlainListBuild(benchmark::State &state)
{
    const QList<Satir> rows = satirlar(0, int(state.range(0)));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto *list = buildPlainList();
        fill(list, rows);
        settleAndPaint(list);
        state.SetIterationTime(seconds(t));
        tearDown(list);
    }
}

void BM_RegionTeardown(benchmark::State &state)
{
    const QList<Satir> rows = satirlar(0, int(state.range(0)));
    for (auto _ : state) {
        auto *list = buildRegion();
        list->replaceAll(rows);
        settleAndPaint(list);
        QElapsedTimer t;
        t.start();
        tearDown(list);
        state.SetIterationTime(seconds(t));
    }
}

void BM_PlainListTeardown(benchmark::State &state)
{
    const QList<Satir> rows = satirlar(0, int(state.range(0)));
    for (auto _ : state) {
        auto *list = buildPlainList();
        fill(list, rows);
        settleAndPaint(list);
        QElapsedTimer t;
        t.start();
        tearDown(list);
        state.SetIterationTime(seconds(t));
    }
}

void BM_RegionAppend20(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QList<Satir> rows = satirlar(0, n), page = satirlar(n, kPage);
    for (auto _ : state) {
        auto *list = buildRegion();
        list->replaceAll(rows);
        settleAndPaint(list);
        list->scrollToBottom();
        settleAndPaint(list);
        QElapsedTimer t;
        t.start();
        list->append(page);
        settleAndPaint(list);
        state.SetIterationTime(seconds(t));
        tearDown(list);
    }
}

void BM_PlainListAppend20(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QList<Satir> rows = satirlar(0, n), page = satirlar(n, kPage);
    for (auto _ : state) {
        auto *list = buildPlainList();
        fill(list, rows);
        settleAndPaint(list);
        list->scrollToBottom();
        settleAndPaint(list);
        QElapsedTimer t;
        t.start();
        fill(list, page);
        settleAndPaint(list);
        state.SetIterationTime(seconds(t));
        tearDown(list);
    }
}

double minOf(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(100)->Arg(500)->Arg(2000);
    // A fixed count: untimed set-up (building the list a teardown is timed on) would otherwise be
    // repeated until the timed part alone filled the minimum time.
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", minOf)->ComputeStatistics("max", maxOf);
}

BENCHMARK(BM_FeedBuild)->Apply(sizes);
BENCHMARK(BM_ModelViewBuild)->Apply(sizes);
BENCHMARK(BM_FeedTeardown)->Apply(sizes);
BENCHMARK(BM_ModelViewTeardown)->Apply(sizes);
BENCHMARK(BM_FeedAppend20)->Apply(sizes);
BENCHMARK(BM_ModelViewAppend20)->Apply(sizes);
BENCHMARK(BM_RegionBuild)->Apply(sizes);
BENCHMARK(BM_PlainListBuild)->Apply(sizes);
BENCHMARK(BM_RegionTeardown)->Apply(sizes);
BENCHMARK(BM_PlainListTeardown)->Apply(sizes);
BENCHMARK(BM_RegionAppend20)->Apply(sizes);
BENCHMARK(BM_PlainListAppend20)->Apply(sizes);

// Keeps min, median and max (milliseconds) of every benchmark and size.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double min = 0, median = 0, max = 0;
    };
    std::map<std::string, Figures> figures;   // "BM_FeedBuild/500"

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate) continue;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            Figures &f = figures[name];
            const double ms = run.GetAdjustedRealTime();
            if (run.aggregate_name == "min") f.min = ms;
            else if (run.aggregate_name == "median") f.median = ms;
            else if (run.aggregate_name == "max") f.max = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const Figures *find(const std::string &name) const
    {
        const auto it = figures.find(name);
        return it == figures.end() || it->second.median <= 0 ? nullptr : &it->second;
    }

    void ratio(const char *label, const std::string &mine, const std::string &base) const
    {
        for (const char *n : {"100", "500", "2000"}) {
            const Figures *a = find(mine + "/" + n), *b = find(base + "/" + n);
            if (!a || !b) continue;
            std::printf("%s %s ratio: %.2f (median %.2f ms [min %.2f, max %.2f] against %.2f ms [min %.2f, max %.2f])\n", label, n,
                        a->median / b->median, a->median, a->min, a->max, b->median, b->min, b->max);
        }
    }

    // How the median grows from 100 to 2,000 rows: 20x is linear, more is worse than linear.
    void growth(const std::string &name) const
    {
        const Figures *a = find(name + "/100"), *b = find(name + "/500"), *c = find(name + "/2000");
        if (!a || !b || !c) return;
        std::printf("growth %s 100 -> 500 -> 2000 rows: %.2f / %.2f / %.2f ms, %.1fx\n", name.c_str(), a->median, b->median,
                    c->median, c->median / a->median);
    }
};

} // namespace

// The offscreen platform warns at every top-level window it shows; the figures are what matters.
QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (previousHandler) previousHandler(type, context, message);
    else std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZANDREL_BUNDLE_DIR"))
        qputenv("ZANDREL_BUNDLE_DIR", (QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle")).toUtf8());
    AppFonts::registerBundled();
    AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(AppRole::veli, AppTheme::lightTheme(AppRole::veli))));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.ratio("feed_vs_model_view build+layout+first_paint", "BM_FeedBuild", "BM_ModelViewBuild");
    reporter.ratio("feed_vs_model_view teardown", "BM_FeedTeardown", "BM_ModelViewTeardown");
    reporter.ratio("feed_vs_model_view append_20", "BM_FeedAppend20", "BM_ModelViewAppend20");
    reporter.ratio("list_region_vs_model_view build+layout+first_paint", "BM_RegionBuild", "BM_PlainListBuild");
    reporter.ratio("list_region_vs_model_view teardown", "BM_RegionTeardown", "BM_PlainListTeardown");
    reporter.ratio("list_region_vs_model_view append_20", "BM_RegionAppend20", "BM_PlainListAppend20");
    for (const char *name : {"BM_FeedBuild", "BM_ModelViewBuild", "BM_FeedTeardown", "BM_ModelViewTeardown", "BM_FeedAppend20",
                             "BM_ModelViewAppend20", "BM_RegionBuild", "BM_PlainListBuild", "BM_RegionTeardown",
                             "BM_PlainListTeardown", "BM_RegionAppend20", "BM_PlainListAppend20"})
        reporter.growth(name);
    return 0;
}
