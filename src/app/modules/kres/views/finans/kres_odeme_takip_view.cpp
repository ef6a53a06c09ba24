/*
 * Draws the payment list with its figures, filters, selection bar and receipt cards, and puts the
 * same body into two page scaffolds. The widgets read the controller inside effects and Reactive
 * builders and send typing and clicks back to its setters, so filters and selection live in the
 * controller rather than in a page. For the list, a read pass turns the filtered rows into
 * positions, kartSatiri turns each position into a card, and the card's actions find the payment
 * again by its id before opening a surface. Header actions look the controller up at the click,
 * while the body and the "Yeni Plan" button receive it when they are built.
 */
#include "app/modules/kres/views/finans/kres_odeme_takip_view.h"
#include "app/core/ui/kit/app_page_parts.h"

#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_stat_card.h"
#include "app/core/page/load_notice.h"
#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_action_button.h"
#include "app/core/ui/components/app_status_badge.h"
#include "app/core/ui/components/islem_menusu.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_yerlesim.h"
#include "app/core/ui/kit/app_form_alanlari.h"
#include "app/modules/kres/controllers/finans/kres_odeme_takip_controller.h"
#include "app/modules/kres/services/kres_personel_export_service.h"
#include "app/modules/kres/views/finans/kres_odeme_dialoglari.h"
#include "app/modules/kres/widgets/finans/finans_kit.h"
#include "app/modules/kres/widgets/finans/finans_utils.h"
#include "app/modules/ortak/widgets/kart_listesi.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

using Satir = KresOdemeTakipController::Satir;
using Ctl = std::shared_ptr<KresOdemeTakipController>;

namespace {

const QString kLog = QStringLiteral("kres.odemeler");

// The page constructors pass the result straight to kresOdemeTakipBody, which dereferences it, so
// the controller has to be registered before a page is built. The header actions test it for null
// instead.
Ctl denetim() { return Di::findShared<KresOdemeTakipController>(); }

// The five cards get their label, icon and colour once and start without a value; the effect at
// the end fills them together from the controller.
QWidget *ozet(KresOdemeTakipController *c, QWidget *parent)
{
    // Built once and followed: a grid rebuilt on every change would be measured anew each time.
    const auto renk = [](ColorScale AppColors::*scale) {
        // Returns a function of the theme rather than a colour: the member pointer names the
        // scale, and the shade is read from whichever theme is passed in at the time.
        return [scale](const AppThemeContext &t) { return (t.colors().*scale).shade500; };
    };
    const auto kart = [](const char *ad, const QString &label, char32_t icon, AppStatCard::ColorFn color) {
        auto *k = new AppStatCard(label, QString(), icon, std::move(color));
        k->setObjectName(QString::fromUtf8(ad));
        return k;
    };
    AppStatCard *bekliyor = kart("odemeBekliyor", QStringLiteral("Bekliyor"), Lucide::clock, renk(&AppColors::warning));
    AppStatCard *gecikti = kart("odemeGecikti", QStringLiteral("Gecikti"), Lucide::triangleAlert, renk(&AppColors::danger));
    AppStatCard *odendi = kart("odemeOdendi", QStringLiteral("Ödendi"), Lucide::circleCheck, renk(&AppColors::success));
    AppStatCard *bekleyenTutar = kart("odemeBekleyenTutar", QStringLiteral("Bekleyen Tutar"), Lucide::wallet, renk(&AppColors::warning));
    AppStatCard *tahsilat = kart("odemeTahsilat", QStringLiteral("Tahsilat"), Lucide::chartBar, renk(&AppColors::primary));
    auto *grid = new AppStatGrid({bekliyor, gecikti, odendi, bekleyenTutar, tahsilat}, parent);
    grid->setObjectName(QStringLiteral("odemeOzet"));
    effect(grid, [=] {
        // Before the rows arrive the counters could only suggest that nothing is owed, so the grid
        // is hidden. Returning early also leaves the counters unread, and the effect then waits on
        // the load state alone.
        const bool var = c->odemeler.hasValue();
        grid->setVisible(var);
        if (!var) return;
        bekliyor->setValue(QString::number(c->bekleyenSayisi()));
        gecikti->setValue(QString::number(c->gecikenSayisi()));
        odendi->setValue(QString::number(c->odenenSayisi()));
        bekleyenTutar->setValue(FinansUtils::formatTL(c->bekleyenTutar()));
        tahsilat->setValue(FinansUtils::formatTL(c->tahsilEdilenTutar()));
    });
    return grid;
}

// The month picker and "Seç" / "Vazgeç".
QWidget *ayVeAraclar(KresOdemeTakipController *c, QWidget *parent)
{
    // The controller is read inside the builder, so a change in the months on offer, the chosen
    // month or the selection mode rebuilds the picker and the button together.
    return appSabitYukseklik(new Reactive(parent, [c](Reactive &r) {
        auto *w = new QWidget;
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppGap::xs());
        QList<AppSecenek> aylar{{QString(), KresOdemeTakipController::ayEtiketi(QString())}};
        for (const QString &k : c->mevcutAylar()) aylar.append({k, KresOdemeTakipController::ayEtiketi(k)});
        const QString secili = c->seciliAy();
        // A chosen month no longer among the rows still filters: it stays offered.
        bool var = false;
        // If the rows hold only May and June while April is chosen, no key matches and April is
        // appended as the last option. With no month chosen the empty key matches the first entry,
        // so nothing is added.
        for (const auto &a : aylar) var = var || a.first == secili;
        if (!var) aylar.append({secili, KresOdemeTakipController::ayEtiketi(secili)});
        row->addWidget(appSecimAlani(QStringLiteral("Ay"), aylar, secili, [c](const QString &k) { c->setAy(k); }, w), 1);
        const bool secim = c->secimModu();
        auto *sec = new AppActionButton(secim ? QStringLiteral("Vazgeç") : QStringLiteral("Seç"),
                                        AppActionButton::Variant::outlined, w);
        sec->setAccessibleName(sec->label());
        if (secim) sec->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        QObject::connect(sec, &QAbstractButton::clicked, w, [c] { c->secimModunuToggle(); });
        row->addWidget(sec, 0, Qt::AlignBottom);
        r.set(w);
    }));
}

