/*
 * Holds the events of one school year at a time and derives the filtered list and the events of a
 * day from them in memory. Moving to a month of another school year empties the list and calls for
 * a new load, while a month of the same year needs none. Saving reads the year again from the
 * backend; deleting only removes the event from the loaded list.
 */
#include "app/modules/kres/controllers/kres_akademik_takvim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/records/ortak/model_okuma.h"

#include <boost/json.hpp>

namespace {
// A save and a delete of the page rewrite the same list: one runs at a time, a second press is told so.
const QString kMesgul = QStringLiteral("Önceki takvim işlemi sürüyor; bitince tekrar deneyin");
} // namespace

QString KresAkademikTakvimController::donemOf(const QDate &gun)
{
    // The school year starts in August: 2025-08-01 gives "2025-2026", while 2025-07-31 still gives
    // "2024-2025".
    const int bas = gun.month() >= 8 ? gun.year() : gun.year() - 1;
    return QString::number(bas) + QLatin1Char('-') + QString::number(bas + 1);
}

QList<KresAkademikTakvimController::Olay> KresAkademikTakvimController::olaylar() const
{
    olaylarDurumu.phase();
    // Without a loaded value this is an empty list, so callers cannot tell loading or failure from
    // a year with no events.
    return olaylarDurumu.valueOr().value_or(QList<Olay>());
}

QList<KresAkademikTakvimController::Olay> KresAkademikTakvimController::filtreliListe() const
{
    const QString f = tipFiltre();
    const QList<Olay> l = olaylar();
    if (f == QLatin1String("tum")) return l;
    QList<Olay> out;
    for (const Olay &o : l)
        if (o.tip() == f) out.append(o);
    return out;
}

QList<KresAkademikTakvimController::Olay> KresAkademikTakvimController::olaylarGun(const QDate &gun) const
{
    QList<Olay> out;
    for (const Olay &o : olaylar()) {
        // Times are dropped and both ends count: an event from 10 March 14:00 to 12 March 09:00 is
        // on the 10th, 11th and 12th. Without an end it covers its first day only.
        const QDate bas = o.baslangic().date();
        const QDate bit = o.bitis() ? o.bitis()->date() : bas;
        if (gun >= bas && gun <= bit) out.append(o);
    }
    return out;
}

// Returns true when the school year changed and the list was emptied; the caller must then load.
// Months are stored as their first day, so two dates in one month compare equal.
bool KresAkademikTakvimController::ayiGoster(const QDate &gun)
{
    if (!gun.isValid()) return false;
    const QDate ilk(gun.year(), gun.month(), 1);
    if (ilk == seciliAy.peek()) return false;
    // Worked out before `seciliAy` is overwritten, while the month shown so far is still the
    // selected one.
    const bool baskaDonem = donemOf(ilk) != donemYili();
    seciliAy = ilk;
    if (baskaDonem) olaylarDurumu.reset();
    return baskaDonem;
}

void KresAkademikTakvimController::aySec(const QDate &gun)
{
    if (ayiGoster(gun)) spawn(yenile());
}

QCoro::Task<> KresAkademikTakvimController::yenile(bool forceRefresh)
{
    const QString donem = donemYili();
    LoadSource<QList<Olay>> source{
        .fetch = [donem] { return AkademikTakvimApiService::list(donem); },
        .decode = [](const boost::json::value &data) {
            const auto *o = data.if_object();
            // An answer that is not an object throws, so it is not taken for a year without
            // events.
            if (!o) throw ModelHatasi("olaylar", "nesne değil");
            return ModelOkuma::recordList<Olay>(*o, "olaylar");
        },
        .failMessage = QStringLiteral("Akademik takvim yüklenemedi"),
    };
    co_await load(olaylarDurumu, std::move(source), forceRefresh);
}

QCoro::Task<bool> KresAkademikTakvimController::kaydet(AkademikTakvimApiService::KaydetArgs args)
{
    auto self = keepAlive();
    auto running = kaydetme.begin(kMesgul);
    if (!running) co_return false;
    // A start that does not parse as yyyy-MM-dd falls back to today, both for the school year sent
    // and for the month shown afterwards. Any `donemYili` or `sinifId` the caller set is replaced
    // or cleared.
    const QDate bas = QDate::fromString(args.baslangic, QStringLiteral("yyyy-MM-dd"));
    args.donemYili = donemOf(bas.isValid() ? bas : QDate::currentDate());
    args.sinifId.reset();
    // Read now because `args` is moved into the request below.
    const bool yeni = !args.id;
    const QDate olayAyi = bas.isValid() ? bas : QDate::currentDate();
    const ApiResponse r = co_await AkademikTakvimApiService::kaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // The page follows the event only into another school year; within the same one the selected
    // month stays. The return value can be ignored since the forced reload comes next either way.
    if (donemOf(olayAyi) != donemYili()) ayiGoster(olayAyi);
    co_await yenile(true);
    if (isClosed()) co_return false;
    AppToast::success(yeni ? QStringLiteral("Olay eklendi") : QStringLiteral("Olay güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresAkademikTakvimController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin(kMesgul);
    if (!running) co_return false;
    const ApiResponse r = co_await AkademikTakvimApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    // With no list loaded there is nothing to adjust. Otherwise a new list without the event
    // replaces the old one, with no further request.
    if (olaylarDurumu.hasValue()) {
        QList<Olay> kalan;
        for (const Olay &o : olaylarDurumu.value())
            if (o.id() != id) kalan.append(o);
        olaylarDurumu.setValue(std::move(kalan));
    }
    AppToast::success(QStringLiteral("Olay silindi"));
    co_return true;
}
