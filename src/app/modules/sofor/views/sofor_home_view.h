#pragma once
// The driver's home (`AppRoutes::soforHome`): the adaptive shell around a stack of the five pages, one
// area of the shell engine each, all built at once and kept alive while hidden. Four
// destinations ("Bugün", "Geçmiş", "Mesajlar", "Profil"); the notification centre is reached
// from the bell. A back request on any page but "Bugün" goes to "Bugün".
#include "app/core/shell/adaptive_shell.h"
#include "app/core/shell/page_header.h"
#include "app/modules/sofor/navigation/sofor_page.h"

#include <QWidget>

class QStackedWidget;
class ShellArea;
class RoleSidebarFooter;

class SoforHomeView : public QWidget {
    Q_OBJECT
public:
    explicit SoforHomeView(QWidget *parent = nullptr);
    ~SoforHomeView() override;

    AdaptiveShell *shell() const { return m_shell; }
    ShellArea *area(SoforPage page) const;
    static QList<NavDestination> destinations();
    static PageHeaderData headerFor(SoforPage page);
    void onSelect(int index);
    // False when the home may be left (the page is "Bugün").
    bool handleBack();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void follow();

    QStackedWidget *m_stack = nullptr;
    QList<ShellArea *> m_areas;
    AdaptiveShell *m_shell = nullptr;
    RoleSidebarFooter *m_footer = nullptr;
    bool m_narrow = false;
};
