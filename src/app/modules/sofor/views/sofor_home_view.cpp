/*
 * Assembles the driver's home: a stack with one lazily built area per page, inside an adaptive
 * shell with sidebar and menu. SoforNavController holds the current page, and the widgets only
 * follow it. A menu choice, a header button or a back action changes the controller, and the
 * effect then runs follow(), which builds the area if needed and updates the stack, the menu, the
 * footer and, on wide layouts, the header.
 */
#include "app/modules/sofor/views/sofor_home_view.h"

#include "app/core/navigation/shell_nav.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/header_host.h"
#include "app/core/shell/role_sidebar.h"
#include "app/core/shell/shell_controller.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/modules/bildirim/widgets/bildirim_bell.h"
#include "app/modules/mesajlasma/widgets/mesaj_rozet_ikonu.h"
#include "app/modules/sofor/controllers/sofor_auth_controller.h"
#include "app/modules/sofor/navigation/sofor_nav_controller.h"
#include "app/modules/sofor/navigation/sofor_routes.h"
#include "app/modules/sofor/views/sofor_oturum.h"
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
// An area's navigator id is this base plus the page's enum value, from 5700 for bugun to 5704 for
// bildirimler.
constexpr int kNavigatorIdBase = 5700;

std::shared_ptr<SoforNavController> navController() { return Di::findShared<SoforNavController>(); }

// The shell's index of a page: its destination's, else one past the destinations, so that the
// history tells the notification centre from the page it was opened on.
int shellIndex(SoforPage page)
{
    const int i = int(SoforPages::menu().indexOf(page));
    // With four destinations, bildirimler (4) becomes 4 + 4 = 8, which cannot clash with menu
    // indexes 0 to 3. onSelect() reverses this sum, so the two must change together.
    return i >= 0 ? i : int(SoforPages::menu().size()) + int(page);
}
} // namespace

QList<NavDestination> SoforHomeView::destinations()
{
    QList<NavDestination> out;
    for (SoforPage p : SoforPages::menu()) {
        NavDestination d;
        d.label = SoforPages::label(p);
        d.icon = SoforPages::icon(p);
        d.pageTitle = SoforPages::title(p);
        out.append(d);
    }
    return out;
}

PageHeaderData SoforHomeView::headerFor(SoforPage page)
{
    PageHeaderData h;
    h.title = SoforPages::title(page);
    h.breadcrumbs.append({QStringLiteral("Şoför"), [] {
                              if (auto nav = navController()) nav->goBugun();
                          }, std::nullopt});
    h.breadcrumbs.append({h.title, {}, std::nullopt});
    // The notification centre brings its own actions and returns early, so it gets neither the
    // messages icon nor the bell.
    if (page == SoforPage::bildirimler) {
        h.actions = bildirimMerkeziHeaderActions();
        return h;
    }
    // The messages page leaves out the icon that would only lead back to itself.
    if (page != SoforPage::mesajlar)
        h.actions.append(HeaderAction([](QWidget *parent) -> QWidget * {
            return new MesajRozetIkonu([] { if (auto nav = navController()) nav->goMesajlar(); }, 22, parent);
        }));
    h.actions.append(BildirimBell::headerAction([] { if (auto nav = navController()) nav->goBildirimler(); }));
    return h;
}

