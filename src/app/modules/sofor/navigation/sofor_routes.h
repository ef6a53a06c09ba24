#pragma once
// The driver shell as a table of the shell engine: one place-only row per page of the shell
// (its page and the binding that readies it), reached by choosing the page.
#include "app/core/navigation/shell_nav.h"
#include "app/modules/sofor/navigation/sofor_page.h"

class SoforRoutes {
public:
    static ShellTable &table();
    // The page of a shell page, after its binding.
    static QWidget *buildRoot(SoforPage page);
};
