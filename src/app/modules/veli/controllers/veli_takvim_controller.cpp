/*
 * Loads the two calendars a parent sees, the events of one month and the academic entries of one
 * term, each cached for 1800 s under a key that holds its month or term. In the events controller
 * a change of ay drives everything: its listener drops the chosen day and loads the new month. An
 * attendance answer is written into the loaded list first and then sent; a refusal undoes it, and
 * success drops the month's cache entry. The academic controller loads the whole term once and
 * filters it by type in memory.
 */
#include "app/modules/veli/controllers/veli_takvim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/services/api_services/akademik_takvim_api_service.h"
#include "app/services/api_services/etkinlik_api_service.h"
#include "app/services/cache_service.h"

#include <chrono>

namespace {

QList<Etkinlik> etkinlikleriOku(const boost::json::value &data)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<Etkinlik>(*o, "etkinlikler") : QList<Etkinlik>{};
}

QList<ortak::AkademikOlay> olaylariOku(const boost::json::value &data)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<ortak::AkademikOlay>(*o, "olaylar") : QList<ortak::AkademikOlay>{};
}

} // namespace

// ---- Events ----------------------------------------------------------------------------------

EtkinlikTip VeliEtkinlikController::gorunenTip(const Etkinlik &e)
{
    // The special-day flag wins only over the plain kind: a flagged event whose tip is something
    // else keeps that tip.
    return e.ozelGun() && e.tip() == EtkinlikTip::etkinlik ? EtkinlikTip::ozelGun : e.tip();
}

void VeliEtkinlikController::onInit()
{
    joinRefresh(VeliPage::etkinlikTakvimi);
    own(ay.listen([this](const QDate &) {
        seciliGun = std::nullopt;
        spawn(yukle());
    }));
    spawn(yukle());
}

QCoro::Task<> VeliEtkinlikController::reload()
{
    co_await yukle(true);
}

// Going to the first of the month before stepping keeps the day from being clipped: 31 March less
// one month would give the last day of February. Setting ay is enough to load the month, through
// the listener set in onInit.
QDate VeliEtkinlikController::oncekiAy()
{
    ay = ayBasi(ay.peek()).addMonths(-1);
    return ay.peek();
}

QDate VeliEtkinlikController::sonrakiAy()
{
    ay = ayBasi(ay.peek()).addMonths(1);
    return ay.peek();
}

QList<Etkinlik> VeliEtkinlikController::liste() const
{
    return etkinlikler.hasValue() ? etkinlikler.value() : QList<Etkinlik>();
}

QCoro::Task<> VeliEtkinlikController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    // Fixed before the request, so the fetch, the cache key and the later comparison speak of the
    // same month even if the parent moves on meanwhile.
    const QString ayMetni = ayStr();
    // Another month: the old month's events are not this month's.
    _kapsam.enter(ayMetni, etkinlikler);
    LoadSource<QList<Etkinlik>> kaynak{
        .fetch = [ayMetni] { return EtkinlikApiService::list(ayMetni); },
        .decode = &etkinlikleriOku,
        .cacheKey = QStringLiteral("etkinlik:ay=") + ayMetni,
        .ttl = std::chrono::seconds(1800),
        .failMessage = QStringLiteral("Etkinlikler yüklenemedi"),
    };
    const bool geldi = co_await load(etkinlikler, std::move(kaynak), forceRefresh);
    if (isClosed())
        co_return;
    // Only a forced refresh raises a toast, and only while its month is still shown; a failure in
    // an ordinary load is left to the state's own error.
    if (geldi && forceRefresh && !etkinlikler.error().isEmpty() && ayStr() == ayMetni)
        AppToast::error(etkinlikler.error(), {.title = QStringLiteral("Etkinlikler yenilenemedi")});
}

