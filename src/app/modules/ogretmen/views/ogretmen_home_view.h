#pragma once
// The teacher's home (`AppRoutes::ogretmenHome`): the adaptive shell around a lazily built stack of the
// 24 content areas, one per OgretmenPage. Below 600 of width a bottom bar of five entries; from
// 600 the grouped sidebar of 22 entries. An area is created the first time its page is shown
// and then lives, with its stack, as long as the home.
#include "app/core/shell/adaptive_shell.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"

#include <QWidget>

class QStackedWidget;
class OgretmenContentNavigator;

class OgretmenHomeView : public QWidget {
    Q_OBJECT
public:
    explicit OgretmenHomeView(QWidget *parent = nullptr);
    ~OgretmenHomeView() override;

    AdaptiveShell *shell() const { return m_shell; }
    bool isNarrow() const { return m_narrow; }
    // The area of a page, or null while the page was never shown.
    OgretmenContentNavigator *area(OgretmenPage page) const;
    // The pages of the menu entries in the current variant, in menu order.
    QList<OgretmenPage> menuPages() const;
    // The shell's index of a page (AdaptiveShell::setCurrentIndex).
    int shellIndex(OgretmenPage page) const;
    static QList<NavDestination> wideDestinations();
    static QList<NavDestination> narrowDestinations();
    static QList<OgretmenPage> widePages();
    static QList<OgretmenPage> narrowPages();
    // The shell's selection: pops the page's area to its root and makes it current.
    void onSelect(int index);
    // A back request: pops the current area; false when it had nothing to pop.
    bool handleBack();
    QString footerName() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void follow();
    void ensureArea(OgretmenPage page);

    QStackedWidget *m_stack;
    QList<OgretmenContentNavigator *> m_areas;
    class ShellKeeper *m_keeper = nullptr;
    AdaptiveShell *m_shell = nullptr;
    class RoleSidebarFooter *m_footer = nullptr;
    bool m_narrow = false;
};
