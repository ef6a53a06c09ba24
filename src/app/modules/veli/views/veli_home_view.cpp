/*
 * Builds the parent's home shell: one tab navigator per page inside a stack, framed by a side rail
 * or, on narrow widths, a short bottom bar. The navigation controller holds the current page, and
 * follow(), run as an effect, carries it to the stack, the highlighted entry, the footer name and
 * the header. Selecting an entry or going back changes only the navigation state and the tab's
 * trail; the display catches up through follow(). A resize across the mobile limit swaps the entry
 * list and calls follow() directly, because the narrow flag isn't reactive.
 */
#include "app/modules/veli/views/veli_home_view.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "app/core/shell/role_sidebar.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/app_tokens.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/navigation/veli_nav.h"
#include "app/modules/veli/navigation/veli_nav_controller.h"
#include "app/modules/veli/navigation/veli_routes.h"
#include "app/modules/veli/widgets/veli_icons.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Gives null both when no auth controller is registered and when it has no user, so the caller
// needs a single check.
std::shared_ptr<const UserModel> signedInUser()
{
    if (auto auth = Di::findShared<VeliAuthController>()) return auth->user();
    return nullptr;
}

// One navigation entry. The tooltip text is the longer name and becomes the page title of the
// destination, as with "Gelişim" and "Gelişim Raporu". The strings are UTF-8 literals and are
// converted in toDestinations.
struct RailRow {
    VeliPage page;
    const char *label;
    const char *tooltip;
    const char *section;
    char32_t icon;
};

