/*
 * Fills three independent states for one child: parents, authorised people and the temporary
 * permissions that count today. Each has its own request and its own failure message, so one
 * failing leaves the others as they are. With no child id no request goes out: opening sets all
 * three to empty lists, and later loads return at once.
 */
#include "app/modules/ogretmen/controllers/ogretmen_cocuk_detay_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/teslim_izin_api_service.h"
#include "app/services/api_services/teslim_yetkili_api_service.h"

#include <boost/json.hpp>

void OgretmenCocukDetayController::onInit()
{
    // Without a child there is nothing to ask for: every card shows its empty note.
    if (!cocukId) {
        veliler.setValue({});
        yetkililer.setValue({});
        izinler.setValue({});
        return;
    }
    // The three reads are started without waiting for each other, so a slow one does not hold up
    // the other cards.
    spawn(velileriYukle());
    spawn(yetkilileriYukle());
    spawn(izinleriYukle());
}

QCoro::Task<> OgretmenCocukDetayController::reload()
{
    if (!cocukId) co_return;
    // The returned task covers the permissions alone; the first two reads run on their own and may
    // still be going when it ends.
    spawn(velileriYukle());
    spawn(yetkilileriYukle());
    co_await izinleriYukle();
}

QCoro::Task<> OgretmenCocukDetayController::velileriYukle()
{
    if (!cocukId) co_return;
    // Copied into a local so that the request lambda holds the plain number and not the
    // controller.
    const int id = *cocukId;
    LoadSource<QList<OgretmenVeliSatiri>> source{
                               .fetch = [id] { return CocuklarApiService::veliler(id); },
                               .decode = &OgretmenVeliSatiri::listFromData,
                               .failMessage = QStringLiteral("Liste yüklenemedi."),
                           };
    co_await load(veliler, std::move(source));
}

QCoro::Task<> OgretmenCocukDetayController::yetkilileriYukle()
{
    if (!cocukId) co_return;
    const int id = *cocukId;
    LoadSource<QList<TeslimYetkili>> source{
                                  .fetch = [id] { return TeslimYetkiliApiService::list(id); },
                                  .decode = [](const boost::json::value &data) -> QList<TeslimYetkili> {
                                      return ModelOkuma::lenientRecordList<TeslimYetkili>(ModelOkuma::dataObject(data), "yetkililer");
                                  },
                                  .failMessage = QStringLiteral("Liste yüklenemedi."),
                              };
    co_await load(yetkililer, std::move(source));
}

QCoro::Task<> OgretmenCocukDetayController::izinleriYukle()
{
    if (!cocukId) co_return;
    const int id = *cocukId;
    LoadSource<QList<TeslimIzin>> source{
                               .fetch = [id] { return TeslimIzinApiService::list(id, true); },
                               .decode = [](const boost::json::value &data) -> QList<TeslimIzin> {
                                   QList<TeslimIzin> gecerli;
                                   // Both conditions are needed: a permission dated for today can
                                   // still carry the status "iptal". Example: of three records,
                                   // one for today, one for today but "iptal" and one not valid
                                   // today, the first alone is kept.
                                   for (const TeslimIzin &i : ModelOkuma::lenientRecordList<TeslimIzin>(ModelOkuma::dataObject(data), "izinler"))
                                       if (i.bugunGecerli() && i.durum() != QLatin1String("iptal")) gecerli.append(i);
                                   return gecerli;
                               },
                               .failMessage = QStringLiteral("Geçici izinler yüklenemedi."),
                           };
    co_await load(izinler, std::move(source));
}
