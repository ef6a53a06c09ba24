/*
 * Shows the weekly education plans as a scrolling list of cards, each of which can unfold its
 * activities. The page's load region turns the controller's plans into cards; a click on a card
 * only toggles the plan's id in the controller's set of open plans, and the arrow and the activity
 * area follow that set. Because the open state lives in the controller and not in the widgets,
 * cards built anew come back as open as they were. The card closures refer to the controller
 * without owning it, so it has to outlive them.
 */
#include "app/modules/veli/views/veli_egitim_plan_view.h"

#include "app/core/format/app_format.h"
#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_tekrar_satiri.h"
#include "app/modules/ortak/widgets/gelisim_alani_renk.h"
#include "app/modules/veli/controllers/veli_egitim_plan_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

using ortak::EgitimPlan;
using ortak::EgitimPlanAktivite;

namespace {

using C = VeliEgitimPlanController;

// Lists the activities in the order given, with a heading wherever the day changes. Nothing is
// sorted here: a day that returns after another one gets a second heading.
QWidget *aktiviteListesi(const QList<EgitimPlanAktivite> &liste)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("aktiviteListesi"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxsXs());
    QString onceki;
    for (int i = 0; i < liste.size(); ++i) {
        const EgitimPlanAktivite &a = liste[i];
        // Days A, A, B give headings above the first and third activity. The test for the first
        // index is needed because an activity without a day would equal the still empty onceki and
        // lose its heading.
        if (i == 0 || a.gun() != onceki)
            v->addWidget(appMetin(AppFormat::upper(a.gunEtiket()), [](const AppThemeContext &t) {
                return t.text().labelSmall.withWeight(800).withLetterSpacing(0.5).withColor(t.colors().primary.shade600);
            }));
        onceki = a.gun();
        auto *satir = new QHBoxLayout;
        // The style function copies the applied flag, as it can run after the list behind the
        // reference is gone.
        satir->addWidget(new GlyphIcon(a.uygulandi() ? Lucide::circleCheck : Lucide::circle, 16,
                                       [u = a.uygulandi()](const AppThemeContext &t) { return u ? t.colors().success.shade500 : t.colors().textTertiary; }),
                         0, Qt::AlignTop);
        auto *sv = new QVBoxLayout;
        sv->setSpacing(AppGap::hair());
        sv->addWidget(appMetin(a.etkinlikAdi(), AppStil::baslik()));
        QStringList alt;
        if (const auto s = a.saatAraligi())
            alt << *s;
        auto *bilgi = new QHBoxLayout;
        if (!alt.isEmpty())
            bilgi->addWidget(appMetin(alt.join(QString()), AppStil::aciklama(), true));
        // The area key "baska" gets no badge; the stretch below then leaves the time alone at the
        // left.
        if (a.gelisimAlani() != QLatin1String("baska"))
            bilgi->addWidget(new AppStatusBadge(a.gelisimEtiket(), gelisimAlaniRengi(AppThemeContext(nullptr), a.gelisimAlani())));
        bilgi->addStretch(1);
        sv->addLayout(bilgi);
        if (a.aciklama() && !a.aciklama()->trimmed().isEmpty())
            sv->addWidget(appMetin(a.aciklama()->trimmed(), AppStil::aciklama(), true));
        satir->addLayout(sv, 1);
        v->addLayout(satir);
    }
    return w;
}

// Each run replaces the area's content as a whole. The plan id is captured by value, since the
// plan record itself may be replaced while the card's closures live on.
QWidget *aktiviteAlani(C &c, qint64 planId)
{
    // Only an open plan shows its activities: a spinner while they load, the failure with its
    // retry, "none yet", or the list.
    return new Reactive(nullptr, [&c, planId](Reactive &r) {
        // A closed plan returns before its activities are asked for and leaves an empty widget, so
        // no region is built until the plan is opened.
        if (!c.acikPlanlar().contains(planId)) {
            r.set(new QWidget);
            return;
        }
        C *pc = &c;
        r.set(LoadRegion::of<C::Aktiviteler>(
            nullptr, c.aktiviteler(planId), [](const C::Aktiviteler &l) { return aktiviteListesi(l); },
            {.skeleton = [] {
                 auto *w = new QWidget;
                 auto *v = new QVBoxLayout(w);
                 v->setContentsMargins(0, 0, 0, 0);
                 v->addWidget(new ProgressSpinner(22, 2.4), 0, Qt::AlignHCenter);
                 return w;
             },
             .error = [pc, planId](const QString &mesaj) -> QWidget * {
                 auto *w = new QWidget;
                 auto *v = new QVBoxLayout(w);
                 v->setContentsMargins(0, 0, 0, 0);
                 auto *hata = appMetin(mesaj, AppStil::aciklama(), true);
                 hata->setObjectName(QStringLiteral("aktiviteHatasi"));
                 // The retry passes this plan's id alone, so a failure in one card does not ask
                 // for the activities of the others.
                 v->addLayout(appTekrarSatiri(hata, QStringLiteral("Etkinlikleri tekrar yükle"),
                                           [pc, planId] { pc->spawn(pc->aktiviteCek(planId)); }));
                 return w;
             },
             .empty = [] { return static_cast<QWidget *>(appMetin(QStringLiteral("Bu plana henüz etkinlik girilmemiş."), AppStil::aciklama(), true)); }}));
    });
}

