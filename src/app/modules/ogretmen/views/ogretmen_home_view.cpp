/*
 * Keeps the navigation controller's current page, a stack of content areas and the adaptive shell
 * in step. A selection in the shell reaches onSelect(), which pops the area and asks the
 * controller for the page; follow(), run by the effect from the constructor, then builds the area
 * if needed and moves the stack, the shell and the footer name. Positions in the stack are the
 * enum values of OgretmenPage, while positions in the shell are places in the menu of the current
 * width; shellIndex() and onSelect() translate between the two. A menu and its page list must
 * therefore keep the same order.
 */
#include "app/modules/mesajlasma/controllers/mesaj_rozet_controller.h"
#include "app/modules/ogretmen/views/ogretmen_home_view.h"

#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/responsive/breakpoints.h"
#include "app/core/shell/role_sidebar.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/lucide_glyphs.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/hover_button.h"
#include "app/core/ui/components/component_kit.h"
#include "app/modules/ogretmen/controllers/ogretmen_auth_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_content_nav.h"
#include "app/modules/ogretmen/navigation/ogretmen_nav_controller.h"
#include "platform/reactive/async.h"
#include "platform/reactive/di.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/router.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedWidget>

namespace {

char32_t iconOf(OgretmenPage page)
{
    // There is no default case, so a compiler that checks enum switches can point out a new page
    // without a glyph. The circle after the switch serves values that no case names.
    switch (page) {
    case OgretmenPage::home: return Lucide::house;
    case OgretmenPage::sinifim: return Lucide::users;
    case OgretmenPage::yoklama: return Lucide::clipboardCheck;
    case OgretmenPage::akis: return Lucide::rss;
    case OgretmenPage::gunSonu: return Lucide::fileText;
    case OgretmenPage::fotograflar: return Lucide::camera;
    case OgretmenPage::ders: return Lucide::bookOpen;
    case OgretmenPage::yemek: return Lucide::utensils;
    case OgretmenPage::etkinlik: return Lucide::calendarDays;
    case OgretmenPage::egitimPlan: return Lucide::bookOpenCheck;
    case OgretmenPage::akademikTakvim: return Lucide::graduationCap;
    case OgretmenPage::aktivite: return Lucide::partyPopper;
    case OgretmenPage::saglikGiris: return Lucide::heart;
    case OgretmenPage::gelisimRaporu: return Lucide::chartBar;
    case OgretmenPage::olayGiris: return Lucide::triangleAlert;
    case OgretmenPage::mesajlar: return Lucide::messagesSquare;
    case OgretmenPage::gorusmelerim: return Lucide::messageCircle;
    case OgretmenPage::toplanti: return Lucide::usersRound;
    case OgretmenPage::talepler: return Lucide::inbox;
    case OgretmenPage::duyurularBulten: return Lucide::megaphone;
    case OgretmenPage::kurumZili: return Lucide::bellRing;
    case OgretmenPage::kadromuz: return Lucide::usersRound;
    case OgretmenPage::iletisim: return Lucide::phone;
    case OgretmenPage::islemler: return Lucide::layoutGrid;
    case OgretmenPage::ayarlar: return Lucide::settings;
    case OgretmenPage::bildirimler: return Lucide::bell;
    }
    return Lucide::circle;
}

// An empty title falls back to the label: "Yoklama" is both entry and page title, while "Olay /
// Kaza" opens under "Olay / Kaza Kayıtları". The title is dereferenced to test its first
// character, so it must not be null.
NavDestination dest(const char *label, OgretmenPage page, const char *section = "", const char *title = "")
{
    NavDestination d;
    d.label = QString::fromUtf8(label);
    d.icon = iconOf(page);
    d.route = OgretmenPages::rootPath(page);
    d.pageTitle = *title ? QString::fromUtf8(title) : d.label;
    d.section = QString::fromUtf8(section);
    return d;
}

// The sidebar's messages entry shows the unread total, as the header's chat button does.
NavDestination mesajlar(NavDestination d)
{
    // A function rather than a number, so the count is read each time the badge is asked for and
    // not frozen when the menu is built. Without a registered controller it yields 0.
    d.badge = [] {
        auto *rozet = MesajRozetController::to();
        return rozet ? rozet->sayi() : qint64(0);
    };
    return d;
}

// May be null, so the callers test it. The returned shared pointer also keeps the controller alive
// for the length of the call that uses it.
std::shared_ptr<OgretmenNavController> navController() { return Di::findShared<OgretmenNavController>(); }

} // namespace

// ---- OgretmenHomeView --------------------------------------------------------------------------

