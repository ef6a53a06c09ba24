/*
 * Backs the refusing begin() overloads with one shared warning toast.
 */
#include "app/core/page/save_action.h"

#include "app/core/page/save_actions.h"
#include "app/core/ui/app_toast.h"

void save_detail::refuse(const QString &refusal)
{
    AppToast::warning(refusal);
}

SaveAction::Running SaveAction::begin(const QString &refusal)
{
    Running running = begin();
    if (!running)
        save_detail::refuse(refusal);
    // After a refusal this guard is empty, so dropping it leaves the running save busy.
    return running;
}
