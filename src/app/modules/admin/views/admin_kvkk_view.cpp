#include "app/modules/admin/views/admin_kvkk_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/admin/controllers/admin_kvkk_controller.h"
#include "app/modules/admin/navigation/admin_page.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace AdminStil;

namespace {

QColor durumRenk(KvkkDurum d, const AppThemeContext &t)
{
    switch (d) {
    case KvkkDurum::beklemede: return t.colors().warning.shade600;
    case KvkkDurum::tamamlandi: return t.colors().success.shade600;
    case KvkkDurum::iptal: break;
    }
    return t.colors().textTertiary;
}

QString gunAyYil(const QDate &d)
{
    static const char *const aylar[] = {"OCA", "ŞUB", "MAR", "NIS", "MAY", "HAZ",
                                        "TEM", "AĞU", "EYL", "EKI", "KAS", "ARA"};
    if (!d.isValid()) return QStringLiteral("—");
    return QStringLiteral("%1 %2 %3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(aylar[d.month() - 1])).arg(d.year());
}

QCoro::Task<> onaylaIsle(QPointer<QWidget> ctx, std::shared_ptr<AdminKvkkController> c, admin::KvkkTalep talep,
                         QString islem)
{
    const QString cocuk = talep.cocukAdSoyad().trimmed().isEmpty() ? QStringLiteral("çocuk") : talep.cocukAdSoyad().trimmed();
    const bool tamamla = islem == QLatin1String("tamamla");
    const QString baslik = tamamla ? QStringLiteral("Talebi tamamla") : QStringLiteral("Talebi iptal et");
    const QString mesaj = tamamla ? QStringLiteral("Silme talebi tamamlanacak ve ") + cocuk +
                                        QStringLiteral(" pasif kalacak. Bu işlem geri alınamaz. Onaylıyor musunuz?")
                                  : QStringLiteral("Silme talebi iptal edilecek ve ") + cocuk +
                                        QStringLiteral(" yeniden aktifleştirilecek. Onaylıyor musunuz?");
    const QString dugme = tamamla ? QStringLiteral("Tamamla") : QStringLiteral("İptal Et");
    const bool onay = co_await showConfirmDialog(ctx, baslik, mesaj, dugme, tamamla);
    if (!onay) co_return;
    const AdminIslemSonucu r = co_await c->isle(talep, islem);
    if (!ctx || r.yoksayildi()) co_return;
    if (r.ok)
        AppToast::success(r.mesaj, {.title = QStringLiteral("KVKK")});
    else
        AppToast::error(r.mesaj, {.title = QStringLiteral("Hata")});
}

QWidget *kvkkKart(const admin::KvkkTalep &talep, const std::shared_ptr<AdminKvkkController> &c, QWidget *page)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xs());
    const AppThemeContext t(page);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::sm());
    ust->addWidget(new AppTintIcon(Lucide::shield, t.colors().secondary.shade500, 40, 20, inner));
    auto *adlar = new QVBoxLayout;
    const QString ad = talep.cocukAdSoyad().trimmed();
    adlar->addWidget(metin(ad.isEmpty() ? QStringLiteral("(isimsiz)") : ad, kalin(15), inner));
    adlar->addWidget(metin(QStringLiteral("Talep eden: ") + talep.talepEdenRol(), soluk(12), inner));
    ust->addLayout(adlar, 1);
    ust->addWidget(new AppStatusBadge(etiket(talep.durum()), durumRenk(talep.durum(), t), inner), 0, Qt::AlignTop);
    col->addLayout(ust);
    if (talep.gerekce() && !talep.gerekce()->trimmed().isEmpty()) {
        auto *g = metin(*talep.gerekce(), [](const AppThemeContext &th) {
            return th.text().bodyMedium.withColor(th.colors().textSecondary);
        }, inner);
        g->setWrap(true);
        col->addWidget(new AdminCard(g, QMargins(AppGap::xsSm(), AppGap::xs(), AppGap::xsSm(), AppGap::xs()), {}, t.colors().surfaceMuted));
    }
    auto *alt = new QHBoxLayout;
    const QColor aktifRenk = talep.cocukAktif() ? t.colors().success.shade600 : t.colors().danger.shade600;
    alt->addWidget(new GlyphIcon(talep.cocukAktif() ? Lucide::circleCheck : Lucide::circleX, 14,
                                 [aktifRenk](const AppThemeContext &) { return aktifRenk; }, inner));
    alt->addWidget(metin(talep.cocukAktif() ? QStringLiteral("Çocuk aktif") : QStringLiteral("Çocuk pasif"),
                         renkli(aktifRenk, 12, 600), inner), 1);
    alt->addWidget(metin(gunAyYil(talep.olusturmaTarihi().date()), soluk(12), inner));
    col->addLayout(alt);
    if (talep.durum() == KvkkDurum::beklemede) {
        QPointer<QWidget> ctx(page);
        auto *dugmeler = new QHBoxLayout;
        auto *iptal = new AppButton(QStringLiteral("İptal"), AppButton::Variant::outlined, inner);
        auto *tamamla = new AppButton(QStringLiteral("Tamamla"), AppButton::Variant::filled, inner);
        tamamla->setFillColor(t.colors().danger.shade500);
        // One decision at a time: both buttons wait while one runs.
        bindBusy(iptal, c->isleme);
        bindBusy(tamamla, c->isleme);
        const admin::KvkkTalep kopya = talep;
        QObject::connect(iptal, &QAbstractButton::clicked, iptal, [ctx, c, kopya] {
            if (!c->isleme.peekBusy()) spawnDetached(onaylaIsle(ctx, c, kopya, QStringLiteral("iptal")), QStringLiteral("admin.kvkk"));
        });
        QObject::connect(tamamla, &QAbstractButton::clicked, tamamla, [ctx, c, kopya] {
            if (!c->isleme.peekBusy()) spawnDetached(onaylaIsle(ctx, c, kopya, QStringLiteral("tamamla")), QStringLiteral("admin.kvkk"));
        });
        dugmeler->addWidget(iptal, 1);
        dugmeler->addWidget(tamamla, 1);
        col->addLayout(dugmeler);
    }
    auto *card = new AdminCard(inner, QMargins(AppGap::md(), AppGap::smMd(), AppGap::md(), AppGap::smMd()));
    card->setAccessibleName(ad.isEmpty() ? QStringLiteral("(isimsiz)") : ad);
    return card;
}

} // namespace

