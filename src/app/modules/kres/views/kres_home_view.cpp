/*
 * Builds the management home: one navigator per page in a stacked widget, inside an adaptive shell
 * whose entries differ between the narrow and the wide layout. State flows one way: onSelect()
 * changes the navigation controllers, and an effect running follow() then shows the current page,
 * moves the highlight, sets the footer name and, when wide, publishes a header built from that
 * page's stack. applyVariant() swaps the shell's entries when a resize crosses the mobile
 * breakpoint. The messages page stands apart: it takes its body from a registered builder, so
 * setChatList() has to run before the page is constructed.
 */
#include "app/modules/kres/views/kres_home_view.h"

#include "app/modules/bildirim/widgets/bildirim_bell.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "app/core/shell/role_sidebar.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/color_scale.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/navigation/kres_nav.h"
#include "app/modules/kres/navigation/kres_nav_controller.h"
#include "app/modules/kres/navigation/kres_routes.h"
#include "app/modules/kres/views/kres_islemler_view.h"
#include "app/modules/kres/widgets/kres_components.h"
#include "app/modules/kres/widgets/kres_icons.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "platform/reactive/async.h"
#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTimer>

namespace {

// A function-local static is created on first use, so registration doesn't depend on the order in
// which globals are initialised. It stays empty until setChatList() fills it.
KresMesajlarView::ChatList &chatList()
{
    static KresMesajlarView::ChatList builder;
    return builder;
}

// Null when no auth controller is registered, and callers also have to expect a null user from a
// registered one.
std::shared_ptr<const UserModel> signedInUser()
{
    if (auto auth = Di::findShared<KresAuthController>()) return auth->user();
    return nullptr;
}

} // namespace

// ---- KresMesajlarView --------------------------------------------------------------------------

void KresMesajlarView::setChatList(ChatList builder) { chatList() = std::move(builder); }

// Chooses one of three bodies: a sign-in notice without a user, the registered chat list built for
// that user, or a placeholder when no builder is set.
KresMesajlarView::KresMesajlarView(QWidget *parent) : AppPageScaffold(parent)
{
    setObjectName(QStringLiteral("kresMesajlarView"));
    setTitle(QStringLiteral("Mesajlar"));
    // Read once: the page does not follow later changes of the user by itself.
    const auto user = signedInUser();
    if (!user) {
        setBody(new KresEmptyState(KresIcons::mesaj, QStringLiteral("Giriş gerekiyor"),
                                   QStringLiteral("Mesajları görüntülemek için lütfen giriş yapın.")));
        return;
    }
    if (chatList()) {
        setBody(chatList()(*user));
        return;
    }
    setBody(new KresEmptyState(KresIcons::mesaj, QStringLiteral("Mesajlar"),
                               QStringLiteral("Bu bölüm henüz kullanıma açılmadı.")));
}

// ---- KresHomeView ------------------------------------------------------------------------------

KresHomeView::KresHomeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kresHomeView"));
    // The result is dropped on purpose: the call makes sure the stack controller exists before the
    // navigators are built.
    KresNavStackController::instance();

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("kresTabStack"));
    m_keeper = new ShellKeeper(this);
    // Every page gets a navigator, including those without a tab. follow() and tab() use int(page)
    // as the position, so KresPages::all() must list the pages in the order of their enum values,
    // starting at 0.
    for (KresPage page : KresPages::all()) {
        auto *tab = new KresTabNavigator(page, [page] { return KresRoutes::buildRoot(page); }, m_stack);
        m_tabs.append(tab);
        m_stack->addWidget(tab);
    }
    auto *host = new HeaderHost(m_stack);
    // Must be set before the shell is built, since destinations() and highlightedIndex() both
    // depend on it.
    m_narrow = ResponsiveContext::isMobile(this);
    m_footer = new RoleSidebarFooter({.objectName = QStringLiteral("kresSidebarFooter"),
                                      .roleLabel = QStringLiteral("Kreş Yönetimi"),
                                      .fallbackLetter = QStringLiteral("K"),
                                      .logoutObjectName = QStringLiteral("kresLogout"),
                                      .logout = [] {
                                          if (auto auth = Di::findShared<KresAuthController>())
                                              spawnDetached(auth->logout(), QStringLiteral("auth.kres"));
                                      }});
    QPointer<KresHomeView> self(this);
    // The arguments are evaluated before m_shell is assigned, which is why highlightedIndex()
    // tests m_shell. The callback goes through a QPointer, so a selection that arrives after the
    // view is gone does nothing.
    m_shell = new AdaptiveShell(destinations(), highlightedIndex(),
                                [self](int index) { if (self) self->onSelect(index); },
                                host,
                                new RoleSidebarHeader({.objectName = QStringLiteral("kresSidebarHeader"),
                                                       .subtitle = QStringLiteral("Kreş Yönetimi"),
                                                       .glyph = KresIcons::okul}),
                                m_footer, std::nullopt, this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_shell);
    // Comes last because follow() uses the tabs, the footer and the shell.
    effect(this, [this] { follow(); });
}

