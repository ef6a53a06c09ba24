/*
 * Shows nursery applications in three status tabs and runs the decisions on them. The controller
 * holds the lists and the busy flag, while m_sekme holds the chosen tab; one effect rebuilds the
 * tab strip from them and another refills the cards. A button or menu choice goes through
 * basvuruEylemleri, which looks the application up again by id and starts a detached coroutine
 * that asks, calls the controller and reports the outcome. The coroutines do not touch the lists
 * or cards themselves: the screen follows the controller's state.
 */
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
#include "app/core/ui/components/empty_state.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/admin/controllers/admin_kres_basvurular_controller.h"
#include "app/modules/admin/navigation/admin_page.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "app/core/ui/kit/app_date_box.h"
#include "app/core/ui/kit/app_header_tabs.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The numeric values are the tab indexes: m_sekme is cast to this type, and both the strip's
// labels and the empty states are laid out in this order. Reordering one means reordering all
// three.
enum class TabMode { beklemede, onaylanan, reddedilen };

void sonucToast(const AdminIslemSonucu &r)
{
    // An empty message stays silent, for a failure as much as for a success.
    if (r.mesaj.isEmpty()) return;
    if (r.ok)
        AppToast::success(r.mesaj);
    else
        AppToast::error(r.mesaj, {.title = QStringLiteral("Hata")});
}

QString tirnakli(const KresBasvuru &b) { return QStringLiteral("\"") + b.kresAdi() + QStringLiteral("\""); }

// The parameters are values, not references, because the coroutine outlives the call that started
// it. The shared pointer keeps the controller alive across the waits, and ctx turns null if the
// view is destroyed; the decision then still finishes, but without a toast.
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
    // No value means the dialog was closed without a decision. An empty string is a decision
    // without a reason and goes on to the controller.
    if (!neden) co_return;
    const AdminIslemSonucu r = co_await c->reddet(b, *neden);
    if (ctx) sonucToast(r);
}

