/*
 * Loads the figures for a year, or one month of it, and reloads when either choice changes.
 * Choosing the value already set does nothing.
 */
#include "app/modules/kres/controllers/kres_kar_zarar_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/services/api_services/api_base.h"

#include <exception>

QCoro::Task<> KresKarZararController::yukle()
{
    auto self = keepAlive();
    const int y = yil.peek();
    const std::optional<int> a = ay.peek();
    m_kapsam.enter({y, a}, kayit);
    // Read after the scope is entered: a changed period has dropped the old figures by then, so it
    // counts as a first load.
    const bool shownBefore = kayit.hasValue();
    // The kit's ticket: a newer load of the state (another period, a retry) wins.
    const int generation = ApiBase::logoutGeneration;
    const LoadTicket ticket = kayit.begin([this] { return !isClosed(); });
    kayit.setLoading();
    std::optional<KarZarar> r;
    try {
        r = co_await KresKarZararApiService::getir(y, a);
    } catch (const std::exception &) {
        r.reset();
    }
    // An answer is dropped when a newer load has begun, the page has closed, or a logout happened
    // during the request.
    if (!ticket || generation != ApiBase::logoutGeneration) co_return;
    // A thrown request and an empty answer both arrive here without a value and end in the same
    // error.
    if (r) {
        kayit.setValue(std::move(*r));
        co_return;
    }
    kayit.setError(kHata);
    if (shownBefore) AppToast::error(kHata);
}

void KresKarZararController::aySec(std::optional<int> yeni)
{
    if (ay.peek() == yeni) return;
    ay = yeni;
    spawn(yukle());
}

void KresKarZararController::yilSec(int yeni)
{
    // The chosen month is kept, so going from March of one year lands on March of the other.
    if (yil.peek() == yeni) return;
    yil = yeni;
    spawn(yukle());
}
