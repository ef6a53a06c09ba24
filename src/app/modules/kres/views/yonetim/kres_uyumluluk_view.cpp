/*
 * Builds the compliance page from the controller's `rapor`: teacher and child ratios first, then
 * the state of the inspection documents, then an optional note. Small mapping functions turn a
 * status code into a colour and an icon, while the matching labels come from the controller. The
 * section builders run for each report and return fresh widgets without a parent, which the
 * surrounding layout adopts. They all receive the page widget, because a card under construction
 * has no parent yet from which to take the theme.
 */
#include "app/modules/kres/views/yonetim/kres_uyumluluk_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/sarma_satir.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/modules/kres/controllers/kres_uyumluluk_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using Ctl = std::shared_ptr<KresUyumlulukController>;

namespace {

// Any code other than the two tested counts as compliant, an empty one included. A new class
// status therefore shows green until it is added here.
QColor sinifRengi(const QString &durum, const AppThemeContext &t)
{
    if (durum == QLatin1String("ihlal")) return t.colors().danger.shade600;
    if (durum == QLatin1String("uyari")) return t.colors().warning.shade600;
    return t.colors().success.shade600;
}

// Uses the same codes and the same fallback as sinifRengi. The two have to change together, or a
// card would pair a tick with a warning colour.
char32_t sinifIkonu(const QString &durum)
{
    if (durum == QLatin1String("ihlal")) return Lucide::circleX;
    if (durum == QLatin1String("uyari")) return Lucide::triangleAlert;
    return Lucide::circleCheck;
}

// Unlike the class colours, an unknown document status falls back to a neutral tone and not to
// green. The colours go from strong red for expired, through lighter red for 30 days, to the
// warning colour for 90 days.
QColor belgeRengi(const QString &durum, const AppThemeContext &t)
{
    if (durum == QLatin1String("dolmus")) return t.colors().danger.shade600;
    if (durum == QLatin1String("yaklasan_30")) return t.colors().danger.shade400;
    if (durum == QLatin1String("yaklasan_90")) return t.colors().warning.shade600;
    if (durum == QLatin1String("gecerli")) return t.colors().success.shade600;
    return t.colors().textTertiary;
}

// Both approaching codes share the clock, so only the colour and the badge text tell 30 days from
// 90. Codes without a match get the question mark, in step with the neutral colour of belgeRengi.
char32_t belgeIkonu(const QString &durum)
{
    if (durum == QLatin1String("dolmus")) return Lucide::circleX;
    if (durum == QLatin1String("yaklasan_30") || durum == QLatin1String("yaklasan_90")) return Lucide::clock;
    if (durum == QLatin1String("gecerli")) return Lucide::circleCheck;
    return Lucide::circleHelp;
}

// A card whose rounded border takes `color`.
class CerceveliKart : public QWidget {
public:
    // The border colour is fixed for the life of the card. A changed status is shown by building a
    // new card, not by updating this one.
    CerceveliKart(QColor color, QWidget *parent = nullptr) : QWidget(parent), m_color(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Created on each paint, so the surface colour follows the theme in force at that moment.
        const AppThemeContext t(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // A stroke is centred on its path, so the path is inset by half the pen width of 1.5. On a
        // card 100 wide it runs from 0.75 to 99.25 and the border covers 0 to 100; without the
        // inset the outer half would be cut off at the widget's edge.
        path.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
        // Filled before the outline is drawn. The other way round, the fill would cover the inner
        // half of the border.
        p.fillPath(path, t.colors().surface);
        p.setPen(QPen(m_color, 1.5));
        p.drawPath(path);
    }

private:
    QColor m_color;
};

// A box tinted with `color`, its text in that colour.
class TintKutu : public QWidget {
public:
    // The box paints only its background. Callers give the same or a related colour to the texts
    // they place in it.
    TintKutu(QColor color, QWidget *parent = nullptr) : QWidget(parent), m_color(std::move(color)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // No inset is needed as in CerceveliKart, because nothing is stroked along the edge here.
        path.addRoundedRect(QRectF(rect()), 10, 10);
        // Works on a copy, so m_color keeps its full strength for the next paint. At 12 percent
        // opacity whatever lies behind the box shows through.
        QColor fill = m_color;
        fill.setAlphaF(0.12);
        p.fillPath(path, fill);
    }

private:
    QColor m_color;
};

// Mixes two sources: the font follows the theme the label passes in, while the colour is the one
// given by the caller and stays fixed.
AppText *renkli(const QString &text, QColor color, QWidget *parent, bool bold = false)
{
    auto *a = appMetin(text, [color, bold](const AppThemeContext &t) {
        TextStyle s = t.text().bodyMedium.withColor(color);
        return bold ? s.withWeight(700) : s;
    }, false, parent);
    a->setWrap(true);
    return a;
}

// A warning line for the ratio summary. `name` becomes the object name, which is what tells
// otherwise identical boxes apart.
QWidget *uyariSatiri(const QString &text, QColor color, const QString &name)
{
    auto *kutu = new TintKutu(color);
    kutu->setObjectName(name);
    auto *h = new QHBoxLayout(kutu);
    h->setContentsMargins(AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs());
    h->addWidget(renkli(text, color, kutu));
    return kutu;
}

// Takes a function and not a finished colour, so the heading asks the theme again whenever its
// style is resolved. Texts made by renkli keep their first colour.
QWidget *baslik(const QString &text, std::function<QColor(const AppThemeContext &)> color, QWidget *parent)
{
    return appMetin(text, [color](const AppThemeContext &t) { return t.text().titleMedium.withWeight(700).withColor(color(t)); }, false, parent);
}

// One figure of the summary. `name` is used twice: "mebCocuk" names the whole column and
// "mebCocukDeger" the number in it, so renaming the argument changes both object names.
QWidget *rakam(char32_t icon, const QString &deger, const QString &etiket, const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    // Joins label and value, for example "Çocuk: 42", so the figure makes sense when read aloud
    // without its layout.
    w->setAccessibleName(etiket + QStringLiteral(": ") + deger);
    auto *v = new QVBoxLayout(w);
    v->setSpacing(AppGap::hair());
    v->addWidget(new GlyphIcon(icon, 22, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, w), 0, Qt::AlignHCenter);
    auto *d = appMetin(deger, [](const AppThemeContext &t) { return t.text().headlineSmall.withWeight(700); }, false, w);
    d->setObjectName(name + QStringLiteral("Deger"));
    d->setAlignment(Qt::AlignHCenter);
    v->addWidget(d);
    auto *e = appIkincilMetin(etiket, w);
    e->setAlignment(Qt::AlignHCenter);
    v->addWidget(e);
    return w;
}

// Shows its number even when it is zero, unlike the document badges in denetimBolum, which leave
// zeros out.
QWidget *sayac(qint64 n, const QString &etiket, QColor color, const QString &name)
{
    auto *kutu = new TintKutu(color);
    kutu->setObjectName(name);
    kutu->setAccessibleName(etiket + QStringLiteral(": ") + QString::number(n));
    auto *v = new QVBoxLayout(kutu);
    v->setContentsMargins(AppGap::xs(), AppGap::xs(), AppGap::xs(), AppGap::xs());
    v->setSpacing(0);
    auto *d = renkli(QString::number(n), color, kutu, true);
    d->setAlignment(Qt::AlignHCenter);
    v->addWidget(d);
    auto *e = renkli(etiket, color, kutu);
    e->setAlignment(Qt::AlignHCenter);
    v->addWidget(e);
    return kutu;
}

// One status drives the border, the icon, the badge, the ratio and the notes, so they agree in
// colour. The size badges stand apart and use neutral and information colours.
QWidget *sinifKart(const MebSinifOran &s, QWidget *page)
{
    // The theme is read from the page because the card does not exist yet. The colours are taken
    // from it once and copied into the parts below.
    const AppThemeContext t(page);
    const QColor renk = sinifRengi(s.durum(), t);
    auto *kart = new CerceveliKart(renk);
    kart->setObjectName(QStringLiteral("sinifKart"));
    kart->setAccessibleName(s.ad());
    auto *v = new QVBoxLayout(kart);
    v->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
    v->setSpacing(AppGap::xxsXs());
    auto *ust = new QHBoxLayout;
    ust->addWidget(appMetin(s.ad(), [](const AppThemeContext &th) { return th.text().titleSmall.withWeight(700); }, false, kart), 1);
    // The label comes from the controller and the colour from sinifRengi, both from the same
    // status code. A new code needs both places, and the icon function too.
    auto *rozet = new AppStatusBadge(KresUyumlulukController::sinifEtiketi(s.durum()), renk, kart);
    rozet->setObjectName(QStringLiteral("sinifDurum"));
    ust->addWidget(new GlyphIcon(sinifIkonu(s.durum()), 16, [renk](const AppThemeContext &) { return renk; }, kart));
    ust->addWidget(rozet);
    v->addLayout(ust);
    auto *orta = new QHBoxLayout;
    orta->addWidget(appIkincilMetin(QString::number(s.cocukSayisi()) + QStringLiteral(" çocuk · ") + QString::number(s.ogretmenSayisi()) +
                              QStringLiteral(" öğretmen"),
                          kart));
    orta->addStretch(1);
    // A class without a ratio gets no figure, while its child and teacher counts still show.
    if (s.oran()) {
        auto *oran = renkli(KresUyumlulukController::oranYazisi(s.oran()), renk, kart, true);
        oran->setObjectName(QStringLiteral("sinifOran"));
        orta->addWidget(oran);
    }
    v->addLayout(orta);
    auto *etiketler = new SarmaSatir(6);
    // Without an age group there is no recommendation to show. With one, a recommended ratio of 10
    // reads as "öneri 1:10" after the group's name.
    if (!s.yasGrubu().isEmpty())
        etiketler->add(new AppStatusBadge(s.yasGrubu() + QStringLiteral(" · öneri 1:") + QString::number(s.onerilenOran()),
                                          t.colors().info.shade600));
    // With a capacity set, the badge compares the present number with it, as in "Kapasite 18/20".
    // Otherwise it states the recommended maximum, as in "Önerilen mevcut ≤ 20". Wrapping both
    // branches in QString gives the conditional a single type even where joining strings with +
    // yields a builder object.
    const QString boyut = s.kapasite() ? QString(QStringLiteral("Kapasite ") + QString::number(s.cocukSayisi()) + QStringLiteral("/") +
                                                 QString::number(*s.kapasite()))
                                       : QString(QStringLiteral("Önerilen mevcut ≤ ") + QString::number(s.onerilenMax()));
    auto *boyutEtiketi = new AppStatusBadge(boyut, t.colors().textSecondary);
    boyutEtiketi->setObjectName(QStringLiteral("sinifBoyut"));
    etiketler->add(boyutEtiketi);
    v->addWidget(etiketler);
    for (const QString &n : s.notlar()) {
        auto *h = new QHBoxLayout;
        // Aligned to the top so that the icon stays beside the first line when a long note wraps.
        h->addWidget(new GlyphIcon(Lucide::info, 14, [renk](const AppThemeContext &) { return renk; }, kart), 0, Qt::AlignTop);
        h->addWidget(renkli(n, renk, kart), 1);
        v->addLayout(h);
    }
    return kart;
}

// Lays out the summary with its warnings, the three class counters, the age groups and then one
// card per class. The warnings, the age groups and the "no classes" notice appear only when the
// data calls for them.
QWidget *mebBolum(const MebOran &m, QWidget *page)
{
    const AppThemeContext t(page);
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("mebBolum"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(baslik(QStringLiteral("Öğretmen / Çocuk Oranı"), [](const AppThemeContext &th) { return th.colors().primary.shade600; }, w));
    const MebOranOzet &o = m.ozet();
    auto *ozet = new QWidget;
    auto *ov = new QVBoxLayout(ozet);
    ov->setContentsMargins(0, 0, 0, 0);
    ov->setSpacing(AppGap::xs());
    auto *rakamlar = new QHBoxLayout;
    // The three figures have equal stretch, so they share the width evenly however long their
    // numbers are.
    rakamlar->addWidget(rakam(Lucide::baby, QString::number(o.toplamCocuk()), QStringLiteral("Çocuk"), QStringLiteral("mebCocuk")), 1);
    rakamlar->addWidget(rakam(Lucide::graduationCap, QString::number(o.toplamOgretmen()), QStringLiteral("Öğretmen"),
                              QStringLiteral("mebOgretmen")), 1);
    rakamlar->addWidget(rakam(Lucide::chartPie, KresUyumlulukController::oranYazisi(o.genelOran()), QStringLiteral("Genel oran"),
                              QStringLiteral("mebGenelOran")), 1);
    ov->addLayout(rakamlar);
    // Shown only for a real shortage: with 7 teachers needed and 5 present it asks for 2 more and
    // names both numbers. An exact match or a surplus gives no line, so the difference is never
    // zero or negative.
    if (o.gerekenOgretmen() > o.toplamOgretmen())
        ov->addWidget(uyariSatiri(QStringLiteral("Önerilen orana göre ") + QString::number(o.gerekenOgretmen() - o.toplamOgretmen()) +
                                      QStringLiteral(" öğretmen daha gerekiyor (gereken ") + QString::number(o.gerekenOgretmen()) +
                                      QStringLiteral(", mevcut ") + QString::number(o.toplamOgretmen()) + QStringLiteral(")."),
                                  t.colors().danger.shade600, QStringLiteral("mebEksik")));
    // These children belong to no class, so no class card below accounts for them. This line is
    // where they become visible.
    if (o.sinifsizCocuk() > 0)
        ov->addWidget(uyariSatiri(QString::number(o.sinifsizCocuk()) + QStringLiteral(" çocuk hiçbir sınıfa atanmamış."),
                                  t.colors().warning.shade600, QStringLiteral("mebSinifsiz")));
    // Uses the quiet text colour, since it reports missing data and not a breach. It also explains
    // why the age groups below can add up to fewer children than the total.
    if (o.yasBilinmeyen() > 0)
        ov->addWidget(uyariSatiri(QString::number(o.yasBilinmeyen()) +
                                      QStringLiteral(" çocuğun doğum tarihi girilmemiş — yaş grubuna dahil edilemedi."),
                                  t.colors().textTertiary, QStringLiteral("mebYasBilinmeyen")));
    v->addWidget(new KresCard(ozet, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()}));
    auto *sayaclar = new QHBoxLayout;
    sayaclar->setSpacing(AppGap::xs());
    // The three counters use the same success, warning and danger shades as sinifRengi, so a
    // number can be matched by colour with the class cards further down.
    sayaclar->addWidget(sayac(o.uyumluSinif(), QStringLiteral("Uyumlu"), t.colors().success.shade600, QStringLiteral("sayacUyumlu")), 1);
    sayaclar->addWidget(sayac(o.uyariSinif(), QStringLiteral("Uyarı"), t.colors().warning.shade600, QStringLiteral("sayacUyari")), 1);
    sayaclar->addWidget(sayac(o.ihlalSinif(), QStringLiteral("İhlal"), t.colors().danger.shade600, QStringLiteral("sayacIhlal")), 1);
    v->addLayout(sayaclar);
    // One group with a child is enough to show the whole distribution, and then the empty groups
    // are listed too. If all groups are empty, the section is left out.
    bool cocukVar = false;
    for (const MebYasGrubu &g : m.yasGruplari()) cocukVar = cocukVar || g.cocukSayisi() > 0;
    if (cocukVar) {
        auto *gruplar = new QWidget;
        gruplar->setObjectName(QStringLiteral("yasGrubuDagilimi"));
        auto *gv = new QVBoxLayout(gruplar);
        gv->setContentsMargins(0, 0, 0, 0);
        gv->setSpacing(AppGap::xxsXs());
        gv->addWidget(appMetin(QStringLiteral("Yaş Grubu Dağılımı"), [](const AppThemeContext &th) { return th.text().titleSmall.withWeight(700); }, false, gruplar));
        for (const MebYasGrubu &g : m.yasGruplari()) {
            auto *h = new QHBoxLayout;
            h->addWidget(appMetin(g.ad(), [](const AppThemeContext &th) { return th.text().bodyMedium.withWeight(600); }, false, gruplar), 1);
            h->addWidget(appIkincilMetin(QString::number(g.cocukSayisi()) + QStringLiteral(" çocuk"), gruplar));
            // Both numbers come ready from the report and nothing is calculated here. A
            // recommended ratio of 10 with 3 teachers needed reads "· 1:10 → 3 öğr.".
            h->addWidget(appIkincilMetin(QStringLiteral("· 1:") + QString::number(g.onerilenOran()) + QStringLiteral(" → ") +
                                   QString::number(g.gerekenOgretmen()) + QStringLiteral(" öğr."),
                               gruplar));
            gv->addLayout(h);
        }
        v->addWidget(new KresCard(gruplar, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()}));
    }
    // Stands in for the class cards only. The summary and counters above remain, and the loop that
    // follows has nothing to add.
    if (m.siniflar().isEmpty()) {
        auto *h = new QWidget;
        auto *hl = new QHBoxLayout(h);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(new GlyphIcon(Lucide::info, 18, [](const AppThemeContext &th) { return th.colors().info.shade600; }, h));
        hl->addWidget(appIkincilMetin(QStringLiteral("Henüz sınıf tanımlanmamış."), h), 1);
        v->addWidget(new KresCard(h, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()}));
    }
    for (const MebSinifOran &s : m.siniflar()) v->addWidget(sinifKart(s, page));
    return w;
}

