/*
 * Builds a parent's health page as tabs of cards, plus the form that adds or edits an instruction.
 * VeliSaglikController holds one load state per list; sekme wraps a state in a LoadRegion, and a
 * fill function turns the loaded list into cards. Retries, saves and deletes go back through the
 * same controller, which the page and the open form share by shared pointer. The vaccine and
 * instruction lists are requested when their tab is first opened, by tab index, so the order in
 * which the tabs are added matters.
 */
#include "app/modules/veli/views/veli_saglik_islemleri_view.h"

#include "app/core/charts/app_line_chart.h"
#include "app/core/charts/chart_theme.h"
#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_pill.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/sarma_satir.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_modal_isleri.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/controllers/veli_saglik_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/async.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using C = VeliSaglikController;

// Empty parts are dropped before joining, so a missing value leaves no stray separator: {"A", "",
// "B"} becomes "A • B". When every part is empty the result is empty too, and callers test for
// that to leave the whole line out.
QString birlestir(const QStringList &p)
{
    QStringList l;
    for (const QString &s : p)
        if (!s.isEmpty())
            l << s;
    return l.join(QStringLiteral(" • "));
}

// Folds the unset, empty and blank cases into one empty string, so callers need a single isEmpty()
// test before they add a label or a line.
QString dolu(const std::optional<QString> &s)
{
    return s ? s->trimmed() : QString();
}

// An unset date gives an empty string, so it can be put straight into a longer text without a
// check.
QString kisaTarih(const std::optional<QDateTime> &d)
{
    return d ? d->date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// A card: an icon box, a column of lines, a badge at the end.
AppOutlinedColumn *kart(char32_t ikon, QColor renk, QVBoxLayout *&sutun, QWidget *rozet)
{
    // The caller passes sutun uninitialised and gets the text column back through it, to fill
    // after the call. rozet may be null, in which case the card has no badge.
    auto *k = new AppOutlinedColumn(nullptr, AppGap::sm());
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    h->addWidget(new AppTintIcon(ikon, renk, 42, 20), 0, Qt::AlignTop);
    sutun = new QVBoxLayout;
    sutun->setSpacing(AppGap::hair());
    // The column takes all the spare width, which pushes the badge to the right edge and leaves
    // the icon at its fixed size.
    h->addLayout(sutun, 1);
    if (rozet)
        h->addWidget(rozet, 0, Qt::AlignTop);
    k->column()->addLayout(h);
    return k;
}

// The common frame of the tabs. doldur adds the cards for a loaded list to a scrolling column, and
// yenile starts the load again after a failure. Both are copied into callbacks that run later, but
// c is held by reference, so the controller must outlive the returned widget.
template<class T>
QWidget *sekme(C &c, LoadState<QList<T>> &state, const QString &bosBaslik, const QString &bosMesaj,
               std::function<void(QVBoxLayout *, const QList<T> &)> doldur, std::function<QCoro::Task<>(C &)> yenile,
               int altBosluk = AppGap::lg())
{
    return LoadRegion::of<QList<T>>(
        nullptr, state,
        [doldur, altBosluk](const QList<T> &l) -> QWidget * {
            // altBosluk is the free space under the last card; a tab with something floating over
            // its list passes a larger value.
            auto sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xs(), 0, altBosluk));
            doldur(sc.column, l);
            // The stretch comes after the cards, so a short list stays at the top instead of being
            // spread over the height.
            sc.column->addStretch(1);
            sc.scroll->setWidget(sc.content);
            return sc.scroll;
        },
        {.retry = [&c, yenile] {
             // Without a child because the children list failed, that list is what is asked again.
             VeliAktifCocuk::listeyiTekrarDene();
             // The child list is retried first, because without a child this load would have
             // nothing to ask for; then the tab's own load is started as a task of the controller.
             c.spawn(yenile(c));
         },
         .emptyTitle = bosBaslik,
         .emptyMessage = bosMesaj,
         .errorTitle = QStringLiteral("Kayıtlar yüklenemedi")});
}

// Shared by the medicine, temperature and measurement tabs; vaccines and instructions have their
// own texts because their records come about differently.
const QString kBosMesaj = QStringLiteral("Öğretmen kayıt girdiğinde burada görünecek.");

// One card per medicine record, in the order the controller gives them. The badge has two states,
// given or waiting, decided by verildi() alone.
QWidget *ilacSekmesi(C &c)
{
    return sekme<IlacKaydi>(c, c.ilaclar, QStringLiteral("Henüz ilaç kaydı yok"), kBosMesaj,
                            [](QVBoxLayout *v, const QList<IlacKaydi> &l) {
                                // The colours are read once, when the list is built, and handed to
                                // the cards as plain values. Text styles given as functions take
                                // the theme as an argument instead.
                                const AppThemeContext t(nullptr);
                                for (const IlacKaydi &k : l) {
                                    QVBoxLayout *s;
                                    auto *r = k.verildi() ? new AppStatusPill(QStringLiteral("Verildi"), t.colors().success.shade600)
                                                          : new AppStatusPill(QStringLiteral("Bekliyor"), t.colors().warning.shade600);
                                    auto *w = kart(Lucide::heart, t.colors().primary.shade600, s, r);
                                    s->addWidget(appMetin(k.ilacAdi(), AppStil::baslik()));
                                    // The "Doz: " label is added only when there is a dose.
                                    // Otherwise the part is empty and birlestir drops it, so the
                                    // label never stands alone.
                                    s->addWidget(appMetin(birlestir({AppFormat::dateLong(k.tarih()), k.saatKisa().value_or(QString()),
                                                                  dolu(k.doz()).isEmpty() ? QString() : QStringLiteral("Doz: ") + dolu(k.doz())}), AppStil::aciklama(), true));
                                    if (!dolu(k.aciklama()).isEmpty())
                                        s->addWidget(appMetin(dolu(k.aciklama()), AppStil::govde(), true));
                                    v->addWidget(w);
                                }
                            },
                            [](C &c) { return c.ilaclarYukle(true); });
}

