/*
 * Shows a child's daily report for one day and sends the parent's reaction to it. The date strip
 * passes its clicks to the controller, whose report state drives the load region; icerik() then
 * builds the cards from the loaded report. Each result value goes through a rozetOf() overload for
 * its label and colour role, and through rozet() into a badge. A reaction goes back through the
 * same controller, which also tells the buttons when sending is under way.
 */
#include "app/modules/veli/views/veli_gun_sonu_view.h"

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
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/controllers/veli_gun_sonu_controller.h"
#include "app/modules/veli/widgets/veli_gun_parcalar.h"
#include "app/modules/veli/widgets/veli_kit.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using C = VeliGunSonuController;

// Colour roles without a concrete colour, so the tables below can name a meaning and leave the
// shade to renkOf() and the theme.
enum class Renk { success, warning, danger, info, primary, secondary };

// Resolves a role to the 500 shade of the given theme. The return after the switch covers values
// outside the enum and falls back to the primary colour.
QColor renkOf(const AppThemeContext &t, Renk r)
{
    const AppColors &c = t.colors();
    switch (r) {
    case Renk::success: return c.success.shade500;
    case Renk::warning: return c.warning.shade500;
    case Renk::danger: return c.danger.shade500;
    case Renk::info: return c.info.shade500;
    case Renk::primary: return c.primary.shade500;
    case Renk::secondary: return c.secondary.shade500;
    }
    return c.primary.shade500;
}

// Label and colour role of one result, the common form that lets a single template draw every kind
// of value.
struct Rozet {
    QString etiket;
    Renk renk;
};

// The overloads are chosen by the enum type, so rozet() needs no knowledge of the kinds. A new
// kind of result needs only its own overload here.
Rozet rozetOf(OgunSonuc s)
{
    switch (s) {
    case OgunSonuc::yedi: return {QStringLiteral("Yedi"), Renk::success};
    case OgunSonuc::azYedi: return {QStringLiteral("Az yedi"), Renk::warning};
    case OgunSonuc::yemedi: return {QStringLiteral("Yemedi"), Renk::danger};
    }
    // An unlisted value gives an empty label and the first role, success, because the missing
    // members are zero-initialised.
    return {};
}
Rozet rozetOf(UykuSonuc s)
{
    switch (s) {
    case UykuSonuc::iyi: return {QStringLiteral("İyi"), Renk::success};
    case UykuSonuc::az: return {QStringLiteral("Az"), Renk::warning};
    case UykuSonuc::uyumadi: return {QStringLiteral("Uyumadı"), Renk::danger};
    }
    return {};
}
// Here the colours do not run from good to bad: a change is ordinary news and gets the info
// colour, and only a rash gets the warning.
Rozet rozetOf(BezSonuc s)
{
    switch (s) {
    case BezSonuc::kuru: return {QStringLiteral("Kuru"), Renk::success};
    case BezSonuc::degisti: return {QStringLiteral("Değişti"), Renk::info};
    case BezSonuc::pisik: return {QStringLiteral("Pişik"), Renk::warning};
    }
    return {};
}
Rozet rozetOf(TuvaletSonuc s)
{
    switch (s) {
    case TuvaletSonuc::yapti: return {QStringLiteral("Yaptı"), Renk::success};
    case TuvaletSonuc::denedi: return {QStringLiteral("Denedi"), Renk::warning};
    case TuvaletSonuc::yapmadi: return {QStringLiteral("Yapmadı"), Renk::danger};
    }
    return {};
}
Rozet rozetOf(MoodSonuc s)
{
    // Indexed by the numeric value of the mood, so the order must match the enum and the value
    // must lie between 0 and 4. A mood with value 3 takes the danger colour. A mood added to the
    // enum needs an entry here too.
    static const Renk renkler[] = {Renk::success, Renk::info, Renk::warning, Renk::danger, Renk::warning};
    return {emoji(s) + QLatin1Char(' ') + etiket(s), renkler[int(s)]};
}