// Runs detached from the bar that started it. The QPointer notices when that bar is gone before
// the question is asked, and the coroutine's own share keeps the controller alive across both
// awaits. The count only words the question: the delete call takes no ids and works from the
// controller's state once the answer is in.
QCoro::Task<> topluSilOnay(QPointer<QWidget> context, Ctl c)
{
    const int n = int(c->silinecekIdler().size());
    if (n == 0 || !context) co_return;
    const auto sonuc = co_await appSilOnay(context, QString::number(n) + QStringLiteral(" ödeme"));
    if (!sonuc) co_return;
    co_await c->seciliOdemeleriSil();
}

// The builder reads through the raw pointer; the shared one is captured for the delete task, which
// may outlast the page.
QWidget *secimBar(Ctl shared, QWidget *parent)
{
    KresOdemeTakipController *c = shared.get();
    return appSabitYukseklik(new Reactive(parent, [c, shared](Reactive &r) {
        // Outside the selection mode no widget is set at all, and the mode is the only thing read,
        // so other changes do not rebuild an absent bar.
        if (!c->secimModu()) {
            r.set(nullptr);
            return;
        }
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("secimBar"));
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(AppGap::xs(), AppGap::xxs(), AppGap::xs(), AppGap::xxs());
        auto *tumu = new AppActionButton(QStringLiteral("Tümünü Seç"), AppActionButton::Variant::text, w);
        tumu->setAccessibleName(QStringLiteral("Tümünü Seç"));
        QObject::connect(tumu, &QAbstractButton::clicked, w, [c] { c->tumunuSecToggle(); });
        row->addWidget(tumu);
        // What a delete would remove: the selected rows the filters show.
        const int n = int(c->silinecekIdler().size());
        auto *sayi = appMetin(QString::number(n) + QStringLiteral(" seçili"), [](const AppThemeContext &t) { return t.text().bodyMedium.withWeight(700); }, false, w);
        sayi->setObjectName(QStringLiteral("seciliSayisi"));
        row->addWidget(sayi, 1);
        auto *sil = new AppActionButton(QStringLiteral("Sil"), AppActionButton::Variant::filled, w);
        sil->setAccessibleName(QStringLiteral("Sil"));
        sil->setAccentFn([](const AppThemeContext &t) { return t.colors().danger.shade500; });
        // With five rows ticked and two of them shown by the filters, n is 2 and the button works;
        // if the filters hide all five, n is 0 and it is off. Reading busy() here rebuilds the bar
        // when a bulk delete starts or ends, which blocks a second one meanwhile.
        sil->setEnabled(n > 0 && !c->topluSilme.busy());
        QObject::connect(sil, &QAbstractButton::clicked, w, [w, shared] {
            spawnDetached(topluSilOnay(QPointer<QWidget>(w), shared), kLog);
        });
        row->addWidget(sil);
        r.set(w);
    }));
}