QColor atesRengi(double d)
{
    const AppThemeContext t(nullptr);
    if (d >= 38.0)
        return t.colors().danger.shade600;
    if (d >= 37.5)
        return t.colors().warning.shade600;
    return t.colors().success.shade600;
}

QWidget *atesSekmesi(C &c)
{
    return sekme<AtesKaydi>(c, c.atesKayitlari, QStringLiteral("Henüz ateş kaydı yok"), kBosMesaj,
                            [](QVBoxLayout *v, const QList<AtesKaydi> &l) {
                                for (const AtesKaydi &k : l) {
                                    // One colour serves both the number and the pill, so they
                                    // always match within a card.
                                    const QColor r = atesRengi(k.derece());
                                    auto *w = new AppOutlinedColumn(nullptr, AppGap::sm());
                                    auto *h = new QHBoxLayout;
                                    h->setSpacing(AppGap::sm());
                                    auto *deger = appMetin(AppFormat::decimal(k.derece(), 1) + QStringLiteral("°"), [r](const AppThemeContext &t) {
                                        return t.text().titleMedium.withWeight(800).withColor(r);
                                    });
                                    deger->setObjectName(QStringLiteral("atesDerece"));
                                    // A common minimum width lets the text columns of the cards
                                    // line up under each other, whether the value is short or
                                    // long.
                                    deger->setMinimumWidth(72);
                                    h->addWidget(deger);
                                    auto *s = new QVBoxLayout;
                                    s->addWidget(appMetin(birlestir({AppFormat::dateLong(k.tarih()), k.saatKisa().value_or(QString())}), AppStil::baslik()));
                                    if (!dolu(k.notMetni()).isEmpty())
                                        s->addWidget(appMetin(dolu(k.notMetni()), AppStil::aciklama(), true));
                                    h->addLayout(s, 1);
                                    h->addWidget(new AppStatusPill(VeliSaglikIslemleriView::atesSeviyesi(k.derece()), r), 0, Qt::AlignTop);
                                    w->column()->addLayout(h);
                                    v->addWidget(w);
                                }
                            },
                            [](C &c) { return c.atesYukle(true); });
}

// The reminder above the vaccine list. It returns null when nothing is overdue or coming up, and
// the caller then adds no box at all.
QWidget *hatirlatmaKutusu(C &c)
{
    const QList<AsiKaydi> eksik = c.eksikAsilar(), yaklasan = c.yaklasanAsilar();
    if (eksik.isEmpty() && yaklasan.isEmpty())
        return nullptr;
    const AppThemeContext t(nullptr);
    // A single overdue vaccine decides the tone of the whole box. With one overdue and two
    // upcoming, the title is the overdue one in the danger colour, followed by the overdue line
    // and then the two upcoming lines. With upcoming ones only, title and colour are the milder
    // pair.
    const QColor renk = eksik.isEmpty() ? t.colors().warning.shade600 : t.colors().danger.shade600;
    auto *k = new AppOutlinedColumn(nullptr, AppGap::sm());
    k->setObjectName(QStringLiteral("asiHatirlatma"));
    k->column()->addWidget(appMetin(eksik.isEmpty() ? QStringLiteral("Yaklaşan aşı") : QStringLiteral("Gecikmiş aşı var"), [renk](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(800).withColor(renk); }));
    for (const AsiKaydi &a : eksik)
        k->column()->addWidget(appMetin(QStringLiteral("• ") + a.asiAdi() + QStringLiteral(" — ") + kisaTarih(a.hatirlatmaTarihi()) + QStringLiteral(" (gecikti)"), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().danger.shade600); }));
    for (const AsiKaydi &a : yaklasan)
        k->column()->addWidget(appMetin(QStringLiteral("• ") + a.asiAdi() + QStringLiteral(" — ") + kisaTarih(a.hatirlatmaTarihi()), AppStil::aciklama(), true));
    return k;
}

