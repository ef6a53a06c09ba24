#pragma once
// The nursery management's home (`AppRoutes::kresHome`): seven tab navigators inside the adaptive
// shell. Below 600 of width a bottom bar of five tabs; from 600 the sidebar with the five tabs
// and the operations menu, and a top bar whose title, breadcrumb and actions follow the current
// page and its tab stack.
#include "app/core/shell/adaptive_shell.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/modules/kres/navigation/kres_page.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedWidget;
class KresTabNavigator;
class UserModel;

// The root of the messages tab, also the page of `AppRoutes::kresMesajlar`.
class KresMesajlarView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit KresMesajlarView(QWidget *parent = nullptr);
    // The shared chat list for a signed-in user, provided by the messaging feature.
    using ChatList = std::function<QWidget *(const UserModel &user)>;
    static void setChatList(ChatList builder);
};

class KresHomeView : public QWidget {
    Q_OBJECT
public:
    explicit KresHomeView(QWidget *parent = nullptr);
    ~KresHomeView() override;

    AdaptiveShell *shell() const { return m_shell; }
    KresTabNavigator *tab(KresPage page) const;
    bool isNarrow() const { return m_narrow; }
    // The variant's tab order: five pages.
    QList<KresPage> tabOrder() const;
    // The destination highlighted for the current page and stack.
    int highlightedIndex() const;
    // The header of a page as the top bar shows it.
    PageHeaderData headerForPage(KresPage page);
    // The system back action: pops the current tab when it can (true), else leaves it to the
    // route (false).
    bool handleBack();
    // What the shell and the history's step back call with a destination index.
    void onSelect(int index);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QList<NavDestination> destinations();
    void applyVariant();
    void follow();

    QStackedWidget *m_stack;
    QList<KresTabNavigator *> m_tabs;
    class ShellKeeper *m_keeper = nullptr;
    AdaptiveShell *m_shell = nullptr;
    class RoleSidebarFooter *m_footer = nullptr;
    bool m_narrow = false;
    bool m_headerPending = false;
};