QList<NavDestination> OgretmenHomeView::wideDestinations()
{
    using P = OgretmenPage;
    // The shell reports a selection as a position in this list, and onSelect() looks that position
    // up in widePages(). A new or moved entry therefore needs the same place in both: entry 2 is
    // "Yoklama", so widePages()[2] has to be OgretmenPage::yoklama.
    return {dest("Ana Sayfa", P::home, "ANA"),
            dest("Sınıfım", P::sinifim, "ANA"),
            dest("Yoklama", P::yoklama, "GÜNLÜK"),
            dest("Akış", P::akis, "GÜNLÜK"),
            dest("Gün Sonu", P::gunSonu, "GÜNLÜK"),
            dest("Fotoğraflar", P::fotograflar, "GÜNLÜK"),
            dest("Ders Programı", P::ders, "PROGRAM"),
            dest("Yemek Programı", P::yemek, "PROGRAM"),
            dest("Etkinlik Takvimi", P::etkinlik, "PROGRAM"),
            dest("Eğitim Planı", P::egitimPlan, "PROGRAM"),
            dest("Akademik Takvim", P::akademikTakvim, "PROGRAM"),
            dest("Aktiviteler", P::aktivite, "PROGRAM"),
            dest("Sağlık Girişi", P::saglikGiris, "ÇOCUK"),
            dest("Gelişim Raporu", P::gelisimRaporu, "ÇOCUK"),
            dest("Olay / Kaza", P::olayGiris, "ÇOCUK", "Olay / Kaza Kayıtları"),
            mesajlar(dest("Mesajlar", P::mesajlar, "İLETİŞİM")),
            dest("Görüşmelerim", P::gorusmelerim, "İLETİŞİM"),
            // Reached from the operations menu alone otherwise, which narrow windows only show.
            dest("Toplantılar", P::toplanti, "İLETİŞİM"),
            dest("Taleplerim / İzin Talebi", P::talepler, "İLETİŞİM", "Taleplerim"),
            dest("Duyuru & Bülten", P::duyurularBulten, "İLETİŞİM"),
            dest("Kurum Zili", P::kurumZili, "İLETİŞİM"),
            dest("Kadromuz", P::kadromuz, "İLETİŞİM"),
            dest("İletişim", P::iletisim, "İLETİŞİM"),
            dest("Ayarlar", P::ayarlar, "YÖNETİM")};
}

QList<OgretmenPage> OgretmenHomeView::widePages()
{
    // The order comes from OgretmenPages::all(), not from the menu above. The two pages left out
    // have no sidebar entry; they can still be current, and shellIndex() then gives them a
    // position past the menu.
    QList<OgretmenPage> out;
    for (OgretmenPage p : OgretmenPages::all())
        if (p != OgretmenPage::islemler && p != OgretmenPage::bildirimler) out.append(p);
    return out;
}

QList<NavDestination> OgretmenHomeView::narrowDestinations()
{
    using P = OgretmenPage;
    // Same five pages in the same order as narrowPages(). The messages entry is not wrapped in
    // mesajlar() here, so it gets no badge function.
    return {dest("Ana Sayfa", P::home), dest("Sınıfım", P::sinifim), dest("Mesajlar", P::mesajlar),
            dest("İşlemler", P::islemler, "", "Tüm İşlemler"), dest("Ayarlar", P::ayarlar)};
}

QList<OgretmenPage> OgretmenHomeView::narrowPages()
{
    using P = OgretmenPage;
    return {P::home, P::sinifim, P::mesajlar, P::islemler, P::ayarlar};
}

OgretmenHomeView::OgretmenHomeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ogretmenHomeView"));

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("ogretmenPageStack"));
    m_keeper = new ShellKeeper(this);
    // One slot for each page, so that int(page) is the index in both m_areas and the stack. This
    // needs enum values running from 0 without gaps.
    for (int i = 0; i < OgretmenPages::all().size(); ++i) {
        m_areas.append(nullptr);
        m_stack->addWidget(new QWidget);   // stands in until the page is first shown
    }
    // Picks the first menu only; resizeEvent() reads the width again and swaps the menu when the
    // answer changes.
    m_narrow = ResponsiveContext::isMobile(this);
    m_footer = new RoleSidebarFooter({.objectName = QStringLiteral("ogretmenSidebarFooter"),
                                      .roleLabel = QStringLiteral("Öğretmen"),
                                      .fallbackLetter = QStringLiteral("Ö"),
                                      .logoutObjectName = QStringLiteral("ogretmenLogout"),
                                      .logout = [] {
                                          // Looked up when the button is used rather than captured
                                          // here, so the view holds no reference to the
                                          // controller, and with none registered the button does
                                          // nothing.
                                          if (auto auth = Di::findShared<OgretmenAuthController>())
                                              spawnDetached(auth->logout(), QStringLiteral("auth.ogretmen"));
                                      }});
    // Becomes null once the view is destroyed, so a selection arriving after that is dropped
    // instead of calling into a dead object.
    QPointer<OgretmenHomeView> self(this);
    m_shell = new AdaptiveShell(m_narrow ? narrowDestinations() : wideDestinations(), 0,
                                [self](int index) { if (self) self->onSelect(index); }, m_stack,
                                new RoleSidebarHeader({.objectName = QStringLiteral("ogretmenSidebarHeader"),
                                                       .subtitle = QStringLiteral("Öğretmen Paneli"),
                                                       .glyph = Lucide::graduationCap,
                                                       .raised = false}),
                                m_footer, std::nullopt, this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The teacher pages keep their layout between 0.85 and 1.3 of the text size.
    l->addWidget(new TextScalerScope(m_shell, this));
    // Has to stay last: follow() uses the stack, the keeper, the shell and the footer without
    // testing them for null. It also replaces the index 0 given to the shell above with that of
    // the real current page.
    effect(this, [this] { follow(); });
}