// A shown payment: its place in the rows it was read from, which it keeps alive (a row of a
// large nursery's list is not copied to be shown).
struct GosterilenOdeme {
    // QList is implicitly shared, so 300 shown payments hold 300 references to one buffer.
    // Changing the list through one of these entries would detach it and copy every row.
    QList<Satir> tum;
    // A position in tum, not in the filtered order, and meaningful only for this snapshot.
    qsizetype i = 0;
};

// A payment's card: the child, the kind, period and due date, the amount and status, the
// transfer receipt under it. A tap takes a payment, or edits a paid row; in the selection mode
// it ticks the row.
KartListe::Satir kartSatiri(KresOdemeTakipController *c, const Satir &s, QDate bugun, const KartListe::Ortak &ortak)
{
    using KartListe::Ton;
    // Worked out once for the day the pass started with; the badge, tones, amount and action name
    // below all hang on this one value.
    const QString durum = KresOdemeTakipController::satirDurum(s, bugun);
    KartListe::Satir k;
    k.id = s.id;
    k.baslik = s.cocukAdi;
    // A payment without a child's name is headed by its plan's name, and by a dash when that is
    // empty too, so the card always has a title.
    if (k.baslik.isEmpty()) k.baslik = s.planAdi;
    if (k.baslik.isEmpty()) k.baslik = QStringLiteral("-");
    // A plan's instalments repeat their kind, period and due day: the line is kept once.
    k.altlar = ortak.metinler({s.tur.value_or(QStringLiteral("Aidat")) + QStringLiteral(" • ") + s.donem + QStringLiteral(" • Vade: ") + s.vade});
    // One tone for both badge and icon. A status other than the three named here falls to the info
    // tone.
    const Ton ton{durum == u"odendi" ? Ton::basari : durum == u"odenmedi" ? Ton::uyari : durum == u"gecikti" ? Ton::tehlike : Ton::bilgi};
    k.rozetler = ortak.rozetler({KartListe::Rozet{KresOdemeTakipController::durumAdi(durum), ton}});
    // A payment without an amount is shown as zero.
    const double tutar = s.tutar.value_or(0.0);
    // The amount's tone comes from its own test and is either success or danger, so it can differ
    // from the badge: an "odenmedi" row has a warning badge but never a warning amount.
    const bool gelir = FinansUtils::gelirMi(tutar, durum == u"odendi");
    k.sag = ortak.metin(FinansUtils::isaretliTL(tutar, durum == u"odendi"));
    k.sagTonu = {gelir ? Ton::basari : Ton::tehlike};
    k.ikon = Lucide::wallet;
    k.ikonTonu = ton;
    const bool secim = c->secimModu();
    // Set only in the selection mode, where 1 is a ticked and 0 an unticked row.
    if (secim) k.secim = c->seciliMi(k.id) ? 1 : 0;
    // One busy state serves all rows: while a decision on one receipt is being sent, the buttons
    // on every card are inactive.
    k.ek = KresOdemeDialog::dekontEki(s, c->dekontIslemi.busy());
    // Names what birincil in kartEylemleri will do for the same mode and status. The two sets of
    // conditions have to change together, or the card would announce one action and run another.
    k.eylemAdi = secim ? QStringLiteral("Seç") : durum == u"odendi" ? QStringLiteral("Düzenle") : QStringLiteral("Ödeme Al");
    // Only a card with a receipt has more than its one action to name. The order is that of the
    // menu in kartEylemleri: the main action, the picture, then the receipt's buttons.
    if (k.ek) {
        k.menuAdlari << k.eylemAdi << k.ek->resimAdi;
        for (const auto &d : k.ek->dugmeler) k.menuAdlari << d.metin;
    }
    return k;
}

