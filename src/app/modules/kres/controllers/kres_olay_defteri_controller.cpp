/*
 * Loads the incident log for one of two filters, all incidents or only the unacknowledged ones.
 * bekleyenFiltre stores the choice and starts load, which reads it once and uses that copy for
 * both the scope and the request.
 */
#include "app/modules/kres/controllers/kres_olay_defteri_controller.h"

#include "app/records/json_parse.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/services/api_services/olay_api_service.h"

#include <algorithm>

QList<KresOlayKaydi> KresOlayDefteriController::oku(const boost::json::value &data)
{
    return KayitJson::kayitlar<KresOlayKaydi>(data, {"kayitlar"});
}

void KresOlayDefteriController::onInit() { spawn(load()); }

qint64 KresOlayDefteriController::bekleyenSayisi() const
{
    // Counts within the loaded list only, and gives 0 until there is one.
    if (!kayitlar.hasValue()) return 0;
    const auto &list = kayitlar.value();
    return std::count_if(list.begin(), list.end(), [](const KresOlayKaydi &o) { return o.bekliyor(); });
}

void KresOlayDefteriController::bekleyenFiltre(bool deger)
{
    sadeceBekleyen = deger;
    spawn(load());
}

QCoro::Task<> KresOlayDefteriController::load()
{
    auto self = keepAlive();
    const bool bekleyen = sadeceBekleyen.peek();
    // The other filter's list is not this one's: it leaves the page while the new one loads.
    m_kapsam.enter(bekleyen, kayitlar);
    // Must follow the scope's enter: a change of filter takes the old list away, so a failure then
    // counts as a first load and not as a refresh that kept its rows.
    const bool shownBefore = kayitlar.hasValue();
    LoadSource<QList<KresOlayKaydi>> source{
        .fetch = [bekleyen] { return OlayApiService::kresListe(bekleyen); },
        .decode = &oku,
        .failMessage = QStringLiteral("Olay defteri yüklenemedi"),
    };
    const bool loaded = co_await load(kayitlar, std::move(source));
    if (!loaded) KayitYaz::yenilemeHatasi(*this, kayitlar, shownBefore);
}