// The position in this list is the index the shell reports on a click and expects for its
// highlight. Destinations and entryPages() are both derived from it, so rows can be moved or added
// here without touching either. Rows of one section stand together.
const QList<RailRow> &railRows()
{
    static const QList<RailRow> rows{
        {VeliPage::home, "Ana Sayfa", "Ana Sayfa", "ANA", VeliIcons::home},
        {VeliPage::cocuklarim, "Çocuklarım", "Çocuklarım", "ANA", VeliIcons::cocuk},
        {VeliPage::gunlukAkis, "Günlük Akış", "Günlük Akış", "GÜNLÜK", VeliIcons::gunlukAkis},
        {VeliPage::fotoVideo, "Foto & Video", "Foto & Video", "GÜNLÜK", VeliIcons::fotoVideo},
        {VeliPage::gunSonu, "Gün Sonu", "Gün Sonu", "GÜNLÜK", VeliIcons::gunSonu},
        {VeliPage::dersProgrami, "Ders Programı", "Ders Programı", "PROGRAM", VeliIcons::dersProgrami},
        {VeliPage::yemekProgrami, "Yemek Programı", "Yemek Programı", "PROGRAM", VeliIcons::yemek},
        {VeliPage::etkinlikTakvimi, "Etkinlik Takvimi", "Etkinlik Takvimi", "PROGRAM", VeliIcons::etkinlik},
        {VeliPage::akademikTakvim, "Akademik Takvim", "Akademik Takvim", "PROGRAM", VeliIcons::akademikTakvim},
        {VeliPage::egitimPlani, "Eğitim Planı", "Haftalık Eğitim Planı", "PROGRAM", VeliIcons::egitimPlani},
        {VeliPage::aktiviteIzinleri, "Aktivite İzinleri", "Aktivite İzinleri", "PROGRAM", VeliIcons::aktiviteIzin},
        {VeliPage::devamDurumu, "Devam Durumu", "Devam Durumu", "ÇOCUK", VeliIcons::devam},
        {VeliPage::saglikIslemleri, "Sağlık", "Sağlık İşlemleri", "ÇOCUK", VeliIcons::saglik},
        {VeliPage::gelisimRaporu, "Gelişim", "Gelişim Raporu", "ÇOCUK", VeliIcons::gelisim},
        {VeliPage::olayKayitlari, "Olay / Kaza", "Olay / Kaza Bildirimleri", "ÇOCUK", VeliIcons::olay},
        {VeliPage::servis, "Servis", "Servis", "ÇOCUK", VeliIcons::servis},
        {VeliPage::teslimYetkilileri, "Teslim Yetkilileri", "Çocuğu kimler alabilir", "ÇOCUK", VeliIcons::teslim},
        {VeliPage::mesajlar, "Mesajlar", "Mesajlar", "İLETİŞİM", VeliIcons::mesajlar},
        {VeliPage::gorusmelerim, "Görüşmelerim", "Görüşmelerim", "İLETİŞİM", VeliIcons::gorusme},
        {VeliPage::toplantilar, "Toplantılar", "Toplantılar", "İLETİŞİM", VeliIcons::toplanti},
        {VeliPage::duyurularBulten, "Duyurular", "Duyuru & Bülten", "İLETİŞİM", VeliIcons::duyuru},
        {VeliPage::bultenler, "Bültenler", "Bültenler", "İLETİŞİM", VeliIcons::bulten},
        {VeliPage::anketler, "Anketler", "Anketler", "İLETİŞİM", VeliIcons::anket},
        {VeliPage::kurumZili, "Kurum Zili", "Kurum Zili", "İLETİŞİM", VeliIcons::kurumZili},
        {VeliPage::kadromuz, "Kadromuz", "Kadromuz", "İLETİŞİM", VeliIcons::kadro},
        {VeliPage::iletisim, "İletişim", "İletişim", "İLETİŞİM", VeliIcons::iletisim},
        {VeliPage::bildirimler, "Bildirimler", "Bildirim Merkezi", "İLETİŞİM", VeliIcons::bildirim},
        {VeliPage::odemeler, "Ödemeler", "Ödemeler", "FİNANSAL", VeliIcons::odeme},
        {VeliPage::profil, "Profil", "Profil", "HESAP", VeliIcons::profil},
        {VeliPage::sifre, "Şifre", "Şifre Değiştir", "HESAP", VeliIcons::sifre},
        {VeliPage::bildirimAyarlari, "Bildirim Ayarları", "Bildirim Ayarları", "HESAP", VeliIcons::bildirim},
        {VeliPage::dilAyarlari, "Dil", "Dil Ayarları", "HESAP", VeliIcons::dil},
        {VeliPage::yenilikler, "Yenilikler", "Yenilikler", "HESAP", VeliIcons::yenilik},
        {VeliPage::kullanimKilavuzu, "Kılavuz", "Kullanım Kılavuzu", "HESAP", VeliIcons::kilavuz},
        {VeliPage::ayarlar, "Ayarlar", "Ayarlar", "HESAP", VeliIcons::ayarlar},
    };
    return rows;
}

// The bar has room for five entries only, so the other pages are highlighted through fallbackOf.
// The İşlemler page is listed here and not in the rail.
const QList<RailRow> &barRows()
{
    static const QList<RailRow> rows{
        {VeliPage::home, "Ana Sayfa", "Ana Sayfa", "", VeliIcons::home},
        {VeliPage::cocuklarim, "Çocuklarım", "Çocuklarım", "", VeliIcons::cocuk},
        {VeliPage::mesajlar, "Mesajlar", "Mesajlar", "", VeliIcons::mesajlar},
        {VeliPage::islemler, "İşlemler", "Tüm İşlemler", "", VeliIcons::islemler},
        {VeliPage::ayarlar, "Ayarlar", "Ayarlar", "", VeliIcons::ayarlar},
    };
    return rows;
}

QList<NavDestination> toDestinations(const QList<RailRow> &rows)
{
    QList<NavDestination> out;
    for (const RailRow &r : rows) {
        NavDestination d;
        d.label = QString::fromUtf8(r.label);
        d.pageTitle = QString::fromUtf8(r.tooltip);
        d.section = QString::fromUtf8(r.section);
        d.icon = r.icon;
        d.route = VeliPages::routeOf(r.page);
        out.append(d);
    }
    return out;
}