// The document's status picks border, icon and badge colour, in the same way as on a class card.
QWidget *belgeKart(const DenetimBelge &b, QWidget *page)
{
    const AppThemeContext t(page);
    const QColor renk = belgeRengi(b.durum(), t);
    auto *kart = new CerceveliKart(renk);
    kart->setObjectName(QStringLiteral("belgeKart"));
    // The placeholder serves both the visible title and the accessible name, so an untitled
    // document is never announced as blank.
    const QString ad = b.baslik().isEmpty() ? QStringLiteral("(başlıksız belge)") : b.baslik();
    kart->setAccessibleName(ad);
    auto *h = new QHBoxLayout(kart);
    h->setContentsMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm());
    h->setSpacing(AppGap::xsSm());
    h->addWidget(new GlyphIcon(belgeIkonu(b.durum()), 22, [renk](const AppThemeContext &) { return renk; }, kart));
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    v->addWidget(appMetin(ad, [](const AppThemeContext &th) { return th.text().titleSmall.withWeight(700); }, false, kart));
    // The second line has four cases. Type and date give the type, a dot, the calendar icon and
    // the date; a date alone drops the type and the dot; a type alone is plain text; and with
    // neither no line is added.
    QString alt;
    if (!b.tip().isEmpty()) alt = b.tip();
    if (!b.sonGecerlilik().isEmpty()) {
        auto *satir = new QHBoxLayout;
        satir->setSpacing(AppGap::xxs());
        if (!alt.isEmpty()) satir->addWidget(appIkincilMetin(alt + QStringLiteral(" · "), kart));
        satir->addWidget(new GlyphIcon(Lucide::calendar, 12, [](const AppThemeContext &th) { return th.colors().textTertiary; }, kart));
        satir->addWidget(appIkincilMetin(b.sonGecerlilik(), kart));
        satir->addStretch(1);
        v->addLayout(satir);
    } else if (!alt.isEmpty()) {
        v->addWidget(appIkincilMetin(alt, kart));
    }
    h->addLayout(v, 1);
    // belgeEtiketi receives the whole document, whereas sinifEtiketi gets by with the status code.
    auto *rozet = new AppStatusBadge(KresUyumlulukController::belgeEtiketi(b), renk, kart);
    rozet->setObjectName(QStringLiteral("belgeDurum"));
    h->addWidget(rozet, 0, Qt::AlignTop);
    return kart;
}

