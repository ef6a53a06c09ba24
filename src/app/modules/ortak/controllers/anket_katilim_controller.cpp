/*
 * Loads the participation of one poll into the state `katilim`; the first load and a retry run the
 * same reload, which stays alive until its answer is in.
 */
#include "app/modules/ortak/controllers/anket_katilim_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/duyuru_api_service.h"

QCoro::Task<> AnketKatilimController::reload()
{
    auto self = keepAlive();
    // Copied to a local so that the fetch closure carries the number and not `this`.
    const int id = _anketId;
    LoadSource<AnketKatilim> source{
        .fetch = [id] { return AnketApiService::katilim(id); },
        .decode = [](const boost::json::value &data) {
            const auto *o = &ModelOkuma::dataObject(data);
            return AnketKatilim::fromJson(o ? *o : boost::json::object{});
        },
        .failMessage = QStringLiteral("Katılım bilgisi alınamadı"),
    };
    co_await load(katilim, std::move(source));
}
