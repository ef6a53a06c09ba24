/*
 * Shows a month's finance summary as figures, a painted trend chart and two category breakdowns.
 * The month strip sets the period on the controller, whose ozet feeds a LoadRegion, and icerik()
 * builds the content from each FinansOzet it is given. TrendGrafik paints its bars itself from a
 * copy of the trend, so it needs no controller. The page body holds the controller by raw pointer
 * only and depends on the view's m_c to keep it alive.
 */
#include "app/modules/kres/views/finans/kres_finans_rapor_view.h"
#include "app/core/ui/kit/app_yerlesim.h"

#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/records/json_parse.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_components.h"
#include "app/modules/kres/controllers/kres_finans_rapor_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>


namespace {

// Ordered from January, so month n is found at index n - 1.
const QStringList kAyKisa{QStringLiteral("Oca"), QStringLiteral("Şub"), QStringLiteral("Mar"), QStringLiteral("Nis"),
                          QStringLiteral("May"), QStringLiteral("Haz"), QStringLiteral("Tem"), QStringLiteral("Ağu"),
                          QStringLiteral("Eyl"), QStringLiteral("Eki"), QStringLiteral("Kas"), QStringLiteral("Ara")};

// Cycles through five theme colours by position. Warning comes before success here, unlike
// renkDongusu() on the entries page, so the third and fourth categories differ in colour between
// the two pages.
AppStil::ColorFn paletten(int i)
{
    switch (i % 5) {
    case 0: return [](const AppThemeContext &t) { return t.colors().primary.shade500; };
    case 1: return [](const AppThemeContext &t) { return t.colors().info.shade500; };
    case 2: return [](const AppThemeContext &t) { return t.colors().warning.shade500; };
    case 3: return [](const AppThemeContext &t) { return t.colors().success.shade500; };
    default: return [](const AppThemeContext &t) { return t.colors().danger.shade500; };
    }
}

// One column per trend element: income and expense bars side by side, the month under them.
class TrendGrafik : public ThemedWidget {
public:
    explicit TrendGrafik(QList<FinansOzet::Ay> trend, QWidget *parent = nullptr) : ThemedWidget(parent), m_trend(std::move(trend))
    {
        setObjectName(QStringLiteral("finansTrend"));
        setFixedHeight(140);
        // Income and expense share one maximum, which makes the paired bars comparable with each
        // other and across months. It starts at 0, so a trend without positive amounts leaves it
        // at 0.
        for (const auto &e : m_trend) m_max = std::max({m_max, e.gelir, e.gider});
        QStringList aylar;
        for (const auto &e : m_trend) aylar << etiket(e);
        // The bars are only painted, so this text is what assistive tools get. It names the
        // months, not the amounts.
        setAccessibleName(QStringLiteral("Aylık trend: ") + aylar.join(QStringLiteral(", ")));
    }
    static QString etiket(const FinansOzet::Ay &e)
    {
        // A missing month or one outside 1 to 12 gives an empty label, while its bars are still
        // drawn. Month 3 reads index 2, "Mar".
        return e.ay && *e.ay >= 1 && *e.ay <= 12 ? kAyKisa.at(int(*e.ay) - 1) : QString();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Leaves before the column width is divided by the number of elements.
        if (m_trend.isEmpty()) return;
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // With a width of 360 and 12 elements a column is 30 wide. Taking 2 off each side leaves
        // 26, so each bar is 12 wide with a gap of 2 between the pair.
        const double colW = double(width()) / m_trend.size();
        const double labelH = 16;
        // At the fixed height of 140 this leaves 120 for the bars; the label starts 4 below them
        // and fills the last 16.
        const double room = height() - labelH - 4;
        QFont f = font();
        f.setPointSizeF(8);
        p.setFont(f);
        for (int i = 0; i < m_trend.size(); ++i) {
            const auto &e = m_trend.at(i);
            const double x0 = i * colW + 2;
            const double w = colW - 4;
            // Keeps a bar at least 1 wide when the widget is narrow: a column of 6 would otherwise
            // give a width of 0.
            const double barW = std::max(1.0, (w - 2) / 2);
            const auto bar = [&](double x, double value, const QColor &c) {
                // The largest value works out at 130 and is held to the 120 available, while half
                // of it gives 65. The test on m_max avoids dividing by zero when there are no
                // positive amounts.
                const double h = m_max > 0 ? std::min(value / m_max * 130.0, room) : 0.0;
                // Zero and negative amounts draw no bar, but the other bar keeps its place in the
                // column.
                if (h <= 0) return;
                QPainterPath path;
                // The shape reaches 3 below the baseline and the clip cuts that part off, so only
                // the upper corners look rounded.
                path.addRoundedRect(QRectF(x, room - h, barW, h + 3), 3, 3);
                // Without the save and restore, the clip would stay in force and hide the next bar
                // and the month label.
                p.save();
                p.setClipRect(QRectF(x, 0, barW, room));
                p.fillPath(path, c);
                p.restore();
            };
            bar(x0, e.gelir, t.colors().success.shade500);
            bar(x0 + barW + 2, e.gider, t.colors().danger.shade500);
            p.setPen(t.colors().textSecondary);
            // The label spans the full column, not just the bars, so it is centred under the pair.
            p.drawText(QRectF(i * colW, room + 4, colW, labelH), Qt::AlignHCenter | Qt::AlignTop, etiket(e));
        }
    }

private:
    QList<FinansOzet::Ay> m_trend;
    double m_max = 0;
};

// The two colours repeat those in TrendGrafik::paintEvent() and have to change together with them.
// The stretches at both ends keep the legend centred.
QWidget *lejant()
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, AppGap::xsSm(), 0, 0);
    h->setSpacing(AppGap::xxsXs());
    h->addStretch();
    const auto kare = [w](AppStil::ColorFn renk) {
        auto *k = new GlyphIcon(Lucide::square, 10, renk, w);
        return k;
    };
    h->addWidget(kare([](const AppThemeContext &t) { return t.colors().success.shade500; }));
    h->addWidget(appIkincilMetin(QStringLiteral("Gelir"), w));
    h->addSpacing(AppGap::md());
    h->addWidget(kare([](const AppThemeContext &t) { return t.colors().danger.shade500; }));
    h->addWidget(appIkincilMetin(QStringLiteral("Gider"), w));
    h->addStretch();
    return w;
}

