#include "app/modules/admin/views/admin_kres_basvurular_view.h"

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
#include "app/core/ui/components/app_info_row.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/admin/controllers/admin_kres_basvurular_controller.h"
#include "app/modules/admin/navigation/admin_page.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace AdminStil;

namespace {

enum class TabMode { beklemede, onaylanan, reddedilen };

void sonucToast(const AdminIslemSonucu &r)
{
    if (r.mesaj.isEmpty()) return;
    if (r.ok)
        AppToast::success(r.mesaj);
    else
        AppToast::error(r.mesaj, {.title = QStringLiteral("Hata")});
}

QString tirnakli(const KresBasvuru &b) { return QStringLiteral("\"") + b.kresAdi() + QStringLiteral("\""); }

QCoro::Task<> onaylaAkisi(QPointer<QWidget> ctx, std::shared_ptr<AdminKresBasvurularController> c, KresBasvuru b)
{
    const bool onay = co_await showConfirmDialog(
        ctx, QStringLiteral("Başvuruyu Onayla"),
        tirnakli(b) + QStringLiteral(" başvurusu onaylanacak ve kreş hesabı giriş yapabilecek. Devam edilsin mi?"),
        QStringLiteral("Onayla"));
    if (!onay) co_return;
    const AdminIslemSonucu r = co_await c->onayla(b);
    if (ctx) sonucToast(r);
}

QCoro::Task<> reddetAkisi(QPointer<QWidget> ctx, std::shared_ptr<AdminKresBasvurularController> c, KresBasvuru b)
{
    const std::optional<QString> neden = co_await redNedeniDialog(ctx);
    if (!neden) co_return;
    const AdminIslemSonucu r = co_await c->reddet(b, *neden);
    if (ctx) sonucToast(r);
}

QCoro::Task<> geriAlAkisi(QPointer<QWidget> ctx, std::shared_ptr<AdminKresBasvurularController> c, KresBasvuru b,
                          bool sor)
{
    if (sor) {
        const bool onay = co_await showConfirmDialog(
            ctx, QStringLiteral("Onayı Geri Al"),
            tirnakli(b) + QStringLiteral(" başvurusunun onayı geri alınacak. Kullanıcı tekrar onaylanana kadar giriş "
                                         "yapamayacak. Devam edilsin mi?"),
            QStringLiteral("Geri Al"), true);
        if (!onay) co_return;
    }
    const AdminIslemSonucu r = co_await c->geriAl(b);
    if (ctx) sonucToast(r);
}

QWidget *aksiyonDugmesi(const QString &label, const QColor &color, SaveAction &busy, std::function<void()> onTap,
                        QWidget *parent)
{
    auto *b = new AppButton(label, AppButton::Variant::outlined, parent);
    b->setFillColor(color);
    b->setMinimumHeight(40);
    bindBusy(b, busy);
    QObject::connect(b, &QAbstractButton::clicked, b, std::move(onTap));
    return b;
}

QWidget *basvuruKart(const KresBasvuru &b, TabMode mode, const std::shared_ptr<AdminKresBasvurularController> &c,
                     QWidget *page)
{
    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppGap::xs());
    const AppThemeContext t(page);
    auto *ust = new QHBoxLayout;
    ust->setSpacing(AppGap::sm());
    ust->addWidget(AdminDateBox::of(b.ilkKayitTarihiVar() ? std::optional<QDate>(b.ilkKayitTarihi().date()) : std::nullopt,
                                    inner));
    auto *adlar = new QVBoxLayout;
    adlar->addWidget(metin(b.kresAdi(), kalin(15), inner));
    adlar->addWidget(metin(b.yetkiliAdi(), soluk(12), inner));
    ust->addLayout(adlar, 1);
    const QString rozet = mode == TabMode::beklemede ? QStringLiteral("Beklemede")
                          : mode == TabMode::onaylanan ? QStringLiteral("Onaylı") : QStringLiteral("Reddedildi");
    const QColor renk = mode == TabMode::beklemede ? t.colors().warning.shade600
                        : mode == TabMode::onaylanan ? t.colors().success.shade600 : t.colors().danger.shade600;
    ust->addWidget(new AppStatusBadge(rozet, renk, inner), 0, Qt::AlignTop);
    col->addLayout(ust);
    col->addWidget(new AppInfoRow(Lucide::mail, QStringLiteral("E-posta"), b.email(), std::nullopt, 100, inner));
    col->addWidget(new AppInfoRow(Lucide::phone, QStringLiteral("Telefon"), b.telefon(), std::nullopt, 100, inner));
    col->addWidget(new AppInfoRow(Lucide::mapPin, QStringLiteral("İl / İlçe"),
                                  b.ilce().isEmpty() ? b.sehir() : b.sehir() + QStringLiteral(" / ") + b.ilce(),
                                  std::nullopt, 100, inner));
    if (mode == TabMode::reddedilen)
        col->addWidget(new AppInfoRow(Lucide::circleAlert, QStringLiteral("Red Nedeni"),
                                      b.redNedeni() && !b.redNedeni()->isEmpty() ? *b.redNedeni() : QStringLiteral("—"),
                                      std::nullopt, 100, inner));
    auto *aksiyonlar = new QHBoxLayout;
    QPointer<QWidget> ctx(page);
    switch (mode) {
    case TabMode::beklemede:
        aksiyonlar->addWidget(aksiyonDugmesi(QStringLiteral("Onayla"), t.colors().success.shade600, c->islemde, [ctx, c, b] {
            spawnDetached(onaylaAkisi(ctx, c, b), QStringLiteral("admin.basvuru"));
        }, inner), 1);
        aksiyonlar->addWidget(aksiyonDugmesi(QStringLiteral("Reddet"), t.colors().danger.shade600, c->islemde, [ctx, c, b] {
            spawnDetached(reddetAkisi(ctx, c, b), QStringLiteral("admin.basvuru"));
        }, inner), 1);
        break;
    case TabMode::onaylanan:
        aksiyonlar->addWidget(aksiyonDugmesi(QStringLiteral("Onayı Geri Al"), t.colors().danger.shade600, c->islemde, [ctx, c, b] {
            spawnDetached(geriAlAkisi(ctx, c, b, true), QStringLiteral("admin.basvuru"));
        }, inner), 1);
        break;
    case TabMode::reddedilen:
        aksiyonlar->addWidget(aksiyonDugmesi(QStringLiteral("Beklemeye Al"), t.colors().primary.shade500, c->islemde, [ctx, c, b] {
            spawnDetached(geriAlAkisi(ctx, c, b, false), QStringLiteral("admin.basvuru"));
        }, inner), 1);
        break;
    }
    col->addLayout(aksiyonlar);
    auto *card = new AdminCard(inner, QMargins(AppGap::md(), AppGap::smMd(), AppGap::md(), AppGap::smMd()));
    card->setAccessibleName(b.kresAdi());
    return card;
}