// The handlers are given the card as it was drawn, which may be older than the rows. The main and
// receipt actions therefore look the payment up by id and do nothing when it is no longer there.
KartListesi::Eylemler kartEylemleri(Ctl shared, QPointer<QWidget> ctx)
{
    const auto birincil = [shared, ctx](const KartListe::Satir &k) {
        if (!ctx) return;
        // In the selection mode a tap only ticks, whatever the row's status. peek() reads the mode
        // without subscribing, as a click handler has nothing to rerun.
        if (shared->secimModu.peek()) return shared->satirSecToggle(k.id);
        const std::optional<Satir> s = shared->satirBul(k.id);
        if (!s) return;
        // The status is taken from the row just found, not from the card, so a payment marked paid
        // since the card was drawn opens its form instead of being taken a second time.
        if (KresOdemeTakipController::satirDurum(*s) == u"odendi") return KresOdemeDialog::odemeFormSheet(ctx, shared, *s);
        KresOdemeDialog::odemeSheet(ctx, shared, k.id);
    };
    // The receipt's picture (-1), "Reddet" (0) and "Onayla" (1).
    const auto dekont = [shared, ctx](const KartListe::Satir &k, int i) {
        const std::optional<Satir> s = shared->satirBul(k.id);
        if (!ctx || !s) return;
        if (i < 0) return KresOdemeDialog::dekontBuyut(ctx, *s);
        // The picture above stays available during a decision, but refusing and approving stop
        // here. Inactive buttons alone are not enough, since a menu opened before the decision
        // started can still be clicked.
        if (shared->dekontIslemi.peekBusy()) return;
        if (i == 0) return KresOdemeDialog::redNotDialog(ctx, shared, k.id);
        // i is the button's place in the receipt's list, so everything past 0 approves: adding or
        // reordering buttons in dekontEki means changing this mapping. The empty then() drops the
        // bool, leaving a task without a result to detach.
        spawnDetached(shared->dekontOnayla(k.id).then([](bool) {}), kLog);
    };
    KartListesi::Eylemler e;
    e.birincil = birincil;
    e.secim = [shared](const KartListe::Satir &k) { shared->satirSecToggle(k.id); };
    e.dugme = dekont;
    e.menu = [birincil, dekont](const KartListe::Satir &k) {
        QList<IslemGirdisi> out;
        if (!k.ek) return out;   // the card's one action is Enter's
        // The card is captured by value because the entries run after this function has returned.
        out << IslemGirdisi{k.eylemAdi, [birincil, k] { birincil(k); }}
            << IslemGirdisi{k.ek->resimAdi, [dekont, k] { dekont(k, -1); }};
        // i stays the place in the full list even when an inactive button is skipped: with button
        // 0 inactive the menu offers only button 1, and still calls dekont(k, 1).
        for (int i = 0; i < k.ek->dugmeler.size(); ++i)
            if (!k.ek->dugmeler[i].pasif) out << IslemGirdisi{k.ek->dugmeler[i].metin, [dekont, k, i] { dekont(k, i); }};
        return out;
    };
    return e;
}

QWidget *bos()
{
    return new AppEmptyState(Lucide::wallet, QStringLiteral("Ödeme bulunamadı"),
                             QStringLiteral("Bu filtreye uygun ödeme yok.\nFAB ile yeni plan oluşturun."));
}

} // namespace