QWidget *asiSekmesi(C &c)
{
    return sekme<AsiKaydi>(c, c.asilar, QStringLiteral("Henüz aşı kaydı yok"), QStringLiteral("Kreş aşı kaydı girdiğinde burada görünecek."),
                           [&c](QVBoxLayout *v, const QList<AsiKaydi> &l) {
                               // The box takes its entries from the controller's own overdue and
                               // upcoming lists, not from l, and is built anew each time the tab
                               // is filled.
                               if (QWidget *h = hatirlatmaKutusu(c))
                                   v->addWidget(h);
                               const AppThemeContext t(nullptr);
                               for (const AsiKaydi &a : l) {
                                   QString etiket;
                                   QColor renk;
                                   // Each status sets both label and colour. A new AsiDurum value
                                   // needs a case here, or its pill would get an empty label and
                                   // an invalid colour.
                                   switch (a.durum()) {
                                   case AsiDurum::gecikmis: etiket = QStringLiteral("Gecikmiş"); renk = t.colors().danger.shade600; break;
                                   case AsiDurum::yaklasan: etiket = QStringLiteral("Yaklaşan"); renk = t.colors().warning.shade600; break;
                                   case AsiDurum::yapildi: etiket = QStringLiteral("Yapıldı"); renk = t.colors().success.shade600; break;
                                   }
                                   QVBoxLayout *s;
                                   auto *w = kart(Lucide::shieldCheck, renk, s, new AppStatusPill(etiket, renk));
                                   s->addWidget(appMetin(a.asiAdi(), AppStil::baslik()));
                                   // The first part is the date the vaccine was given or, failing
                                   // that, the reminder date with its label. With neither date it
                                   // stays empty and birlestir leaves it out.
                                   QString ilk;
                                   if (a.yapilisTarihi())
                                       ilk = AppFormat::dateLong(*a.yapilisTarihi());
                                   else if (a.hatirlatmaTarihi())
                                       ilk = QStringLiteral("Hatırlatma: ") + AppFormat::dateLong(*a.hatirlatmaTarihi());
                                   const QString detay = birlestir({ilk, dolu(a.doz()).isEmpty() ? QString() : QStringLiteral("Doz: ") + dolu(a.doz())});
                                   if (!detay.isEmpty())
                                       s->addWidget(appMetin(detay, AppStil::aciklama(), true));
                                   // When both dates exist, the line above shows only the date
                                   // given, so the reminder gets its own line as the next one due.
                                   // With just a reminder this is skipped, since that date is
                                   // already shown above.
                                   if (a.yapilisTarihi() && a.hatirlatmaTarihi())
                                       s->addWidget(appMetin(QStringLiteral("Sonraki: ") + AppFormat::dateLong(*a.hatirlatmaTarihi()), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().warning.shade700); }));
                                   if (!dolu(a.notMetni()).isEmpty())
                                       s->addWidget(appMetin(dolu(a.notMetni()), AppStil::aciklama(), true));
                                   v->addWidget(w);
                               }
                           },
                           [](C &c) { return c.asiYukle(true); });
}

// Returns a minus b, or nothing when either value is missing or the change is too small to show.
// Values are displayed with one decimal, so 12.34 against 12.30 differs by 0.04 and would read as
// a change of zero; 98.5 against 97.2 gives 1.3 and is kept.
std::optional<double> fark(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return std::nullopt;
    const double d = *a - *b;
    if (std::abs(d) < 0.05)
        return std::nullopt;
    return d;
}

// One value of a measurement and, when there is one, its change since the measurement before
// as a pill: green and rising when it grew, red and falling when it shrank.
QWidget *degerVeFark(const QString &etiket, double deger, const QString &birim, std::optional<double> fark)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(AppGap::xxs());
    h->addWidget(appMetin(etiket, AppStil::aciklama(), true));
    h->addWidget(appMetin(AppFormat::decimal(deger, 1) + QLatin1Char(' ') + birim, AppStil::baslik()));
    if (fark) {
        const AppThemeContext t(nullptr);
        const bool artti = *fark > 0;
        // The sign is written by hand and the number formatted from its absolute value, so a fall
        // of 0.4 gets one minus sign and a rise gets a plus. Zero does not reach this point,
        // because fark() has already turned it into no value.
        const QString metni = (artti ? QStringLiteral("+") : QStringLiteral("-")) + AppFormat::decimal(std::abs(*fark), 1) + QLatin1Char(' ') + birim;
        auto *hap = new AppStatusPill(metni, artti ? t.colors().success.shade600 : t.colors().danger.shade600,
                                        artti ? Lucide::trendingUp : Lucide::trendingDown);
        hap->setObjectName(artti ? QStringLiteral("farkArtti") : QStringLiteral("farkAzaldi"));
        h->addSpacing(AppGap::hair());
        h->addWidget(hap);
    }
    return w;
}

// Draws one value of the measurements as a line chart. The list must run from oldest to newest,
// because a record's position in it becomes its x value. Records are therefore spaced evenly,
// whatever time lies between them. Returns null with fewer than two values, as one point makes no
// line.
QWidget *trend(const QString &ad, const QString &birim, const QList<BoyKiloKaydi> &eskidenYeniye,
               std::function<std::optional<double>(const BoyKiloKaydi &)> deger)
{
    QList<QPointF> p;
    // x stays the index in the full list even when records without this value are skipped. With
    // the middle one of three missing, the points sit at 0 and 2, and the axis labels still find
    // the right dates.
    for (int i = 0; i < eskidenYeniye.size(); ++i)
        if (const auto v = deger(eskidenYeniye[i]))
            p << QPointF(i, *v);
    if (p.size() < 2)
        return nullptr;
    double lo = p.first().y(), hi = lo;
    for (const QPointF &q : p) {
        lo = std::min(lo, q.y());
        hi = std::max(hi, q.y());
    }
    const double r = hi - lo;
    // Room above and below the line. A range of 0.5 or more gets 18 percent of itself: values from
    // 90 to 100 give a margin of 1.8 and an axis from 88.2 to 101.8. A flatter line gets a fixed
    // 1.0, so equal values of 95 still have an axis from 94 to 96 rather than one without height.
    const double m = r >= 0.5 ? r * 0.18 : 1.0;
    // A third of the axis height, which gives three steps: 13.6 / 3, about 4.5, in the example of
    // 90 to 100.
    const double aralik = std::max(((hi + m) - (lo - m)) / 3.0, 0.1);
    const int n = int(eskidenYeniye.size());
    // Labels every adim-th record so that the dates do not crowd. Twelve records give ceil(2.4) =
    // 3 and labels at 0, 3, 6, 9 and 11, the last one being always labelled; up to five records
    // give 1, so each has its date.
    const int adim = std::clamp(int(std::ceil(n / 5.0)), 1, std::max(1, n));
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, AppGap::xs(), 0, 0);
    v->addWidget(appMetin(ad + QStringLiteral(" (") + birim + QLatin1Char(')'), AppStil::aciklama(), true));
    // The callback keeps its own copy of the list and the counts, because the chart asks for
    // labels after this function has returned.
    auto *chart = new AppLineChart(p, lo - m, hi + m, aralik, [eskidenYeniye, n, adim](double x, const ChartAxisMeta &) {
        const int i = int(std::lround(x));
        QString s;
        // The range test comes first, so a position outside the records never indexes the list.
        // Such positions, and those between labelled records, get an empty label.
        if (i >= 0 && i < n && (i == 0 || i == n - 1 || i % adim == 0))
            s = AppFormat::dateMedium(eskidenYeniye[i].tarih());
        return ChartTheme::axisLabel(nullptr, s);
    });
    chart->setObjectName(QStringLiteral("trend_") + ad);
    chart->setFixedHeight(130);
    v->addWidget(chart);
    return w;
}

