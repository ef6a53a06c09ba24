/*
 * Lists requests to delete a child's data, filters them by status and lets an administrator
 * complete or cancel those still waiting. The controller owns the filter, the list and the busy
 * flag; the chips write the filter, and two effects redraw the chips and the cards when that state
 * changes. A choice on a card passes through kvkkEylemleri, which finds the request again in the
 * current list and starts onaylaIsle. That coroutine asks for confirmation, hands the request to
 * the controller and shows the result.
 */
#include "app/modules/admin/views/admin_kvkk_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_filter_chip.h"
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/admin/controllers/admin_kvkk_controller.h"
#include "app/modules/admin/navigation/admin_page.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/core/ui/kit/app_date_box.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

KartListe::Ton durumTonu(KvkkDurum d)
{
    switch (d) {
    case KvkkDurum::beklemede: return {KartListe::Ton::uyari};
    case KvkkDurum::tamamlandi: return {KartListe::Ton::basari};
    // Cancelled shares the muted tone after the switch, which also covers a value outside the
    // listed cases.
    case KvkkDurum::iptal: break;
    }
    return {KartListe::Ton::soluk};
}

// Taken by value because the coroutine runs on after its caller has returned; talep is thus a copy
// that a reload of the list cannot change during the question.
QCoro::Task<> onaylaIsle(QPointer<QWidget> ctx, std::shared_ptr<AdminKvkkController> c, admin::KvkkTalep talep,
                         QString islem)
{
    // A blank name is replaced by a general word so that the sentence still reads properly.
    const QString cocuk = talep.cocukAdSoyad().trimmed().isEmpty() ? QStringLiteral("çocuk") : talep.cocukAdSoyad().trimmed();
    // Any text other than "tamamla" is worded as a cancellation, yet islem goes to the controller
    // unchanged. The two strings sent by kvkkEylemleri must therefore stay exactly as they are.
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
    // Quiet in two cases: the view has gone, or the result is marked as ignored. Neither means
    // that the administrator's request failed.
    if (!ctx || r.yoksayildi()) co_return;
    if (r.ok)
        AppToast::success(r.mesaj, {.title = QStringLiteral("KVKK")});
    else
        AppToast::error(r.mesaj, {.title = QStringLiteral("Hata")});
}

// Shared by the buttons and the menu of a row, so the two show the same wording.
const QString kIptal = QStringLiteral("İptal");
const QString kTamamla = QStringLiteral("Tamamla");

// A request: the child, who asked, the status, the reason, whether the child is active and the
// day; "İptal" and "Tamamla" while it waits, both inactive while a decision runs.
KartListe::Satir kvkkSatiri(const admin::KvkkTalep &talep, bool mesgul)
{
    using KartListe::Ton;
    KartListe::Satir k;
    k.id = talep.id();
    const QString ad = talep.cocukAdSoyad().trimmed();
    k.baslik = ad.isEmpty() ? QStringLiteral("(isimsiz)") : ad;
    k.ikon = Lucide::shield;
    k.ikonTonu = {Ton::ikincil};
    k.rozetler << KartListe::Rozet{etiket(talep.durum()), durumTonu(talep.durum())};
    k.basNot = AppDateBox::metni(talep.olusturmaTarihi().date());
    k.altlar << QStringLiteral("Talep eden: ") + talep.talepEdenRol()
             << (talep.cocukAktif() ? QStringLiteral("Çocuk aktif") : QStringLiteral("Çocuk pasif"));
    KartListe::Ek e;
    // Trimming serves only the test for a blank reason; the text itself is shown as it was
    // written.
    if (talep.gerekce() && !talep.gerekce()->trimmed().isEmpty()) e.satirlar << *talep.gerekce();
    e.cerceve = false;
    if (talep.durum() == KvkkDurum::beklemede) {
        // The order fixes the indexes read in kvkkEylemleri: 0 cancels, 1 completes. The menu
        // names on the next line must follow the same order, or a menu choice would run the
        // opposite decision.
        e.dugmeler = {{kIptal, {Ton::soluk}, false, mesgul}, {kTamamla, {Ton::tehlike}, true, mesgul}};
        k.menuAdlari << kIptal << kTamamla;
    }
    // The extra part is attached only if it has a reason or buttons; a completed request without a
    // reason stays a plain row.
    if (!e.satirlar.isEmpty() || !e.dugmeler.isEmpty()) k.ek = e;
    return k;
}

