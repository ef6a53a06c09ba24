#pragma once
// The parent shell as a table of the shell engine: one place-only row per page of the shell
// (its root page and the binding that readies it, reached by choosing the page, or by the
// page's route where it has one), and a row for each parent page opened on its own.
#include "app/core/navigation/shell_nav.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "platform/router/route.h"

class VeliRoutes {
public:
    static ShellTable &table();
    // The root page of a shell page, after its binding.
    static QWidget *buildRoot(VeliPage page);
    // The page of a parent route opened on its own (outside the shell): a row of the table, or
    // the root of the page the route names; null for any other name.
    static QWidget *build(const QString &route);
    // The application route table's entry of a parent route: its page, the parent's home binding.
    static RouteDef route(const QString &name);
};
