#include "app/modules/veli/controllers/veli_auth_controller.h"

QCoro::Task<> VeliAuthController::roleCleanup()
{
    aktifCocukId = std::nullopt;
    co_return;
}
