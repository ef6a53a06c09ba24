#pragma once
// The write step the enrolment and finance controllers share: send one change, load the page
// again and say so; a refusal or a failed request shows its message instead. And the word after
// a refresh that failed.
#include "app/core/page/load_notice.h"
#include "app/core/page/page_controller.h"
#include "app/core/ui/app_toast.h"
#include "app/records/api_response.h"

#include <QString>
#include <QCoroTask>

#include <optional>

namespace KayitYaz {

// Awaits `istek` for `sayfa`. When the backend took the change, reloads the page and shows
// `basari` (not when the page closed meanwhile) and gives the answer; nothing otherwise.
QCoro::Task<std::optional<ApiResponse>> gonder(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari);

// The same, for callers that only need to know whether the change was taken.
QCoro::Task<bool> yaz(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari);

// Both with the page's own texts: `bosMesaj` for a refusal without a message, `istisnaOnEki`
// before the error of a request that threw; an empty `basari` shows no success.
QCoro::Task<std::optional<ApiResponse>> gonder(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari,
                                               QString bosMesaj, QString istisnaOnEki);
QCoro::Task<bool> yaz(PageController &sayfa, QCoro::Task<ApiResponse> istek, QString basari, QString bosMesaj,
                      QString istisnaOnEki);

// After a load of `state` that failed: when records were shown before it (`gosteriliyordu`),
// they stay and a toast says why, with "Tekrar dene"; a first load shows its failure in the page
// instead. Nothing once the page closed or while a newer load runs.
template<class T>
void yenilemeHatasi(PageController &sayfa, const LoadState<T> &state, bool gosteriliyordu)
{
    if (!sayfa.isClosed() && gosteriliyordu && state.peekPhase() != LoadPhase::loading && !state.error().isEmpty())
        LoadNotice::refreshFailed(state.error(), sayfa);
}

} // namespace KayitYaz
