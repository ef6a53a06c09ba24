/*
 * Loads one month's events and the institution's classes, steps between months, and saves or
 * deletes an event. The month in seciliAy drives the event list: aySec() sets it, drops the old
 * rows and starts yukle(), which sends it as "yyyy-MM". kaydet() and sil() share the guard
 * `kaydetme`; after a save the month is fetched again, while a delete takes the row out of the
 * loaded list.
 */
#include "app/modules/kres/controllers/kres_etkinlik_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/etkinlik_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"

#include <boost/json.hpp>

namespace {
// A save and a delete of the page rewrite the same list: one runs at a time, a second press is told so.
const QString kMesgul = QStringLiteral("Önceki etkinlik işlemi sürüyor; bitince tekrar deneyin");
} // namespace

qint64 KresEtkinlikController::kresId() { return KayitJson::kresId(); }

void KresEtkinlikController::onInit()
{
    spawn(siniflariYukle());
    spawn(yukle());
}

QCoro::Task<> KresEtkinlikController::reload()
{
    auto self = keepAlive();
    // The classes do not depend on the month, so a reload asks for them again only while none are
    // loaded, for instance after a failed first load.
    if (!siniflar.hasValue()) spawn(siniflariYukle());
    co_await yukle(true);
}

QCoro::Task<> KresEtkinlikController::siniflariYukle()
{
    const qint64 kres = kresId();
    // Without an institution id no request goes out, and `siniflar` keeps the state it had.
    if (kres <= 0) co_return;
    LoadSource<QList<SinifModel>> source{
        .fetch = [kres] { return KresYonetimApiService::siniflarGetir(int(kres)); },
        .decode = [](const boost::json::value &data) {
            QList<SinifModel> out;
            for (const auto &o : KayitJson::liste(data, {"siniflar"})) out.append(SinifModel::fromJson(o));
            return out;
        },
        .failMessage = QStringLiteral("Sınıflar yüklenemedi"),
    };
    co_await load(siniflar, std::move(source), true);
}

QCoro::Task<> KresEtkinlikController::yukle(bool forceRefresh)
{
    // Copied before the load, so the fetch keeps to this month even if seciliAy moves on.
    const QString ay = ayStr();
    LoadSource<QList<Etkinlik>> source{
        .fetch = [ay] { return EtkinlikApiService::list(ay); },
        .decode = [](const boost::json::value &data) {
            const auto *o = data.if_object();
            if (!o) throw ModelHatasi("etkinlikler", "nesne değil");
            return ModelOkuma::recordList<Etkinlik>(*o, "etkinlikler");
        },
        .failMessage = QStringLiteral("Etkinlikler yüklenemedi"),
    };
    co_await load(etkinlikler, std::move(source), forceRefresh);
}

QDate KresEtkinlikController::aySec(QDate ay)
{
    // Kept at day 1, because addMonths() shortens a day that the target month lacks: from 31 March
    // one month back is the end of February, and stepping forward again would not return to the
    // 31st.
    seciliAy = QDate(ay.year(), ay.month(), 1);
    // The previous month's events are not this month's: answers still under way are dropped.
    etkinlikler.reset();
    spawn(yukle());
    return seciliAy.peek();
}

QCoro::Task<bool> KresEtkinlikController::kaydet(Girdi g)
{
    auto self = keepAlive();
    auto running = kaydetme.begin(kMesgul);
    if (!running) co_return false;
    EtkinlikApiService::KaydetArgs a;
    if (g.id) a.id = int(*g.id);
    a.ad = g.ad;
    a.aciklama = g.aciklama;
    a.tarih = g.tarih.toString(QStringLiteral("yyyy-MM-dd"));
    // There are three cases: a given date goes out as text, one removed while editing as an empty
    // text, and otherwise the field is left untouched.
    if (g.bitisTarihi) a.bitisTarihi = g.bitisTarihi->toString(QStringLiteral("yyyy-MM-dd"));
    else if (g.bitisTemizle) a.bitisTarihi = QString();
    // "09:30" has 5 characters and becomes "09:30:00"; "09:30:15" has 8 and an empty text 0, so
    // both go out as they are.
    if (g.saat) a.saat = g.saat->size() == 5 ? *g.saat + QStringLiteral(":00") : *g.saat;
    a.tip = kod(g.tip);
    if (g.sinifId) a.sinifId = int(*g.sinifId);
    a.tumKres = g.tumKres;
    // An edit keeps the stored special-day flag; a save never clears it.
    a.ozelGun = g.ozelGun;
    const bool yeni = !g.id;
    const ApiResponse r = co_await EtkinlikApiService::kaydet(std::move(a));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // An edit can move the event out of the month shown, so the rows are fetched again instead of
    // being patched. yukle() reads seciliAy at this point, so a month chosen during the save is
    // the one that loads.
    co_await yukle(true);
    if (isClosed()) co_return false;
    AppToast::success(yeni ? QStringLiteral("Etkinlik oluşturuldu") : QStringLiteral("Etkinlik güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresEtkinlikController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin(kMesgul);
    if (!running) co_return false;
    const ApiResponse r = co_await EtkinlikApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    // Works on the list loaded now, not on one from before the await; if the month changed
    // meanwhile and the id is not in it, the rows stay the same.
    if (etkinlikler.hasValue()) {
        QList<Etkinlik> kalan;
        for (const Etkinlik &e : etkinlikler.value())
            if (e.id() != id) kalan.append(e);
        etkinlikler.setValue(std::move(kalan));
    }
    AppToast::success(QStringLiteral("Etkinlik silindi"));
    co_return true;
}
