/*
 * Builds the meal page: a form with a text box per meal for one day, and a list of the days of a
 * month, both fed by one controller shared through the page's holder widget. Two chips set the
 * controller's mode, and an effect shows the matching body while the other stays built but hidden.
 * Typed text goes to the controller at each change, keyed by day and box index, and the save
 * button asks the controller to store it. The date strip's picker and a tap on a month row end in
 * the same gunSec call, so the day lives in the controller and not in a widget.
 */
#include "app/modules/ogretmen/views/ogretmen_yemek_programi_view.h"

#include "app/core/page/controller_scope.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/responsive_layout.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tarih_sec.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/ogretmen/controllers/ogretmen_yemek_controller.h"
#include "app/modules/ogretmen/widgets/ogretmen_kayit_parcalari.h"
#include "platform/reactive/async.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using C = OgretmenYemekController;

// Fixed look of one box of the form. satir is its height in text lines, and renk is a function of
// the theme, so the colour is looked up when the icon asks for it and is not frozen here.
struct Ogun {
    QString etiket, saat, ipucu;
    int satir;
    OgretmenKayit::ColorOf renk;
};

// The order is a contract: position i here is the i used to read alanlar() and to call yaz().
// Swapping two entries would show and store text under the wrong meal.
const std::array<Ogun, 4> &ogunler()
{
    static const std::array<Ogun, 4> o{{
        {QStringLiteral("Kahvaltı"), QStringLiteral("08:00 — 09:00"), QStringLiteral("Örn. Peynir, zeytin, süt…"), 3,
         [](const AppThemeContext &t) { return t.colors().warning.shade600; }},
        {QStringLiteral("Öğle Yemeği"), QStringLiteral("12:00 — 13:00"), QStringLiteral("Örn. Mercimek çorbası, pilav…"), 3,
         [](const AppThemeContext &t) { return t.colors().success.shade600; }},
        {QStringLiteral("İkindi"), QStringLiteral("15:30 — 16:00"), QStringLiteral("Örn. Meyve, kek…"), 3,
         [](const AppThemeContext &t) { return t.colors().secondary.shade600; }},
        {QStringLiteral("Notlar"), QStringLiteral("Ek bilgi"), QStringLiteral("İsteğe bağlı (alerji, özel durum…)"), 2,
         [](const AppThemeContext &t) { return t.colors().info.shade600; }},
    }};
    return o;
}

// The four meals of the shown day: the typed text of that day, else its menu.
QWidget *gunlukForm(std::shared_ptr<C> c)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("yemekFormu"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    // peek reads the day without subscribing. The form belongs to this one day for its whole life,
    // and its handlers capture gun, so a late keystroke is still written to the day it was typed
    // for.
    const QDate gun = c->tarih.peek();
    const C::Ogunler degerler = c->alanlar(gun);
    for (int i = 0; i < 4; ++i) {
        const Ogun &o = ogunler()[std::size_t(i)];
        auto *kart = new QWidget(w);
        auto *kl = new QVBoxLayout(kart);
        kl->setContentsMargins(0, 0, 0, 0);
        auto *ust = new QHBoxLayout;
        ust->addWidget(new GlyphIcon(Lucide::utensils, 18, o.renk, kart));
        ust->addWidget(appMetin(o.etiket, AppStil::kayitBasligi(), false, kart));
        ust->addWidget(appMetin(o.saat, AppStil::ikincil(), false, kart), 1);
        kl->addLayout(ust);
        auto *e = new QPlainTextEdit(kart);
        e->setPlaceholderText(o.ipucu);
        // Filled before textChanged is connected. The other way round, showing a loaded menu would
        // be reported to yaz() as if the teacher had typed it.
        e->setPlainText(degerler[std::size_t(i)]);
        e->setAccessibleName(o.etiket);
        // Height follows the font: at a line spacing of 16 px, three lines give 16 * 3 + 18 = 66
        // px, and the two-line notes box gets 50 px. It is worked out once, with the font the box
        // has at this moment.
        e->setFixedHeight(e->fontMetrics().lineSpacing() * o.satir + 18);
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [c, gun, i, e] { c->yaz(gun, i, e->toPlainText()); });
        kl->addWidget(e);
        v->addWidget(new AppCard(kart, AppCardOptions{.insets = {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()}}));
    }
    auto *kaydet = new AppPrimaryButton(QStringLiteral("Menüyü Kaydet"), Lucide::check, [c] {
        // A press during a running save is dropped. The coroutine takes the controller as a
        // parameter, not as a capture: parameters are copied into its frame, while captures would
        // die with the temporary lambda at the first suspension.
        if (!c->kaydetme.peekBusy()) c->spawn([](std::shared_ptr<C> c) -> QCoro::Task<> { co_await c->kaydet(); }(c));
    }, {}, w);
    bindBusy(kaydet, c->kaydetme);
    v->addWidget(kaydet);
    v->addStretch();
    return w;
}