// Shows either a hint to add documents or the counters followed by one card per document. The hint
// needs both a zero total and an empty list.
QWidget *denetimBolum(const DenetimDurum &d, QWidget *page)
{
    const AppThemeContext t(page);
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("denetimBolum"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::xsSm());
    v->addWidget(baslik(QStringLiteral("Denetim Hazırlık — Belgeler"), [](const AppThemeContext &th) { return th.colors().info.shade600; }, w));
    const DenetimOzet &o = d.ozet();
    // A zero total beside documents that did arrive still lists them.
    if (o.toplam() == 0 && d.belgeler().isEmpty()) {
        auto *h = new QWidget;
        h->setObjectName(QStringLiteral("belgeYok"));
        auto *hl = new QHBoxLayout(h);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(new GlyphIcon(Lucide::fileText, 18, [](const AppThemeContext &th) { return th.colors().info.shade600; }, h));
        auto *m = appIkincilMetin(QStringLiteral("Belge kaydı yok. Ruhsat, yangın, sigorta ve sağlık raporu belgelerini \"Belgeler\" defterine ekleyin."), h);
        m->setWrap(true);
        hl->addWidget(m, 1);
        v->addWidget(new KresCard(h, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()}));
        // Leaves early, as there would be neither badges nor cards to add after the hint.
        return w;
    }
    auto *sayaclar = new SarmaSatir(6);
    // Skips counts of zero or less, so three expired and no others give the single badge "3 Süresi
    // doldu". Capturing by reference is fine because the lambda is used only inside this function.
    const auto ekle = [&](qint64 n, const QString &etiket, QColor renk) {
        if (n <= 0) return;
        auto *b = new AppStatusBadge(QString::number(n) + QStringLiteral(" ") + etiket, renk);
        b->setObjectName(QStringLiteral("belgeSayaci"));
        sayaclar->add(b);
    };
    // Runs from the most to the least urgent. Each colour repeats the one belgeRengi gives to that
    // state, so a change there has to be made here as well.
    ekle(o.dolmus(), QStringLiteral("Süresi doldu"), t.colors().danger.shade600);
    ekle(o.yaklasan30(), QStringLiteral("30 günde"), t.colors().danger.shade400);
    ekle(o.yaklasan90(), QStringLiteral("90 günde"), t.colors().warning.shade600);
    ekle(o.gecerli(), QStringLiteral("Geçerli"), t.colors().success.shade600);
    ekle(o.belirsiz(), QStringLiteral("Tarihsiz"), t.colors().textTertiary);
    v->addWidget(sayaclar);
    for (const DenetimBelge &b : d.belgeler()) v->addWidget(belgeKart(b, page));
    return w;
}

