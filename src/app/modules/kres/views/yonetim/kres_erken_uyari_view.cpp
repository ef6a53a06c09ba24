/*
 * Builds a scrolling page that reports which children show risk of leaving, late payment or
 * absence. The constructor passes the controller to govde, which ties the load state in c->veri to
 * a LoadRegion; loaded data reaches rapor as an ErkenUyari. From it rapor stacks the summary card,
 * then either an empty state or one bolum card per non-empty risk list, then the note. These parts
 * are built once from the report they are given, while the notice about a failed reload sits in
 * its own Reactive and follows the controller. The closures hold the controller by shared pointer,
 * so it lives at least as long as they do.
 */
#include "app/modules/kres/views/yonetim/kres_erken_uyari_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_erken_uyari_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/components/component_kit.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

using C = KresErkenUyariController;
using Ctl = std::shared_ptr<KresErkenUyariController>;

namespace {

// A counter of the summary: the number large over its label; none at risk reads in green.
QWidget *sayac(const QString &label, qint64 n, AppStil::ColorFn color, const char *name)
{
    // The choice between green and the caller's colour is made once, from n: 0 takes the success
    // shade, 3 keeps the colour passed in. The shade itself is looked up from the theme each time
    // renk is called.
    const AppStil::ColorFn renk = n < 1 ? AppStil::ColorFn([](const AppThemeContext &t) { return t.colors().success.shade600; }) : color;
    auto *v = new QVBoxLayout;
    v->setSpacing(AppGap::hair());
    auto *w = appSatirKutusu(v);
    auto *sayi = appMetin(QString::number(n), [renk](const AppThemeContext &t) { return t.text().headlineSmall.withWeight(900).withColor(renk(t)); }, false, w);
    sayi->setObjectName(QString::fromUtf8(name));
    sayi->setAlignment(Qt::AlignHCenter);
    v->addWidget(sayi);
    auto *l = appIkincilMetin(label, w);
    l->setAlignment(Qt::AlignHCenter);
    v->addWidget(l);
    auto *card = new KresCard(w, {AppGap::xs(), AppGap::xsSm(), AppGap::xs(), AppGap::xsSm()});
    // Gives the card one spoken text, since number and label are separate widgets: label "Churn"
    // with n = 3 becomes "Churn: 3".
    card->setAccessibleName(label + QStringLiteral(": ") + QString::number(n));
    return card;
}

// The three counters share the row equally through their stretch of 1. The figures come from the
// report's own summary, not from counting the lists that rapor shows below.
QWidget *ozetKarti(const ErkenUyari &u)
{
    const ErkenUyariOzet &o = u.ozet();
    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::xsSm());
    auto *w = appSatirKutusu(col);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppGap::xs());
    row->addWidget(sayac(QStringLiteral("Churn"), o.churnRiski(), [](const AppThemeContext &t) { return t.colors().danger.shade500; }, "sayacChurn"), 1);
    row->addWidget(sayac(QStringLiteral("Ödeme"), o.odemeRiski(), [](const AppThemeContext &t) { return t.colors().warning.shade700; }, "sayacOdeme"), 1);
    row->addWidget(sayac(QStringLiteral("Devamsızlık"), o.devamsizlikRiski(), [](const AppThemeContext &t) { return t.colors().secondary.shade600; }, "sayacDevamsizlik"), 1);
    col->addLayout(row);
    // With nothing overdue the whole line is left out, so a lookup of "toplamGeciken" by object
    // name finds no widget in that case.
    if (o.toplamGeciken() > 0) {
        auto *line = new QHBoxLayout;
        line->setSpacing(AppGap::xxsXs());
        line->addWidget(new GlyphIcon(Lucide::wallet, 16, [](const AppThemeContext &t) { return t.colors().danger.shade500; }, w));
        line->addWidget(appIkincilMetin(QStringLiteral("Toplam geciken aidat: "), w));
        auto *amount = appMetin(C::tutar(o.toplamGeciken()), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800).withColor(t.colors().danger.shade600); }, false, w);
        amount->setObjectName(QStringLiteral("toplamGeciken"));
        line->addWidget(amount);
        // Takes up the spare width, so that icon, label and amount stay together instead of
        // spreading across the card.
        line->addStretch();
        col->addLayout(line);
    }
    return new KresCard(w, {AppGap::smMd(), AppGap::smMd(), AppGap::smMd(), AppGap::smMd()});
}