QCoro::Task<> geriAlAkisi(QPointer<QWidget> ctx, std::shared_ptr<AdminKresBasvurularController> c, KresBasvuru b,
                          bool sor)
{
    // Asked when an approval is taken back, since the user then loses the ability to sign in.
    // Returning a rejected application to waiting skips the question.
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

// An application on its tab: the nursery, its manager, the sign-up day, the contacts (and the
// reason on the rejected tab), the tab's decisions, inactive while one runs.
KartListe::Satir basvuruSatiri(const KresBasvuru &b, TabMode mode, bool mesgul)
{
    using KartListe::Ton;
    KartListe::Satir k;
    k.id = b.id();
    k.baslik = b.kresAdi();
    k.ikon = Lucide::school;
    // The tone is shared by the icon and the status badge below, so the two cannot disagree.
    k.ikonTonu = {mode == TabMode::beklemede ? Ton::uyari : mode == TabMode::onaylanan ? Ton::basari : Ton::tehlike};
    k.rozetler << KartListe::Rozet{mode == TabMode::beklemede   ? QStringLiteral("Beklemede")
                                   : mode == TabMode::onaylanan ? QStringLiteral("Onaylı")
                                                                : QStringLiteral("Reddedildi"),
                                   k.ikonTonu};
    k.basNot = AppDateBox::metni(b.ilkKayitTarihiVar() ? std::optional<QDate>(b.ilkKayitTarihi().date()) : std::nullopt);
    // With no district the city stands alone; otherwise both are joined, as in "Ankara / Çankaya".
    k.altlar << b.yetkiliAdi() << QStringLiteral("E-posta: ") + b.email() << QStringLiteral("Telefon: ") + b.telefon()
             << QStringLiteral("İl / İlçe: ") + (b.ilce().isEmpty() ? b.sehir() : b.sehir() + QStringLiteral(" / ") + b.ilce());
    if (mode == TabMode::reddedilen)
        k.altlar << QStringLiteral("Red Nedeni: ") + (b.redNedeni() && !b.redNedeni()->isEmpty() ? *b.redNedeni() : QStringLiteral("—"));
    KartListe::Ek e;
    e.cerceve = false;
    // Button order is a contract with basvuruEylemleri, which receives only the index: on the
    // waiting tab 0 approves and 1 rejects. The other two tabs have a single button.
    switch (mode) {
    case TabMode::beklemede:
        e.dugmeler = {{QStringLiteral("Onayla"), {Ton::basari}, false, mesgul}, {QStringLiteral("Reddet"), {Ton::tehlike}, false, mesgul}};
        break;
    case TabMode::onaylanan: e.dugmeler = {{QStringLiteral("Onayı Geri Al"), {Ton::tehlike}, false, mesgul}}; break;
    case TabMode::reddedilen: e.dugmeler = {{QStringLiteral("Beklemeye Al"), {Ton::birincil}, false, mesgul}}; break;
    }
    // Menu names are taken from the buttons, so both lists keep the same order and the same index
    // means the same decision.
    for (const KartListe::Dugme &d : e.dugmeler) k.menuAdlari << d.metin;
    k.ek = e;
    return k;
}

QList<KresBasvuru> sekmeninListesi(const AdminKresBasvurularController &c, TabMode mode)
{
    // Must agree with TabMode and the labels of the strip; a value that is neither of the first
    // two gives the rejected list.
    return mode == TabMode::beklemede ? c.bekleyen() : mode == TabMode::onaylanan ? c.onaylanan() : c.reddedilen();
}

KartListesi::Eylemler basvuruEylemleri(std::shared_ptr<AdminKresBasvurularController> c, QPointer<QWidget> ctx, Rx<int> *sekme)
{
    // The decision `i` of the row's tab, on the application as the tab holds it now.
    const auto calistir = [c, ctx, sekme](const KartListe::Satir &k, int i) {
        // ctx is tested before sekme is used, because sekme points into the view. peekBusy() turns
        // away a second decision while one runs, even if the row was drawn before its buttons
        // became inactive.
        if (!ctx || i < 0 || c->islemde.peekBusy()) return;
        const TabMode mode = TabMode(sekme->peek());
        for (const KresBasvuru &b : sekmeninListesi(*c, mode)) {
            // The id is searched for in the current list instead of trusting the row's data. If
            // the application has left the tab meanwhile, the loop ends and nothing happens.
            if (b.id() != k.id) continue;
            const QString log = QStringLiteral("admin.basvuru");
            if (mode == TabMode::beklemede) return spawnDetached(i == 0 ? onaylaAkisi(ctx, c, b) : reddetAkisi(ctx, c, b), log);
            // Both remaining tabs lead to the same action; only the approved one asks first.
            return spawnDetached(geriAlAkisi(ctx, c, b, mode == TabMode::onaylanan), log);
        }
    };
    KartListesi::Eylemler e;
    e.dugme = calistir;
    e.menu = KartListe::dugmeMenusu(calistir);
    return e;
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
        // Leaves the switch for the return below it, so the function has a result on all paths.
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
        // Room for three lines of the current font plus 16 pixels: a line spacing of 18 gives 3 *
        // 18 + 16 = 70.
        alan->setFixedHeight(3 * alan->fontMetrics().lineSpacing() + 16);
        col->addWidget(alan);
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *iptal = new AppButton(QStringLiteral("İptal"), AppButton::Variant::text, body);
        // Guarded, as a click handler may run after the modal has gone.
        QPointer<QWidget> pm(modal);
        // Closes without a value, which is how the caller below tells cancelling from an empty
        // reason.
        QObject::connect(iptal, &QAbstractButton::clicked, body, [pm] { if (pm) AdaptiveModal::close(pm); });
        row->addWidget(iptal);
        auto *reddet = new AppButton(QStringLiteral("Reddet"), AppButton::Variant::filled, body);
        reddet->setFillColor(AppThemeContext(body).colors().danger.shade500);
        QObject::connect(reddet, &QAbstractButton::clicked, body, [pm, alan] {
            // Outer spaces are removed, so "  eksik belge " becomes "eksik belge" and a field of
            // spaces gives an empty string. Wrapped in a QVariant, even that empty string keeps
            // the type QString.
            if (pm) AdaptiveModal::close(pm, QVariant(alan->toPlainText().trimmed()));
        });
        row->addWidget(reddet);
        col->addLayout(row);
        alan->setFocus();
        return body;
    };
    const QVariant v = co_await showAdaptiveModal(context, QStringLiteral("Red Nedeni"), std::move(builder));
    // The type is tested, not the content: testing for an empty text would turn a rejection
    // without a reason into a cancel.
    if (v.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return v.toString();
}

AdminKresBasvurularView::AdminKresBasvurularView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminKresBasvurularView"));
    m_c = Di::findShared<AdminKresBasvurularController>();
    PageRefresh::katil(this, m_c);
    // A local copy, so the lambdas below hold the controller themselves and need not capture this.
    auto c = m_c;
    auto *outer = new QWidget;
    auto *ol = new QVBoxLayout(outer);
    ol->setContentsMargins(0, 0, 0, 0);

    // The tab strip, with the counts of the list held.
    auto *serit = new QWidget(outer);
    auto *seritRow = new QHBoxLayout(serit);
    seritRow->setContentsMargins(AppGap::md(), 0, AppGap::md(), 0);
    // Points at the view's own member, so both effects and the tab callback share one selection.
    Rx<int> *sekme = &m_sekme;
    effect(serit, [serit, seritRow, c, sekme] {
        (void)c->basvurular.valueVersion();
        (void)c->basvurular.phase();
        const int secili = (*sekme)();
        // The reads above are the effect's dependencies. The rebuild is untracked so that what it
        // reads while counting and creating widgets adds no more.
        untracked([&] {
            while (QLayoutItem *item = seritRow->takeAt(0)) {
                // The old strip is removed with deleteLater because the rebuild can be caused by a
                // tap inside it, whose handler may still be running. The layout item is not a
                // QObject and is deleted directly.
                if (QWidget *w = item->widget()) w->deleteLater();
                delete item;
            }
            const QStringList labels{
                QStringLiteral("Beklemede (") + QString::number(c->bekleyen().size()) + QLatin1Char(')'),
                QStringLiteral("Onaylananlar (") + QString::number(c->onaylanan().size()) + QLatin1Char(')'),
                QStringLiteral("Reddedilenler (") + QString::number(c->reddedilen().size()) + QLatin1Char(')')};
            seritRow->addWidget(new AppHeaderTabs(labels, secili, [sekme](int i) { *sekme = i; }, serit), 1);
        });
    });
    ol->addWidget(serit);

    ScrollColumn sc = makeScrollColumn(AppGap::xs());
    // No empty view is set here: the list as a whole can hold applications while the chosen tab
    // has none, so emptiness is handled per tab below.
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Başvurular alınamadı");
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        for (int i = 0; i < 4; ++i) l->addWidget(new CardSkeleton(w));
        return w;
    };
    QPointer<QWidget> ctx(this);
    // The builder ignores the list it is given; the effect inside reads the controller, so new
    // data or another tab refills the same widgets.
    sc.column->addWidget(LoadRegion::of<QList<KresBasvuru>>(sc.content, c->basvurular, [c, ctx, sekme](const QList<KresBasvuru> &) {
        auto *w = new QWidget;
        auto *lay = new QVBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        auto *liste = new KartListesi(basvuruEylemleri(c, ctx, sekme), w);
        liste->setAccessibleName(QStringLiteral("Başvurular"));
        lay->addWidget(liste);
        QList<QWidget *> boslar;
        // All three empty states are made once, in TabMode order, and then only shown or hidden.
        // The layout gives them w as their parent.
        for (TabMode m : {TabMode::beklemede, TabMode::onaylanan, TabMode::reddedilen}) lay->addWidget(boslar.emplaceBack(bosSekme(m)));
        effect(w, [liste, boslar, c, sekme] {
            const TabMode mode = TabMode((*sekme)());
            (void)c->basvurular.valueVersion();
            // A tracked read, so the rows are rebuilt with inactive buttons when a decision starts
            // and with active ones when it ends.
            const bool mesgul = c->islemde.busy();
            QList<KartListe::Satir> rows;
            untracked([&] {
                for (const KresBasvuru &b : sekmeninListesi(*c, mode)) rows.append(basvuruSatiri(b, mode, mesgul));
                // At most one is visible: for an empty approved tab, i == 1 matches and 0 and 2
                // stay hidden.
                for (int i = 0; i < boslar.size(); ++i) boslar[i]->setVisible(rows.isEmpty() && i == int(mode));
                liste->setVisible(!rows.isEmpty());
                // Last, because rows is moved away here and the visibility tests above still need
                // it.
                liste->goster(std::move(rows));
            });
        });
        return w;
    }, views, LoadRegion::followsItself<QList<KresBasvuru>>()));
    sc.column->addStretch();
    ol->addWidget(sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::xs(), AppGap::md(), AppGap::lg())), 1);
    adminSayfa(this, QStringLiteral("Kreş Başvuruları"), QStringLiteral("Yeni kreş başvurularını incele ve onayla"),
               AdminPage::basvurular, {AdminStil::yenile([c] { c->retry(); })}, outer);
}

AdminKresBasvurularView::~AdminKresBasvurularView() = default;
