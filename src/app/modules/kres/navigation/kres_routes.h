#pragma once
// The nursery shell as a table of the shell engine: one place-only row per tab (its root page,
// reached only by choosing the tab), and a row for every page the shell opens inside a tab
// that the application's route table does not have. A name without a row is built from the
// application's route table.
#include "app/core/navigation/shell_nav.h"
#include "app/modules/kres/navigation/kres_page.h"

class KresRoutes {
public:
    static ShellTable &table();
    // The row of a page opened inside a tab (never a tab's root), or null.
    static const ShellRoute *find(const QString &route);
    // Whether the table builds `route` itself (a row with a page).
    static bool hasPage(const QString &route);
    // The page of a route: the table's row when it has a page, else the application's route
    // table (after its binding), else a bare "not found" page.
    static QWidget *build(const QString &route, const QVariant &arguments = {});
    // The root page of a tab.
    static QWidget *buildRoot(KresPage page);
    static char32_t icon(KresPage page);
};