// A badge, or the muted "—" for a value that is not set.
template<class E>
QWidget *rozet(const std::optional<E> &deger)
{
    if (!deger) {
        auto *yok = appMetin(QStringLiteral("—"), [](const AppThemeContext &t) {
            return t.text().labelLarge.withWeight(800).withColor(t.colors().textTertiary);
        });
        // A dash says nothing when read aloud, so assistive tools get the words for "not entered"
        // instead.
        yok->setAccessibleName(QStringLiteral("Girilmedi"));
        return yok;
    }
    const Rozet r = rozetOf(*deger);
    // The colour is resolved once, when the badge is built, and from a context without a widget.
    // The dash above uses a style function instead.
    return new AppStatusBadge(r.etiket, renkOf(AppThemeContext(nullptr), r.renk));
}

// Builds one line of the report: icon, label, an optional value widget and an optional note below.
// The trailing underscore in not_ is needed because "not" is an operator keyword in C++.
QWidget *satir(char32_t ikon, Renk renk, const QString &etiket, QWidget *deger, const QString &not_)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("gunSonuSatiri"));
    w->setAccessibleName(etiket);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, AppGap::xxsXs(), 0, AppGap::xxsXs());
    v->setSpacing(AppGap::xxs());
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    auto *tile = new AppTintIcon(ikon, renkOf(AppThemeContext(w), renk), 36, 18);
    h->addWidget(tile);
    h->addWidget(appMetin(etiket, AppStil::baslik()), 1);
    // A null value widget is allowed, for lines that consist only of a note.
    if (deger)
        h->addWidget(deger);
    v->addLayout(h);
    // A note made only of blanks counts as no note, so it leaves no empty second line with a lone
    // pencil.
    if (!not_.trimmed().isEmpty()) {
        auto *nh = new QHBoxLayout;
        // The left margin moves the note in from the icon's edge, so it reads as belonging to the
        // label above.
        nh->setContentsMargins(AppGap::xxl(), 0, 0, 0);
        nh->setSpacing(AppGap::xxsXs());
        nh->addWidget(new GlyphIcon(Lucide::pencil, 14, [](const AppThemeContext &t) { return t.colors().textTertiary; }),
                      0, Qt::AlignTop);
        auto *n = appMetin(not_.trimmed(), AppStil::aciklama(), true);
        n->setObjectName(QStringLiteral("gunSonuNotu"));
        nh->addWidget(n, 1);
        v->addLayout(nh);
    }
    return w;
}

// Turns an unset note into an empty string, which satir() leaves out just like a blank one.
QString notOf(const std::optional<QString> &s)
{
    return s.value_or(QString());
}

// The three meals and sleep are always listed, with a dash where nothing was entered. Baby food,
// nappy, toilet and mood appear only if they hold something, so they do not show up as blank lines
// for a child they do not concern.
QWidget *raporKarti(const GunSonuModel &r)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("gunSonuKarti"));
    auto *col = kart->column();
    col->setSpacing(0);
    QList<QWidget *> satirlar;
    satirlar << satir(Lucide::utensils, Renk::warning, QStringLiteral("Kahvaltı"), rozet(r.kahvalti()), notOf(r.kahvaltiNot()));
    satirlar << satir(Lucide::utensils, Renk::success, QStringLiteral("Öğle Yemeği"), rozet(r.ogle()), notOf(r.ogleNot()));
    satirlar << satir(Lucide::utensils, Renk::warning, QStringLiteral("İkindi"), rozet(r.ikindi()), notOf(r.ikindiNot()));
    // Baby food has no result value, only a text, so the line passes a null value widget and
    // depends on the note alone.
    if (r.mamaNot() && !r.mamaNot()->trimmed().isEmpty())
        satirlar << satir(Lucide::baby, Renk::secondary, QStringLiteral("Mama / Beslenme"), nullptr, *r.mamaNot());
    // The note for sleep is put together by the controller from the whole report instead of being
    // read from one field.
    satirlar << satir(Lucide::moon, Renk::info, QStringLiteral("Uyku"), rozet(r.uyku()), C::uykuNotu(r));
    // Either a result or a note is enough to show the line. With a note alone, the value place
    // shows the dash.
    if (r.bez() || (r.bezNot() && !r.bezNot()->trimmed().isEmpty()))
        satirlar << satir(Lucide::baby, Renk::secondary, QStringLiteral("Bez"), rozet(r.bez()), notOf(r.bezNot()));
    if (r.tuvalet() || (r.tuvaletNot() && !r.tuvaletNot()->trimmed().isEmpty()))
        satirlar << satir(Lucide::circleCheck, Renk::info, QStringLiteral("Tuvalet"), rozet(r.tuvalet()), notOf(r.tuvaletNot()));
    if (r.mood())
        satirlar << satir(Lucide::sparkles, Renk::primary, QStringLiteral("Ruh Hali"), rozet(r.mood()), QString());
    // The lines are collected first because their number varies. A separator goes before each line
    // but the first: four fixed lines plus mood make five lines and four separators.
    for (int i = 0; i < satirlar.size(); ++i) {
        if (i > 0) {
            auto *cizgi = new QFrame;
            cizgi->setFrameShape(QFrame::HLine);
            cizgi->setFixedHeight(1);
            cizgi->setStyleSheet(QStringLiteral("color: rgba(128,128,128,60);"));
            col->addWidget(cizgi);
        }
        col->addWidget(satirlar[i]);
    }
    return kart;
}