// Three parts from one list: the latest measurement, the growth charts, and the history with the
// change from one measurement to the next. They need different orders, so the list is sorted here
// and the order it arrives in does not matter.
QWidget *boyKiloSekmesi(C &c)
{
    return sekme<BoyKiloKaydi>(c, c.boyKiloKayitlari, QStringLiteral("Henüz ölçüm kaydı yok"), kBosMesaj,
                               [](QVBoxLayout *v, const QList<BoyKiloKaydi> &l) {
                                   QList<BoyKiloKaydi> yeni = l;
                                   // Newest first. Records of the same date are ordered by the
                                   // higher id, so the choice of the latest one and the
                                   // differences below stay the same from one load to the next.
                                   std::stable_sort(yeni.begin(), yeni.end(), [](const BoyKiloKaydi &a, const BoyKiloKaydi &b) {
                                       return a.tarih() != b.tarih() ? a.tarih() > b.tarih() : a.id() > b.id();
                                   });
                                   const AppThemeContext t(nullptr);
                                   // first() needs at least one record, so this function must not
                                   // be run for an empty list. The reference stays valid because
                                   // yeni is not changed after the sort.
                                   const BoyKiloKaydi &son = yeni.first();
                                   auto *sonKart = new AppOutlinedColumn(nullptr, AppGap::smMd());
                                   sonKart->setObjectName(QStringLiteral("sonOlcum"));
                                   auto *ust = new QHBoxLayout;
                                   ust->addWidget(appMetin(QStringLiteral("SON ÖLÇÜM"), [](const AppThemeContext &t) {
                                       return t.text().labelSmall.withWeight(800).withColor(t.colors().primary.shade600);
                                   }), 1);
                                   ust->addWidget(appMetin(AppFormat::dateLong(son.tarih()), AppStil::aciklama(), true));
                                   sonKart->column()->addLayout(ust);
                                   auto *degerler = new QHBoxLayout;
                                   // Adds one large value to the row and writes a dash when it is
                                   // missing. It captures the surrounding locals by reference,
                                   // which is fine only because it is called right here and never
                                   // stored.
                                   const auto buyuk = [&](const QString &e, std::optional<double> d, const QString &b) {
                                       auto *s = new QVBoxLayout;
                                       s->addWidget(appMetin(appUpper(e), AppStil::aciklama(), true));
                                       s->addWidget(appMetin(d ? AppFormat::decimal(*d, 1) + QLatin1Char(' ') + b : QStringLiteral("—"), [](const AppThemeContext &t) { return t.text().titleLarge.withWeight(800); }));
                                       degerler->addLayout(s, 1);
                                   };
                                   buyuk(QStringLiteral("Boy"), son.boyCm(), QStringLiteral("cm"));
                                   buyuk(QStringLiteral("Kilo"), son.kiloKg(), QStringLiteral("kg"));
                                   // Height and weight keep their place even without a value, but
                                   // head size is shown only when it was measured.
                                   if (son.basCevresi())
                                       buyuk(QStringLiteral("Baş"), son.basCevresi(), QStringLiteral("cm"));
                                   sonKart->column()->addLayout(degerler);
                                   v->addWidget(sonKart);
                                   // The charts read from left to right in time, so they get a
                                   // reversed copy; yeni keeps its order for the history below.
                                   QList<BoyKiloKaydi> eski = yeni;
                                   std::reverse(eski.begin(), eski.end());
                                   QWidget *boy = trend(QStringLiteral("Boy"), QStringLiteral("cm"), eski, [](const BoyKiloKaydi &k) { return k.boyCm(); });
                                   QWidget *kilo = trend(QStringLiteral("Kilo"), QStringLiteral("kg"), eski, [](const BoyKiloKaydi &k) { return k.kiloKg(); });
                                   // Either chart can be null when it has fewer than two values.
                                   // The card is made only if at least one exists, so no heading
                                   // stands over an empty box.
                                   if (boy || kilo) {
                                       auto *g = new AppOutlinedColumn(nullptr, AppGap::smMd());
                                       g->setObjectName(QStringLiteral("buyumeTrendi"));
                                       auto *baslikSatiri = new QHBoxLayout;
                                       baslikSatiri->setSpacing(AppGap::xxsXs());
                                       baslikSatiri->addWidget(new GlyphIcon(Lucide::trendingUp, 16, [](const AppThemeContext &t) {
                                           return t.colors().primary.shade600;
                                       }));
                                       baslikSatiri->addWidget(appMetin(QStringLiteral("BÜYÜME TRENDİ"), [](const AppThemeContext &t) {
                                           return t.text().labelSmall.withWeight(800).withColor(t.colors().primary.shade600);
                                       }), 1);
                                       g->column()->addLayout(baslikSatiri);
                                       if (boy)
                                           g->column()->addWidget(boy);
                                       if (kilo)
                                           g->column()->addWidget(kilo);
                                       v->addWidget(g);
                                   }
                                   v->addWidget(new AppSectionLabel(QStringLiteral("Geçmiş Ölçümler"), QMargins(AppGap::xxs(), AppGap::md(), AppGap::xxs(), AppGap::xs())));
                                   for (int i = 0; i < yeni.size(); ++i) {
                                       const BoyKiloKaydi &m = yeni[i];
                                       // With the newest first, the measurement before this one is
                                       // the next in the list. Of three records, the first is
                                       // compared with the second and the second with the third;
                                       // the third has none, so it shows no change. If that
                                       // neighbour lacks a value, no change is shown for it, and
                                       // older records are not searched.
                                       const BoyKiloKaydi *b = i + 1 < yeni.size() ? &yeni[i + 1] : nullptr;
                                       QVBoxLayout *s;
                                       auto *w = kart(Lucide::chartBar, t.colors().info.shade600, s, nullptr);
                                       s->addWidget(appMetin(AppFormat::dateLong(m.tarih()), AppStil::baslik()));
                                       auto *degerler = new SarmaSatir(10);
                                       bool deger = false;
                                       // Adds a value only if this record has it and notes that
                                       // the row is in use. The change is this record's value
                                       // minus the earlier one's.
                                       const auto ekle = [&](const QString &e, std::optional<double> d, std::optional<double> once, const QString &birim) {
                                           if (!d) return;
                                           degerler->add(degerVeFark(e, *d, birim, fark(d, once)));
                                           deger = true;
                                       };
                                       ekle(QStringLiteral("Boy"), m.boyCm(), b ? b->boyCm() : std::nullopt, QStringLiteral("cm"));
                                       ekle(QStringLiteral("Kilo"), m.kiloKg(), b ? b->kiloKg() : std::nullopt, QStringLiteral("kg"));
                                       ekle(QStringLiteral("Baş"), m.basCevresi(), b ? b->basCevresi() : std::nullopt, QStringLiteral("cm"));
                                       // Adding the row to the card's layout gives it an owner. A
                                       // row left empty is never added, so it has to be deleted by
                                       // hand.
                                       if (deger) s->addWidget(degerler);
                                       else delete degerler;
                                       if (!dolu(m.notMetni()).isEmpty())
                                           s->addWidget(appMetin(dolu(m.notMetni()), AppStil::aciklama(), true));
                                       v->addWidget(w);
                                   }
                               },
                               [](C &c) { return c.boyKiloYukle(true); });
}