// One risk section: a heading, an optional description and a line per (name, detail) pair. The
// count in the heading is rows.size(), so it matches the lines listed even if the summary's figure
// differs. An empty list would still give a card showing 0; rapor avoids that by checking each
// list first.
QWidget *bolum(const QString &title, AppStil::ColorFn color, const QString &description, const QList<QPair<QString, QString>> &rows,
               const char *name)
{
    auto *col = new QVBoxLayout;
    col->setSpacing(AppGap::xs());
    auto *w = appSatirKutusu(col);
    auto *head = new QHBoxLayout;
    head->setSpacing(AppGap::xs());
    head->addWidget(new GlyphIcon(Lucide::triangleAlert, 18, color, w));
    head->addWidget(appMetin(title, [color](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800).withColor(color(t)); }, false, w), 1);
    head->addWidget(appMetin(QString::number(rows.size()), [color](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800).withColor(color(t)); }, false, w));
    col->addLayout(head);
    if (!description.isEmpty()) col->addWidget(appIkincilMetin(description, w));
    for (const auto &[ad, detay] : rows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(AppGap::xs());
        line->addWidget(new GlyphIcon(Lucide::circle, 8, color, w));
        line->addWidget(appMetin(ad, [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(600); }, false, w), 1);
        // The detail is optional: churn rows pass an empty string and show the name alone.
        if (!detay.isEmpty())
            line->addWidget(appMetin(detay, [color](const AppThemeContext &t) { return t.text().bodySmall.withWeight(700).withColor(color(t)); }, false, w));
        col->addLayout(line);
    }
    auto *card = new KresCard(w, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QString::fromUtf8(name));
    card->setAccessibleName(title);
    return card;
}