// Chooses the bar entry to highlight for a page that has none of its own: communication pages go
// to Mesajlar, account pages to Ayarlar, and the rest to İşlemler. A new page lands under İşlemler
// unless it is added to a case.
VeliPage fallbackOf(VeliPage page)
{
    switch (page) {
    case VeliPage::gorusmelerim: case VeliPage::toplantilar: case VeliPage::duyurularBulten:
    case VeliPage::bultenler: case VeliPage::anketler: case VeliPage::kurumZili: case VeliPage::kadromuz:
    case VeliPage::iletisim: case VeliPage::bildirimler: case VeliPage::bildirimAyarlari:
        return VeliPage::mesajlar;
    case VeliPage::profil: case VeliPage::sifre: case VeliPage::dilAyarlari: case VeliPage::yenilikler:
    case VeliPage::kullanimKilavuzu:
        return VeliPage::ayarlar;
    default:
        return VeliPage::islemler;
    }
}

// The parent's sidebar keeps its own fixed sizes whatever the density.
RoleSidebarMetrics veliSidebarMetrics(const AppThemeContext &)
{
    return {.tileRadius = 10,
            .brandSpacing = AppGap::xsSm(),
            .brandWide = QMargins(AppGap::xs(), AppGap::sm(), AppGap::xs(), AppGap::xs()),
            .brandNarrow = QMargins(0, AppGap::xxs(), 0, AppGap::xxs()),
            .footerGap = AppGap::xxsXs(),
            .userSpacingWide = AppGap::xs(),
            .userSpacingNarrow = AppGap::xxs()};
}

} // namespace

// ---- VeliHomeView ------------------------------------------------------------------------------

QList<NavDestination> VeliHomeView::railDestinations() { return toDestinations(railRows()); }
QList<NavDestination> VeliHomeView::barDestinations() { return toDestinations(barRows()); }

VeliHomeView::VeliHomeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("veliHomeView"));
    setFocusPolicy(Qt::NoFocus);
    // Must come first: follow() looks the navigation controller up and returns early without one,
    // and it would then have read nothing that could make it run again.
    VeliNav::_ensureNav();

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("veliPageStack"));
    m_keeper = new ShellKeeper(this);
    // Tabs and stack pages are later addressed by the numeric value of VeliPage, so
    // VeliPages::all() has to list the pages in enum order with no gaps. Otherwise a page would
    // show another page's tab.
    for (VeliPage page : VeliPages::all()) {
        auto *tab = new VeliTabNavigator(page, [page] { return VeliRoutes::buildRoot(page); }, m_stack);
        m_tabs.append(tab);
        m_stack->addWidget(tab);
    }
    auto *host = new HeaderHost(m_stack);
    // Has to be known before the shell is created, since it picks the first entry list. A
    // different width later on is picked up by applyVariant().
    m_narrow = ResponsiveContext::isMobile(this);
    m_footer = new RoleSidebarFooter({.objectName = QStringLiteral("veliSidebarFooter"),
                                      .roleLabel = QStringLiteral("Veli"),
                                      .fallbackLetter = QStringLiteral("V"),
                                      .logoutObjectName = QStringLiteral("veliLogout"),
                                      .logout = [] {
                                          // Runs detached, so the logout doesn't depend on the
                                          // footer or this view still existing when it finishes.
                                          if (auto auth = Di::findShared<VeliAuthController>())
                                              spawnDetached(auth->logout(), QStringLiteral("auth.veli"));
                                      },
                                      .metrics = &veliSidebarMetrics});
    QPointer<VeliHomeView> self(this);
    m_shell = new AdaptiveShell(m_narrow ? barDestinations() : railDestinations(), 0,
                                [self](int index) { if (self) self->onSelect(index); }, host,
                                new RoleSidebarHeader({.objectName = QStringLiteral("veliSidebarHeader"),
                                                       .subtitle = QStringLiteral("Veli Paneli"),
                                                       .glyph = VeliIcons::okul,
                                                       .metrics = &veliSidebarMetrics}),
                                m_footer, std::nullopt, this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_shell);
    // Installed last because the first run already uses the keeper, the stack, the shell and the
    // footer.
    effect(this, [this] { follow(); });
}

