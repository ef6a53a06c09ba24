/*
 * Runs one write request on behalf of a page and reports the outcome. The full `gonder` does the
 * work: it awaits the answer, shows a refusal or reloads the page, and returns the answer only on
 * success. The other three overloads lead to it, reducing the result to a bool or filling in
 * default texts.
 */
#include "app/modules/kres/controllers/kres_kayit_yaz.h"

#include "app/core/ui/app_toast.h"

#include <exception>

namespace KayitYaz {

QCoro::Task<std::optional<ApiResponse>> gonder(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari,
                                               QString bosMesaj, QString istisnaOnEki)
{
    // The page is only a reference here, so it has to be kept alive across both awaits.
    auto self = sayfa.keepAlive();
    try {
        ApiResponse r = co_await std::move(istek);
        if (sayfa.isClosed()) co_return std::nullopt;
        if (!r.success) {
            AppToast::error(r.messageOr(bosMesaj));
            co_return std::nullopt;
        }
        co_await sayfa.reload();
        // The page may have closed during the reload; the toast is then skipped, but the answer is
        // still returned.
        if (!sayfa.isClosed() && !basari.isEmpty()) AppToast::success(basari);
        co_return r;
    } catch (const std::exception &e) {
        AppToast::error(istisnaOnEki + QString::fromUtf8(e.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> yaz(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari, QString bosMesaj,
                      QString istisnaOnEki)
{
    co_return (co_await gonder(sayfa, std::move(istek), std::move(basari), std::move(bosMesaj), std::move(istisnaOnEki)))
        .has_value();
}

QCoro::Task<std::optional<ApiResponse>> gonder(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari)
{
    return gonder(sayfa, std::move(istek), std::move(basari), QStringLiteral("İşlem tamamlanamadı"), QStringLiteral("Hata: "));
}

QCoro::Task<bool> yaz(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari)
{
    return yaz(sayfa, std::move(istek), std::move(basari), QStringLiteral("İşlem tamamlanamadı"), QStringLiteral("Hata: "));
}

} // namespace KayitYaz