// "ilac" and any unknown code both end at the last line. The form makes the same choice, as it
// falls back to its first entry, "ilac", for a code it does not know.
QString tipEtiketi(const QString &tip)
{
    if (tip == QLatin1String("alerji"))
        return QStringLiteral("Alerji");
    if (tip == QLatin1String("beslenme"))
        return QStringLiteral("Beslenme");
    if (tip == QLatin1String("genel"))
        return QStringLiteral("Genel");
    return QStringLiteral("İlaç");
}

// Opens the form for a new instruction when mevcut is empty, or to edit the given one. An
// instruction belongs to the active child, so without one the user gets a hint and no form.
void talimatFormuAc(QWidget *baglam, std::shared_ptr<C> c, std::optional<VeliSaglikTalimat> mevcut)
{
    if (!VeliAktifCocuk::id()) {
        AppToast::info(QStringLiteral("Önce bir çocuk seçin"));
        return;
    }
    // The callback owns copies of the controller pointer and the instruction. The address it
    // passes is therefore valid while the form is constructed, which is the only time the form
    // reads it.
    AdaptiveModal::open(baglam, mevcut ? QStringLiteral("Talimatı Düzenle") : QStringLiteral("Talimat Ekle"),
                        [c, mevcut](QWidget *) -> QWidget * { return new VeliTalimatFormu(c, mevcut ? &*mevcut : nullptr); });
}

// Keeps a floating button in the bottom right corner of the widget it floats over.
class KoseyeSabitle : public QObject {
public:
    // The filter is a child of the widget it watches, so callers create it and keep no pointer; it
    // goes away with that widget.
    KoseyeSabitle(QWidget *zemin, QWidget *buton) : QObject(zemin), m_buton(buton)
    {
        // The button becomes a direct child and is not put in the layout, so no layout moves it
        // and its position is set here alone.
        buton->setParent(zemin);
        zemin->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Resize and Show cover a changed or first size of the area. LayoutRequest covers a change
        // in size hints, after which the button may need another size.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
            auto *zemin = static_cast<QWidget *>(watched);
            const QSize s = m_buton->sizeHint();
            // Keeps 16 pixels to the right and bottom edges. An area of 400 by 600 with a button
            // of 150 by 48 puts it at x = 400 - 150 - 16 = 234 and y = 600 - 48 - 16 = 536.
            m_buton->setGeometry(zemin->width() - s.width() - 16, zemin->height() - s.height() - 16, s.width(), s.height());
            // Children created later would otherwise be stacked above the button, as the list is
            // here.
            m_buton->raise();
        }
        // The event is only observed. Returning true would keep it from the widget, which needs it
        // for its own layout.
        return false;
    }