QCoro::Task<bool> VeliEtkinlikController::katilimVer(qint64 cocukId, QString durum, qint64 etkinlikId)
{
    auto self = keepAlive();
    // The slot is per event, not per child: while one child's answer to an event is under way, a
    // second answer to that event is refused, but other events stay free.
    auto running = katilimlar.begin(etkinlikId);
    if (!running)
        co_return false;
    const QString ayMetni = ayStr();
    std::optional<QString> onceki;   // the child's answer before this one
    // Tells "event not in the list" from "no earlier answer": with vardi true and onceki empty,
    // undoing removes the child's entry instead of putting one back.
    bool vardi = false;
    {
        QList<Etkinlik> l = liste();
        for (Etkinlik &e : l) {
            if (e.id() != etkinlikId)
                continue;
            vardi = true;
            if (e.kararlarim().contains(cocukId))
                onceki = e.kararlarim().value(cocukId);
            QMap<qint64, QString> k = e.kararlarim();
            k.insert(cocukId, durum);
            e = e.copyWith(k);
            etkinlikler.setValue(l);
            break;
        }
    }
    ApiResponse r;
    try {
        r = co_await EtkinlikApiService::katilimVer(int(etkinlikId), int(cocukId), durum);
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    running.finish();
    if (!r.success) {
        // Only this child's answer goes back; answers given meanwhile for other children stay.
        if (vardi && ayStr() == ayMetni) {
            // Read again rather than kept from before the request, since the list may have changed
            // during the wait.
            QList<Etkinlik> l = liste();
            for (Etkinlik &e : l) {
                if (e.id() != etkinlikId)
                    continue;
                QMap<qint64, QString> k = e.kararlarim();
                if (onceki)
                    k.insert(cocukId, *onceki);
                else
                    k.remove(cocukId);
                e = e.copyWith(k);
                etkinlikler.setValue(l);
                break;
            }
        }
        AppToast::error(r.message.isEmpty() ? QStringLiteral("İşlem tamamlanamadı") : r.message,
                        {.title = QStringLiteral("Katılım kaydedilemedi")});
        co_return false;
    }
    // The cached month still holds the old answer, and an unforced yukle within 1800 s could bring
    // it back. The key must stay the same as the one yukle builds.
    CacheService::remove(QStringLiteral("etkinlik:ay=") + ayMetni);
    co_return true;
}

// ---- Academic calendar -----------------------------------------------------------------------

const QList<std::pair<QString, QString>> &VeliAkademikTakvimController::filtreler()
{
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("tum"), QStringLiteral("Tümü")},         {QStringLiteral("tatil"), QStringLiteral("Tatil")},
        {QStringLiteral("donem"), QStringLiteral("Dönem")},      {QStringLiteral("gezi"), QStringLiteral("Gezi")},
        {QStringLiteral("etkinlik"), QStringLiteral("Etkinlik")}, {QStringLiteral("toplanti"), QStringLiteral("Toplantı")},
        {QStringLiteral("sinav"), QStringLiteral("Sınav")},      {QStringLiteral("sinif_yok"), QStringLiteral("Sınıf Yok")},
    };
    return list;
}

// 1 August 2024 gives "2024-2025", while 31 July 2024 gives "2023-2024".
QString VeliAkademikTakvimController::donemOf(const QDate &gun)
{
    const int bas = gun.month() >= 8 ? gun.year() : gun.year() - 1;
    return QString::number(bas) + QLatin1Char('-') + QString::number(bas + 1);
}

QList<ortak::AkademikOlay> VeliAkademikTakvimController::olaylar() const
{
    // The result is not used: the call is there as a tracked read, so that a reader also depends
    // on the state while it has no value.
    durum.phase();
    return durum.hasValue() ? durum.value() : QList<ortak::AkademikOlay>();
}

QList<ortak::AkademikOlay> VeliAkademikTakvimController::filtreliListe() const
{
    // Every key but "tum" is compared with tip() as it stands, so the keys in filtreler must match
    // the types of the entries exactly.
    const QString f = filtre();
    const QList<ortak::AkademikOlay> l = olaylar();
    if (f == QLatin1String("tum"))
        return l;
    QList<ortak::AkademikOlay> out;
    for (const auto &o : l)
        if (o.tip() == f)
            out.append(o);
    return out;
}

void VeliAkademikTakvimController::onInit()
{
    joinRefresh(VeliPage::akademikTakvim);
    spawn(yenile());
}

QCoro::Task<> VeliAkademikTakvimController::reload()
{
    co_await yenile(true);
}

QCoro::Task<> VeliAkademikTakvimController::yenile(bool forceRefresh)
{
    auto self = keepAlive();
    // The term comes from today's date and not from ay, so paging through the months here asks for
    // nothing new.
    const QString donem = donemYili();
    LoadSource<QList<ortak::AkademikOlay>> kaynak{
        .fetch = [donem] { return AkademikTakvimApiService::list(donem); },
        .decode = &olaylariOku,
        .cacheKey = QStringLiteral("akademik_takvim:donem=") + donem,
        .ttl = std::chrono::seconds(1800),
        .failMessage = QStringLiteral("Akademik takvim yüklenemedi."),
    };
    co_await load(durum, std::move(kaynak), forceRefresh);
}