VeliHomeView::~VeliHomeView() = default;

// Returns null for a value outside the list, unlike the direct indexing in follow().
VeliTabNavigator *VeliHomeView::tab(VeliPage page) const { return m_tabs.value(int(page)); }

// Lists the pages behind the visible entries in display order, so an index from the shell can be
// turned into a page and back. The result depends on m_narrow and must match the destinations the
// shell currently has.
QList<VeliPage> VeliHomeView::entryPages() const
{
    QList<VeliPage> out;
    for (const RailRow &r : m_narrow ? barRows() : railRows()) out.append(r.page);
    return out;
}

// Tries the page's own entry, then its fallback, then the first entry. Gün Sonu is index 4 in the
// rail; the bar lacks it, so İşlemler at index 3 lights up. The İşlemler page has no rail entry
// and no other fallback, so in the rail it gives 0.
int VeliHomeView::highlightedIndex(VeliPage page) const
{
    const QList<VeliPage> pages = entryPages();
    int i = int(pages.indexOf(page));
    if (i >= 0) return i;
    i = int(pages.indexOf(fallbackOf(page)));
    return i >= 0 ? i : 0;
}

PageHeaderData VeliHomeView::headerFor(VeliPage page)
{
    // The second pair of parentheses reads the trail's current value, which lets follow() run
    // again when a page is pushed or popped in this tab.
    const QList<VeliCrumb> crumbs = VeliTabNav::instance().crumbsOf(page)();
    const QString title = VeliPages::title(page);
    PageHeaderData h;
    h.title = crumbs.isEmpty() ? title : crumbs.last().title;
    // The tab is reset before going home, so the page opens at its root the next time it is
    // visited.
    h.breadcrumbs.append({QStringLiteral("Veli"), [page] {
                              VeliTabNav::instance().popToRoot(page);
                              VeliNav::_ensureNav().goHome();
                          }, std::nullopt});
    BreadcrumbSegment pageSeg{title, {}, std::nullopt};
    // The page segment is clickable only when something lies above its root. With crumbs A and B
    // on Mesajlar, the title is B and the path reads Veli, Mesajlar, A, B: Mesajlar returns to the
    // root, A pops to crumb 0, and B, being the current place, has no action.
    if (!crumbs.isEmpty()) pageSeg.onTap = [page] { VeliTabNav::instance().popToRoot(page); };
    h.breadcrumbs.append(pageSeg);
    for (int k = 0; k < crumbs.size(); ++k) {
        BreadcrumbSegment s{crumbs[k].title, {}, std::nullopt};
        if (k + 1 < crumbs.size()) s.onTap = [page, k] { VeliTabNav::instance().popToCrumb(page, k); };
        h.breadcrumbs.append(s);
    }
    // The value is dropped on purpose: reading it ties the effect to the registered actions, so
    // the header is rebuilt when a page adds or changes its own.
    VeliPageActions::revision()();
    h.actions = VeliPageActions::actionsFor(page);
    // The notification centre brings its own header actions with it.
    if (page == VeliPage::bildirimler && crumbs.isEmpty())
        h.actions = bildirimMerkeziHeaderActions();
    // The shortcuts come after the page's own actions. Home and the notification centre get
    // neither, and Mesajlar gets only the bell, because a message icon there would lead to the
    // page already open.
    if (page != VeliPage::home && page != VeliPage::bildirimler) {
        if (page != VeliPage::mesajlar)
            h.actions.append(HeaderAction([](QWidget *parent) -> QWidget * {
                return new MesajRozetIkonu([] { VeliNav::_ensureNav().goMesajlar(); }, 22, parent);
            }));
        h.actions.append(BildirimBell::headerAction([] { VeliNav::_ensureNav().goBildirimler(); }));
    }
    return h;
}