QWidget *bosSekme(TabMode mode)
{
    switch (mode) {
    case TabMode::beklemede:
        return new EmptyState(Lucide::school, QStringLiteral("Bekleyen başvuru yok"),
                              QStringLiteral("Yeni kreş başvuruları burada listelenecek."));
    case TabMode::onaylanan:
        return new EmptyState(Lucide::school, QStringLiteral("Onaylanan başvuru yok"),
                              QStringLiteral("Onayladığınız başvurular burada görünecek."));
    case TabMode::reddedilen:
        break;
    }
    return new EmptyState(Lucide::school, QStringLiteral("Reddedilen başvuru yok"),
                          QStringLiteral("Reddettiğiniz başvurular burada görünecek."));
}

} // namespace

QCoro::Task<std::optional<QString>> redNedeniDialog(QWidget *context)
{
    ModalBodyBuilder builder = [](QWidget *modal) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("adminRedNedeniForm"));
        auto *col = new QVBoxLayout(body);
        auto *alan = new QPlainTextEdit(body);
        alan->setAccessibleName(QStringLiteral("Red Nedeni"));
        alan->setPlaceholderText(QStringLiteral("İsteğe bağlı — kullanıcıya gösterilecek"));
        alan->setFixedHeight(3 * alan->fontMetrics().lineSpacing() + 16);
        col->addWidget(alan);
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *iptal = new AppButton(QStringLiteral("İptal"), AppButton::Variant::text, body);
        QPointer<QWidget> pm(modal);
        QObject::connect(iptal, &QAbstractButton::clicked, body, [pm] { if (pm) AdaptiveModal::close(pm); });
        row->addWidget(iptal);
        auto *reddet = new AppButton(QStringLiteral("Reddet"), AppButton::Variant::filled, body);
        reddet->setFillColor(AppThemeContext(body).colors().danger.shade500);
        QObject::connect(reddet, &QAbstractButton::clicked, body, [pm, alan] {
            if (pm) AdaptiveModal::close(pm, QVariant(alan->toPlainText().trimmed()));
        });
        row->addWidget(reddet);
        col->addLayout(row);
        alan->setFocus();
        return body;
    };
    const QVariant v = co_await showAdaptiveModal(context, QStringLiteral("Red Nedeni"), std::move(builder));
    if (v.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return v.toString();
}

