/*
 * Builds the administrators' shell around a stack of tabs and keeps it in step with shared
 * navigation state. The current page is held by AdminNavController and the trails by AdminTabNav;
 * onSelect, handleBack and the header callbacks change that state rather than the widgets. An
 * effect set up at the end of the constructor runs follow(), which moves the stack, the marked
 * entry, the footer name and the header to match. m_narrow chooses between two entry lists, and an
 * entry index has meaning only against the list chosen. A resize across the mobile limit swaps the
 * lists and calls follow() directly.
 */
#include "app/modules/admin/views/admin_home_view.h"

#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "app/core/shell/role_sidebar.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/modules/admin/controllers/admin_auth_controller.h"
#include "app/modules/admin/navigation/admin_nav.h"
#include "app/modules/admin/navigation/admin_nav_controller.h"
#include "app/modules/admin/navigation/admin_routes.h"
#include "app/modules/bildirim/views/bildirim_merkezi_view.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Used twice: handed to push() when the bell opens the notification centre, and matched as a route
// prefix in headerFor to pick that view's own buttons. Both uses must keep the same value.
const QString kBildirimMerkezi = QStringLiteral("admin.bildirim-merkezi");

struct Entry {
    AdminPage page;
    const char *label;
    const char *tooltip;
};

const QList<Entry> &railRows()
{
    using P = AdminPage;
    static const QList<Entry> rows{
        {P::home, "Ana Sayfa", "Ana Sayfa"},
        {P::users, "Kullanıcılar", "Kullanıcılar"},
        {P::basvurular, "Başvurular", "Kreş Başvuruları"},
        {P::duyurular, "Duyurular", "Duyurular"},
        {P::mesajlar, "Mesajlar", "Mesajlar"},
        {P::kvkk, "KVKK", "KVKK Talepleri"},
        {P::aktivite, "Aktivite", "Aktivite Logları"},
        {P::bildirimler, "Bildirimler", "Bildirim Ayarları"},
        {P::ayarlar, "Ayarlar", "Ayarlar"},
    };
    return rows;
}

// İşlemler appears here but not in the rail, while Duyurular, Mesajlar, KVKK, Aktivite and
// Bildirimler are missing here. The same index can therefore mean another page: 2 is İşlemler in
// this list and Başvurular in the rail.
const QList<Entry> &barRows()
{
    using P = AdminPage;
    static const QList<Entry> rows{
        {P::home, "Ana Sayfa", "Ana Sayfa"},
        {P::users, "Kullanıcılar", "Kullanıcılar"},
        {P::islemler, "İşlemler", "Tüm İşlemler"},
        {P::basvurular, "Başvurular", "Kreş Başvuruları"},
        {P::ayarlar, "Ayarlar", "Ayarlar"},
    };
    return rows;
}

QList<NavDestination> toDestinations(const QList<Entry> &rows)
{
    QList<NavDestination> out;
    for (const Entry &r : rows) {
        NavDestination d;
        // The row texts are UTF-8 bytes with Turkish letters, so they have to be decoded as UTF-8;
        // a Latin-1 conversion would garble "Kullanıcılar".
        d.label = QString::fromUtf8(r.label);
        d.pageTitle = QString::fromUtf8(r.tooltip);
        d.icon = AdminPages::icon(r.page);
        d.route = QStringLiteral("admin.") + AdminPages::name(r.page);
        out.append(d);
    }
    return out;
}

void logout()
{
    if (auto auth = Di::findShared<AdminAuthController>())
        spawnDetached(auth->logout(), QStringLiteral("auth.admin"));
}

QList<HeaderAction> topBarActions()
{
    return {
        BildirimBell::headerAction([] {
            // peek() reads the page without subscribing. The centre goes onto the trail of
            // whichever page is current at the tap, so a back request returns to that page.
            const AdminPage page = AdminNav::_ensureNav().page.peek();
            auto pushed = AdminTabNav::instance().push(page, [] {
                return new BildirimMerkeziView(RoleColorScheme::admin());
            }, kBildirimMerkezi, QStringLiteral("Bildirimler"));
            Q_UNUSED(pushed)
        }),
        HeaderAction([](QWidget *parent) -> QWidget * {
            return new MesajRozetIkonu([] { AdminNav::_ensureNav().goTo(AdminPage::mesajlar); }, 22, parent);
        }),
        HeaderAction::icon(AdminPages::icon(AdminPage::aktivite), QStringLiteral("Aktivite Logları"),
                           [] { AdminNav::_ensureNav().goAktivite(); }),
    };
}

} // namespace

