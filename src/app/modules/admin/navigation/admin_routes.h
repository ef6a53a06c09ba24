#pragma once
// The administrators' shell as a table of the shell engine: one place-only row per page of the
// shell, with its root view. The pages' controllers come from the home binding.
#include "app/core/navigation/shell_nav.h"
#include "app/modules/admin/navigation/admin_page.h"

class AdminRoutes {
public:
    static ShellTable &table();
    // The root view of a shell page.
    static QWidget *buildRoot(AdminPage page);
};