// Puts the whole report together from scratch. Nothing is carried over from an earlier report, so
// each new one replaces all the widgets of the last.
QWidget *rapor(const KresUyumluluk &r, QWidget *page)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppGap::smLg());
    v->addWidget(mebBolum(r.mebOran(), page));
    v->addWidget(denetimBolum(r.denetim(), page));
    // The accessor ends in an underscore because `not` is a reserved word in C++, another spelling
    // of "!". An empty note adds no box.
    if (!r.not_().isEmpty()) {
        const AppThemeContext t(page);
        auto *kutu = new TintKutu(t.colors().info.shade600);
        kutu->setObjectName(QStringLiteral("gostergeNotu"));
        auto *h = new QHBoxLayout(kutu);
        h->setContentsMargins(AppGap::sm(), AppGap::xsSm(), AppGap::sm(), AppGap::xsSm());
        h->addWidget(new GlyphIcon(Lucide::info, 18, [](const AppThemeContext &th) { return th.colors().info.shade600; }, kutu), 0, Qt::AlignTop);
        // The text is one shade darker than the colour behind the tint, which sets it off from the
        // box.
        h->addWidget(renkli(r.not_(), t.colors().info.shade700, kutu), 1);
        v->addWidget(kutu);
    }
    return w;
}

// Stacks two parts that share `rapor`: a notice for a failed reload and the region that shows the
// report itself.
QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::smMd());
    QWidget *content = body.content;
    // The report builder captures this raw pointer. The region is created under the same widget,
    // so the pointer holds for as long as the region can call the builder.
    QWidget *page = content;
    // A failed reload over a shown report says so, with its retry.
    body.column->addWidget(new Reactive(content, [c](Reactive &r) {
        const QString hata = c->rapor.error();
        // The notice needs a report on display, an error and no load in progress. A failed first
        // load is left to the region below, with its own title and retry, and during a retry the
        // notice goes away. The empty widget replaces whichever notice was shown before.
        if (!c->rapor.hasValue() || hata.isEmpty() || c->rapor.isLoading()) return r.set(new QWidget);
        auto *kutu = new QWidget;
        kutu->setObjectName(QStringLiteral("yenilemeHatasi"));
        auto *h = new QHBoxLayout(kutu);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(appIkincilMetin(hata, kutu), 1);
        auto *tekrar = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text, kutu);
        tekrar->setAccessibleName(QStringLiteral("Tekrar dene"));
        // Calls the same retry as the load region, so both ways of trying again end in the same
        // controller method.
        QObject::connect(tekrar, &QAbstractButton::clicked, tekrar, [c] { c->retry(); });
        h->addWidget(tekrar);
        r.set(kutu);
    }));
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Veriler yüklenemedi");
    // The builder captures only the page, since the report is passed in and no part of it calls
    // back to the controller.
    body.column->addWidget(LoadRegion::of<KresUyumluluk>(
        content, c->rapor, [page](const KresUyumluluk &r) { return rapor(r, page); }, std::move(views)));
    return appListeSonu(body);
}

} // namespace

// The body is needed by the base class before m_c is initialised, hence the two lookups of the
// same controller. m_c is also what the refresh registration in the constructor body is given.
KresUyumlulukView::KresUyumlulukView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Uyumluluk & Denetim"),
                        .subtitle = QStringLiteral("MEB öğretmen/çocuk oranı ve belge süre takibi"),
                        .body = govde(Di::findShared<KresUyumlulukController>())},
                       parent),
      m_c(Di::findShared<KresUyumlulukController>())
{
    setObjectName(QStringLiteral("kresUyumlulukView"));
    // The refresh key stands in for pull-to-refresh.
    PageRefresh::katil(this, m_c);
}
