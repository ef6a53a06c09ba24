/*
 * Loads the current school term's calendar into `durum`, through a cache kept for 1800 seconds per
 * term, and derives the filtered list from it on demand. Saving and deleting go to the backend
 * first; on success they drop the cached calendar entries and await a forced reload, so the
 * success message appears after the list was asked for again. Both writes share `kaydetme`, so a
 * save and a delete cannot overlap. The class choice comes from the shared class selection
 * controller, which also decides which entries may be edited.
 */
#include "app/modules/ogretmen/controllers/ogretmen_akademik_takvim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/cache_service.h"

#include <boost/json.hpp>

OgretmenAkademikTakvimController::OgretmenAkademikTakvimController() : m_secim(OgretmenSinifSecimController::shared()) {}

QString OgretmenAkademikTakvimController::donemOf(const QDate &gun)
{
    // 31 July 2024 gives "2023-2024", 1 August 2024 gives "2024-2025".
    const int bas = gun.month() >= 8 ? gun.year() : gun.year() - 1;
    return QString::number(bas) + QLatin1Char('-') + QString::number(bas + 1);
}

QList<ortak::AkademikOlay> OgretmenAkademikTakvimController::olaylar() const
{
    // Without a value the answer is an empty list, so loading, failure and a term without entries
    // look alike here; `durum` itself tells them apart.
    durum.phase();
    return durum.hasValue() ? durum.value() : QList<ortak::AkademikOlay>();
}

QList<ortak::AkademikOlay> OgretmenAkademikTakvimController::filtreliListe() const
{
    const QString f = filtre();
    const QList<ortak::AkademikOlay> l = olaylar();
    if (f == QLatin1String("tum")) return l;
    QList<ortak::AkademikOlay> out;
    for (const auto &o : l)
        if (o.tip() == f) out.append(o);
    return out;
}

std::optional<qint64> OgretmenAkademikTakvimController::aktifSinifId() const
{
    // The chosen class wins, then the first class of the list; none is left only when the
    // teacher's list is empty.
    if (const auto s = m_secim.secili.peek()) return s;
    const auto siniflar = m_secim.siniflarListesi();
    if (!siniflar.isEmpty()) return siniflar.first().id;
    return std::nullopt;
}

bool OgretmenAkademikTakvimController::duzenlenebilir(const ortak::AkademikOlay &olay) const
{
    // An entry without a class cannot be edited, and that test must come first because the id is
    // dereferenced after it.
    return olay.sinifId() && m_secim.sinifIdleri().contains(*olay.sinifId());
}

QCoro::Task<> OgretmenAkademikTakvimController::yenile(bool forceRefresh)
{
    const QString donem = donemYili();
    LoadSource<QList<ortak::AkademikOlay>> source{
                      .fetch = [donem] { return AkademikTakvimApiService::list(donem); },
                      .decode = [](const boost::json::value &data) -> QList<ortak::AkademikOlay> {
                          return ModelOkuma::lenientRecordList<ortak::AkademikOlay>(ModelOkuma::dataObject(data), "olaylar");
                      },
                      .cacheKey = QStringLiteral("akademik_takvim:donem=") + donem,
                      .ttl = std::chrono::seconds(1800),
                      .failMessage = QStringLiteral("Akademik takvim yüklenemedi."),
                  };
    co_await load(durum, std::move(source),
                  forceRefresh);
}

QCoro::Task<bool> OgretmenAkademikTakvimController::kaydet(AkademikTakvimApiService::KaydetArgs args)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // Overwrites whatever the caller put in: the entry goes to the term of today's date, not of
    // the month shown.
    args.donemYili = donemYili();
    // Must be read before `args` is moved into the request; it picks the message at the end.
    const bool yeni = !args.id;
    const ApiResponse r = co_await AkademikTakvimApiService::kaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // The prefix covers the cached lists of other terms too, not just the one reloaded next.
    CacheService::removePrefix(QStringLiteral("akademik_takvim:"));
    co_await yenile(true);
    if (isClosed()) co_return false;
    AppToast::success(yeni ? QStringLiteral("Takvim olayı eklendi") : QStringLiteral("Olay güncellendi"));
    co_return true;
}

QCoro::Task<bool> OgretmenAkademikTakvimController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await AkademikTakvimApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    CacheService::removePrefix(QStringLiteral("akademik_takvim:"));
    co_await yenile(true);
    if (isClosed()) co_return false;
    AppToast::success(QStringLiteral("Olay silindi"));
    co_return true;
}
