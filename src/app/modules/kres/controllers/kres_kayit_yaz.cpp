#include "app/modules/kres/controllers/kres_kayit_yaz.h"

#include "app/core/ui/app_toast.h"

#include <exception>

namespace KayitYaz {

QCoro::Task<std::optional<ApiResponse>> gonder(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari)
{
    auto self = sayfa.keepAlive();
    try {
        ApiResponse r = co_await std::move(istek);
        if (sayfa.isClosed()) co_return std::nullopt;
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("İşlem tamamlanamadı")));
            co_return std::nullopt;
        }
        co_await sayfa.reload();
        if (!sayfa.isClosed()) AppToast::success(basari);
        co_return r;
    } catch (const std::exception &e) {
        AppToast::error(QStringLiteral("Hata: ") + QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> yaz(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari)
{
    co_return (co_await gonder(sayfa, std::move(istek), std::move(basari))).has_value();
}

} // namespace KayitYaz
