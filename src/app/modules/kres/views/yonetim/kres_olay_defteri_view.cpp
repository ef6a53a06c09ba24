#include "app/modules/kres/views/yonetim/kres_olay_defteri_view.h"

#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_olay_defteri_controller.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "app/modules/ortak/models/olay_model.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace KayitKit;
using Ctl = std::shared_ptr<KresOlayDefteriController>;

namespace {

ColorFn siddetRengi(const QString &siddet)
{
    if (siddet == QLatin1String("yuksek")) return [](const AppThemeContext &t) { return t.colors().danger.shade500; };
    if (siddet == QLatin1String("orta")) return [](const AppThemeContext &t) { return t.colors().warning.shade500; };
    return [](const AppThemeContext &t) { return t.colors().info.shade500; };
}

QWidget *olayKarti(const boost::json::object &o)
{
    const QString siddet = KayitJson::metin(o, "siddet");
    const ColorFn renk = siddetRengi(siddet);
    const QString ad = KresOlayDefteriController::cocukAdi(o);
    const bool bekliyor = KresOlayDefteriController::bekliyor(o);
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xxsXs());
    auto *top = new QHBoxLayout;
    top->setSpacing(AppGap::xs());
    top->addWidget(new GlyphIcon(Lucide::circle, 10, renk, inner));
    top->addWidget(yazi(ad, [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(800); }, inner), 1);
    const AppThemeContext t(inner);
    auto *rozet = new AppStatusBadge(bekliyor ? QStringLiteral("Onay bekliyor") : QStringLiteral("Veli gördü"),
                                     bekliyor ? t.colors().warning.shade600 : t.colors().success.shade500, inner);
    rozet->setObjectName(QStringLiteral("olayOnay"));
    top->addWidget(rozet);
    col->addLayout(top);
    col->addWidget(yazi(KayitJson::metin(o, "baslik"), [](const AppThemeContext &t) { return t.text().bodyMedium; }, inner));
    auto *alt = new QHBoxLayout;
    alt->setSpacing(AppGap::xxsXs());
    const auto muted = [](const AppThemeContext &t) { return t.colors().textTertiary; };
    alt->addWidget(new GlyphIcon(Lucide::triangleAlert, 14, muted, inner));
    // The codes' labels ("Kaza · Yüksek"), not the codes the backend sends.
    alt->addWidget(soluk(OlayKaydi::tipEtiketi(KayitJson::metin(o, "tip")) + QStringLiteral(" · "), inner));
    alt->addWidget(yazi(OlayKaydi::siddetEtiketi(siddet), [renk](const AppThemeContext &t) { return t.text().bodySmall.withWeight(700).withColor(renk(t)); }, inner));
    alt->addStretch();
    alt->addWidget(new GlyphIcon(Lucide::calendar, 14, muted, inner));
    const QString saat = KayitJson::metin(o, "saat");
    auto *zaman = soluk(KayitJson::metin(o, "tarih") + (saat.isEmpty() ? QString() : QLatin1Char(' ') + saat), inner);
    zaman->setObjectName(QStringLiteral("olayZaman"));
    alt->addWidget(zaman);
    col->addLayout(alt);
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QStringLiteral("olayKarti"));
    card->setAccessibleName(ad);
    return card;
}

QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(new Reactive(content, [c](Reactive &r) {
        const bool bekleyen = c->sadeceBekleyen();
        const qint64 n = c->kayitlar.hasValue() ? c->kayitlar.value().size() : 0;
        const QString text = bekleyen ? QString(QStringLiteral("Onay bekleyen ") + QString::number(n) + QStringLiteral(" kayıt"))
                                      : QString(QString::number(n) + QStringLiteral(" kayıt · ") + QString::number(c->bekleyenSayisi())
                                                + QStringLiteral(" onay bekliyor"));
        auto *row = new QHBoxLayout;
        auto *w = new QWidget;
        row->setContentsMargins(0, 0, 0, 0);
        w->setLayout(row);
        auto *baslik = yazi(c->kayitlar.hasValue() ? text : QString(),
                            [](const AppThemeContext &t) { return t.text().titleSmall.withWeight(700); }, w);
        baslik->setObjectName(QStringLiteral("olayBaslik"));
        row->addWidget(baslik, 1);
        auto *chip = new AppFilterChip(QStringLiteral("Onay bekleyen"), bekleyen, [c, bekleyen] { c->bekleyenFiltre(!bekleyen); }, w);
        chip->setAccessibleName(QStringLiteral("Onay bekleyen"));
        row->addWidget(chip);
        r.set(w);
    }));
    col->addWidget(kayitListesi<boost::json::object>(
        content, c->kayitlar, QStringLiteral("Olay defteri yüklenemedi"), [c] { c->retry(); },
        [] {
            auto *e = new KresEmptyState(Lucide::shieldCheck, QStringLiteral("Kayıt yok"),
                                         QStringLiteral("Bu kapsamda olay/kaza kaydı bulunmuyor."));
            e->setObjectName(QStringLiteral("olayBos"));
            return static_cast<QWidget *>(e);
        },
        [](const boost::json::object &o) { return olayKarti(o); }));
    return sayfaBitir(body);
}

} // namespace

KresOlayDefteriView::KresOlayDefteriView(QWidget *parent) : KresOlayDefteriView(Di::findShared<KresOlayDefteriController>(), parent) {}

KresOlayDefteriView::KresOlayDefteriView(Ctl c, QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Olay / Kaza Defteri"),
                        .subtitle = QStringLiteral("Kurum geneli kayıtlar ve veli onay durumu"),
                        .body = govde(c)},
                       parent),
      m_c(std::move(c))
{
    setObjectName(QStringLiteral("kresOlayDefteriView"));
    PageRefresh::katil(this, m_c);
}