private:
    QWidget *m_buton;
};

QWidget *talimatSekmesi(QWidget *sayfa, std::shared_ptr<C> sp)
{
    C &c = *sp;
    // The click handlers below are kept by widgets, so they hold the controller weakly and do not
    // prolong its life. The page is watched by a QPointer, which becomes null when it is deleted.
    // A handler opens the form only if both are still there.
    std::weak_ptr<C> weak = sp;
    QPointer<QWidget> sayfaP(sayfa);
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, AppGap::xs(), 0, 0);
    // Over the list, always shown; the list leaves room below its last card to scroll clear of it.
    auto *ekle = new AppFab(Lucide::plus, QStringLiteral("Talimat Ekle"), [sayfaP, weak] {
        if (auto c = weak.lock(); c && sayfaP)
            talimatFormuAc(sayfaP, c, std::nullopt);
    }, {.height = 48, .inset = AppGap::smMd(), .top = 2});
    ekle->setAccessibleName(QStringLiteral("Talimat Ekle"));
    new KoseyeSabitle(w, ekle);
    // The list fills the whole tab and the button lies over it. The last argument, 88, replaces
    // the usual bottom space.
    v->addWidget(sekme<VeliSaglikTalimat>(
                     c, c.talimatlar, QStringLiteral("Henüz talimatınız yok"),
                     QStringLiteral("Çocuğunuz için ilaç, alerji veya beslenme talimatı ekleyin; kreş görüntüler. "
                                    "Sağ alttaki + ile ekleyebilirsiniz."),
                     [sayfaP, weak](QVBoxLayout *v, const QList<VeliSaglikTalimat> &l) {
                         const AppThemeContext t(nullptr);
                         for (const VeliSaglikTalimat &k : l) {
                             // The starting values cover every status not named below, so an
                             // unknown one also reads as waiting. It gets no edit or delete
                             // buttons, though, because those require one of two exact codes.
                             QString etiket = QStringLiteral("Beklemede");
                             QColor renk = t.colors().warning.shade600;
                             if (k.durum() == QLatin1String("onaylandi")) {
                                 etiket = QStringLiteral("Onaylandı");
                                 renk = t.colors().success.shade600;
                             } else if (k.durum() == QLatin1String("reddedildi")) {
                                 etiket = QStringLiteral("Reddedildi");
                                 renk = t.colors().danger.shade600;
                             } else if (k.durum() == QLatin1String("iptal")) {
                                 etiket = QStringLiteral("İptal");
                                 renk = t.colors().textTertiary;
                             }
                             QVBoxLayout *s;
                             auto *kk = kart(Lucide::clipboardList, t.colors().primary.shade600, s, new AppStatusPill(etiket, renk));
                             kk->setObjectName(QStringLiteral("talimatKart"));
                             s->addWidget(appMetin(k.baslik(), AppStil::baslik()));
                             s->addWidget(appMetin(tipEtiketi(k.tip()), AppStil::aciklama(), true));
                             const QString detay = birlestir({dolu(k.doz()).isEmpty() ? QString() : QStringLiteral("Doz: ") + dolu(k.doz()), dolu(k.saat()),
                                                              k.baslangic() ? QStringLiteral("Başlangıç: ") + AppFormat::dateLong(*k.baslangic()) : QString(),
                                                              k.bitis() ? QStringLiteral("Bitiş: ") + AppFormat::dateLong(*k.bitis()) : QString()});
                             if (!detay.isEmpty())
                                 s->addWidget(appMetin(detay, AppStil::aciklama(), true));
                             if (!dolu(k.aciklama()).isEmpty())
                                 s->addWidget(appMetin(dolu(k.aciklama()), AppStil::govde(), true));
                             if (!dolu(k.kurumNotu()).isEmpty())
                                 s->addWidget(appMetin(QStringLiteral("Kreş notu: ") + dolu(k.kurumNotu()), [](const AppThemeContext &t) { return t.text().bodySmall.withWeight(600).withColor(t.colors().info.shade700); }, true));
                             // Undecided: "aktif", or "beklemede" as the backend also writes a new one.
                             const bool karar = k.durum() == QLatin1String("aktif") || k.durum() == QLatin1String("beklemede");
                             // Only the parent's own instruction can be changed, and only while it
                             // is undecided. Once it is approved, rejected or cancelled, the card
                             // is read-only.
                             if (k.benim() && karar) {
                                 auto *satir = new QHBoxLayout;
                                 satir->addStretch(1);
                                 auto *duz = new AppActionButton(QStringLiteral("Düzenle"), AppActionButton::Variant::text);
                                 duz->setGlyph(Lucide::pencil, 16);
                                 duz->setAccessibleName(QStringLiteral("Düzenle: ") + k.baslik());
                                 // The instruction is captured by value, because the list it comes
                                 // from may be gone or replaced by the time of the click.
                                 QObject::connect(duz, &QAbstractButton::clicked, duz, [sayfaP, weak, k] {
                                     if (auto c = weak.lock(); c && sayfaP)
                                         talimatFormuAc(sayfaP, c, k);
                                 });
                                 auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::text);
                                 sil->setGlyph(Lucide::trash2, 16);
                                 sil->setAccessibleName(QStringLiteral("Sil: ") + k.baslik());
                                 sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade600; });
                                 // The delete handler needs only the id and the title, so it
                                 // copies these two rather than the whole record.
                                 const qint64 id = k.id();
                                 const QString ad = k.baslik();
                                 QObject::connect(sil, &QAbstractButton::clicked, sil, [sil, weak, id, ad] {
                                     auto c = weak.lock();
                                     if (!c)
                                         return;
                                     // The action holds the controller by shared pointer, unlike
                                     // the click handler, so the controller stays alive while the
                                     // question is open. The title is in the question so that the
                                     // parent sees which instruction is meant.
                                     appOnayla(sil, QStringLiteral("Talimatı sil"),
                                            QStringLiteral("\"") + ad + QStringLiteral("\" talimatını silmek istiyor musunuz?"),
                                            QStringLiteral("Sil"), [c, id] { return c->talimatSil(id); }, QStringLiteral("VeliTalimatSil"));
                                 });
                                 satir->addWidget(duz);
                                 satir->addWidget(sil);
                                 kk->column()->addLayout(satir);
                             }
                             v->addWidget(kk);
                         }
                     },
                     [](C &c) { return c.talimatYukle(true); }, 88),
                 1);
    return w;
}


} // namespace