// Expects text that is already trimmed and not blank; icerik() sees to both before the call.
QWidget *genelNotKarti(const QString &not_)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("genelNotKarti"));
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::sm());
    h->addWidget(new AppTintIcon(Lucide::fileText, AppThemeContext(kart).colors().primary.shade500, 36, 18), 0, Qt::AlignTop);
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::xxs());
    v->addWidget(appMetin(QStringLiteral("Genel Not"), [](const AppThemeContext &t) {
        return t.text().labelSmall.withWeight(800).withLetterSpacing(0.4).withColor(t.colors().textSecondary);
    }));
    auto *n = appMetin(not_, AppStil::govde(), true);
    n->setObjectName(QStringLiteral("genelNot"));
    v->addWidget(n);
    h->addLayout(v, 1);
    kart->column()->addLayout(h);
    return kart;
}

// Has two forms. Once the report carries a reaction, it is shown with the parent's note and there
// are no buttons; until then there is one button per reaction.
QWidget *geriBildirimKutusu(C &c, const GunSonuModel &r)
{
    auto *kart = new AppOutlinedColumn;
    kart->setObjectName(QStringLiteral("geriBildirimKutusu"));
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::xs());
    ust->addWidget(new GlyphIcon(Lucide::heart, 18, [](const AppThemeContext &t) { return t.colors().primary.shade500; }));
    ust->addWidget(appMetin(QStringLiteral("Bugünü nasıl buldunuz?"), AppStil::baslik()), 1);
    kart->column()->addLayout(ust);
    if (r.veliGeriBildirdi()) {
        auto *h = new QHBoxLayout;
        h->setSpacing(AppGap::xsSm());
        auto *e = appMetin(C::reaksiyonEmoji(r.veliReaksiyon()), [](const AppThemeContext &t) {
            return t.text().bodyLarge.withSize(22);
        });
        e->setObjectName(QStringLiteral("verilenReaksiyon"));
        h->addWidget(e);
        const QString not_ = r.veliNot().value_or(QString()).trimmed();
        // A reaction can come without a note. A confirmation text then fills the place, so the
        // emoji does not stand alone.
        h->addWidget(appMetin(not_.isEmpty() ? QStringLiteral("Geri bildiriminiz iletildi.") : not_, AppStil::govde(), true), 1);
        kart->column()->addLayout(h);
        return kart;
    }
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::xsSm());
    for (const C::Reaksiyon &rk : C::reaksiyonlar()) {
        auto *b = new AppActionButton(rk.emoji, AppActionButton::Variant::outlined);
        b->setAccessibleName(QStringLiteral("Tepki: ") + rk.kod);
        b->setObjectName(QStringLiteral("reaksiyon_") + rk.kod);
        // The inner coroutine takes the code as a parameter and so keeps its own copy in its
        // frame. A capture would belong to the click handler, which goes away with the button if
        // the card is rebuilt during sending.
        QObject::connect(b, &QAbstractButton::clicked, b, [&c, kod = rk.kod] { c.spawn([](C &c, QString kod) -> QCoro::Task<> {
            co_await c.geriBildirimVer(kod);
        }(c, kod)); });
        // Every reaction button waits (disabled, no spinner) while one reaction is sent.
        effect(b, [b, &c] { b->setEnabled(!c.geriBildirim.busy()); });
        h->addWidget(b);
    }
    h->addStretch(1);
    kart->column()->addLayout(h);
    return kart;
}