KresHomeView::~KresHomeView() = default;

// A position outside the list gives a null pointer.
KresTabNavigator *KresHomeView::tab(KresPage page) const { return m_tabs.value(int(page)); }

// Positions here are the shell's first indexes, and onSelect() maps them back to pages. The
// layouts differ in the third place only: operations when narrow, messages when wide. The wide
// rail's entries must therefore begin with these five in the same order.
QList<KresPage> KresHomeView::tabOrder() const
{
    if (m_narrow) return {KresPage::home, KresPage::cocuklar, KresPage::islemler, KresPage::finans, KresPage::ayarlar};
    return {KresPage::home, KresPage::cocuklar, KresPage::mesajlar, KresPage::finans, KresPage::ayarlar};
}

QList<NavDestination> KresHomeView::destinations()
{
    if (!m_narrow) return KresIslemlerView::buildRailDestinations(this);
    // The tabs as the shell's table names them; the operations tab's page reads "Tüm İşlemler".
    QList<NavDestination> out;
    for (KresPage page : tabOrder()) {
        // Used without a null test, so each page in tabOrder() needs a root row in the route
        // table.
        const ShellRoute *root = KresRoutes::table().rootOf(int(page));
        NavDestination n;
        n.label = root->title;
        n.pageTitle = page == KresPage::islemler ? QStringLiteral("Tüm İşlemler") : root->title;
        n.icon = root->icon.value_or(0);
        out.append(n);
    }
    return out;
}

int KresHomeView::highlightedIndex() const
{
    auto nav = Di::findShared<KresNavController>();
    const KresPage current = nav ? nav->current() : KresPage::home;
    const QList<KresNavStackEntry> &stack = KresNavStackController::instance().stackFor(current)();
    // A page opened from the sidebar lights its own entry, matched by route name. Only the top of
    // the stack counts; once something else lies above it, the highlight falls back to the tab.
    if (!stack.isEmpty() && stack.last().fromSidebar && m_shell) {
        const QList<NavDestination> dests = m_shell->destinations();
        for (int i = 0; i < dests.size(); ++i)
            if (!dests[i].route.isEmpty() && dests[i].route == stack.last().routeName) return i;
    }
    const int tabIndex = tabOrder().indexOf(current);
    // Pages without a tab light the first entry: with messages open in the narrow layout,
    // indexOf() gives -1 and the result is 0.
    return tabIndex < 0 ? 0 : tabIndex;
}

PageHeaderData KresHomeView::headerForPage(KresPage page)
{
    auto &stacks = KresNavStackController::instance();
    const QList<KresNavStackEntry> stack = stacks.stackFor(page)();
    const ShellTable &table = KresRoutes::table();
    const QString label = table.rootOf(int(page))->title;
    const bool hasStack = !stack.isEmpty();
    // When the stack began with a sidebar entry, the tab's label is left out of the base trail,
    // because the page was not reached through that tab.
    const bool firstFromSidebar = hasStack && stack.first().fromSidebar;

    QList<BreadcrumbSegment> base;
    base.append({QStringLiteral("Kreş"), [page] {
                     KresNav::popToRoot(page);
                     if (auto nav = Di::findShared<KresNavController>()) nav->goHome();
                 }, std::nullopt});
    if (!firstFromSidebar) {
        BreadcrumbSegment s{label, {}, std::nullopt};
        // The label can be tapped only when something lies above the root; otherwise it already is
        // the page being shown.
        if (hasStack) s.onTap = [page] { KresNav::popToRoot(page); };
        base.append(s);
    }
    PageHeaderData h;
    h.breadcrumbs = stacks.breadcrumbFor(page, base, [page](quint64 route) { KresNav::popToRoute(page, route); });
    h.title = hasStack ? stack.last().title : label;
    // The page on top brings its own actions when its row has some (the dashboard's, the
    // notification centre's); the notification tab keeps its own over whatever it opened.
    QList<ShellEntry> entries;
    if (page != KresPage::bildirimler)
        for (const KresNavStackEntry &e : stack) entries.append(ShellEntry{.route = e.routeName, .title = e.title});
    // The value is ignored; reading it inside the effect subscribes to it, so the header is
    // rebuilt when the registered page actions change.
    KresPageActions::revision()();
    const std::optional<QList<HeaderAction>> own = table.actionsOnTop(int(page), entries);
    // A list that is present but empty still counts, and leaves the header without the default
    // message and bell actions.
    if (own) {
        h.actions = *own;
        return h;
    }
    // No message icon on the messages page, where it would only lead to itself.
    if (page != KresPage::mesajlar) {
        h.actions.append(HeaderAction([](QWidget *parent) -> QWidget * {
            return new MesajRozetIkonu([] {
                if (auto nav = Di::findShared<KresNavController>()) nav->goMesajlar();
            }, 22, parent);
        }));
    }
    h.actions.append(BildirimBell::headerAction([] {
        if (auto nav = Di::findShared<KresNavController>()) nav->goBildirimler();
    }));
    return h;
}