// The wording for a temperature, with inclusive lower limits: 37.4 is normal, 37.5 and 37.8 are
// slightly high, and 38.0 is high. The temperature tab pairs it with atesRengi, which has to use
// the same limits.
QString VeliSaglikIslemleriView::atesSeviyesi(double derece)
{
    if (derece >= 38.0)
        return QStringLiteral("Yüksek");
    if (derece >= 37.5)
        return QStringLiteral("Hafif Yüksek");
    return QStringLiteral("Normal");
}

VeliSaglikIslemleriView::VeliSaglikIslemleriView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Sağlık İşlemleri"),
                     .subtitle = QStringLiteral("İlaç, büyüme ve ateş takibi"),
                     .bar = AppDetailPage::Bar::bold},
                    parent),
      m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliSaglikIslemleriView"));
    // The tabs are built from this reference, and m_c keeps the controller alive behind it, so m_c
    // has to be set before any tab is created.
    C &c = *m_c;
    auto *govde_ = new QWidget;
    auto *v = new QVBoxLayout(govde_);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(new VeliAktifCocukSeridi);
    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(QStringLiteral("saglikSekmeleri"));
    m_sekmeler->setDocumentMode(true);
    m_sekmeler->addTab(ilacSekmesi(c), QStringLiteral("İlaç"));
    m_sekmeler->addTab(boyKiloSekmesi(c), QStringLiteral("Boy-Kilo"));
    m_sekmeler->addTab(atesSekmesi(c), QStringLiteral("Ateş"));
    m_sekmeler->addTab(asiSekmesi(c), QStringLiteral("Aşı"));
    m_sekmeler->addTab(talimatSekmesi(this, m_c), QStringLiteral("Talimatlarım"));
    // These two numbers are positions in the addTab order above. Moving or inserting a tab before
    // them means changing them as well, or the wrong tab would start the load.
    const int asiSekmeNo = 3;
    const int talimatSekmeNo = 4;
    // Vaccines and instructions are loaded when their tab is first opened, so a parent who never
    // looks at them causes no request. The Istendi checks stop later visits from asking again. The
    // handler holds its own shared pointer to the controller.
    connect(m_sekmeler, &QTabWidget::currentChanged, this, [c = m_c, asiSekmeNo, talimatSekmeNo](int i) {
        if (i == asiSekmeNo && !c->asiIstendi()) c->spawn(c->asiYukle());
        if (i == talimatSekmeNo && !c->talimatIstendi()) c->spawn(c->talimatYukle());
    });
    v->addWidget(m_sekmeler, 1);
    setBody(new AppResponsiveBody(govde_, 1000));
}

VeliSaglikIslemleriView::~VeliSaglikIslemleriView() = default;

// ---- instruction form -------------------------------------------------------------------------

