/*
 * Shows profit and loss for a whole year or one month: the net result, the expense split, figures
 * per child and a cash-flow projection. The period picker writes year and month to the controller
 * and redraws itself from them. LoadRegion watches the controller's kayit and passes a loaded
 * record to icerik, which builds the cards from it in one go. The cards do not follow the data
 * afterwards, so a new record means a new call to icerik. Text and icon colours are mostly passed
 * as functions of the theme rather than as fixed colours, and amounts are written by
 * KresKarZararView::tl.
 */
#include "app/modules/kres/views/finans/kres_kar_zarar_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/sarma_satir.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_kar_zarar_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/component_kit.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>


namespace {

// Both month lists are read with at(month - 1), so they must keep twelve entries in calendar
// order.
const QStringList kAyKisa{QStringLiteral("Oca"), QStringLiteral("Şub"), QStringLiteral("Mar"), QStringLiteral("Nis"),
                          QStringLiteral("May"), QStringLiteral("Haz"), QStringLiteral("Tem"), QStringLiteral("Ağu"),
                          QStringLiteral("Eyl"), QStringLiteral("Eki"), QStringLiteral("Kas"), QStringLiteral("Ara")};
const QStringList kAyUzun{QStringLiteral("Ocak"), QStringLiteral("Şubat"), QStringLiteral("Mart"), QStringLiteral("Nisan"),
                          QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
                          QStringLiteral("Eylül"), QStringLiteral("Ekim"), QStringLiteral("Kasım"), QStringLiteral("Aralık")};

// Returns a function instead of a colour, so the shade is looked up in whatever theme the caller
// passes at that moment. The member pointer picks the scale. Just 600 and 700 are told apart;
// another number, such as 300, gives shade500.
AppStil::ColorFn renkOf(ColorScale AppColors::*scale, int shade = 500)
{
    return [scale, shade](const AppThemeContext &t) {
        const ColorScale &s = t.colors().*scale;
        return shade == 600 ? s.shade600 : shade == 700 ? s.shade700 : s.shade500;
    };
}

// A chip of the period picker.
AppActionButton *ayChip(const QString &label, bool secili, std::function<void()> tap)
{
    // The filled variant makes the chosen chip stand out, and the checked state below carries the
    // same choice on the button itself.
    auto *b = new AppActionButton(label, secili ? AppActionButton::Variant::filled : AppActionButton::Variant::outlined);
    b->setAccessibleName(label);
    b->setCheckable(true);
    b->setChecked(secili);
    QObject::connect(b, &QAbstractButton::clicked, b, [tap = std::move(tap)] { tap(); });
    return b;
}

// The year label and the chip row are separate Reactives: the first reads the year, the second the
// month, so a change rebuilds just the part that depends on it.
QWidget *donemSecici(KresKarZararController *c)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xs());
    auto *yilRow = new QHBoxLayout;
    auto *geri = new AppIconButton(Lucide::chevronLeft, QStringLiteral("Önceki yıl"), 20, 40, w);
    geri->setAccessibleName(QStringLiteral("Önceki yıl"));
    auto *ileri = new AppIconButton(Lucide::chevronRight, QStringLiteral("Sonraki yıl"), 20, 40, w);
    ileri->setAccessibleName(QStringLiteral("Sonraki yıl"));
    // The year is read at the moment of the click, so repeated clicks build on each other: from
    // 2025 to 2024, then to 2023. No limit is applied here.
    QObject::connect(geri, &QAbstractButton::clicked, w, [c] { c->yilSec(c->yil.peek() - 1); });
    QObject::connect(ileri, &QAbstractButton::clicked, w, [c] { c->yilSec(c->yil.peek() + 1); });
    auto *yil = new Reactive(w, [c](Reactive &r) {
        auto *t = appMetin(QString::number(c->yil()), [](const AppThemeContext &t) { return t.text().titleMedium.withWeight(800); });
        t->setObjectName(QStringLiteral("karZararYil"));
        r.set(t);
    });
    yilRow->addStretch();
    yilRow->addWidget(geri);
    yilRow->addWidget(yil);
    yilRow->addWidget(ileri);
    yilRow->addStretch();
    v->addLayout(yilRow);
    v->addWidget(appSabitYukseklik(new Reactive(w, [c](Reactive &r) {
        // An empty month stands for the whole year and marks the "Yıl" chip.
        const std::optional<int> ay = c->ay();
        auto *satir = new SarmaSatir(6);
        satir->add(ayChip(QStringLiteral("Yıl"), !ay, [c] { c->aySec(std::nullopt); }));
        // i is the month number and i - 1 its place in the list. With ay at 3 the "Mar" chip is
        // marked; with ay empty the comparison is false for all twelve.
        for (int i = 1; i <= 12; ++i) satir->add(ayChip(kAyKisa.at(i - 1), ay == i, [c, i] { c->aySec(i); }));
        r.set(satir);
    })));
    v->addWidget(appCizgi(w));
    return w;
}

