#pragma once
// Moving inside the administrators' shell.
//
// AdminTabNav (one for the run): per AdminPage the area of the shell engine that holds the
// page's nested navigator, and the breadcrumb trail of the screens pushed into it (the area's
// entries, which leave once their route left the navigator). AdminNav: what pages call:
// push() shows a deeper screen in a page's navigator with a crumb on wide windows and full
// screen on narrow ones; openPage() switches the shell (wide) or opens the page's root full
// screen (narrow).
// AdminPageActions: the header buttons a page publishes to the shell's header;
// AdminHeaderActions registers a page's buttons while it sits under the shell's header host.
#include "app/core/navigation/shell_nav.h"
#include "app/core/shell/page_header.h"
#include "app/modules/admin/navigation/admin_page.h"
#include "platform/reactive/rx.h"
#include "platform/router/route.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>

class Navigator;
class AdminNavController;
class AdminTabNavigator;

struct AdminCrumb {
    QString route;   // the caller's route name, "#" and the push number ("user/17#3")
    QString label;
    bool operator==(const AdminCrumb &) const = default;
};

class AdminTabNav {
public:
    static AdminTabNav &instance();

    // The page's navigator while the shell shows it built, else null.
    Navigator *navKeyOf(AdminPage page) const;
    RxList<AdminCrumb> &crumbsOf(AdminPage page);

    bool canPop(AdminPage page) const;
    bool maybePop(AdminPage page);
    void popToRoot(AdminPage page);
    // Back to crumb `index`'s screen; an index out of range goes to the page's root.
    void popToCrumb(AdminPage page, int index);
    // Pushes `builder`'s screen under "route#n" with a crumb `label`; nothing (a completed
    // null) when the page's navigator is not built or `route` is already the top crumb's.
    QCoro::Task<QVariant> push(AdminPage page, PageBuilder builder, const QString &route, const QString &label);
    // Empties every trail; the push counter goes on.
    void clearAll();
    int counter() const { return m_counter; }

    // The shell's tab areas attach here; a tab's trail follows its area's entries.
    void _attach(AdminPage page, AdminTabNavigator *area);
    void _detach(AdminPage page, AdminTabNavigator *area);

    static constexpr const char *kRootRoute = "__admin_tab_root__";

private:
    AdminTabNav();
    struct Tab;
    std::array<std::unique_ptr<Tab>, AdminPages::kCount> m_tabs;
    int m_counter = 0;
};

class AdminNav {
public:
    // A deeper screen: into `page`'s navigator with a crumb (wide), or full screen over the
    // whole window without one (narrow).
    static QCoro::Task<QVariant> push(QWidget *context, AdminPage page, PageBuilder builder, const QString &route,
                                      const QString &label);
    // Another page of the shell: on a narrow window its root opens full screen, otherwise the
    // shell switches to it.
    static void openPage(QWidget *context, AdminPage page);
    // The registered page controller, or a new one at `home`.
    static AdminNavController &_ensureNav();
};

// The header buttons of the shell's pages. A registration belongs to its owner: the newest
// one for a page shows, and an owner's unregister removes only its own, so a newer state of
// the same page survives the disposal of an older one.
class AdminPageActions {
public:
    static void registerActions(const void *owner, AdminPage page, const QList<HeaderAction> &actions);
    static void unregister(const void *owner);
    static QList<HeaderAction> actionsFor(AdminPage page);
    // Changes with every register and unregister (read inside a reactive region to follow them).
    static Rx<int> &revision();
};

// Registers a page's header buttons with AdminPageActions once the page sits under the
// shell's header host (a page opened full screen on a narrow window shows them itself), and
// removes them when the page goes.
class AdminHeaderActions : public QObject {
    Q_OBJECT
public:
    static void attach(QWidget *page, AdminPage place, QList<HeaderAction> actions);
    ~AdminHeaderActions() override;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    AdminHeaderActions(QWidget *page, AdminPage place, QList<HeaderAction> actions);
    void tryRegister();

    QPointer<QWidget> m_page;
    AdminPage m_place;
    QList<HeaderAction> m_actions;
    bool m_registered = false;
};

// A page's nested navigator inside the shell: an area of the shell engine, built with the
// shell so every page's controller starts with it.
class AdminTabNavigator : public ShellArea {
    Q_OBJECT
public:
    AdminTabNavigator(AdminPage page, PageBuilder root, QWidget *parent = nullptr);
    ~AdminTabNavigator() override;

    AdminPage page() const { return m_page; }
    static int navigatorId(AdminPage page);

private:
    AdminPage m_page;
};