// The report u is read only while the widgets are being built. The closures that run later capture
// c and not u, because the reference need not outlive this call.
QWidget *rapor(Ctl c, const ErkenUyari &u)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    // A failed reload leaves the last report: it says so and offers the retry.
    col->addWidget(new Reactive(content, [c](Reactive &r) {
        // The notice is withheld while a load is running, so pressing retry takes it away until
        // the outcome is known; if the data is still stale afterwards, it is built again with the
        // current error text.
        if (!c->eskimis() || c->veri.isLoading()) return r.set(nullptr);
        auto *row = new QHBoxLayout;
        row->setSpacing(AppGap::xs());
        auto *w = appSatirKutusu(row);
        row->addWidget(new GlyphIcon(Lucide::cloudOff, 16, [](const AppThemeContext &t) { return t.colors().warning.shade700; }, w));
        auto *text = appIkincilMetin(QStringLiteral("Güncellenemedi, son yüklenen veriler gösteriliyor: ") + c->veri.error(), w);
        text->setWrap(true);
        row->addWidget(text, 1);
        auto *retry = new AppActionButton(QStringLiteral("Tekrar dene"), AppActionButton::Variant::text, w);
        // The button is also the context object, so the connection and its copy of the controller
        // pointer go when the button is destroyed.
        QObject::connect(retry, &QAbstractButton::clicked, retry, [c] { c->retry(); });
        row->addWidget(retry);
        auto *card = new KresCard(w, {AppGap::sm(), AppGap::xs(), AppGap::sm(), AppGap::xs()});
        card->setObjectName(QStringLiteral("erkenUyariEski"));
        r.set(card);
    }));
    col->addWidget(ozetKarti(u));
    // The empty state replaces all three sections, while the summary above and the note below are
    // shown either way.
    if (C::riskYok(u)) {
        auto *e = new KresEmptyState(Lucide::shieldCheck, QStringLiteral("Risk sinyali yok"),
                                     QStringLiteral("Devamsızlık ve ödeme göstergeleri normal aralıkta."));
        e->setObjectName(QStringLiteral("erkenUyariTemiz"));
        col->addWidget(e);
    } else {
        if (!u.churn().isEmpty()) {
            QList<QPair<QString, QString>> rows;
            for (const auto &r : u.churn()) rows.append({r.ad(), QString()});
            col->addWidget(bolum(QStringLiteral("Churn Riski (kritik)"), [](const AppThemeContext &t) { return t.colors().danger.shade600; },
                                 QStringLiteral("Hem devamsızlık hem ödeme sorunu var."), rows, "bolumChurn"));
        }
        if (!u.odeme().isEmpty()) {
            QList<QPair<QString, QString>> rows;
            // The detail joins the overdue amount and the days late: 12 days ends it with " · 12
            // gün gecikme".
            for (const auto &r : u.odeme())
                rows.append({r.ad(), C::tutar(r.gecikenTutar()) + QStringLiteral(" · ") + QString::number(r.gecikmeGun()) + QStringLiteral(" gün gecikme")});
            col->addWidget(bolum(QStringLiteral("Ödeme Riski"), [](const AppThemeContext &t) { return t.colors().warning.shade700; }, QString(), rows, "bolumOdeme"));
        }
        if (!u.devamsizlik().isEmpty()) {
            QList<QPair<QString, QString>> rows;
            // The rate is taken as a percentage already, not a fraction, and rounded to a whole
            // number with halves going away from zero. A rate of 33.3 with 5 of 15 days missed
            // reads "%33 · 5/15 gün"; 12.5 would read "%13".
            for (const auto &r : u.devamsizlik())
                rows.append({r.ad(), QStringLiteral("%") + QString::number(std::lround(r.oran())) + QStringLiteral(" · ") + QString::number(r.gunYok())
                                         + QLatin1Char('/') + QString::number(r.toplam()) + QStringLiteral(" gün")});
            col->addWidget(bolum(QStringLiteral("Devamsızlık Riski"), [](const AppThemeContext &t) { return t.colors().secondary.shade600; }, QString(), rows, "bolumDevamsizlik"));
        }
    }
    if (!u.not_().isEmpty()) {
        auto *line = new QHBoxLayout;
        line->setSpacing(AppGap::xxsXs());
        auto *w = appSatirKutusu(line);
        // Top alignment keeps the icon beside the first line when the note wraps onto several.
        line->addWidget(new GlyphIcon(Lucide::info, 14, [](const AppThemeContext &t) { return t.colors().textTertiary; }, w), 0, Qt::AlignTop);
        auto *note = appIkincilMetin(u.not_(), w);
        note->setWrap(true);
        note->setObjectName(QStringLiteral("erkenUyariNot"));
        line->addWidget(note, 1);
        col->addWidget(w);
    }
    return appListeSonu(body);
}

// Runs while the scaffold's constructor arguments are being prepared, when the page does not exist
// as a widget yet, hence the null parent given to the region. It reads c->veri at once, so c must
// not be null.
QWidget *govde(Ctl c)
{
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Yüklenemedi");
    return LoadRegion::of<ErkenUyari>(nullptr, c->veri, [c](const ErkenUyari &u) { return rapor(c, u); }, std::move(views));
}

} // namespace

KresErkenUyariView::KresErkenUyariView(QWidget *parent) : KresErkenUyariView(Di::findShared<KresErkenUyariController>(), parent) {}

// The base is initialised before m_c, so govde(c) takes its copies of the pointer before c is
// moved from. Moving c into govde instead would leave m_c empty.
KresErkenUyariView::KresErkenUyariView(Ctl c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Erken Uyarı"),
                        .subtitle = QStringLiteral("Devamsızlık, ödeme ve churn riski"),
                        .body = govde(c)},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresErkenUyariView"));
    // Has to use m_c, as the parameter c is empty after the move above.
    PageRefresh::katil(this, m_c);
}
