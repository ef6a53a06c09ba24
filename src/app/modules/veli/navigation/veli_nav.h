#pragma once
// Moving inside the parent shell.
//
// VeliTabNav (one for the run): per VeliPage the area of the shell engine that holds the page's
// nested navigator, and the breadcrumb trail of the sub-pages pushed into it (the area's
// entries, which leave once their route left the navigator). VeliNav: what pages call: open() switches the shell to a page (or opens any other
// route over the whole shell), push() shows a sub-page in the current page's navigator with a
// crumb on wide windows and full screen on narrow ones.
//
// The root page of each shell page and the binding that readies it are rows of VeliRoutes' table.
#include "app/core/navigation/shell_nav.h"
#include "app/core/shell/page_header.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "platform/reactive/rx.h"
#include "platform/router/route.h"

#include <QCoroTask>
#include <QHash>
#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>

class Navigator;
class VeliNavController;
class VeliTabNavigator;

struct VeliCrumb {
    QString route;   // the caller's route, "#" and the push number ("cocuk/12#3")
    QString title;
    bool operator==(const VeliCrumb &) const = default;
};

class VeliTabNav {
public:
    static VeliTabNav &instance();

    // The page's navigator while the shell shows it built, else null.
    Navigator *navigatorOf(VeliPage page) const;
    RxList<VeliCrumb> &crumbsOf(VeliPage page);

    bool canPop(VeliPage page) const;
    bool maybePop(VeliPage page);
    void popToRoot(VeliPage page);
    // Back to crumb `index`'s route; an index out of range goes to the page's root.
    void popToCrumb(VeliPage page, int index);
    // Pushes `builder`'s page under "route#n" with a crumb titled `title`; nothing (a completed
    // null) when the page's navigator is not built or `route` is already the top crumb's.
    QCoro::Task<QVariant> push(VeliPage page, PageBuilder builder, const QString &route, const QString &title);
    // Empties every trail; the push counter goes on.
    void clearAll();
    int seq() const { return m_seq; }

    // The shell's tab areas attach here; a tab's trail follows its area's entries.
    void _attach(VeliPage page, VeliTabNavigator *area);
    void _detach(VeliPage page, VeliTabNavigator *area);

    static constexpr const char *kRootRoute = "__veli_tab_root__";

private:
    VeliTabNav();
    struct Tab;
    std::array<std::unique_ptr<Tab>, VeliPages::kCount> m_tabs;
    int m_seq = 0;
};

class VeliNav {
public:
    // A page of the shell: switches to it (its stack kept). Any other route: opened by name over
    // the whole shell.
    static void open(QWidget *context, const QString &route);
    // A sub-page: into the current page's navigator with a crumb (wide), or full screen (narrow).
    static QCoro::Task<QVariant> push(QWidget *context, PageBuilder builder, const QString &route, const QString &title);
    // The registered page controller, or a new one at `home`.
    static VeliNavController &_ensureNav();
};

// Header actions of the shell's pages; only the home page holds some (the dashboard's).
class VeliPageActions {
public:
    static void registerActions(const QList<HeaderAction> &actions);
    static void unregister();
    static QList<HeaderAction> actionsFor(VeliPage page);
    // Changes with every register and unregister (read inside a reactive region to follow them).
    static Rx<int> &revision();
};

// A page's nested navigator inside the shell: an area of the shell engine. Its navigator and
// root page are made the first time the page is shown, and then stay.
class VeliTabNavigator : public ShellArea {
    Q_OBJECT
public:
    VeliTabNavigator(VeliPage page, PageBuilder root, QWidget *parent = nullptr);
    ~VeliTabNavigator() override;

    VeliPage page() const { return m_page; }

    static int navigatorId(VeliPage page);

private:
    VeliPage m_page;
};
