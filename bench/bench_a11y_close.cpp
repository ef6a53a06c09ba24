// Closing a page after a screen reader has read it. A reader walks the accessibility tree of a
// window holding a 20,000-row list of the list kit (its rows are cells of the view's interface)
// and, as a second case, a scroll area of 2,000 row widgets (what a page of cards is); then the
// window is closed and the close timed. The same window closed unread is the side-by-side
// baseline, in the same run. Goal: a close after a read within a second.
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/theme_merger.h"
#include "bench_rows.h"
#include "platform/a11y/a11y.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kListeSatir = 20000;
constexpr int kKartSatir = 2000;
constexpr int kTekrar = 5;

// What a reader does: every interface's name and state, children by index.
int oku(QAccessibleInterface *i, int derinlik)
{
    if (!i || derinlik > 16) return 0;
    (void)i->text(QAccessible::Name);
    (void)i->state();
    int n = 1;
    const int count = i->childCount();
    for (int k = 0; k < count; ++k)
        n += oku(i->child(k), derinlik + 1);
    return n;
}

QWidget *liste(const QList<Satir> &satirlar)
{
    auto *list = new AppList<Satir>(satirKit());
    list->setAccessibleName(QStringLiteral("Çocuklar"));
    list->replaceAll(satirlar);
    return list;
}

QWidget *kartlar(const QList<Satir> &satirlar)
{
    auto *area = new QScrollArea;
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    for (qsizetype i = 0; i < std::min<qsizetype>(kKartSatir, satirlar.size()); ++i) {
        auto *row = new QWidget;
        auto *l = new QVBoxLayout(row);
        l->addWidget(new QLabel(satirlar[i].ad));
        l->addWidget(new QLabel(satirlar[i].alt));
        col->addWidget(row);
    }
    area->setWidget(content);
    area->setWidgetResizable(true);
    return area;
}

// Milliseconds from the window's delete to the end of what it posted.
double kapat(const std::function<QWidget *()> &kur, bool okunsun, int &okunan)
{
    auto *w = new QWidget;
    w->resize(480, 800);
    (new QVBoxLayout(w))->addWidget(kur());
    w->show();
    QCoreApplication::processEvents();
    okunan = okunsun ? oku(QAccessible::queryAccessibleInterface(w), 0) : 0;
    QElapsedTimer t;
    t.start();
    delete w;
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("ZANDREL_BUNDLE_DIR"))
        qputenv("ZANDREL_BUNDLE_DIR", (QCoreApplication::applicationDirPath() + QStringLiteral("/../bundle")).toUtf8());
    AppFonts::registerBundled();
    AppThemeHost::apply(std::make_shared<AppThemeData>(ThemeMerger::mergeV2(AppRole::kres, AppTheme::lightTheme(AppRole::kres))));
    A11y::install();
    // As with a screen reader running: the events of the close reach the accessibility layer.
    QAccessible::setActive(true);
    QList<Satir> satirlar;
    for (int i = 0; i < kListeSatir; ++i)
        satirlar.append(Satir{QStringLiteral("Çocuk %1 Yılmaz").arg(i + 1), QStringLiteral("Papatyalar · %1 yaş").arg(3 + i % 3)});

    struct Durum {
        const char *ad;
        std::function<QWidget *()> kur;
    };
    const std::vector<Durum> durumlar{{"list of 20000 rows", [&] { return liste(satirlar); }},
                                      {"scroll area of 2000 row widgets", [&] { return kartlar(satirlar); }}};
    for (const Durum &d : durumlar) {
        std::vector<double> okundu, okunmadi;
        int okunan = 0;
        for (int i = 0; i < kTekrar; ++i) {
            okundu.push_back(kapat(d.kur, true, okunan));
            int bos = 0;
            okunmadi.push_back(kapat(d.kur, false, bos));
        }
        const double a = median(okundu), b = median(okunmadi);
        std::printf("figure close of a %s after a reader read %d interfaces: median %.1f ms (goal <= 1000 ms %s)\n", d.ad, okunan, a,
                    a <= 1000 ? "ok" : "MISSED");
        std::printf("close read_vs_unread ratio (%s): median %.1f ms / %.1f ms = %.2fx\n", d.ad, a, b, b > 0 ? a / b : 0.0);
    }
    return 0;
}