QWidget *kategoriListesi(const QList<FinansOzet::Kategori> &list)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xs());
    // Searches for the largest total, so the scale does not depend on the order of the list. With
    // totals of 500 and 2000, both rows are measured against 2000.
    double T = 0;
    for (const auto &e : list) T = std::max(T, e.toplam);
    for (int i = 0; i < list.size(); ++i) v->addWidget(kategoriBarRow(list.at(i).ad, list.at(i).toplam, T, paletten(i)));
    return w;
}

QWidget *icerik(KresFinansRaporController *c, const FinansOzet &o)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::smMd());
    const double net = o.netKar();
    // A result of exactly zero takes the profit colour, since the test is net >= 0.
    QList<AppStatCard *> tiles{
        new AppStatCard(QStringLiteral("Net Kar / Zarar"), FinansUtils::formatTL(net), Lucide::chartBar,
                           net >= 0 ? AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().primary.shade700; })
                                    : AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().danger.shade500; })),
        new AppStatCard(QStringLiteral("Gelir"), FinansUtils::formatTL(o.gelir()), Lucide::wallet,
                           [](const AppThemeContext &t) { return t.colors().success.shade500; }),
        new AppStatCard(QStringLiteral("Gider"), FinansUtils::formatTL(o.gider()), Lucide::download,
                           [](const AppThemeContext &t) { return t.colors().danger.shade500; }),
        new AppStatCard(QStringLiteral("Harcama"), FinansUtils::formatTL(o.toplamHarcama()), Lucide::fileText,
                           [](const AppThemeContext &t) { return t.colors().warning.shade500; }),
        new AppStatCard(QStringLiteral("Maaş"), FinansUtils::formatTL(o.maasGideri()), Lucide::users,
                           [](const AppThemeContext &t) { return t.colors().danger.shade300; }),
        new AppStatCard(QStringLiteral("Verilen İndirim"), FinansUtils::formatTL(o.verilenIndirim()), Lucide::graduationCap,
                           [](const AppThemeContext &t) { return t.colors().info.shade500; }),
        new AppStatCard(QStringLiteral("Bekleyen Aidat"), FinansUtils::formatTL(o.bekleyenAidat()), Lucide::clock,
                           [](const AppThemeContext &t) { return t.colors().info.shade500; })};
    // Matched to the tiles by position: the loop runs over tiles.size(), so a new tile needs a
    // name at the same index or the array is read past its end.
    const char *adlar[] = {"raporNet", "raporGelir", "raporGider", "raporHarcama", "raporMaas", "raporIndirim", "raporBekleyen"};
    for (int i = 0; i < tiles.size(); ++i) tiles.at(i)->setObjectName(QString::fromLatin1(adlar[i]));
    v->addWidget(new AppStatGrid(tiles, w));
    // Chart and legend go into one widget so that they share a card. Without trend elements the
    // whole card is left out.
    if (!o.aylikTrend().isEmpty()) {
        auto *grafik = new QWidget;
        auto *gv = new QVBoxLayout(grafik);
        gv->setContentsMargins(0, 0, 0, 0);
        gv->setSpacing(0);
        gv->addWidget(new TrendGrafik(o.aylikTrend()));
        gv->addWidget(lejant());
        // The year in the title comes from the controller's current period, not from the summary
        // itself.
        v->addWidget(new FinansSectionCard(QString::number(c->yil.peek()) + QStringLiteral(" Aylık Trend"), Lucide::chartBar, grafik));
    }
    if (!o.gelirKategori().isEmpty())
        v->addWidget(new FinansSectionCard(QStringLiteral("Gelir Kategori Dağılımı"), Lucide::chartPie, kategoriListesi(o.gelirKategori())));
    if (!o.giderKategori().isEmpty())
        v->addWidget(new FinansSectionCard(QStringLiteral("Gider Kategori Dağılımı"), Lucide::chartPie, kategoriListesi(o.giderKategori())));
    // Added below the tiles and does not replace them, so the figures remain visible in a month
    // without data.
    if (o.bos())
        v->addWidget(new AppEmptyState(Lucide::chartBar, QStringLiteral("Henüz veri yok"),
                                       QStringLiteral("Bu dönem için gelir/gider verisi bulunamadı.\nGelir ve gider modüllerinden veri ekleyin.")));
    return w;
}