QList<NavDestination> AdminHomeView::railDestinations() { return toDestinations(railRows()); }
QList<NavDestination> AdminHomeView::barDestinations() { return toDestinations(barRows()); }

AdminHomeView::AdminHomeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("adminHomeView"));
    setFocusPolicy(Qt::NoFocus);
    // The navigation controller has to exist before the effect below runs, since follow() returns
    // at once when it finds none.
    AdminNav::_ensureNav();

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("adminPageStack"));
    // Each tab builds its page when first shown (lazy), the shown one first.
    for (AdminPage page : AdminPages::all()) {
        // The builder runs later, so it captures the page by value. Tabs enter m_tabs and m_stack
        // in the order of AdminPages::all(), and both are later indexed by int(page); that order
        // must match the enum values or the wrong page is shown.
        auto *tab = new AdminTabNavigator(page, [page] { return AdminRoutes::buildRoot(page); }, m_stack);
        m_tabs.append(tab);
        m_stack->addWidget(tab);
    }
    // Decided before the shell is built, because the shell takes its first entry list from it.
    m_narrow = ResponsiveContext::isMobile(this);
    m_footer = new RoleSidebarFooter({.objectName = QStringLiteral("adminSidebarFooter"),
                                      .roleLabel = QStringLiteral("Platform Yöneticisi"),
                                      .fallbackLetter = QStringLiteral("A"),
                                      .logoutObjectName = QStringLiteral("adminLogout"),
                                      .logout = &logout});
    QPointer<AdminHomeView> self(this);
    m_shell = new AdaptiveShell(m_narrow ? barDestinations() : railDestinations(), 0,
                                [self](int index) { if (self) self->onSelect(index); }, m_stack,
                                new RoleSidebarHeader({.objectName = QStringLiteral("adminSidebarHeader"),
                                                       .subtitle = QStringLiteral("Yönetim Paneli"),
                                                       .glyph = AdminPages::icon(AdminPage::kvkk)}),
                                m_footer, topBarActions(), this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_shell);
    // Kept last: follow() uses m_tabs, m_stack, m_shell and m_footer without null checks.
    effect(this, [this] { follow(); });
}

AdminHomeView::~AdminHomeView() = default;

// value() gives a null pointer for an index outside the list, so callers get null rather than a
// failed lookup.
AdminTabNavigator *AdminHomeView::tab(AdminPage page) const { return m_tabs.value(int(page)); }

QList<AdminPage> AdminHomeView::entryPages() const
{
    QList<AdminPage> out;
    for (const Entry &r : m_narrow ? barRows() : railRows()) out.append(r.page);
    return out;
}

int AdminHomeView::highlightedIndex(AdminPage page) const
{
    // A page without an entry of its own gives indexOf -1 and so marks entry 0: KVKK is index 5 in
    // the rail, but on the narrow bar it falls back to Ana Sayfa.
    const int i = int(entryPages().indexOf(page));
    return i >= 0 ? i : 0;
}

PageHeaderData AdminHomeView::headerFor(AdminPage page)
{
    // Calling the result of crumbsOf reads the trail, so when follow() runs as an effect a push or
    // pop refreshes the header.
    const QList<AdminCrumb> crumbs = AdminTabNav::instance().crumbsOf(page)();
    const QString title = AdminPages::title(page);
    PageHeaderData h;
    h.title = crumbs.isEmpty() ? title : crumbs.last().label;
    // The root segment empties this page's trail before leaving for home, so the page is at its
    // root when next opened.
    h.breadcrumbs.append({QStringLiteral("Yönetim"), [page] {
                              AdminTabNav::instance().popToRoot(page);
                              AdminNav::_ensureNav().goHome();
                          }, std::nullopt});
    BreadcrumbSegment pageSeg{title, {}, std::nullopt};
    if (!crumbs.isEmpty()) pageSeg.onTap = [page] { AdminTabNav::instance().popToRoot(page); };
    h.breadcrumbs.append(pageSeg);
    // Segments before the last lead back to their own level; the last is where the user already is
    // and gets no action. With two crumbs the breadcrumb has four segments: Yönetim, the page and
    // crumb 0 can be tapped, crumb 1 cannot.
    for (int k = 0; k < crumbs.size(); ++k) {
        BreadcrumbSegment s{crumbs[k].label, {}, std::nullopt};
        if (k + 1 < crumbs.size()) s.onTap = [page, k] { AdminTabNav::instance().popToCrumb(page, k); };
        h.breadcrumbs.append(s);
    }
    // The value is dropped; the read ties the running effect to the registered buttons, so the
    // header is rebuilt when a page changes them.
    AdminPageActions::revision()();
    if (!crumbs.isEmpty() && crumbs.last().route.startsWith(kBildirimMerkezi))
        h.actions = bildirimMerkeziHeaderActions();
    else
        h.actions = AdminPageActions::actionsFor(page);
    return h;
}

