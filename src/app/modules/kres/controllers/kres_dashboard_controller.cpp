#include "app/modules/kres/controllers/kres_dashboard_controller.h"

#include "app/core/refresh/refresh_registry.h"
#include "app/modules/kres/navigation/kres_page.h"

#include <exception>

namespace {
// A read whose answer cannot be turned into its record counts as failed.
template<class T>
QCoro::Task<std::optional<T>> oku(QCoro::Task<std::optional<T>> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}
} // namespace

void KresDashboardController::onInit()
{
    RefreshRegistry::kaydet(RefreshKey(KresPage::home), this);
    spawn(yukle());
}

void KresDashboardController::onClose()
{
    if (RefreshRegistry::sayfa(RefreshKey(KresPage::home)) == this) RefreshRegistry::sil(RefreshKey(KresPage::home));
}

QCoro::Task<> KresDashboardController::tazeleImpl() { co_await yukle(); }

QCoro::Task<> KresDashboardController::yukle()
{
    auto self = keepAlive();
    const int nesil = ++_yuklemeNo;
    const auto guncel = [this, nesil] { return nesil == _yuklemeNo && !isClosed(); };

    yukleniyor = true;
    auto o = co_await oku(KresIstatistikApiService::ozet());
    if (!guncel()) co_return;
    if (o) ozet = std::move(o);

    auto g = co_await oku(GunSonuApiService::kresOzet());
    if (!guncel()) co_return;
    if (g) gunSonu = std::move(g);

    auto ge = co_await oku(GelisimApiService::tamamlanmaOzeti());
    if (!guncel()) co_return;
    if (ge) gelisim = std::move(ge);

    auto u = co_await oku(KresUyumlulukApiService::getir());
    if (!guncel()) co_return;
    if (u) uyumluluk = std::move(u);

    // Figures read earlier stay on screen; only a page that never had any gets the error.
    if (ozet.peek()) hata = std::nullopt;
    else hata = QString::fromUtf8(kHataMesaji);
    yukleniyor = false;
}