QWidget *kresOdemeTakipBody(Ctl shared)
{
    KresOdemeTakipController *c = shared.get();
    ScrollColumn body = makeScrollColumn(AppGap::sm());
    QWidget *content = body.content;
    QVBoxLayout *col = body.column;
    col->addWidget(ozet(c, content));
    // The field starts from the current search text, read with peek() since nothing here is rerun,
    // and sends what is typed to setArama.
    auto *arama = new AppAramaCubugu(QStringLiteral("Çocuk veya veli adı…"), c->arama.peek(),
                                      [c](const QString &t) { c->setArama(t); }, content);
    // Brings a search text set elsewhere back into the field, for instance from the other page
    // working on the same controller.
    effect(arama, [arama, c] { arama->setValue(c->arama()); });
    col->addWidget(arama);
    col->addWidget(ayVeAraclar(c, content));
    col->addWidget(appBagliCipler([c] { return c->durumFiltre(); }, KresOdemeTakipController::durumSecenekleri(),
                                 [c](const QString &k) { c->setDurum(k); }, content));
    col->addWidget(secimBar(shared, content));
    // Shared between the two lambdas below: the read pass sets the day and empties ortak, then the
    // row builder uses both for each card. They are on the heap because the lambdas outlive this
    // function.
    const auto bugun = std::make_shared<QDate>();
    const auto ortak = std::make_shared<KartListe::Ortak>();
    col->addWidget(KartListe::boyaliListe<Satir, GosterilenOdeme>(content, c->odemeler, QStringLiteral("Ödemeler yüklenemedi"), [c] { c->retry(); }, &bos,
                                      // Today read once a pass: each reading consults the time zone's file.
                                      [c, bugun, ortak] {
                                          *bugun = QDate::currentDate();
                                          *ortak = {};
                                          // One snapshot serves the whole pass: the positions are
                                          // computed on this list and stored with it, so a later
                                          // load cannot shift them onto other payments. With five
                                          // rows of which the filters pass the second and fourth,
                                          // out holds positions 1 and 3.
                                          const QList<Satir> tum = c->satirlar();
                                          QList<GosterilenOdeme> out;
                                          const QList<qsizetype> siralar = c->filtrelenmisSiralar(tum);
                                          out.reserve(siralar.size());
                                          for (const qsizetype i : siralar) out.append({tum, i});
                                          return out;
                                      },
                                      [c, bugun, ortak](const GosterilenOdeme &s) { return kartSatiri(c, s.tum[s.i], *bugun, *ortak); },
                                      kartEylemleri(shared, QPointer<QWidget>(content)), QStringLiteral("Ödemeler")));
    return appListeSonu(body);
}

QWidget *kresOdemeTakipFab(Ctl c)
{
    auto *f = new AppFab(Lucide::plus, QStringLiteral("Yeni Plan"), {});
    QPointer<QWidget> ctx(f);
    // Connected after construction because the sheet is opened over the button itself, which the
    // handler holds through a guarded pointer.
    QObject::connect(static_cast<QAbstractButton *>(f), &QAbstractButton::clicked, f, [ctx, c] {
        if (ctx) KresOdemeDialog::planSheet(ctx, c);
    });
    return f;
}

// Static and given its controller, so a header action can start the export without having a view
// object.
void KresOdemeTakipView::disariAktar(Ctl c)
{
    // Rows that never arrived are not "no payments".
    if (!LoadNotice::ready(c->odemeler, *c)) return;
    // Looks at every loaded row, not the filtered ones: a filter that hides everything does not
    // stop the export.
    if (c->satirlar().isEmpty()) {
        AppToast::error(QStringLiteral("Dışa aktarılacak ödeme yok"));
        return;
    }
    spawnDetached(c->disariAktar().then([](bool) {}), kLog);
}