// Day mode: the strip on top, and below it a form made anew when the day's menu arrives.
QWidget *gunlukGovde(std::shared_ptr<C> c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    // Built once and moved to the chosen day: a strip built again would take the focus off its
    // buttons at every step.
    auto *serit = new AppDateStrip([c] { c->onceki(); }, [c] { c->sonraki(); },
                                   [c](QDate d) { if (!c->isClosed()) c->gunSec(d); },
                                   {.pickName = QStringLiteral("Tarih seç"), .ahead = true}, w);
    // Reading tarih() here subscribes, so the strip also follows a day that was chosen in the
    // month list.
    effect(serit, [c, serit] { serit->setDate(c->tarih()); });
    v->addWidget(serit);
    // The builder ignores the loaded value: gunlukForm asks alanlar() instead, which puts text
    // already typed for that day before the stored menu.
    v->addWidget(LoadRegion::of<std::optional<YemekMenuModel>>(
                     w, c->menu, [c](const std::optional<YemekMenuModel> &) { return verticalScrollOf(gunlukForm(c)); },
                     {.skeleton = [] { return new CardSkeleton; },
                      .retry = [c] { c->spawn(c->yukle(true)); },
                      .errorTitle = QStringLiteral("Menü yüklenemedi")}),
                 1);
    return w;
}

// Month mode: a bar that is rebuilt when the month changes, over a list that is rebuilt from the
// month's loaded map.
QWidget *aylikGovde(std::shared_ptr<C> c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new Reactive(w, [c](Reactive &r) {
        const QDate ay = c->ay();
        auto *bar = new QWidget;
        auto *h = new QHBoxLayout(bar);
        auto *onceki = new AppActionButton(QString(), AppActionButton::Variant::text, bar);
        onceki->setGlyph(Lucide::chevronLeft);
        onceki->setAccessibleName(QStringLiteral("Önceki ay"));
        // The button steps from the month this bar was built for. addMonths crosses the year by
        // itself: January 2024 minus one is December 2023.
        QObject::connect(onceki, &QAbstractButton::clicked, onceki, [c, ay] { c->aySec(ay.addMonths(-1)); });
        auto *sonraki = new AppActionButton(QString(), AppActionButton::Variant::text, bar);
        sonraki->setGlyph(Lucide::chevronRight);
        sonraki->setAccessibleName(QStringLiteral("Sonraki ay"));
        QObject::connect(sonraki, &QAbstractButton::clicked, sonraki, [c, ay] { c->aySec(ay.addMonths(1)); });
        auto *ad = appMetin(QLocale(QLocale::Turkish).toString(ay, QStringLiteral("MMMM yyyy")), AppStil::kayitBasligi(), false, bar);
        ad->setAlignment(Qt::AlignHCenter);
        h->addWidget(onceki);
        h->addWidget(ad, 1);
        h->addWidget(sonraki);
        r.set(bar);
    }));
    v->addWidget(LoadRegion::of<QMap<QString, YemekMenuModel>>(
                     w, c->aylik,
                     [c](const QMap<QString, YemekMenuModel> &harita) -> QWidget * {
                         auto *col = new QWidget;
                         auto *cl = new QVBoxLayout(col);
                         cl->setContentsMargins(0, 0, 0, 0);
                         cl->setSpacing(AppGap::xxsXs());
                         // peek again: the list is redrawn by new data in aylik, not by the month
                         // changing on its own. ilk lends its year and month, and the loop
                         // supplies the day.
                         const QDate ilk = c->ay.peek();
                         const QLocale tr(QLocale::Turkish);
                         // Walks the calendar and not the map, so a day without a menu still gets
                         // a row that can be tapped. February 2024 gives 29 rows.
                         for (int d = 1; d <= ilk.daysInMonth(); ++d) {
                             const QDate gun(ilk.year(), ilk.month(), d);
                             // The map is keyed by ISO date text: 5 March 2024 is looked up as
                             // "2024-03-05". A key in another format would not be found, and the
                             // day would read as having no menu.
                             const auto it = harita.constFind(gun.toString(QStringLiteral("yyyy-MM-dd")));
                             QStringList ogun;
                             QString not_;
                             if (it != harita.constEnd()) {
                                 // Absent and blank meals are skipped, so the join leaves no stray
                                 // dots: "Süt", blank, "Kek" becomes "Süt · Kek". Notes are kept
                                 // apart, so a day with notes alone still says that no menu was
                                 // entered.
                                 for (const auto &m : {it->kahvalti(), it->ogle(), it->ikindi()})
                                     if (m && !m->trimmed().isEmpty()) ogun << m->trimmed();
                                 not_ = it->notlar().value_or(QString()).trimmed();
                             }
                             const QString ozet = ogun.isEmpty() ? QStringLiteral("Menü girilmemiş") : ogun.join(QStringLiteral(" · "));
                             auto *satir = OgretmenKayit::kayitSatiri({.baslik = QString::number(d) + QLatin1Char(' ') + tr.toString(gun, QStringLiteral("ddd")),
                                                        .satirlar = {ozet, not_},
                                                        .onTap = [c, gun] { c->gunSec(gun); },
                                                        .ad = gun.toString(QStringLiteral("yyyy-MM-dd"))});
                             cl->addWidget(satir);
                         }
                         return verticalScrollOf(col);
                     },
                     {.skeleton = [] { return new CardSkeleton; },
                      .retry = [c] { c->spawn(c->aylikYukle(true)); },
                      .errorTitle = QStringLiteral("Aylık menü yüklenemedi")}),
                 1);
    return w;
}

