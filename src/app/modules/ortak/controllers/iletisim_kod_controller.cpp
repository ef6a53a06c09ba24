/*
 * Asks for a one-time code and later has the typed one checked. `iste` leaves its result in the
 * state `kod`, while `dogrula` hands the raw answer to its caller and stores nothing.
 */
#include "app/modules/ortak/controllers/iletisim_kod_controller.h"

#include "app/services/api_services/profil_api_service.h"

QString iletisimKanalKodu(IletisimKanal kanal)
{
    return kanal == IletisimKanal::telefon ? QStringLiteral("phone") : QStringLiteral("email");
}

QCoro::Task<bool> IletisimKodController::iste(IletisimKanalIstek istek)
{
    auto self = keepAlive();
    const QString kanal = iletisimKanalKodu(istek.kanal);
    const QString deger = istek.yeniDeger;
    LoadSource<IletisimKodu> source{
        .fetch = [kanal, deger] { return ProfilApiService::iletisimKodGonder(kanal, deger); },
        .decode = [istek](const boost::json::value &) { return IletisimKodu{istek.kanal, istek.yeniDeger}; },
        .failMessage = QStringLiteral("Kod gönderilemedi"),
    };
    co_return co_await load(kod, std::move(source));
}

QCoro::Task<std::optional<ApiResponse>> IletisimKodController::dogrula(IletisimKanal kanal, QString kod)
{
    auto self = keepAlive();
    auto running = dogrulama.begin();
    if (!running || isClosed()) co_return std::nullopt;
    ApiResponse cevap = co_await ProfilApiService::iletisimDogrula(iletisimKanalKodu(kanal), kod);
    // Looked at again because the sheet may have closed during the wait; the answer is then
    // dropped.
    if (isClosed()) co_return std::nullopt;
    co_return cevap;
}
