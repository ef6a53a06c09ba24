/*
 * Builds the parent's two day pages, one for the class lessons and one for the meal menu. Both
 * work the same way: a date strip made by serit passes the chosen day to the page's controller,
 * and a load region shows what that controller has loaded as a column of cards. The controller's
 * tarih is the one source of the day, which the strip and the empty lesson day both read. The
 * lesson page also shows a strip for the active child.
 */
#include "app/modules/veli/views/veli_program_view.h"

#include "app/core/page/load_region.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_outlined_column.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/modules/veli/controllers/veli_program_controller.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Colours repeat every four lessons: positions 0 and 4 are both primary, 1 and 5 both info. They
// follow the place in the list, not the subject, so a lesson may change colour from day to day.
QColor dersRengi(int sira)
{
    const AppThemeContext t(nullptr);
    switch (sira % 4) {
    case 0: return t.colors().primary.shade500;
    case 1: return t.colors().info.shade500;
    case 2: return t.colors().success.shade500;
    default: return t.colors().warning.shade500;
    }
}

QWidget *dersKarti(const DersModel &d, int sira)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("dersKarti"));
    kart->setAccessibleName(d.baslik());
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    auto *sol = new QVBoxLayout;
    sol->setSpacing(AppGap::hair());
    sol->addWidget(new AppTintIcon(Lucide::clock, dersRengi(sira), 32, 16), 0, Qt::AlignHCenter);
    // A dash stands in when the start is missing or empty, and also when the model gives no range,
    // so the column under the clock is never blank.
    auto *saat = appMetin(d.baslangic() && !d.baslangic()->isEmpty() ? d.saatAraligi().value_or(QStringLiteral("—")) : QStringLiteral("—"), AppStil::aciklama(), true);
    saat->setObjectName(QStringLiteral("dersSaati"));
    saat->setAlignment(Qt::AlignHCenter);
    sol->addWidget(saat);
    auto *solKutu = new QWidget;
    // The same width on each card makes the titles line up, however long the hours are.
    solKutu->setFixedWidth(84);
    solKutu->setLayout(sol);
    h->addWidget(solKutu, 0, Qt::AlignTop);
    auto *sag = new QVBoxLayout;
    sag->setSpacing(AppGap::xxs());
    auto *ust = new QHBoxLayout;
    ust->addWidget(appMetin(d.baslik(), AppStil::baslik()), 1);
    // The clock is read while the card is built, so the badge is as current as the last rebuild of
    // the list.
    if (VeliDersController::suAnMi(d, QDateTime::currentDateTime()))
        ust->addWidget(new AppStatusBadge(QStringLiteral("Şu an"), AppThemeContext(nullptr).colors().success.shade500));
    sag->addLayout(ust);
    if (d.aciklama() && !d.aciklama()->trimmed().isEmpty())
        sag->addWidget(appMetin(d.aciklama()->trimmed(), AppStil::aciklama(), true));
    h->addLayout(sag, 1);
    kart->column()->addLayout(h);
    return kart;
}

QWidget *bosGun(VeliDersController &c)
{
    // Peeked, not subscribed to: this view is built for one day.
    const QDate gun = c.tarih.peek().date();
    // Qt counts Monday as 1 and Sunday as 7, so 6 and above is the weekend, and Friday, 5, is not.
    const bool haftaSonu = gun.dayOfWeek() >= 6;
    std::optional<EmptyStateAction> eylem;
    // On today itself the button is left out, as it would lead nowhere. On other days it writes
    // the controller's date, and the date strip follows through its own effect.
    if (gun != QDate::currentDate())
        eylem = EmptyStateAction{QStringLiteral("Bugüne dön"), Lucide::calendar, [&c] { c.tarih = QDateTime::currentDateTime(); }};
    auto *e = new EmptyState(Lucide::bookOpen, QStringLiteral("Bu gün için ders programı yok"),
                             haftaSonu ? QStringLiteral("Hafta sonu — sınıfta planlanmış ders bulunmuyor.")
                                       : QStringLiteral("Bu tarih için henüz ders programı eklenmemiş."),
                             eylem);
    e->setObjectName(QStringLiteral("bosGun"));
    return e;
}

// One card of the menu page. metin may be missing; ogunKarti then shows a substitute line, so a
// meal keeps its place even without a menu.
struct Ogun {
    QString baslik;
    QString saat;
    std::optional<QString> metin;
    char32_t ikon;
    QColor renk;
};

QWidget *ogunKarti(const Ogun &o)
{
    auto *kart = new AppOutlinedColumn(nullptr, AppGap::sm());
    kart->setObjectName(QStringLiteral("ogunKarti"));
    kart->setAccessibleName(o.baslik);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::xsSm());
    ust->addWidget(new AppTintIcon(o.ikon, o.renk, 36, 18));
    auto *bv = new QVBoxLayout;
    bv->setSpacing(0);
    bv->addWidget(appMetin(o.baslik, AppStil::baslik()));
    bv->addWidget(appMetin(o.saat, AppStil::aciklama(), true));
    ust->addLayout(bv, 1);
    kart->column()->addLayout(ust);
    // A missing, empty or blank text all end up empty here and get the same "Menü girilmedi" line.
    const QString yazi = o.metin.value_or(QString()).trimmed();
    if (yazi.isEmpty())
        kart->column()->addWidget(appMetin(QStringLiteral("Menü girilmedi"), AppStil::aciklama(), true));
    else
        kart->column()->addWidget(appMetin(yazi, AppStil::govde(), true));
    return kart;
}