QWidget *govde(std::shared_ptr<C> c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::md());
    v->addWidget(new Reactive(w, [c](Reactive &r) {
        const bool aylik = c->aylikMod();
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        // A chip gets its selected state when it is constructed, which is why the row is rebuilt
        // at each mode change.
        h->addWidget(new AppFilterChip(QStringLiteral("Günlük"), !aylik, [c] { c->modSec(false); }, row));
        h->addWidget(new AppFilterChip(QStringLiteral("Aylık"), aylik, [c] { c->modSec(true); }, row));
        h->addStretch();
        r.set(row);
    }));
    // Both modes stay built; the switch only shows one, so typed text survives a look at the month.
    auto *gunluk = gunlukGovde(c);
    auto *aylik = aylikGovde(c);
    v->addWidget(gunluk, 1);
    v->addWidget(aylik, 1);
    effect(w, [c, gunluk, aylik] {
        // Both visibilities come from one value, so the two bodies cannot end up shown together or
        // hidden together.
        const bool a = c->aylikMod();
        gunluk->setVisible(!a);
        aylik->setVisible(a);
    });
    return w;
}

QWidget *sayfaGovdesi()
{
    // The holder comes first because the controller is shared through it. The builder below
    // captures the shared pointer, so it can use the controller whenever it runs.
    auto *holder = new QWidget;
    auto c = ControllerScope::share<C>(holder, C::tag);
    PageRefresh::katil(holder, c);
    return appGenislikliGovde(holder, 720, 1000, [c] { return govde(c); });
}

} // namespace

// The body is built while the base class is being initialised, before this object is a complete
// view. That is why sayfaGovdesi works on a holder of its own and takes no pointer to the page.
OgretmenYemekProgramiView::OgretmenYemekProgramiView(QWidget *parent)
    : AppDetailPage({.title = QStringLiteral("Yemek Programı"),
                     .subtitle = QStringLiteral("Kreşin menüsü — günlük giriş, aylık görünüm"),
                     .body = sayfaGovdesi()},
                    parent)
{
    setObjectName(QStringLiteral("ogretmenYemekProgramiView"));
}