AdminKvkkView::AdminKvkkView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminKvkkView"));
    m_c = Di::findShared<AdminKvkkController>();
    PageRefresh::katil(this, m_c);
    auto c = m_c;
    auto *outer = new QWidget;
    auto *ol = new QVBoxLayout(outer);
    ol->setContentsMargins(0, 0, 0, 0);
    auto *chips = new QWidget(outer);
    chips->setFixedHeight(48);
    auto *chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(AppGap::md(), 0, AppGap::md(), 0);
    effect(chips, [chips, chipRow, c] {
        const std::optional<KvkkDurum> filtre = c->durumFiltre();
        untracked([&] {
            while (QLayoutItem *item = chipRow->takeAt(0)) {
                if (QWidget *w = item->widget()) w->deleteLater();
                delete item;
            }
            chipRow->addWidget(new AppFilterChip(QStringLiteral("Tümü"), !filtre, [c] { c->durumSec(std::nullopt); }, chips));
            for (KvkkDurum d : kvkkDurumlari) {
                chipRow->addWidget(new AppFilterChip(etiket(d), filtre == d, [c, d, filtre] {
                    c->durumSec(filtre == d ? std::nullopt : std::optional<KvkkDurum>(d));
                }, chips));
            }
            chipRow->addStretch();
        });
    });
    ol->addWidget(chips);
    ScrollColumn sc = makeScrollColumn(AppGap::sm());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("KVKK talepleri alınamadı");
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        for (int i = 0; i < 5; ++i) l->addWidget(new CardSkeleton(w));
        return w;
    };
    views.empty = [] {
        return new EmptyState(Lucide::shieldCheck, QStringLiteral("KVKK talebi yok"),
                              QStringLiteral("Şu an aktif silme talebi bulunmuyor. Yeni talepler bu listede görünecek."));
    };
    QWidget *page = this;
    sc.column->addWidget(LoadRegion::of<QList<admin::KvkkTalep>>(sc.content, c->talepler, [c, page](const QList<admin::KvkkTalep> &list) {
        auto *w = new QWidget;
        auto *lay = new QVBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(AppGap::sm());
        for (const auto &talep : list) lay->addWidget(kvkkKart(talep, c, page));
        return w;
    }, views));
    sc.column->addStretch();
    ol->addWidget(sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::lg())), 1);
    adminSayfa(this, QStringLiteral("KVKK Silme Talepleri"), QStringLiteral("Veri silme taleplerini yönet"), AdminPage::kvkk,
               {yenile([c] { c->retry(); })}, outer);
}

AdminKvkkView::~AdminKvkkView() = default;