// Puts the cards in a scroll column. The report must be set, as it is dereferenced directly; a day
// without one is covered by the empty texts given to the load region.
QWidget *icerik(C &c, const std::optional<GunSonuModel> &rapor)
{
    ScrollColumn sc = makeScrollColumn(AppGap::sm(), QMargins(0, AppGap::xs(), 0, AppGap::lg()));
    const GunSonuModel &r = *rapor;
    sc.column->addWidget(raporKarti(r));
    if (r.genelNot() && !r.genelNot()->trimmed().isEmpty())
        sc.column->addWidget(genelNotKarti(r.genelNot()->trimmed()));
    // Either name of the sharing teacher may be unset. Both count as empty then, trimming removes
    // the joining space, and with no name left the whole line is dropped.
    const QString ogretmen = QString(r.paylasanAd().value_or(QString()) + QLatin1Char(' ')
                                     + r.paylasanSoyad().value_or(QString())).trimmed();
    if (!ogretmen.isEmpty()) {
        auto *o = appMetin(QStringLiteral("Öğretmen: ") + ogretmen, AppStil::aciklama(), true);
        o->setObjectName(QStringLiteral("ogretmenSatiri"));
        o->setAlignment(Qt::AlignHCenter);
        sc.column->addWidget(o);
    }
    sc.column->addWidget(geriBildirimKutusu(c, r));
    sc.column->addStretch(1);
    sc.scroll->setWidget(sc.content);
    return sc.scroll;
}

} // namespace

// Ties the date strip and the report region to the controller. The strip stays above the region,
// so another day can be chosen also when the report is missing or failed to load.
VeliGunSonuView::VeliGunSonuView(QWidget *parent) : AppPageScaffold(parent), m_c(VeliParca::bagla(this, Di::findShared<C>()))
{
    setObjectName(QStringLiteral("veliGunSonuView"));
    setTitle(QStringLiteral("Gün Sonu"));
    setSubtitle(QStringLiteral("Çocuğun günlük raporu — beslenme, uyku ve notlar"));
    C *c = m_c.get();
    auto *govde = new QWidget;
    auto *v = new QVBoxLayout(govde);
    v->setContentsMargins(AppGap::md(), AppGap::sm(), AppGap::md(), 0);
    v->setSpacing(AppGap::sm());
    auto *serit = new AppDateStrip([c] { c->onceki(); }, [c] { c->sonraki(); }, [c](QDate d) { c->gunSec(d); }, {.outlined = true});
    // The strip does not set its own date here: its callbacks ask the controller, and this effect
    // shows the date the controller has settled on. A date changed elsewhere therefore reaches the
    // strip as well.
    effect(serit, [serit, c] { serit->setDate(c->tarih().date()); });
    v->addWidget(new VeliAktifCocukSeridi);
    v->addWidget(serit);
    auto *bolge = LoadRegion::of<std::optional<GunSonuModel>>(
        govde, c->rapor, [c](const std::optional<GunSonuModel> &r) { return icerik(*c, r); },
        {.retry = [c] {
             // The child list is retried along with the report, since the report belongs to the
             // active child and may have failed for want of one.
             VeliAktifCocuk::listeyiTekrarDene();
             c->spawn(c->yukle(true));
         },
         .emptyTitle = QStringLiteral("Bu tarih için gün sonu raporu girilmemiş"),
         .emptyMessage = QStringLiteral("Tarih şeridinden önceki günlerin raporlarına bakabilirsiniz."),
         .errorTitle = QStringLiteral("Gün sonu raporu yüklenemedi")});
    v->addWidget(bolge, 1);
    setBody(new AppResponsiveBody(govde, 1000));
}

VeliGunSonuView::~VeliGunSonuView() = default;