AdminKresBasvurularView::AdminKresBasvurularView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminKresBasvurularView"));
    m_c = Di::findShared<AdminKresBasvurularController>();
    PageRefresh::katil(this, m_c);
    auto c = m_c;
    auto *outer = new QWidget;
    auto *ol = new QVBoxLayout(outer);
    ol->setContentsMargins(0, 0, 0, 0);

    // The tab strip, with the counts of the list held.
    auto *serit = new QWidget(outer);
    auto *seritRow = new QHBoxLayout(serit);
    seritRow->setContentsMargins(AppGap::md(), 0, AppGap::md(), 0);
    Rx<int> *sekme = &m_sekme;
    effect(serit, [serit, seritRow, c, sekme] {
        (void)c->basvurular.valueVersion();
        (void)c->basvurular.phase();
        const int secili = (*sekme)();
        untracked([&] {
            while (QLayoutItem *item = seritRow->takeAt(0)) {
                if (QWidget *w = item->widget()) w->deleteLater();
                delete item;
            }
            const QStringList labels{
                QStringLiteral("Beklemede (") + QString::number(c->bekleyen().size()) + QLatin1Char(')'),
                QStringLiteral("Onaylananlar (") + QString::number(c->onaylanan().size()) + QLatin1Char(')'),
                QStringLiteral("Reddedilenler (") + QString::number(c->reddedilen().size()) + QLatin1Char(')')};
            seritRow->addWidget(new AdminHeaderTabs(labels, secili, [sekme](int i) { *sekme = i; }, serit), 1);
        });
    });
    ol->addWidget(serit);

    ScrollColumn sc = makeScrollColumn(AppGap::xs());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Başvurular alınamadı");
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        for (int i = 0; i < 4; ++i) l->addWidget(new CardSkeleton(w));
        return w;
    };
    QWidget *self = this;
    sc.column->addWidget(LoadRegion::of<QList<KresBasvuru>>(sc.content, c->basvurular, [c, self, sekme](const QList<KresBasvuru> &) {
        auto *w = new QWidget;
        auto *lay = new QVBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(AppGap::xs());
        effect(w, [w, lay, c, self, sekme] {
            const TabMode mode = TabMode((*sekme)());
            untracked([&] {
                while (QLayoutItem *item = lay->takeAt(0)) {
                    if (QWidget *x = item->widget()) x->deleteLater();
                    delete item;
                }
                const QList<KresBasvuru> liste = mode == TabMode::beklemede   ? c->bekleyen()
                                                 : mode == TabMode::onaylanan ? c->onaylanan()
                                                                              : c->reddedilen();
                if (liste.isEmpty()) lay->addWidget(bosSekme(mode));
                for (const KresBasvuru &b : liste) lay->addWidget(basvuruKart(b, mode, c, self));
            });
        });
        return w;
    }, views));
    sc.column->addStretch();
    ol->addWidget(sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::lg())), 1);
    adminSayfa(this, QStringLiteral("Kreş Başvuruları"), QStringLiteral("Yeni kreş başvurularını incele ve onayla"),
               AdminPage::basvurular, {yenile([c] { c->retry(); })}, outer);
}

AdminKresBasvurularView::~AdminKresBasvurularView() = default;
