/*
 * Judges a failed write by its missing status code, and turns an exception thrown by the read-back
 * into a plain false.
 */
#include "app/core/page/write_check.h"

#include "app/core/ui/app_toast.h"

bool WriteCheck::uncertain(const ApiResponse &r)
{
    return !r.success && r.statusCode == 0;
}

QCoro::Task<bool> WriteCheck::verify(std::function<QCoro::Task<bool>()> readBack)
{
    AppToast::info(QStringLiteral("İşlem durumu doğrulanıyor…"));
    try {
        co_return co_await readBack();
    } catch (...) {
        co_return false;
    }
}