QWidget *planKarti(C &c, const EgitimPlan &p)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("planKarti"));
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::sm());
    ust->addWidget(new AppTintIcon(Lucide::graduationCap, AppThemeContext(nullptr).colors().primary.shade500, 44, 20), 0, Qt::AlignTop);
    auto *bv = new QVBoxLayout;
    bv->setSpacing(AppGap::hair());
    bv->addWidget(appMetin(p.baslik(), AppStil::baslik()));
    // Falls back to the title when there is no start date, even if an end date is set. With a
    // start only, that single day is shown; with both, the two are joined by a dash.
    QString hafta = p.baslik();
    if (const auto bas = p.haftaBaslangicTarih()) {
        hafta = appGunAyYil(bas->date());
        if (const auto bit = p.haftaBitisTarih())
            hafta += QStringLiteral(" – ") + appGunAyYil(bit->date());
    }
    bv->addWidget(appMetin(hafta, AppStil::aciklama(), true));
    ust->addLayout(bv, 1);
    if (p.sinifAd() && !p.sinifAd()->isEmpty())
        ust->addWidget(new AppStatusBadge(*p.sinifAd(), AppThemeContext(nullptr).colors().info.shade500), 0, Qt::AlignTop);
    kart->column()->addLayout(ust);
    const AppThemeContext t(nullptr);
    // The three optional texts share one layout, and a missing or blank one is skipped together
    // with its heading.
    for (const auto &[etiket, deger, renk] : {std::tuple{QStringLiteral("Tema"), p.tema(), t.colors().secondary.shade600},
                                              std::tuple{QStringLiteral("Kazanımlar"), p.kazanimlar(), t.colors().success.shade600},
                                              std::tuple{QStringLiteral("Materyaller"), p.materyaller(), t.colors().warning.shade600}}) {
        if (!deger || deger->trimmed().isEmpty())
            continue;
        // Copied into a plain local so the style function owns its colour: the tuples are
        // temporaries of this loop and are gone when the heading is drawn.
        const QColor r = renk;
        kart->column()->addWidget(appMetin(AppFormat::upper(etiket), [r](const AppThemeContext &t) {
            return t.text().labelSmall.withWeight(800).withLetterSpacing(0.4).withColor(r);
        }));
        kart->column()->addWidget(appMetin(deger->trimmed(), AppStil::govde(), true));
    }
    auto *ac = new AppActionButton(QString::number(p.aktiviteSayisi()) + QStringLiteral(" etkinlik planlandı"), AppActionButton::Variant::text);
    ac->setAccessibleName(QStringLiteral("Etkinlikler: ") + p.baslik());
    const qint64 id = p.id();
    // Only the arrow is updated when the set of open plans changes; the rest of the card stays.
    // The effect is tied to the button it changes.
    effect(ac, [ac, &c, id] { ac->setGlyph(c.acikPlanlar().contains(id) ? Lucide::chevronUp : Lucide::chevronDown, 16); });
    QObject::connect(ac, &QAbstractButton::clicked, ac, [&c, id] { c.planToggle(id); });
    kart->column()->addWidget(ac);
    auto *bar = new QProgressBar;
    bar->setRange(0, 1000);
    // A ratio of 0.25 gives 250 of 1000, and a missing one counts as 0. The value should lie
    // between 0 and 1, because QProgressBar ignores a value outside its range. The text below uses
    // the two counts, not this ratio.
    bar->setValue(int(1000 * p.ilerlemeOrani().value_or(0.0)));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    bar->setAccessibleName(QStringLiteral("Uygulama oranı"));
    kart->column()->addWidget(bar);
    kart->column()->addWidget(appMetin(QString::number(p.uygulananSayisi()) + QLatin1Char('/') + QString::number(p.aktiviteSayisi())
                                    + QStringLiteral(" etkinlik uygulandı"), AppStil::aciklama(), true));
    kart->column()->addWidget(aktiviteAlani(c, id));
    return kart;
}

} // namespace

// Puts the plan region into a margin layout and sets it as the scaffold's body. The region handles
// waiting, failure and the empty list, so the builder given to it deals only with plans that have
// arrived.
VeliEgitimPlanView::VeliEgitimPlanView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliEgitimPlanView"));
    setTitle(QStringLiteral("Eğitim Planı"));
    setSubtitle(QStringLiteral("Haftalık tema, kazanım ve etkinlikler"));
    // The closures below capture this plain pointer and hold no share of their own; the page's
    // share is m_c.
    C *c = m_c.get();
    auto *g = new QWidget;
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    auto *bolge = LoadRegion::of<QList<EgitimPlan>>(
        g, c->planlar,
        [c](const QList<EgitimPlan> &l) {
            ScrollColumn sc = makeScrollColumn(AppGap::sm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
            for (const EgitimPlan &p : l)
                sc.column->addWidget(planKarti(*c, p));
            // Takes up the spare height, so that a few cards stay at the top at their own size
            // instead of being stretched over the page.
            sc.column->addStretch(1);
            sc.scroll->setWidget(sc.content);
            return sc.scroll;
        },
        {.retry = [c] { c->spawn(c->yenile(true)); },
         .emptyTitle = QStringLiteral("Henüz plan yok"),
         .emptyMessage = QStringLiteral("Kreşiniz haftalık eğitim planı yayınladığında çocuğunuzun sınıfına ait tema ve kazanımlar burada görünür."),
         .errorTitle = QStringLiteral("Eğitim planları yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(g, 1000));
}

VeliEgitimPlanView::~VeliEgitimPlanView() = default;
