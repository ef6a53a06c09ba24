#pragma once
// The administrators' home (`AppRoutes::adminHome`): one nested navigator per admin page, only the
// current one shown. Below 600 of width a bottom bar of five entries; from 600 a sidebar of
// nine entries and a top bar whose title, breadcrumb and buttons follow the current page and
// its trail.
#include "app/core/shell/adaptive_shell.h"
#include "app/modules/admin/navigation/admin_page.h"

#include <QWidget>

class QStackedWidget;
class AdminTabNavigator;
class RoleSidebarFooter;

class AdminHomeView : public QWidget {
    Q_OBJECT
public:
    explicit AdminHomeView(QWidget *parent = nullptr);
    ~AdminHomeView() override;

    AdaptiveShell *shell() const { return m_shell; }
    AdminTabNavigator *tab(AdminPage page) const;
    bool isNarrow() const { return m_narrow; }
    // The pages of the entries, in entry order.
    QList<AdminPage> entryPages() const;
    // The entry marked for `page`: its own, else the first.
    int highlightedIndex(AdminPage page) const;
    PageHeaderData headerFor(AdminPage page);
    // A back request: true when handled inside the shell; false lets the home route go.
    bool handleBack();
    void onSelect(int index);

    static QList<NavDestination> railDestinations();
    static QList<NavDestination> barDestinations();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void applyVariant();
    void follow();

    QStackedWidget *m_stack;
    QList<AdminTabNavigator *> m_tabs;
    AdaptiveShell *m_shell = nullptr;
    RoleSidebarFooter *m_footer = nullptr;
    bool m_narrow = false;
};