OgretmenHomeView::~OgretmenHomeView() = default;

// QList::value() returns null for an index out of range as well as for an area not built yet.
OgretmenContentNavigator *OgretmenHomeView::area(OgretmenPage page) const { return m_areas.value(int(page)); }

QList<OgretmenPage> OgretmenHomeView::menuPages() const { return m_narrow ? narrowPages() : widePages(); }

int OgretmenHomeView::shellIndex(OgretmenPage page) const
{
    // A page without a destination lies past them, so the history keeps it apart from the
    // first destination, which the shell marks meanwhile.
    const QList<OgretmenPage> pages = menuPages();
    // With the five narrow entries, a page of enum value 7 that has no entry gets 5 + 7 = 12;
    // onSelect(12) takes the 5 off again and arrives at page 7.
    const int i = int(pages.indexOf(page));
    return i >= 0 ? i : int(pages.size()) + int(page);
}

void OgretmenHomeView::ensureArea(OgretmenPage page)
{
    // Calling this for a page that already has its area changes nothing, so follow() can do so on
    // every run.
    const int i = int(page);
    if (m_areas[i]) return;
    QWidget *stand = m_stack->widget(i);
    // Inside the stack from the start: its pages' controllers belong to the home, as they do
    // when the area builds them again after a release.
    auto *area = new OgretmenContentNavigator(page, m_stack);
    // Inserting at i pushes the placeholder to i + 1, and removing it pulls the later pages back
    // to their own numbers, so the index still equals the enum value. removeWidget() only takes
    // the placeholder out of the stack, which is why it is deleted separately.
    m_stack->insertWidget(i, area);
    m_stack->removeWidget(stand);
    stand->deleteLater();
    m_areas[i] = area;
}

QString OgretmenHomeView::footerName() const { return m_footer ? m_footer->name() : QString(); }

void OgretmenHomeView::follow()
{
    // Reads: the current page and the signed-in user.
    auto nav = navController();
    if (!nav) return;
    // Page and user are read before the untracked block on purpose: these reads make the effect
    // run again when either changes.
    const OgretmenPage current = nav->page();
    std::shared_ptr<const UserModel> user;
    if (auto auth = Di::findShared<OgretmenAuthController>()) user = auth->user();
    // Building an area runs page code that may read other reactive values. Tracked, those would
    // become triggers of this effect, and unrelated changes would rerun it.
    untracked([&] {
        // Must come first, since the next line takes the area from m_areas and would otherwise
        // pass null on the first visit.
        ensureArea(current);
        m_keeper->show(m_areas[int(current)]);
        m_stack->setCurrentIndex(int(current));
        m_shell->setCurrentIndex(shellIndex(current));
        // No user, an empty name or one made of spaces only all end in the general role name.
        const QString name = user && !user->fullName().trimmed().isEmpty() ? user->fullName().trimmed()
                                                                            : QStringLiteral("Öğretmen");
        m_footer->setName(name);
    });
}

void OgretmenHomeView::onSelect(int index)
{
    const QList<OgretmenPage> pages = menuPages();
    // Negative for a menu entry; otherwise the enum value of a page without one, as encoded by
    // shellIndex(). Anything below 0 or past the last page is ignored.
    const int beyond = index - int(pages.size());
    if (index < 0 || beyond >= int(OgretmenPages::all().size())) return;
    const OgretmenPage page = beyond < 0 ? pages[index] : OgretmenPage(beyond);
    // Done even when the page is already current, so choosing the open entry again returns it to
    // its root. goTo() is called only for a real change of page.
    OgretmenContentNav::popToRootOf(page);
    auto nav = navController();
    if (nav && nav->page.peek() != page) nav->goTo(page);
}

bool OgretmenHomeView::handleBack()
{
    auto nav = navController();
    if (!nav) return false;
    // peek() reads the page without subscribing. The area is null if the page was never built, and
    // the request then counts as not handled.
    OgretmenContentNavigator *a = area(nav->page.peek());
    return a && a->handleBack();
}

void OgretmenHomeView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const bool narrow = ResponsiveContext::isMobile(this);
    // Work is needed only when the width crosses the limit. The null test covers a resize that
    // arrives before the constructor has made the shell.
    if (narrow == m_narrow || !m_shell) return;
    // Set before the index is worked out, because shellIndex() reads the menu through m_narrow.
    // The position has to be sent again after the swap: "Mesajlar" is entry 2 in the narrow menu
    // but entry 15 in the wide one.
    m_narrow = narrow;
    m_shell->setDestinations(m_narrow ? narrowDestinations() : wideDestinations());
    auto nav = navController();
    m_shell->setCurrentIndex(nav ? shellIndex(nav->page.peek()) : 0);
}

void OgretmenHomeView::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::BackButton) {
        // The current area gets the first chance, and only at its root does the router go back.
        // Returning without the base call keeps the event accepted, so a parent widget does not
        // act on the same click.
        if (!handleBack()) Router::back();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}