void VeliHomeView::follow()
{
    // Reads: the current page, its trail, the user and the registered home actions.
    auto nav = Di::findShared<VeliNavController>();
    // Without a navigation controller nothing is touched, and the view stays as it was.
    if (!nav) return;
    const VeliPage page = nav->page();
    m_keeper->show(m_tabs[int(page)]);
    m_stack->setCurrentIndex(int(page));
    m_shell->setCurrentIndex(highlightedIndex(page));
    const auto user = signedInUser();
    // A missing user, an empty name or one made only of spaces shows as "Veli".
    const QString name = user && !user->fullName().trimmed().isEmpty() ? user->fullName().trimmed() : QStringLiteral("Veli");
    m_footer->setName(name);
    // Computed in the narrow layout too, although it is published only in the wide one. The reads
    // inside headerFor thus stay part of the effect in both.
    const PageHeaderData header = headerFor(page);
    if (!m_narrow) {
        // Published once the frame is done; the newest publication wins.
        QPointer<VeliHomeView> self(this);
        // The conditions are tested again when the timer fires, since the view may by then be
        // destroyed, hidden or narrow. The header belongs to a shared controller, and a view that
        // isn't showing must not overwrite it.
        QTimer::singleShot(0, this, [self, header] {
            if (self && !self->m_narrow && self->isVisible()) ShellController::instance().setHeader(header);
        });
    }
}

void VeliHomeView::onSelect(int index)
{
    const QList<VeliPage> pages = entryPages();
    if (index < 0 || index >= pages.size()) return;
    const VeliPage page = pages[index];
    // Happens even for the page already open, so selecting the active entry returns it to its
    // root. The navigation controller is called only when the page really changes.
    VeliTabNav::instance().popToRoot(page);
    auto &nav = VeliNav::_ensureNav();
    if (nav.page.peek() != page) nav.goTo(page);
}

// Goes back one level at a time: first within the tab's trail, then to home. It returns false only
// when home has nothing left to pop, and the callers then pass the step to Router::back(). From
// one page above the Mesajlar root, the first back pops it, the second goes home and the third
// leaves the view.
bool VeliHomeView::handleBack()
{
    auto &nav = VeliNav::_ensureNav();
    const VeliPage page = nav.page.peek();
    if (VeliTabNav::instance().maybePop(page)) return true;
    if (page != VeliPage::home) {
        nav.goHome();
        return true;
    }
    return false;
}

void VeliHomeView::applyVariant()
{
    // A resize can arrive before the constructor has created the shell.
    if (!m_shell) return;
    const bool narrow = ResponsiveContext::isMobile(this);
    if (narrow == m_narrow) return;
    // The order matters: entryPages() reads the flag, and the index set by follow() refers to the
    // new list. On Gün Sonu, going narrow moves the highlight from 4 to 3; keeping the old index
    // would light up Ayarlar.
    m_narrow = narrow;
    m_shell->setDestinations(narrow ? barDestinations() : railDestinations());
    follow();
}

void VeliHomeView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    applyVariant();
}

void VeliHomeView::mouseReleaseEvent(QMouseEvent *e)
{
    // The mouse's side button acts as back. The early return keeps the base class from ignoring
    // the event and sending it on to the parent widget.
    if (e->button() == Qt::BackButton) {
        if (!handleBack()) Router::back();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void VeliHomeView::keyPressEvent(QKeyEvent *e)
{
    // The view takes no focus itself, so these keys arrive from a focused child that left them
    // unhandled. The modifiers must be exactly Alt; Ctrl+Alt+Left goes to the base class.
    if (e->key() == Qt::Key_Back || (e->key() == Qt::Key_Left && e->modifiers() == Qt::AltModifier)) {
        if (!handleBack()) Router::back();
        return;
    }
    QWidget::keyPressEvent(e);
}