SoforHomeView::SoforHomeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("soforHomeView"));
    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("soforPageStack"));
    // The areas are added in the order of all(), and follow() and area() find them by enum value,
    // so that list has to match the enum order.
    for (SoforPage page : SoforPages::all()) {
        auto *area = new ShellArea(int(page),
                                   {.navigatorName = QStringLiteral("sofor.") + SoforPages::name(page),
                                    .navigatorId = kNavigatorIdBase + int(page),
                                    .root = [page] { return SoforRoutes::buildRoot(page); },
                                    .rootName = QStringLiteral("sofor.") + SoforPages::name(page),
                                    .lazy = true,
                                    .headerHost = true},
                                   m_stack);
        m_areas.append(area);
        m_stack->addWidget(area);
    }
    auto *host = new HeaderHost(m_stack);
    // Set before the effect below, because follow() reads it to decide whether to post a header.
    m_narrow = ResponsiveContext::isMobile(this);
    m_footer = new RoleSidebarFooter({.objectName = QStringLiteral("soforSidebarFooter"),
                                      .roleLabel = QStringLiteral("Servis Şoförü"),
                                      .fallbackLetter = QStringLiteral("Ş"),
                                      .logoutObjectName = QStringLiteral("soforLogout"),
                                      .logout = [] { SoforOturum::cikis(); }});
    QPointer<SoforHomeView> self(this);
    m_shell = new AdaptiveShell(destinations(), 0, [self](int index) { if (self) self->onSelect(index); }, host,
                                new RoleSidebarHeader({.objectName = QStringLiteral("soforSidebarHeader"),
                                                       .subtitle = QStringLiteral("Servis"),
                                                       .glyph = Lucide::bus}),
                                m_footer, std::nullopt, this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_shell);
    // Comes last because follow() uses the areas, the stack, the shell and the footer, which must
    // all exist by then.
    effect(this, [this] { follow(); });
}

SoforHomeView::~SoforHomeView() = default;

// Gives null for a value outside the list, unlike the direct indexing in follow().
ShellArea *SoforHomeView::area(SoforPage page) const { return m_areas.value(int(page)); }

void SoforHomeView::follow()
{
    // Reads: the current page and the signed-in user.
    auto nav = navController();
    if (!nav) return;
    const SoforPage page = nav->page();
    std::shared_ptr<const UserModel> user;
    if (auto auth = Di::findShared<SoforAuthController>()) user = auth->user();
    // Building a page or a header may read other reactive values. Untracked, those reads do not
    // become reasons to run follow() again.
    untracked([&] {
        // The areas are lazy, so the page has to be built before the stack switches to it.
        m_areas[int(page)]->buildForShow();
        m_stack->setCurrentIndex(int(page));
        m_shell->setCurrentIndex(shellIndex(page));
        m_footer->setName(user ? user->fullName().trimmed() : QString());
        if (!m_narrow) {
            const PageHeaderData header = headerFor(page);
            QPointer<SoforHomeView> self(this);
            // The header is worked out now but posted on a later turn of the event loop. By then
            // the view may be gone, narrow or hidden, so all three are checked again before the
            // shared header is replaced.
            QTimer::singleShot(0, this, [self, header] {
                if (self && !self->m_narrow && self->isVisible()) ShellController::instance().setHeader(header);
            });
        }
    });
}

void SoforHomeView::onSelect(int index)
{
    const QList<SoforPage> &menu = SoforPages::menu();
    // Negative for a menu destination, otherwise the enum value of a page outside the menu: index
    // 2 gives -2 and opens menu[2], 8 gives 4 and opens bildirimler, and 9 gives 5 and is refused.
    const int beyond = index - int(menu.size());
    if (index < 0 || beyond >= int(SoforPages::all().size())) return;
    if (auto nav = navController()) nav->goTo(beyond < 0 ? menu[index] : SoforPage(beyond));
}

// Returns true when it has used up the back action by going to the start page. On the start page,
// or without a navigator, it returns false and the callers pass the action to the router.
bool SoforHomeView::handleBack()
{
    auto nav = navController();
    if (!nav || nav->page.peek() == SoforPage::bugun) return false;
    nav->goBugun();
    return true;
}

void SoforHomeView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool narrow = ResponsiveContext::isMobile(this);
    // Only crossing the mobile breakpoint matters. follow() posts no header while narrow, so it
    // has to run again when the view becomes wide.
    if (narrow == m_narrow) return;
    m_narrow = narrow;
    if (!narrow) follow();
}

void SoforHomeView::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::BackButton) {
        if (!handleBack()) Router::back();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void SoforHomeView::keyPressEvent(QKeyEvent *e)
{
    // The modifiers must be exactly Alt, so Alt+Shift+Left still goes to the base class.
    if (e->key() == Qt::Key_Back || (e->key() == Qt::Key_Left && e->modifiers() == Qt::AltModifier)) {
        if (!handleBack()) Router::back();
        return;
    }
    QWidget::keyPressEvent(e);
}