QWidget *govde(std::shared_ptr<KresFinansRaporController> shared)
{
    KresFinansRaporController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    auto *secici = new AppMonthStrip(QDate(c->yil.peek(), c->ay.peek(), 1), [c](QDate d) { c->setDonem(d.month(), d.year()); }, {}, content);
    // Moves the strip when the period changes in the controller, whatever set it; the strip's own
    // callback covers the other direction.
    effect(secici, [c, secici] { secici->setMonth(QDate(c->yil(), c->ay(), 1)); });
    col->addWidget(secici);
    // icerik() builds a new widget tree for the summary it receives, so nothing in it has to be
    // updated in place. Retry goes back to the controller.
    col->addWidget(LoadRegion::of<FinansOzet>(content, c->ozet, [c](const FinansOzet &o) { return icerik(c, o); },
                                              {.retry = [c] { c->retry(); }, .errorTitle = QStringLiteral("Finansal özet yüklenemedi")}));
    return appListeSonu(body);
}

} // namespace

// The base is initialised before m_c, so the body has to look the controller up itself. Both
// lookups must give the same instance, because the closures in govde() keep a raw pointer and m_c
// is the page's lasting share.
KresFinansRaporView::KresFinansRaporView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Finansal Özet"),
                        .subtitle = QStringLiteral("Aylık özet ve trendler"),
                        .body = govde(Di::findShared<KresFinansRaporController>())},
                       parent),
      m_c(Di::findShared<KresFinansRaporController>())
{
    setObjectName(QStringLiteral("kresFinansRaporView"));
    PageRefresh::katil(this, m_c);
}