void KresHomeView::follow()
{
    // Reads: the current page, its stack, the user and the registered home actions.
    auto nav = Di::findShared<KresNavController>();
    if (!nav) return;
    const KresPage current = nav->current();
    // Whatever show() reads must not become a dependency of this effect, or unrelated changes
    // would run follow() again.
    untracked([&] { m_keeper->show(tab(current)); });
    m_stack->setCurrentIndex(int(current));
    const int index = highlightedIndex();
    m_shell->setCurrentIndex(index);
    const auto user = signedInUser();
    // Covers a missing user as well as a name that is empty or only spaces.
    const QString name = user && !user->fullName().trimmed().isEmpty() ? user->fullName().trimmed()
                                                                        : QStringLiteral("Kreş Yöneticisi");
    m_footer->setName(name);
    if (!m_narrow) {
        // Built now, so that its reads are tracked by the effect; the timer below publishes the
        // copy later and tests again, since the view may have been destroyed, hidden or made
        // narrow by then.
        const PageHeaderData header = headerForPage(current);
        // Published once the frame is done; the newest publication wins.
        QPointer<KresHomeView> self(this);
        QTimer::singleShot(0, this, [self, header] {
            if (self && !self->m_narrow && self->isVisible()) ShellController::instance().setHeader(header);
        });
    } else {
        // The narrow layout builds no header here, so the subscription that headerForPage() would
        // make is taken directly.
        KresPageActions::revision()();
    }
}

void KresHomeView::onSelect(int index)
{
    const QList<KresPage> order = tabOrder();
    if (index < 0 || index >= order.size()) {
        // An operation entry brought back by the history: open it again rather than read a
        // tab that does not exist.
        const QList<NavDestination> dests = m_shell ? m_shell->destinations() : QList<NavDestination>{};
        // In the wide layout index 7 is past the five tabs, so the handler of the eighth entry
        // runs. An index beyond the entries, or an entry without a handler, is ignored.
        if (index >= 0 && index < dests.size() && dests[index].onTap) dests[index].onTap();
        return;
    }
    const KresPage page = order[index];
    // Runs even when the page is already current, so choosing the active tab again returns to its
    // root. goTo() is then skipped.
    KresNav::popToRoot(page);
    auto nav = Di::findShared<KresNavController>();
    if (nav && nav->current.peek() != page) nav->goTo(page);
}

// Returns true only when the current tab had a page to pop; on false the caller decides where back
// leads.
bool KresHomeView::handleBack()
{
    auto nav = Di::findShared<KresNavController>();
    if (!nav) return false;
    Navigator *n = KresTabNavigator::stateOf(nav->current.peek());
    if (!n || !n->canPop()) return false;
    n->back();
    return true;
}

void KresHomeView::applyVariant()
{
    // A resize can arrive before the constructor has built the shell.
    if (!m_shell) return;
    const bool narrow = ResponsiveContext::isMobile(this);
    if (narrow == m_narrow) return;
    // Updated before destinations() and highlightedIndex(), which would otherwise still answer for
    // the old layout.
    m_narrow = narrow;
    m_shell->setDestinations(destinations());
    m_shell->setCurrentIndex(highlightedIndex());
    // m_narrow is a plain member whose change doesn't trigger the effect, so follow() is called by
    // hand.
    follow();
}

void KresHomeView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    applyVariant();
}

void KresHomeView::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::BackButton) {
        // The tab's own stack goes first; the application's router steps back only when that stack
        // is at its root.
        if (!handleBack()) Router::back();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}