namespace {

// Each action works on the registered controller and opens its surface over the page it is on.
std::function<void(QWidget *)> ileBaglam(std::function<void(QWidget *, Ctl)> fn)
{
    // The lookup happens at each click, so a button neither keeps a controller alive nor works on
    // one that has since been replaced. Without a controller or a context the click does nothing.
    return [fn = std::move(fn)](QWidget *ctx) {
        if (Ctl c = denetim(); c && ctx) fn(ctx, c);
    };
}

QWidget *hatirlatmaMenusu(QWidget *parent)
{
    auto *b = new AppIconButton(Lucide::bellRing, QStringLiteral("Hatırlatma"), 20, 40, parent);
    b->setAccessibleName(QStringLiteral("Hatırlatma"));
    b->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(b, &QAbstractButton::clicked, b, [b] {
        auto *menu = new QMenu(b);
        menu->setObjectName(QStringLiteral("hatirlatmaMenusu"));
        // popup() below returns at once, so the menu has to outlive this handler; it is made anew
        // for each click and deletes itself on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *toplu = menu->addAction(QStringLiteral("Tümüne Hatırlat\nVadesi yaklaşan + geçenler"));
        QObject::connect(toplu, &QAction::triggered, b, [] {
            if (Ctl c = denetim()) c->spawn(c->topluHatirlat());
        });
        QAction *ayar = menu->addAction(QStringLiteral("Hatırlatma Ayarları"));
        QObject::connect(ayar, &QAction::triggered, b, [b] { ileBaglam(&KresOdemeDialog::hatirlatmaAyarSheet)(b); });
        menu->setActiveAction(toplu);
        // The point (0, height) is the button's lower left corner, so the menu opens directly
        // beneath it.
        menu->popup(b->mapToGlobal(QPoint(0, b->height())));
    });
    return b;
}

// The order matters beyond the layout: kresOdemeTakipHeaderActions picks these buttons by their
// position. They are made without a parent, and whoever takes one has to give it one.
QList<QWidget *> eylemler()
{
    QList<QWidget *> out;
    const auto ikon = [](char32_t g, const QString &ad, std::function<void(QWidget *)> fn) {
        auto *b = new AppIconButton(g, ad, 20, 40);
        b->setAccessibleName(ad);
        b->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(b, &QAbstractButton::clicked, b, [b, fn = std::move(fn)] { fn(b); });
        return b;
    };
    out << ikon(Lucide::plus, QStringLiteral("Ödeme Ekle"), ileBaglam([](QWidget *w, Ctl c) { KresOdemeDialog::odemeFormSheet(w, c); }))
        << ikon(Lucide::download, QStringLiteral("PDF olarak dışa aktar"), [](QWidget *) {
               if (Ctl c = denetim()) KresOdemeTakipView::disariAktar(c);
           })
        << hatirlatmaMenusu(nullptr)
        << ikon(Lucide::settings, QStringLiteral("Online Ödeme Ayarları"), ileBaglam(&KresOdemeDialog::onlineOdemeAyarSheet));
    return out;
}

} // namespace

QList<HeaderAction> kresOdemeTakipHeaderActions()
{
    QList<HeaderAction> out;
    // The bound has to equal the number of buttons eylemler() returns: at(3) is the last valid
    // call, and a higher index would be out of range. i is captured by value, so each factory
    // keeps its own position.
    for (int i = 0; i < 4; ++i)
        out << HeaderAction([i](QWidget *parent) {
            QWidget *w = eylemler().at(i);
            w->setParent(parent);
            return w;
        });
    return out;
}

// The base class is constructed before m_c, so the body and the button look the controller up
// themselves instead of reading the member.
KresOdemeTakipView::KresOdemeTakipView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Ödeme Takibi"),
                        .subtitle = QStringLiteral("Aidat planları ve tahsilat"),
                        .actions = eylemler(),
                        .body = kresOdemeTakipBody(denetim()),
                        .fab = kresOdemeTakipFab(denetim()),
                        // Opened as a page of its own on a wide window, its bar carries the actions.
                        .frame = {.barWithoutShellHeader = true}},
                       parent),
      m_c(denetim())
{
    setObjectName(QStringLiteral("kresOdemeTakipView"));
    PageRefresh::katil(this, m_c);
}

// Leaves out the header actions. Search, filters and selection belong to the controller, so with
// the same one registered, what is set on this tab also holds on the payments page.
KresFinansView::KresFinansView(QWidget *parent)
    : KresPageScaffold({.title = QStringLiteral("Finans"), .body = kresOdemeTakipBody(denetim()), .fab = kresOdemeTakipFab(denetim())},
                       parent),
      m_c(denetim())
{
    setObjectName(QStringLiteral("kresFinansView"));
    // The tab shows the same list as the payments page: F5 reloads it here too.
    PageRefresh::katil(this, m_c);
}
