/*
 * Puts deletion requests on a page driven by one shared controller: the chips write the chosen
 * status into it, and the painted list draws its rows from the requests it holds. A press on a row
 * comes back as the row's id and a button index, which talepEylemleri turns into an operation code
 * after looking the request up again. onayLaIsle then asks for confirmation and only after a yes
 * calls the controller's isle. The button order in talepSatiri and the indexes read in
 * talepEylemleri have to stay in step.
 */
#include "app/modules/kres/views/yonetim/kres_kvkk_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/modules/kres/controllers/kres_kvkk_controller.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/core/ui/kit/app_arama_filtre.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/reactive/di.h"

#include <QCoroTask>
#include <QPointer>

using Ctl = std::shared_ptr<KresKvkkController>;

namespace {

// A status outside these four falls to bilgi, so an unfamiliar code still gets a coloured badge.
KartListe::Ton durumTonu(const QString &durum)
{
    using KartListe::Ton;
    if (durum == QLatin1String("beklemede")) return {Ton::uyari};
    if (durum == QLatin1String("tamamlandi")) return {Ton::basari};
    if (durum == QLatin1String("reddedildi")) return {Ton::tehlike};
    if (durum == QLatin1String("iptal")) return {Ton::soluk};
    return {Ton::bilgi};
}

// The fallback word keeps the row title and the confirmation sentence whole: with an empty name
// the text reads "Silme talebi tamamlanacak ve çocuk pasif kalacak."
QString cocukAdi(const KvkkTalepModel &talep)
{
    return talep.cocukAdSoyad().isEmpty() ? QStringLiteral("çocuk") : talep.cocukAdSoyad();
}

// The arguments are taken by value because the coroutine outlives the call that starts it: talep
// comes from a loop reference that is gone once the dialog suspends this frame.
QCoro::Task<> onayLaIsle(QPointer<QWidget> ctx, Ctl c, KvkkTalepModel talep, QString islem)
{
    const QString ad = cocukAdi(talep);
    // Every code other than "tamamla" gets the cancelling texts, while islem itself goes on to the
    // controller unchanged. A third operation would need its own wording here.
    const bool tamamla = islem == QLatin1String("tamamla");
    const QString baslik = tamamla ? QStringLiteral("Talebi tamamla") : QStringLiteral("Talebi iptal et");
    const QString mesaj = tamamla ? QStringLiteral("Silme talebi tamamlanacak ve ") + ad +
                                        QStringLiteral(" pasif kalacak. Bu işlem geri alınamaz. Onaylıyor musunuz?")
                                  : QStringLiteral("Silme talebi iptal edilecek ve ") + ad +
                                        QStringLiteral(" yeniden aktifleştirilecek. Onaylıyor musunuz?");
    const QString dugme = tamamla ? QStringLiteral("Tamamla") : QStringLiteral("İptal Et");
    const bool onay = co_await showConfirmDialog(ctx, baslik, mesaj, dugme, tamamla);
    // The page can be destroyed while the dialog waits. The QPointer is then null and the request
    // stays unsettled, just as after a refusal.
    if (!onay || !ctx) co_return;
    co_await c->isle(talep.id(), islem);
}

// The button and the menu entry share these labels, so their wording cannot drift apart.
const QString kIptal = QStringLiteral("İptal");
const QString kTamamla = QStringLiteral("Tamamla");

// A request: the child, the date and who asked, the raw status, the reason; "İptal" and
// "Tamamla" while it waits, both inactive while a settle runs.
KartListe::Satir talepSatiri(const Ctl &c, const KvkkTalepModel &talep)
{
    KartListe::Satir k;
    k.id = talep.id();
    k.baslik = cocukAdi(talep);
    k.ikon = Lucide::shield;
    k.ikonTonu = {KartListe::Ton::ikincil};
    k.rozetler << KartListe::Rozet{talep.durum(), durumTonu(talep.durum())};
    k.altlar << talep.tarih() + QStringLiteral(" · talep eden: ") + talep.talepEdenRol();
    KartListe::Ek e;
    if (!talep.gerekce().isEmpty()) e.satirlar << talep.gerekce();
    // Only a waiting request gets buttons and menu names; a settled one has nothing to press.
    if (talep.beklemede()) {
        // The flag is as old as the row's last build, so the press handler checks the controller
        // once more.
        const bool mesgul = c->isleme.busy();
        // The order is a contract: index 0 is "İptal" and index 1 "Tamamla" when talepEylemleri
        // reads the press.
        e.dugmeler = {{kIptal, {KartListe::Ton::soluk}, false, mesgul}, {kTamamla, {KartListe::Ton::birincil}, true, mesgul}};
        k.menuAdlari << kIptal << kTamamla;
    }
    // A settled request without a reason has neither lines nor buttons and stays a plain row
    // without the extra part.
    if (!e.satirlar.isEmpty() || !e.dugmeler.isEmpty()) k.ek = e;
    return k;
}

KartListesi::Eylemler talepEylemleri(Ctl c, QPointer<QWidget> ctx)
{
    // One settle at a time, on the request as the list holds it now.
    const auto isle = [c, ctx](qint64 id, const QString &islem) {
        // A press is dropped when the page is gone, when another settle runs, or when the list has
        // no value to search.
        if (!ctx || c->isleme.peekBusy() || !c->talepler.hasValue()) return;
        // If the id is no longer in the list, or its request has stopped waiting, the loop ends
        // without a match and nothing happens.
        for (const KvkkTalepModel &t : c->talepler.value())
            if (t.id() == id && t.beklemede())
                return spawnDetached(onayLaIsle(ctx, c, t, islem), QStringLiteral("kres.kvkk"));
    };
    KartListesi::Eylemler e;
    e.dugme = [isle](const KartListe::Satir &k, int i) {
        // A negative index is ignored, 0 cancels and anything above completes.
        if (i >= 0) isle(k.id, i == 0 ? QStringLiteral("iptal") : QStringLiteral("tamamla"));
    };
    // The menu is made from the button handler, so both routes pass the same checks. e.dugme must
    // be set before this line.
    e.menu = KartListe::dugmeMenusu(e.dugme);
    return e;
}

QWidget *govde(Ctl c)
{
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    // The selected chip is read from the controller at each build, so the choice lives there and
    // not in the widget.
    body.column->addWidget(appSabitYukseklik(new Reactive(content, [c](Reactive &r) {
        r.set(appFiltreCipleri(KresKvkkController::durumlar(), c->durum(), [c](const QString &k) { c->durumSec(k); }));
    })));
    // The row source gives an empty list while there is no value, so value() is not called on a
    // load that has none.
    body.column->addWidget(KartListe::boyaliListe<KvkkTalepModel>(
        content, c->talepler, QStringLiteral("KVKK talepleri yüklenemedi"), [c] { c->retry(); },
        [] { return new AppEmptyState(Lucide::shieldCheck, QStringLiteral("Talep yok"), QStringLiteral("Bu filtreye uyan KVKK talebi bulunamadı.")); },
        [c] { return c->talepler.hasValue() ? c->talepler.value() : QList<KvkkTalepModel>{}; },
        [c](const KvkkTalepModel &t) { return talepSatiri(c, t); }, talepEylemleri(c, QPointer<QWidget>(content)),
        QStringLiteral("KVKK talepleri")));
    return appListeSonu(body);
}

} // namespace

// The base is constructed before m_c, so the body cannot use the member and the controller is
// looked up twice. Both lookups must give the same object, or controller() would differ from what
// the page shows.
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