KartListesi::Eylemler kvkkEylemleri(std::shared_ptr<AdminKvkkController> c, QPointer<QWidget> ctx)
{
    // One decision at a time, on the request as the list holds it now.
    const auto isle = [c, ctx](qint64 id, const QString &islem) {
        // hasValue() comes before the list is read below, as there may be none while loading or
        // after a failure.
        if (!ctx || c->isleme.peekBusy() || !c->talepler.hasValue()) return;
        for (const admin::KvkkTalep &t : c->talepler.value())
            if (t.id() == id && t.durum() == KvkkDurum::beklemede) return spawnDetached(onaylaIsle(ctx, c, t, islem), QStringLiteral("admin.kvkk"));
    };
    KartListesi::Eylemler e;
    e.dugme = [isle](const KartListe::Satir &k, int i) {
        // A negative index is no choice. Of the others, 0 cancels and the rest complete, which
        // fits the two buttons of a waiting row.
        if (i >= 0) isle(k.id, i == 0 ? QStringLiteral("iptal") : QStringLiteral("tamamla"));
    };
    // Built from e.dugme, so it has to follow that assignment; the menu then runs the same code as
    // the buttons.
    e.menu = KartListe::dugmeMenusu(e.dugme);
    return e;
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
        // The one tracked read of this effect: choosing a filter redraws the chips, while changes
        // to the list leave them alone.
        const std::optional<KvkkDurum> filtre = c->durumFiltre();
        untracked([&] {
            while (QLayoutItem *item = chipRow->takeAt(0)) {
                // Deferred, since the tap that changed the filter may still be running inside one
                // of these chips.
                if (QWidget *w = item->widget()) w->deleteLater();
                delete item;
            }
            chipRow->addWidget(new AppFilterChip(QStringLiteral("Tümü"), !filtre, [c] { c->durumSec(std::nullopt); }, chips));
            for (KvkkDurum d : kvkkDurumlari) {
                chipRow->addWidget(new AppFilterChip(etiket(d), filtre == d, [c, d, filtre] {
                    // Tapping the selected chip clears the filter. With beklemede chosen, a tap on
                    // it selects everything and a tap on another status switches to that one.
                    // filtre is the value from this redraw, and each change makes new chips with a
                    // new copy.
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
    QPointer<QWidget> ctx(this);
    sc.column->addWidget(LoadRegion::of<QList<admin::KvkkTalep>>(sc.content, c->talepler, [c, ctx](const QList<admin::KvkkTalep> &) {
        auto *liste = new KartListesi(kvkkEylemleri(c, ctx));
        liste->setAccessibleName(QStringLiteral("KVKK talepleri"));
        effect(liste, [liste, c] {
            // Read outside untracked, as is the list below, so both the start or end of a decision
            // and new data redraw the rows.
            const bool mesgul = c->isleme.busy();
            QList<KartListe::Satir> rows;
            // Without a value the rows stay empty and value() is not called.
            if (c->talepler.hasValue())
                for (const admin::KvkkTalep &t : c->talepler.value()) rows.append(kvkkSatiri(t, mesgul));
            // Filling the list is untracked, so whatever it reads does not become a reason to run
            // this effect again.
            untracked([&] { liste->goster(std::move(rows)); });
        });
        // Gives the lambda the return type QWidget * instead of the deduced KartListesi *.
        return static_cast<QWidget *>(liste);
    }, views, LoadRegion::followsItself<QList<admin::KvkkTalep>>()));
    sc.column->addStretch();
    ol->addWidget(sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::lg())), 1);
    adminSayfa(this, QStringLiteral("KVKK Silme Talepleri"), QStringLiteral("Veri silme taleplerini yönet"), AdminPage::kvkk,
               {AdminStil::yenile([c] { c->retry(); })}, outer);
}

AdminKvkkView::~AdminKvkkView() = default;