void AdminHomeView::follow()
{
    // Reads: the current page, its trail, the user and the registered page buttons.
    auto nav = Di::findShared<AdminNavController>();
    if (!nav) return;
    const AdminPage page = nav->page();
    // The page is built before the stack turns to it, so the tab has its content when it appears.
    // The index is unchecked, which relies on a tab for each page.
    m_tabs[int(page)]->buildForShow();
    m_stack->setCurrentIndex(int(page));
    m_shell->setCurrentIndex(highlightedIndex(page));
    std::shared_ptr<const UserModel> user;
    if (auto auth = Di::findShared<AdminAuthController>()) user = auth->user();
    // A missing user and a blank full name both fall back to the role text.
    const QString name = user && !user->fullName().trimmed().isEmpty() ? user->fullName().trimmed()
                                                                        : QStringLiteral("Platform Yöneticisi");
    m_footer->setName(name);
    const PageHeaderData header = headerFor(page);
    if (!m_narrow) {
        // Published once the frame is done; the newest publication wins.
        QPointer<AdminHomeView> self(this);
        QTimer::singleShot(0, this, [self, header] {
            // Width and visibility are tested when the timer fires, not when it is set, since the
            // view may have turned narrow or been hidden in between.
            if (self && !self->m_narrow && self->isVisible()) ShellController::instance().setHeader(header);
        });
    }
}

void AdminHomeView::onSelect(int index)
{
    const QList<AdminPage> pages = entryPages();
    if (index < 0 || index >= pages.size()) return;
    const AdminPage page = pages[index];
    // Comes before the page comparison, so choosing the entry of the page already shown returns it
    // to its root.
    AdminTabNav::instance().popToRoot(page);
    auto &nav = AdminNav::_ensureNav();
    if (nav.page.peek() != page) nav.goTo(page);
}

bool AdminHomeView::handleBack()
{
    auto &nav = AdminNav::_ensureNav();
    const AdminPage page = nav.page.peek();
    // Back goes in steps: first one level of the current trail, then from another page to home,
    // and from home's root false, upon which the callers below use Router::back().
    if (AdminTabNav::instance().maybePop(page)) return true;
    if (page != AdminPage::home) {
        nav.goHome();
        return true;
    }
    return false;
}

void AdminHomeView::applyVariant()
{
    if (!m_shell) return;
    const bool narrow = ResponsiveContext::isMobile(this);
    if (narrow == m_narrow) return;
    m_narrow = narrow;
    m_shell->setDestinations(narrow ? barDestinations() : railDestinations());
    // m_narrow is a plain bool that the effect does not observe, so the shell is brought up to
    // date by hand. Başvurular, for example, moves from index 2 in the rail to 3 in the bar.
    follow();
}

void AdminHomeView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    applyVariant();
}

void AdminHomeView::mouseReleaseEvent(QMouseEvent *e)
{
    // Handled here without passing the event on, so one press gives one step back.
    if (e->button() == Qt::BackButton) {
        if (!handleBack()) Router::back();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void AdminHomeView::keyPressEvent(QKeyEvent *e)
{
    // The modifiers must equal Alt exactly; Ctrl+Alt+Left goes to the base class.
    if (e->key() == Qt::Key_Back || (e->key() == Qt::Key_Left && e->modifiers() == Qt::AltModifier)) {
        if (!handleBack()) Router::back();
        return;
    }
    QWidget::keyPressEvent(e);
}
