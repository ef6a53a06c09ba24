/*
 * Fetches the contact details and the staff list for two pages along the same path: a LoadSource
 * carries the fetch, the decoder, the cache key, the lifetime and the failure text, and load()
 * runs it into the controller's own state. The decoders are static and work on the JSON answer
 * alone. A part of the wrong JSON kind is passed over without an error, so such an answer reads as
 * empty data.
 */
#include "app/modules/ogretmen/controllers/ogretmen_iletisim_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/iletisim_api_service.h"
#include "app/services/api_services/kadromuz_api_service.h"

OgretmenIletisimVerisi OgretmenIletisimVerisi::oku(const boost::json::value &data)
{
    OgretmenIletisimVerisi v;
    const auto *o = &ModelOkuma::dataObject(data);
    if (!o)
        return v;
    // Each part is checked by itself: an answer with only "destek" fills that one, leaves `kres`
    // unset and isEmpty() is false.
    if (const auto *k = o->if_contains("kres"); k && k->is_object())
        v.kres = KresIletisim::fromJson(k->get_object());
    if (const auto *d = o->if_contains("destek"); d && d->is_object())
        v.destek = DestekBilgisi::fromJson(d->get_object());
    return v;
}

QCoro::Task<> OgretmenIletisimController::yukle(bool forceRefresh)
{
    LoadSource<OgretmenIletisimVerisi> kaynak{
        .fetch = [] { return IletisimApiService::get(); },
        .decode = &OgretmenIletisimVerisi::oku,
        .cacheKey = QString::fromLatin1(kCacheKey),
        .ttl = kOmur,
        .failMessage = QStringLiteral("İletişim bilgileri yüklenemedi"),
    };
    co_await load(veri, std::move(kaynak), forceRefresh);
}

QList<KadroUyesi> OgretmenKadroController::oku(const boost::json::value &data)
{
    QList<KadroUyesi> out;
    const auto *o = &ModelOkuma::dataObject(data);
    if (!o)
        return out;
    if (const auto *liste = o->if_contains("kadro"); liste && liste->is_array()) {
        for (const auto &v : liste->get_array()) {
            // An entry that is not an object is skipped, so two objects with a null between them
            // give two members, in the answer's order.
            if (const auto *uye = v.if_object())
                out.append(KadroUyesi::fromJson(*uye));
        }
    }
    return out;
}

QCoro::Task<> OgretmenKadroController::yukle(bool forceRefresh)
{
    LoadSource<QList<KadroUyesi>> kaynak{
        .fetch = [] { return KadromuzApiService::list(); },
        .decode = &OgretmenKadroController::oku,
        .cacheKey = QString::fromLatin1(kCacheKey),
        .ttl = kOmur,
        .failMessage = QStringLiteral("Kadro yüklenemedi"),
    };
    co_await load(kadro, std::move(kaynak), forceRefresh);
}
