/*
 * Lists incidents as cards under a headline that counts them. The controller holds the records,
 * the waiting-only switch and the number still waiting; the headline's chip flips the switch, and
 * headline and list both read their content back from the controller. olaySatiri turns one record
 * into one row and needs nothing but the record, so it is passed to the list as a plain function.
 */
#include "app/modules/kres/views/yonetim/kres_olay_defteri_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_olay_defteri_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/records/ortak/olay_model.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using Ctl = std::shared_ptr<KresOlayDefteriController>;

namespace {

// Only "yuksek" and "orta" stand out. The lowest severity and any unknown code share bilgi.
KartListe::Ton siddetTonu(const QString &siddet)
{
    using KartListe::Ton;
    if (siddet == QLatin1String("yuksek")) return {Ton::tehlike};
    if (siddet == QLatin1String("orta")) return {Ton::uyari};
    return {Ton::bilgi};
}

// An incident: the child, whether the parent has seen it, what happened, the type and
// severity by their labels ("Kaza · Yüksek", never the codes) and when.
KartListe::Satir olaySatiri(const KresOlayKaydi &o)
{
    // Read once, so the badge's text and its tone cannot disagree.
    const bool bekliyor = o.bekliyor();
    KartListe::Satir k;
    k.id = o.id();
    k.baslik = o.cocukAdi();
    k.ikon = Lucide::triangleAlert;
    k.ikonTonu = siddetTonu(o.siddet());
    k.rozetler << KartListe::Rozet{bekliyor ? QStringLiteral("Onay bekliyor") : QStringLiteral("Veli gördü"),
                                   {bekliyor ? KartListe::Ton::uyari : KartListe::Ton::basari}};
    k.altlar << o.baslik() << o.tipEtiket() + QStringLiteral(" · ") + o.siddetEtiket();
    // The time and the space before it are added only when there is a time: "14:30" gives the date
    // followed by " 14:30", an empty one leaves the date with no trailing space.
    k.altlar << QStringLiteral("📅 ") + o.tarih() + (o.saat().isEmpty() ? QString() : QLatin1Char(' ') + o.saat());
    return k;
}

QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(new Reactive(content, [c](Reactive &r) {
        // The chip below captures this value and asks for its opposite, so a press is right only
        // if the row is rebuilt after each change of the filter.
        const bool bekleyen = c->sadeceBekleyen();
        // Zero stands in while nothing is loaded; it is not shown, because the label stays blank
        // until there is a value.
        const qint64 n = c->kayitlar.hasValue() ? c->kayitlar.value().size() : 0;
        // With the switch off, 12 records of which 3 wait read "12 kayıt · 3 onay bekliyor". With
        // it on, 3 loaded records read "Onay bekleyen 3 kayıt", and the separate waiting count is
        // not used.
        const QString text = bekleyen ? QString(QStringLiteral("Onay bekleyen ") + QString::number(n) + QStringLiteral(" kayıt"))
                                      : QString(QString::number(n) + QStringLiteral(" kayıt · ") + QString::number(c->bekleyenSayisi())
                                                + QStringLiteral(" onay bekliyor"));
        auto *row = new QHBoxLayout;
        auto *w = new QWidget;
        row->setContentsMargins(0, 0, 0, 0);
        w->setLayout(row);
        // The text is withheld until the load has a value, so an unfinished or failed load does
        // not pass for an empty log.
        auto *baslik = appMetin(c->kayitlar.hasValue() ? text : QString(), [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, false, w);
        baslik->setObjectName(QStringLiteral("olayBaslik"));
        // The stretch gives the label all spare width and pushes the chip to the far edge.
        row->addWidget(baslik, 1);
        auto *chip = new AppFilterChip(QStringLiteral("Onay bekleyen"), bekleyen, [c, bekleyen] { c->bekleyenFiltre(!bekleyen); }, w);
        chip->setAccessibleName(QStringLiteral("Onay bekleyen"));
        row->addWidget(chip);
        r.set(w);
    }));
    // The empty braces after olaySatiri are the row actions: none are given, which is what keeps
    // the log read-only.
    col->addWidget(KartListe::boyaliListe<KresOlayKaydi>(
        content, c->kayitlar, QStringLiteral("Olay defteri yüklenemedi"), [c] { c->retry(); },
        [] {
            auto *e = new KresEmptyState(Lucide::shieldCheck, QStringLiteral("Kayıt yok"),
                                         QStringLiteral("Bu kapsamda olay/kaza kaydı bulunmuyor."));
            e->setObjectName(QStringLiteral("olayBos"));
            // The cast makes the lambda return QWidget *, where plain deduction would give
            // KresEmptyState *.
            return static_cast<QWidget *>(e);
        },
        [c] { return c->kayitlar.hasValue() ? c->kayitlar.value() : QList<KresOlayKaydi>{}; }, &olaySatiri, {},
        QStringLiteral("Olay kayıtları")));
    return appListeSonu(body);
}

} // namespace

KresOlayDefteriView::KresOlayDefteriView(QWidget *parent) : KresOlayDefteriView(Di::findShared<KresOlayDefteriController>(), parent) {}

// The order matters: the base is initialised first, so govde(c) copies the pointer before
// std::move empties c into m_c.
KresOlayDefteriView::KresOlayDefteriView(Ctl c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Olay / Kaza Defteri"),
                        .subtitle = QStringLiteral("Kurum geneli kayıtlar ve veli onay durumu"),
                        .body = govde(c)},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresOlayDefteriView"));
    // Uses m_c because the parameter c has been moved from by now.
    PageRefresh::katil(this, m_c);
}
