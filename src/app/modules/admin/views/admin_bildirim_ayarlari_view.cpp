/*
 * Lists the notification categories, each with a push, an in-app and an e-mail switch. A click
 * doesn't store anything in the view: it sends the opposite of the shown state to the shared
 * controller, and an effect on each switch redraws it from the controller's preferences. A failed
 * change is reported by a toast if the page still exists.
 */
#include "app/modules/admin/views/admin_bildirim_ayarlari_view.h"

#include "app/core/page/load_region.h"
#include "app/core/page/page_refresh.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/components/app_tint_icon.h"
#include "app/core/ui/components/scroll_column.h"
#include "app/core/ui/components/skeletons.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/admin/controllers/admin_bildirim_controller.h"
#include "app/modules/admin/navigation/admin_page.h"
#include "app/modules/admin/widgets/admin_kit.h"
#include "app/core/ui/kit/app_stil.h"
#include "app/core/ui/kit/app_switch.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The system category leaves the switch through the break and gets the gear. With no default case,
// the compiler can point out a new category that has no icon.
char32_t ikon(BildirimKategori k)
{
    switch (k) {
    case BildirimKategori::mesaj: return Lucide::messageCircle;
    case BildirimKategori::duyuru: return Lucide::megaphone;
    case BildirimKategori::akis: return Lucide::rss;
    case BildirimKategori::odeme: return Lucide::wallet;
    case BildirimKategori::kurumZili: return Lucide::bellRing;
    case BildirimKategori::gunSonu: return Lucide::fileText;
    case BildirimKategori::ders: return Lucide::bookOpen;
    case BildirimKategori::yemek: return Lucide::utensils;
    case BildirimKategori::saglik: return Lucide::heart;
    case BildirimKategori::gelisim: return Lucide::chartBar;
    case BildirimKategori::gorusme: return Lucide::messagesSquare;
    case BildirimKategori::aktivite: return Lucide::partyPopper;
    case BildirimKategori::etkinlik: return Lucide::calendarDays;
    case BildirimKategori::sistem: break;
    }
    return Lucide::settings;
}

// Tells toggle() which preference to show and ayarla() which one to change.
enum class Kanal { push, inApp, email };

// Sends one switch's change and waits for the result. The page pointer, the controller and the
// values are taken by value because they are used after or across the co_await, when the click
// handler has long returned.
QCoro::Task<> ayarla(QPointer<QWidget> ctx, std::shared_ptr<AdminBildirimController> c, BildirimKategori k, Kanal kanal,
                     bool deger)
{
    // Exactly one of the three optionals gets a value, so the call names only the channel that was
    // clicked. Turning in-app off, for example, passes nullopt, false, nullopt.
    const std::optional<bool> push = kanal == Kanal::push ? std::optional<bool>(deger) : std::nullopt;
    const std::optional<bool> inApp = kanal == Kanal::inApp ? std::optional<bool>(deger) : std::nullopt;
    const std::optional<bool> email = kanal == Kanal::email ? std::optional<bool>(deger) : std::nullopt;
    const AdminIslemSonucu r = co_await c->ayarla(k, push, inApp, email);
    // Success shows no message. On failure the controller's text is preferred, with a general one
    // when it is empty; if the page has gone, the result is dropped.
    if (ctx && !r.ok)
        AppToast::error(r.mesaj.isEmpty() ? QStringLiteral("İşlem başarısız") : r.mesaj, {.title = QStringLiteral("Hata")});
}

// Builds one channel's icon, label and switch for a category. All three are restyled together by a
// single effect, so they can't show different states.
QWidget *toggle(const QString &kanalAdi, char32_t icon, BildirimKategori k, Kanal kanal,
                const std::shared_ptr<AdminBildirimController> &c, QWidget *page)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, AppGap::sm(), 0);
    row->setSpacing(AppGap::xxsXs());
    auto *ic = new GlyphIcon(icon, 14, [](const AppThemeContext &t) { return t.colors().textTertiary; }, w);
    row->addWidget(ic);
    auto *lbl = appMetin(kanalAdi, AppStil::soluk(12), false, w);
    row->addWidget(lbl);
    QPointer<QWidget> ctx(page);
    // The accessible name joins category and channel, since the channel name alone would be the
    // same in every row.
    auto *sw = new AppSwitch(etiket(k) + QStringLiteral(" ") + kanalAdi, w);
    // Must stay set for the click handler below to work: it sends the opposite of isChecked(),
    // which is right only if the click itself has not flipped the switch. The checked state is
    // written by the effect.
    sw->setHeldByPage(true);
    row->addWidget(sw);
    // The version is read only to tie this effect to changes of the preference map; its value
    // isn't needed. The state then comes from tercih(), with e-mail as the last branch of the
    // channel choice.
    effect(sw, [sw, ic, lbl, c, k, kanal] {
        (void)c->tercihler.valueVersion();
        const BildirimTercih t = c->tercih(k);
        const bool on = kanal == Kanal::push ? t.push() : kanal == Kanal::inApp ? t.inApp() : t.email();
        sw->setChecked(on);
        // The state is captured as a plain bool while the colour is looked up in the theme passed
        // in, so the function gives the right shade for whichever theme it is called with.
        ic->setColorFn([on](const AppThemeContext &th) { return on ? th.colors().primary.shade500 : th.colors().textTertiary; });
        lbl->setStyleFn(on ? AppStil::kalin(12) : AppStil::soluk(12));
    });
    // A switch shown as on requests false, one shown as off requests true. The request runs
    // detached, so the handler returns at once and the switch changes only when the effect sees
    // new preferences.
    QObject::connect(sw, &QAbstractButton::clicked, sw, [sw, ctx, c, k, kanal] {
        spawnDetached(ayarla(ctx, c, k, kanal, !sw->isChecked()), QStringLiteral("admin.bildirim"));
    });
    return w;
}

} // namespace