// The value arrives as finished text and the colour as a function, so the style is worked out from
// the theme it is given.
QWidget *metrikKutu(const QString &label, const QString &value, AppStil::ColorFn renk)
{
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xxs());
    v->addWidget(appIkincilMetin(label, inner));
    v->addWidget(appMetin(value, [renk](const AppThemeContext &t) {
        auto s = t.text().titleMedium.withWeight(800);
        s.color = renk(t);
        return s;
    }, false, inner));
    auto *card = new KresCard(inner, {AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm()});
    // Label and value are joined so that assistive tools get them as one phrase, such as "Gelir:
    // ₺1.500".
    card->setAccessibleName(label + QStringLiteral(": ") + value);
    return card;
}

// Frames a block of content under an icon and a heading. The callers create icerik without a
// parent, and the card takes ownership of it here.
QWidget *kart(const QString &baslik, char32_t icon, AppStil::ColorFn renk, QWidget *icerik)
{
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    auto *h = new QHBoxLayout;
    h->setSpacing(AppGap::xsSm());
    h->addWidget(appIkonKutusu(icon, renk, 32, inner));
    h->addWidget(appMetin(baslik, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, inner), 1);
    v->addLayout(h);
    icerik->setParent(inner);
    v->addWidget(icerik);
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd()});
    card->setAccessibleName(baslik);
    return card;
}

// A 5-pixel bar filled to `oran` in the row's colour on a light neutral track.
class OranCubugu : public QWidget {
public:
    // oran must already lie between 0 and 1, because painting multiplies it by the width without
    // limiting it. The caller in icerik does the clamping.
    OranCubugu(double oran, AppStil::ColorFn renk) : m_oran(oran), m_renk(std::move(renk)) { setFixedHeight(5); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The theme is read at each paint, so track and fill take the current colours without the
        // bar being rebuilt.
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(t.colors().neutral.shade200);
        p.drawRoundedRect(QRectF(rect()), 2.5, 2.5);
        p.setBrush(m_renk(t));
        // The fill is drawn over the full track from the left edge: 0.25 on a bar 200 pixels wide
        // covers 50 pixels.
        p.drawRoundedRect(QRectF(0, 0, width() * m_oran, height()), 2.5, 2.5);
    }

private:
    double m_oran;
    AppStil::ColorFn m_renk;
};

