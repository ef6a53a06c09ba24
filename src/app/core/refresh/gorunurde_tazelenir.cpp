#include "app/core/refresh/gorunurde_tazelenir.h"

QCoro::Task<> GorunurdeTazelenir::gorunurdeTazele(bool zorla)
{
    if (!zorla && !refreshGate.gecebilir())
        co_return;
    refreshGate.isaretle();
    // Nothing of this object is touched after the reload: the page may close meanwhile.
    co_await tazeleImpl();
}