// Prepares the controller and the loading views, puts one load region in the column and passes the
// result to the page frame. The lambdas capture the controller's shared pointer, not the view.
AdminBildirimAyarlariView::AdminBildirimAyarlariView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("adminBildirimAyarlariView"));
    m_c = Di::findShared<AdminBildirimController>();
    PageRefresh::katil(this, m_c);
    auto c = m_c;
    ScrollColumn sc = makeScrollColumn(AppGap::sm());
    LoadViews views;
    views.retry = [c] { c->retry(); };
    views.errorTitle = QStringLiteral("Bildirim tercihleri alınamadı");
    views.skeleton = [] {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        // Fourteen placeholders, one for each category that ikon() tells apart, so the loading
        // page is about as long as the loaded one.
        for (int i = 0; i < 14; ++i) l->addWidget(new ListItemSkeleton(true, w));
        return w;
    };
    QWidget *page = this;
    // The loaded map is ignored here; each switch looks up its own preference through the
    // controller, which lets it follow later changes without this content being built again.
    sc.column->addWidget(LoadRegion::of<QMap<QString, BildirimTercih>>(sc.content, c->tercihler, [c, page](const auto &) {
        auto *w = new QWidget;
        auto *lay = new QVBoxLayout(w);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(AppGap::sm());
        auto *bilgi = new QWidget;
        auto *br = new QHBoxLayout(bilgi);
        br->setContentsMargins(0, 0, 0, 0);
        br->addWidget(new GlyphIcon(Lucide::info, 18, [](const AppThemeContext &t) { return t.colors().primary.shade500; }, bilgi));
        auto *bt = appMetin(QStringLiteral("Her kategori için push, uygulama içi ve e-posta bildirimlerini ayrı ayrı açıp kapatabilirsiniz."), [](const AppThemeContext &t) { return t.text().bodySmall.withColor(t.colors().textPrimary); }, false, bilgi);
        // The sentence is too long for a narrow window, so it wraps and takes all the width beside
        // the icon.
        bt->setWrap(true);
        br->addWidget(bt, 1);
        lay->addWidget(new AppCard(bilgi, AppCardOptions{.insets = QMargins(AppGap::smMd(), AppGap::sm(), AppGap::smMd(), AppGap::sm()), .color = AppThemeContext(page).colors().primary.shade50}));
        QList<QWidget *> satirlar;
        // Within this loop sc is the category row's own layout and hides the page's scroll column
        // of the same name.
        for (BildirimKategori k : bildirimKategorileri) {
            auto *satir = new QWidget;
            auto *sc = new QVBoxLayout(satir);
            sc->setContentsMargins(AppGap::smMd(), AppGap::xsSm(), AppGap::smMd(), AppGap::xsSm());
            auto *ust = new QHBoxLayout;
            ust->addWidget(new AppTintIcon(ikon(k), AppThemeContext(page).colors().primary.shade500, 44, 20, satir));
            ust->addWidget(appMetin(etiket(k), AppStil::kalin(14), false, satir), 1);
            sc->addLayout(ust);
            auto *kanallar = new QHBoxLayout;
            kanallar->addWidget(toggle(QStringLiteral("Push"), Lucide::bell, k, Kanal::push, c, page));
            kanallar->addWidget(toggle(QStringLiteral("Uygulama"), Lucide::inbox, k, Kanal::inApp, c, page));
            kanallar->addWidget(toggle(QStringLiteral("E-posta"), Lucide::mail, k, Kanal::email, c, page));
            // Keeps the three switches together at the start of the row instead of spreading them
            // across its width.
            kanallar->addStretch();
            sc->addLayout(kanallar);
            satirlar.append(satir);
        }
        // The rows are collected first because the group widget takes them as one list, in the
        // order of bildirimKategorileri.
        lay->addWidget(adminRowGroup(satirlar, 14));
        return w;
    }, views));
    sc.column->addStretch();
    adminSayfa(this, QStringLiteral("Bildirim Ayarları"), QStringLiteral("Push ve e-posta tercihleri"), AdminPage::bildirimler,
               {AdminStil::yenile([c] { c->retry(); })}, sc.finishCapped(AppBreakpoints::kContentMaxWidth, QMargins(AppGap::md(), AppGap::sm(), AppGap::md(), AppGap::lg())));
}

// Gives up the view's share of the controller; a change still being saved keeps its own until the
// answer arrives.
AdminBildirimAyarlariView::~AdminBildirimAyarlariView() = default;
