#pragma once
// The parent's home (`AppRoutes::veliHome`): one nested navigator per parent page, only the current one
// shown. Below 600 of width a bottom bar of five entries; from 600 a sidebar of 35 entries in
// sections and a top bar whose title, breadcrumb and actions follow the current page and its
// trail.
#include "app/core/shell/adaptive_shell.h"
#include "app/modules/veli/navigation/veli_page.h"

#include <QWidget>

class QStackedWidget;
class VeliTabNavigator;

class VeliHomeView : public QWidget {
    Q_OBJECT
public:
    explicit VeliHomeView(QWidget *parent = nullptr);
    ~VeliHomeView() override;

    AdaptiveShell *shell() const { return m_shell; }
    VeliTabNavigator *tab(VeliPage page) const;
    bool isNarrow() const { return m_narrow; }
    // The pages of the entries, in entry order.
    QList<VeliPage> entryPages() const;
    // The entry highlighted for `page` (its own, else its fallback's, else 0).
    int highlightedIndex(VeliPage page) const;
    PageHeaderData headerFor(VeliPage page);
    // The back gesture: true when handled inside the shell; false lets the shell itself go.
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
    QList<VeliTabNavigator *> m_tabs;
    class ShellKeeper *m_keeper = nullptr;
    AdaptiveShell *m_shell = nullptr;
    class RoleSidebarFooter *m_footer = nullptr;
    bool m_narrow = false;
};