// Turns one record into the column of cards. Summary, expense split and per-child figures appear
// for each record, while discount, cash flow and note are left out when the record has nothing for
// them.
QWidget *icerik(const KarZarar &k)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::sm());
    // A net of exactly 0 counts as profit. Icon, heading, margin badge and amount all take their
    // colour from sonuc, so they cannot disagree.
    const bool kar = k.netKar() >= 0;
    const AppStil::ColorFn sonuc = kar ? renkOf(&AppColors::success) : renkOf(&AppColors::danger);

    // Summary.
    {
        auto *inner = new QWidget;
        auto *col = new QVBoxLayout(inner);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::xsSm());
        auto *h = new QHBoxLayout;
        h->addWidget(new GlyphIcon(kar ? Lucide::circleCheck : Lucide::triangleAlert, 20, sonuc, inner));
        h->addWidget(appMetin(kar ? QStringLiteral("Net Kâr") : QStringLiteral("Net Zarar"), [sonuc](const AppThemeContext &t) {
            auto s = t.text().titleSmall.withWeight(700);
            s.color = sonuc(t);
            return s;
        }, false, inner), 1);
        // The margin is optional, and without it there is no badge. A margin of 12.34 reads "%12.3
        // marj". The badge is given a finished colour, so sonuc is evaluated here once, unlike in
        // the texts, which keep the function.
        if (k.karMarji())
            h->addWidget(new AppStatusBadge(QStringLiteral("%") + QString::number(*k.karMarji(), 'f', 1) + QStringLiteral(" marj"),
                                            sonuc(AppThemeContext(inner)), inner));
        col->addLayout(h);
        auto *net = appMetin(KresKarZararView::tl(k.netKar()), [sonuc](const AppThemeContext &t) {
            auto s = t.text().headlineSmall.withWeight(900);
            s.color = sonuc(t);
            return s;
        }, false, inner);
        net->setObjectName(QStringLiteral("karZararNet"));
        col->addWidget(net);
        auto *ikili = new QHBoxLayout;
        ikili->setSpacing(AppGap::xsSm());
        ikili->addWidget(metrikKutu(QStringLiteral("Gelir"), KresKarZararView::tl(k.gelir()), renkOf(&AppColors::success)), 1);
        ikili->addWidget(metrikKutu(QStringLiteral("Gider"), KresKarZararView::tl(k.gider().toplam()), renkOf(&AppColors::danger)), 1);
        col->addLayout(ikili);
        auto *card = new KresCard(inner, {AppGap::md(), AppGap::md(), AppGap::md(), AppGap::md()});
        card->setObjectName(QStringLiteral("karZararOzet"));
        card->setAccessibleName(kar ? QStringLiteral("Net Kâr") : QStringLiteral("Net Zarar"));
        v->addWidget(card);
    }
    // The discount is shown as information on a card of its own and is not subtracted from
    // anything here.
    if (k.verilenIndirim() > 0) {
        auto *inner = new QWidget;
        auto *h = new QHBoxLayout(inner);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(appIkincilMetin(QStringLiteral("Bu dönem verilen burs/indirim"), inner), 1);
        h->addWidget(appMetin(KresKarZararView::tl(k.verilenIndirim()), [](const AppThemeContext &t) {
            auto s = t.text().bodyMedium.withWeight(700);
            s.color = t.colors().info.shade500;
            return s;
        }, false, inner));
        auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::xsSm(), AppGap::smMd(), AppGap::xsSm()});
        card->setObjectName(QStringLiteral("karZararIndirim"));
        v->addWidget(card);
    }
    // Expense split, measured against the backend's total.
    {
        auto *inner = new QWidget;
        auto *col = new QVBoxLayout(inner);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::xs());
        // The shares below divide by this stored total, not by the sum of the three rows, so they
        // need not add up to 100 percent.
        const double T = k.gider().toplam();
        const struct { QString label; double amount; AppStil::ColorFn renk; char32_t icon; } satirlar[] = {
            {QStringLiteral("Maaş"), k.gider().maas(), renkOf(&AppColors::danger), Lucide::users},
            {QStringLiteral("Harcama"), k.gider().harcama(), renkOf(&AppColors::warning, 600), Lucide::wallet},
            {QStringLiteral("Gider kalemi"), k.gider().kalem(), renkOf(&AppColors::info), Lucide::fileText},
        };
        for (const auto &s : satirlar) {
            auto *h = new QHBoxLayout;
            h->setSpacing(AppGap::xs());
            h->addWidget(new GlyphIcon(s.icon, 16, s.renk, inner));
            h->addWidget(appIkincilMetin(s.label, inner), 1);
            h->addWidget(appMetin(KresKarZararView::tl(s.amount), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, inner));
            // Each share is rounded by itself: 2.500 of 10.000 gives %25, while three equal
            // amounts give %33 each, 99 together. A total of 0 or less gives %0 and avoids the
            // division.
            const QString pay = T > 0 ? QStringLiteral("%") + QString::number(std::llround(s.amount / T * 100)) : QStringLiteral("%0");
            auto *payText = appIkincilMetin(pay, inner);
            payText->setFixedWidth(38);
            payText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            h->addWidget(payText);
            col->addLayout(h);
            // The bar is limited to its track while the text is not: 120 against a total of 100
            // reads %120 beside a full bar. The layout gives the bar its parent.
            col->addWidget(new OranCubugu(T > 0 ? std::clamp(s.amount / T, 0.0, 1.0) : 0.0, s.renk));
        }
        v->addWidget(kart(QStringLiteral("Gider Kırılımı"), Lucide::chartPie, renkOf(&AppColors::danger), inner));
    }
    // Per child.
    {
        auto *inner = new QWidget;
        auto *h = new QHBoxLayout(inner);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(AppGap::xsSm());
        // The per-child figures come ready from the record. Nothing is divided by the number of
        // children here, so a count of 0 needs no special case.
        const KarZararBirim &b = k.cocukBasina();
        h->addWidget(metrikKutu(QStringLiteral("Gelir"), KresKarZararView::tl(b.gelir()), renkOf(&AppColors::success)), 1);
        h->addWidget(metrikKutu(QStringLiteral("Gider"), KresKarZararView::tl(b.gider()), renkOf(&AppColors::danger)), 1);
        // The net takes a darker shade than its neighbours, green from 0 upwards and red below.
        h->addWidget(metrikKutu(QStringLiteral("Net"), KresKarZararView::tl(b.net()),
                                b.net() >= 0 ? renkOf(&AppColors::success, 700) : renkOf(&AppColors::danger, 700)), 1);
        v->addWidget(kart(QStringLiteral("Çocuk Başına (") + QString::number(k.aktifCocuk()) + QStringLiteral(" aktif)"),
                          Lucide::users, renkOf(&AppColors::primary), inner));
    }
    if (!k.nakitAkis().isEmpty()) {
        auto *inner = new QWidget;
        auto *col = new QVBoxLayout(inner);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(AppGap::xs());
        for (const NakitAkisAy &a : k.nakitAkis()) {
            auto *h = new QHBoxLayout;
            h->setSpacing(AppGap::xs());
            // The month is limited to 1 to 12 before it is used as an index. A 0 would show as
            // "Ocak" and a 13 as "Aralık" instead of reading outside the list.
            const int ay = int(std::clamp<qint64>(a.ay(), 1, 12));
            auto *ad = appMetin(kAyUzun.at(ay - 1), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, inner);
            ad->setFixedWidth(72);
            h->addWidget(ad);
            h->addWidget(appIkincilMetin(QStringLiteral("Beklenen ") + KresKarZararView::tl(a.beklenenGelir()) + QStringLiteral(" · Gider ") +
                                   KresKarZararView::tl(a.sabitGider()), inner), 1);
            // The colour is chosen for each month and captured by value, because the style
            // function is still needed after this pass of the loop has ended.
            const AppStil::ColorFn r = a.net() >= 0 ? renkOf(&AppColors::success, 700) : renkOf(&AppColors::danger, 700);
            h->addWidget(appMetin(KresKarZararView::tl(a.net()), [r](const AppThemeContext &t) {
                auto s = t.text().bodyMedium.withWeight(700);
                s.color = r(t);
                return s;
            }, false, inner));
            col->addLayout(h);
        }
        auto *dipnot = appIkincilMetin(QStringLiteral("Beklenen gelir = vadesi gelen ödenmemiş aidat. Gider = aylık brüt maaş."), inner);
        dipnot->setWrap(true);
        col->addWidget(dipnot);
        v->addWidget(kart(QStringLiteral("Nakit Akış Projeksiyonu"), Lucide::calendarDays, renkOf(&AppColors::info), inner));
    }
    if (!k.not_().isEmpty()) {
        auto *h = new QHBoxLayout;
        // Top alignment keeps the icon beside the first line when the note wraps over several.
        h->addWidget(new GlyphIcon(Lucide::info, 14, [](const AppThemeContext &t) { return t.colors().textSecondary; }, w), 0, Qt::AlignTop);
        auto *n = appIkincilMetin(k.not_(), w);
        n->setWrap(true);
        h->addWidget(n, 1);
        v->addLayout(h);
    }
    return w;
}

