#pragma once
// The nursery's operations menu: on wide windows the lower part of the shell's sidebar, on
// narrow windows the root page of the "İşlemler" tab. Both show the same groups and entries.
#include "app/core/shell/adaptive_shell.h"
#include "app/core/ui/kit/app_page_scaffold.h"
#include "platform/router/route.h"

#include <QPointer>

class QVBoxLayout;

#include <optional>

struct KresIslem {
    QString group;
    QString label;
    QString routeName;               // of the application's route table, or of the nursery shell's
    QString pushTitle;               // title and breadcrumb segment of the opened page
    std::optional<QString> subtitle; // second line on the operations page
    char32_t icon = 0;
    // The page the nursery shell's table builds for it, else none.
    PageBuilder builder() const;
};

class KresIslemlerView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit KresIslemlerView(QWidget *parent = nullptr);

    // The 44 operations in menu order.
    static const QList<KresIslem> &islemler();
    // The wide shell's destinations: the five tabs, then every operation. `context` is the
    // shell, whose window decides narrow or wide when an entry is pushed.
    static QList<NavDestination> buildRailDestinations(QWidget *context);
    // What a sidebar entry does: back to the root of the current tab, then the entry on top.
    static void openFromSidebar(QWidget *context, const KresIslem &islem);

protected:
    void showEvent(QShowEvent *e) override;

private:
    class ResizeWatcher;
    void buildRows(bool wide);
    void followWidth();

    QWidget *m_rows;
    QVBoxLayout *m_rowsLayout;
    ResizeWatcher *m_watcher;
    QPointer<QWidget> m_window;
    bool m_wide = false;
};