VeliTalimatFormu::VeliTalimatFormu(std::shared_ptr<VeliSaglikController> c, const VeliSaglikTalimat *mevcut, QWidget *parent)
    : QWidget(parent), m_c(std::move(c))
{
    // One form for both cases: without mevcut the fields start empty and m_id stays unset, which
    // marks a new instruction. With it, id, dates and texts are copied in this constructor and the
    // pointer is not kept.
    setObjectName(QStringLiteral("veliTalimatFormu"));
    if (mevcut) {
        m_id = mevcut->id();
        if (mevcut->baslangic())
            m_bas = mevcut->baslangic()->date();
        if (mevcut->bitis())
            m_bit = mevcut->bitis()->date();
    }
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    v->addWidget(appMetin(QStringLiteral("Tür"), AppStil::aciklama(), true));
    m_tip = new QComboBox(this);
    m_tip->setAccessibleName(QStringLiteral("Tür"));
    // The combo box shows the label but carries the code as item data, and the code is what gets
    // saved. Changing a label therefore does not touch stored values.
    for (const char *t : {"ilac", "alerji", "beslenme", "genel"})
        m_tip->addItem(tipEtiketi(QString::fromLatin1(t)), QString::fromLatin1(t));
    // findData returns -1 for a code that is not in the list, and max turns that into 0, the first
    // entry.
    if (mevcut)
        m_tip->setCurrentIndex(std::max(0, m_tip->findData(mevcut->tip())));
    v->addWidget(m_tip);
    // Adds a caption and a text field under it, and returns the field so that its text can be read
    // on saving. Fields appear in the order of the calls.
    const auto alan = [this, v](const QString &ad, const QString &ipucu, const QString &deger) {
        v->addWidget(appMetin(ad, AppStil::aciklama(), true));
        auto *e = new QLineEdit(deger, this);
        e->setAccessibleName(ad);
        e->setPlaceholderText(ipucu);
        // The limit applies to prefilled text too: QLineEdit cuts a longer value to its first 200
        // characters.
        e->setMaxLength(200);
        v->addWidget(e);
        return e;
    };
    m_baslik = alan(QStringLiteral("Başlık *"), QStringLiteral("örn. Augmentin şurup"), mevcut ? mevcut->baslik() : QString());
    m_doz = alan(QStringLiteral("Doz"), QStringLiteral("5 ml"), mevcut ? mevcut->doz().value_or(QString()) : QString());
    m_saat = alan(QStringLiteral("Saat"), QStringLiteral("12:00, 16:00"), mevcut ? mevcut->saat().value_or(QString()) : QString());
    auto *tarihler = new QHBoxLayout;
    // Both date buttons start without a label; yenile() writes it at the end of the constructor
    // and after each choice.
    m_basButon = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
    m_basButon->setGlyph(Lucide::calendar, 16);
    m_basButon->setAccessibleName(QStringLiteral("Başlangıç"));
    m_bitButon = new AppActionButton(QString(), AppActionButton::Variant::outlined, this);
    m_bitButon->setGlyph(Lucide::calendar, 16);
    m_bitButon->setAccessibleName(QStringLiteral("Bitiş"));
    // Asks for one of the two dates, start when bas is true and end otherwise. The picker opens on
    // the date already chosen, or on today. In year Y it allows 1 January of Y - 1 up to 1 January
    // of Y + 2, worked out at each opening, so a form left open over New Year stays right.
    const auto sor = [this](bool bas) {
        const QDate bugun = QDate::currentDate();
        appTarihSec(this, (bas ? m_bas : m_bit).value_or(bugun), QDate(bugun.year() - 1, 1, 1), QDate(bugun.year() + 2, 1, 1),
                 [this, bas](QDate d) {
                     if (bas)
                         baslangicSec(d);
                     else
                         bitisSec(d);
                 });
    };
    // Each connection takes its own copy of sor, since the local one is gone when the constructor
    // returns.
    connect(m_basButon, &QAbstractButton::clicked, this, [sor] { sor(true); });
    connect(m_bitButon, &QAbstractButton::clicked, this, [sor] { sor(false); });
    tarihler->addWidget(m_basButon, 1);
    tarihler->addWidget(m_bitButon, 1);
    v->addLayout(tarihler);
    v->addWidget(appMetin(QStringLiteral("Açıklama"), AppStil::aciklama(), true));
    m_aciklama = new QPlainTextEdit(mevcut ? mevcut->aciklama().value_or(QString()) : QString(), this);
    m_aciklama->setAccessibleName(QStringLiteral("Açıklama"));
    m_aciklama->setPlaceholderText(QStringLiteral("Ek not, uygulama şekli vb."));
    // Room for three lines of the current font plus 16 pixels for frame and margins, so the height
    // follows the font size.
    m_aciklama->setFixedHeight(m_aciklama->fontMetrics().lineSpacing() * 3 + 16);
    v->addWidget(m_aciklama);
    // The caption follows m_id, the same value that is sent on saving, so the button says whether
    // an existing instruction is updated or a new one is sent.
    const QString dugmeAdi = m_id ? QStringLiteral("Güncelle") : QStringLiteral("Talimatı İlet");
    auto *b = new AppActionButton(dugmeAdi, AppActionButton::Variant::filled, this);
    b->setAccessibleName(dugmeAdi);
    b->setExpanding(true);
    bindBusy(b, m_c->talimatKaydetme);
    connect(b, &QAbstractButton::clicked, this, [this] {
        // The fields are read at the moment of the click, and their texts are passed on just as
        // typed. An unset id or date goes along as an empty optional.
        C::TalimatGirdisi g{.id = m_id,
                            .tip = m_tip->currentData().toString(),
                            .baslik = m_baslik->text(),
                            .doz = m_doz->text(),
                            .saat = m_saat->text(),
                            .baslangic = m_bas,
                            .bitis = m_bit,
                            .aciklama = m_aciklama->toPlainText()};
        // The save works on copies of the input and of the controller pointer, so it does not
        // depend on the form's fields once it has started.
        appKaydedinceKapat(this, [c = m_c, g] { return c->talimatKaydet(g); }, QStringLiteral("VeliTalimatFormu"));
    });
    v->addSpacing(AppGap::xxsXs());
    v->addWidget(b);
    // Has to come after both date buttons exist, as yenile() uses them without a check.
    yenile();
}

// Called with the picker's answer. It stores the date first and then refreshes, because yenile()
// takes the label from the stored value.
void VeliTalimatFormu::baslangicSec(QDate d)
{
    m_bas = d;
    yenile();
}

void VeliTalimatFormu::bitisSec(QDate d)
{
    m_bit = d;
    yenile();
}

// Writes both labels from the stored dates, whichever of them changed. A date that is not set
// shows its field name, so an empty button still says what it is for.
void VeliTalimatFormu::yenile()
{
    m_basButon->setLabel(m_bas ? AppFormat::dateLong(*m_bas) : QStringLiteral("Başlangıç"));
    m_bitButon->setLabel(m_bit ? AppFormat::dateLong(*m_bit) : QStringLiteral("Bitiş"));
}