QWidget *menuIcerik(const YemekMenuModel &m)
{
    const AppThemeContext t(nullptr);
    ScrollColumn sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
    // The three meals are listed in the order of the day whether or not they have text. Their
    // hours are fixed here and do not come from the model.
    QList<Ogun> ogunler = {
        {QStringLiteral("Kahvaltı"), QStringLiteral("08:00 — 09:00"), m.kahvalti(), Lucide::sun, t.colors().warning.shade500},
        {QStringLiteral("Öğle Yemeği"), QStringLiteral("12:00 — 13:00"), m.ogle(), Lucide::utensils, t.colors().success.shade500},
        {QStringLiteral("İkindi"), QStringLiteral("15:30 — 16:00"), m.ikindi(), Lucide::utensils, t.colors().secondary.shade500},
    };
    // Notes get a card only when they have text, so the line about a missing menu cannot appear
    // under them.
    if (m.notlar() && !m.notlar()->trimmed().isEmpty())
        ogunler << Ogun{QStringLiteral("Notlar"), QStringLiteral("Ek bilgi"), m.notlar(), Lucide::info, t.colors().info.shade500};
    for (const Ogun &o : ogunler)
        sc.column->addWidget(ogunKarti(o));
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

// Works with both controllers, needing only onceki, sonraki, gunSec and a reactive tarih from
// them.
template<class C>
AppDateStrip *serit(C *c, bool gelecek)
{
    auto *s = new AppDateStrip([c] { c->onceki(); }, [c] { c->sonraki(); }, [c](QDate d) { c->gunSec(d); },
                               {.outlined = true, .ahead = gelecek});
    // The strip shows the controller's date and not its own last click, so a change from
    // elsewhere, such as the return to today, moves it too.
    effect(s, [s, c] { s->setDate(c->tarih().date()); });
    return s;
}

} // namespace

VeliDersProgramiView::VeliDersProgramiView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<VeliDersController>()))
{
    setObjectName(QStringLiteral("veliDersProgramiView"));
    setTitle(QStringLiteral("Ders Programı"));
    setSubtitle(QStringLiteral("Sınıfın günlük ders ve etkinlik akışı"));
    VeliDersController *c = m_c.get();
    auto *g = new QWidget;
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::sm());
    v->addWidget(new VeliAktifCocukSeridi);
    v->addWidget(serit(c, true));
    // The empty day's message depends on the day, so the region's empty view is built per day.
    auto *bolge = LoadRegion::of<QList<DersModel>>(
        g, c->dersler,
        [](const QList<DersModel> &dersler) {
            ScrollColumn sc = makeScrollColumn(AppGap::xsSm(), QMargins(0, AppGap::xxs(), 0, AppGap::lg()));
            for (int i = 0; i < dersler.size(); ++i)
                sc.column->addWidget(dersKarti(dersler[i], i));
            sc.column->addStretch(1);
            sc.scroll->setWidget(sc.content);
            return sc.scroll;
        },
        {.empty = [c] { return bosGun(*c); },
         .retry = [c] {
             // The lessons belong to the active child, so a retry asks for the child list again
             // before it loads the lessons.
             VeliAktifCocuk::listeyiTekrarDene();
             c->spawn(c->yukle(true));
         },
         .errorTitle = QStringLiteral("Ders programı yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(g, 1000));
}

VeliDersProgramiView::~VeliDersProgramiView() = default;

VeliYemekProgramiView::VeliYemekProgramiView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<VeliYemekController>()))
{
    setObjectName(QStringLiteral("veliYemekProgramiView"));
    setTitle(QStringLiteral("Yemek Programı"));
    setSubtitle(QStringLiteral("Günlük kahvaltı, öğle ve ikindi menüsü"));
    VeliYemekController *c = m_c.get();
    auto *g = new QWidget;
    auto *v = new QVBoxLayout(g);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::sm());
    v->addWidget(serit(c, true));
    // The builder dereferences the optional without a check: it relies on the region showing the
    // empty text, and not calling it, for a day without a menu.
    auto *bolge = LoadRegion::of<std::optional<YemekMenuModel>>(
        g, c->menu, [](const std::optional<YemekMenuModel> &m) { return menuIcerik(*m); },
        {.retry = [c] { c->spawn(c->yukle(true)); },
         .emptyTitle = QStringLiteral("Henüz menü eklenmedi"),
         .emptyMessage = QStringLiteral("Bu tarih için yemek menüsü henüz girilmemiş."),
         .errorTitle = QStringLiteral("Yemek menüsü yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(g, 1000));
}

VeliYemekProgramiView::~VeliYemekProgramiView() = default;