// The period picker is added outside the load region, so another year or month can still be chosen
// while figures load or after a failure. The lambdas use the raw pointer, so the controller has to
// be kept alive elsewhere, as the view does with m_c.
QWidget *govde(std::shared_ptr<KresKarZararController> shared)
{
    KresKarZararController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(donemSecici(c));
    // A reload shows above the figures it will replace.
    auto *bar = appIlerleme(content);
    // Both conditions are needed: during a first load there is no older value, so the bar stays
    // hidden and the region below shows the loading state alone.
    effect(bar, [c, bar] { bar->setVisible(c->kayit.isLoading() && c->kayit.hasValue()); });
    col->addWidget(bar);
    // The region calls icerik once a record is there. After a failure it has the controller's
    // error title to show and retry to load again.
    col->addWidget(LoadRegion::of<KarZarar>(content, c->kayit, [](const KarZarar &k) { return icerik(k); },
                                            {.retry = [c] { c->retry(); }, .errorTitle = KresKarZararController::kHata}));
    return appListeSonu(body);
}

} // namespace

// Writes an amount in whole lira with dots between thousands. Rounding works on the absolute
// value, so halves move away from zero: 1234567.5 becomes "₺1.234.568" and -1500.5 becomes
// "-₺1.501".
QString KresKarZararView::tl(double amount)
{
    const qint64 tam = std::llround(std::abs(amount));
    QString digits = QString::number(tam);
    // Dots go in from the right, so an insertion does not shift the places still to come. For
    // "1234568" i is 4 and then 1; for "500" it starts at 0 and no leading dot appears.
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
    // The sign is taken from the amount itself, since the digits were made without it, and it
    // stands before the currency mark.
    return (amount < 0 ? QStringLiteral("-₺") : QStringLiteral("₺")) + digits;
}

// The body is built while the base class is initialised, before m_c has a value, which is why
// govde gets the controller from Di directly.
KresKarZararView::KresKarZararView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Kâr-Zarar & Nakit Akış"),
                        .subtitle = QStringLiteral("Tahsilat, gider, maaş ve kârlılık"),
                        .body = govde(Di::findShared<KresKarZararController>())},
                       parent),
      m_c(Di::findShared<KresKarZararController>())
{
    setObjectName(QStringLiteral("kresKarZararView"));
    // This needs m_c, so it has to stay in the constructor body, where the member is already set.
    PageRefresh::katil(this, m_c);
}
