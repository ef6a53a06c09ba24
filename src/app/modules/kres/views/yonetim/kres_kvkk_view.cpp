#include "app/modules/kres/views/yonetim/kres_kvkk_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/kres/controllers/kres_kvkk_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_kayit_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace KayitKit;
using Ctl = std::shared_ptr<KresKvkkController>;

namespace {

QColor durumRengi(const QString &durum, const AppThemeContext &t)
{
    if (durum == QLatin1String("beklemede")) return t.colors().warning.shade600;
    if (durum == QLatin1String("tamamlandi")) return t.colors().success.shade600;
    if (durum == QLatin1String("reddedildi")) return t.colors().danger.shade600;
    if (durum == QLatin1String("iptal")) return t.colors().textSecondary;
    return t.colors().info.shade600;
}

QCoro::Task<> onayLaIsle(QPointer<QWidget> ctx, Ctl c, KvkkTalepModel talep, QString islem)
{
    const QString ad = talep.cocukAdSoyad().isEmpty() ? QStringLiteral("çocuk") : talep.cocukAdSoyad();
    const bool tamamla = islem == QLatin1String("tamamla");
    const QString baslik = tamamla ? QStringLiteral("Talebi tamamla") : QStringLiteral("Talebi iptal et");
    const QString mesaj = tamamla ? QStringLiteral("Silme talebi tamamlanacak ve ") + ad +
                                        QStringLiteral(" pasif kalacak. Bu işlem geri alınamaz. Onaylıyor musunuz?")
                                  : QStringLiteral("Silme talebi iptal edilecek ve ") + ad +
                                        QStringLiteral(" yeniden aktifleştirilecek. Onaylıyor musunuz?");
    const QString dugme = tamamla ? QStringLiteral("Tamamla") : QStringLiteral("İptal Et");
    const bool onay = co_await showConfirmDialog(ctx, baslik, mesaj, dugme, tamamla);
    if (!onay || !ctx) co_return;
    co_await c->isle(talep.id(), islem);
}

QWidget *talepSatiri(Ctl c, const KvkkTalepModel &talep, QWidget *page)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xs());
    const AppThemeContext t(page);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::sm());
    ust->addWidget(ikonKutusu(Lucide::shield, [](const AppThemeContext &th) { return th.colors().secondary.shade500; }, 40, inner));
    auto *adlar = new QVBoxLayout;
    adlar->addWidget(yazi(talep.cocukAdSoyad(), [](const AppThemeContext &th) { return th.text().titleSmall.withWeight(700); }, inner));
    adlar->addWidget(soluk(talep.tarih() + QStringLiteral(" · talep eden: ") + talep.talepEdenRol(), inner));
    ust->addLayout(adlar, 1);
    ust->addWidget(new AppStatusBadge(talep.durum(), durumRengi(talep.durum(), t), inner), 0, Qt::AlignTop);
    col->addLayout(ust);
    if (!talep.gerekce().isEmpty()) {
        auto *g = yazi(talep.gerekce(), [](const AppThemeContext &th) { return th.text().bodyMedium.withColor(th.colors().textSecondary); }, inner);
        g->setWrap(true);
        col->addWidget(new KresCard(g, {AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs()}));
    }
    if (talep.beklemede()) {
        QPointer<QWidget> ctx(page);
        auto *dugmeler = new QHBoxLayout;
        auto *iptal = new AppButton(QStringLiteral("İptal"), AppButton::Variant::outlined, inner);
        auto *tamamla = new AppButton(QStringLiteral("Tamamla"), AppButton::Variant::filled, inner);
        iptal->setAccessibleName(QStringLiteral("İptal"));
        tamamla->setAccessibleName(QStringLiteral("Tamamla"));
        // One settle at a time: both wait while one runs.
        bindBusy(iptal, c->isleme);
        bindBusy(tamamla, c->isleme);
        QObject::connect(iptal, &QAbstractButton::clicked, iptal, [ctx, c, talep] {
            if (!c->isleme.peekBusy()) spawnDetached(onayLaIsle(ctx, c, talep, QStringLiteral("iptal")), QStringLiteral("kres.kvkk"));
        });
        QObject::connect(tamamla, &QAbstractButton::clicked, tamamla, [ctx, c, talep] {
            if (!c->isleme.peekBusy()) spawnDetached(onayLaIsle(ctx, c, talep, QStringLiteral("tamamla")), QStringLiteral("kres.kvkk"));
        });
        dugmeler->addWidget(iptal, 1);
        dugmeler->addWidget(tamamla, 1);
        col->addLayout(dugmeler);
    }
    auto *card = new KresCard(inner, {AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()});
    card->setObjectName(QStringLiteral("talepSatiri"));
    card->setAccessibleName(talep.cocukAdSoyad().isEmpty() ? QStringLiteral("çocuk") : talep.cocukAdSoyad());
    return card;
}

QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QWidget *page = content;
    body.column->addWidget(sabitYukseklik(new Reactive(content, [c](Reactive &r) {
        r.set(filtreCipleri(KresKvkkController::durumlar(), c->durum(), [c](const QString &k) { c->durumSec(k); }));
    })));
    body.column->addWidget(kayitListesi<KvkkTalepModel>(
        content, c->talepler, QStringLiteral("KVKK talepleri yüklenemedi"), [c] { c->retry(); },
        [] { return finansEmptyState(Lucide::shieldCheck, QStringLiteral("Talep yok"), QStringLiteral("Bu filtreye uyan KVKK talebi bulunamadı.")); },
        [c, page](const KvkkTalepModel &t) { return talepSatiri(c, t, page); }));
    return sayfaBitir(body);
}

} // namespace

KresKvkkView::KresKvkkView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("KVKK Talepleri"),
                        .subtitle = QStringLiteral("Veri silme talepleri"),
                        .body = govde(Di::findShared<KresKvkkController>())},
                       parent),
      m_c(Di::findShared<KresKvkkController>())
{
    setObjectName(QStringLiteral("kresKvkkView"));
    // The refresh key stands in for pull-to-refresh.
    PageRefresh::katil(this, m_c);
}
