/*
 * Fills the dashboard's four summaries with four consecutive requests, each decoded into its own
 * state. kaynak builds the request, decoder and error text for a summary, and yukle awaits them in
 * a fixed order, asking between steps whether it is still the newest run. A failed summary does
 * not stop the ones after it; a newer run or a closed controller does.
 */
#include "app/modules/kres/controllers/kres_dashboard_controller.h"

#include "app/modules/kres/navigation/kres_page.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"

namespace {

template<class T>
LoadSource<T> kaynak(const char *yol, const char *hata)
{
    // The path is captured as a QString of its own, so the fetch does not depend on the pointer
    // passed in.
    return LoadSource<T>{
        .fetch = [path = QString::fromLatin1(yol)] { return ApiBase::get(path, boost::json::object()); },
        // An empty object is a record of zeros; null or no object at all is a failed read.
        .decode = [](const boost::json::value &data) { return T::fromJson(ModelOkuma::dataObject(data)); },
        .failMessage = QString::fromUtf8(hata),
    };
}

} // namespace

void KresDashboardController::onInit()
{
    joinRefresh(RefreshKey(KresPage::home));
    spawn(reload());
}

QCoro::Task<> KresDashboardController::reload() { co_await yukle(); }

QCoro::Task<> KresDashboardController::yukle()
{
    auto self = keepAlive();
    if (isClosed())
        co_return;
    // If a second yukle begins while the day-end summary is loading, this run ends after that step
    // and leaves the remaining two to the newer one.
    const LoadTicket run = _yukleme.begin([this] { return !isClosed(); });
    const auto guncel = [&run] { return run.current(); };

    // Strictly one after the other: the backend computes each summary on its own.
    auto ozetKaynak = kaynak<KresIstatistikOzet>("kres/istatistik/ozet.php", kOzetHatasi);
    co_await load(ozet, std::move(ozetKaynak));
    if (!guncel())
        co_return;
    auto gunSonuKaynak = kaynak<GunSonuKresOzet>("gun_sonu/kres_ozet", "Gün sonu özeti yüklenemedi.");
    co_await load(gunSonu, std::move(gunSonuKaynak));
    if (!guncel())
        co_return;
    auto gelisimKaynak = kaynak<GelisimTamamlanmaOzet>("gelisim/tamamlanma", "Gelişim raporu özeti yüklenemedi.");
    co_await load(gelisim, std::move(gelisimKaynak));
    if (!guncel())
        co_return;
    auto uyumKaynak = kaynak<KresUyumluluk>("kres/istatistik/uyumluluk.php", "Uyumluluk bilgileri yüklenemedi.");
    co_await load(uyumluluk, std::move(uyumKaynak));
}
