/*
 * Loads a driver's active routes and the vehicle status records, and saves new status entries.
 * Opening or reloading the page runs yenile(), which starts both reads side by side, each filling
 * its own load state. The vehicle choices and the default vehicle are derived from the loaded
 * routes on each call, so kaydet() can accept a vehicle only once the routes are in. After a
 * successful save the records are read again, so the new entry comes from the backend and is not
 * added locally.
 */
#include "app/modules/sofor/controllers/sofor_profil_controller.h"

#include "app/core/format/app_input.h"
#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/servis_api_service.h"

void SoforProfilController::onInit() { spawn(yenile()); }

// Routes without a vehicle are skipped, and the first route to name a vehicle sets its label:
// routes with vehicles 7, none, 7, 9 give 7 and 9.
QList<SoforProfilController::Arac> SoforProfilController::araclar() const
{
    QList<Arac> out;
    if (!guzergahlar.hasValue()) return out;
    for (const ServisGuzergah &g : guzergahlar.value()) {
        if (!g.aracId()) continue;
        if (std::any_of(out.begin(), out.end(), [&](const Arac &a) { return a.id == *g.aracId(); })) continue;
        const QString plaka = g.aracPlaka().value_or(QString());
        out.append({*g.aracId(), plaka.isEmpty() ? g.ad() : plaka});
    }
    return out;
}

std::optional<qint64> SoforProfilController::aracId() const
{
    // Only the first route counts: if it has no vehicle the result is empty, even when a later
    // route has one.
    if (!guzergahlar.hasValue() || guzergahlar.value().isEmpty()) return std::nullopt;
    return guzergahlar.value().first().aracId();
}

QCoro::Task<> SoforProfilController::yenile()
{
    auto self = keepAlive();
    LoadSource<QList<ServisGuzergah>> kaynak{
        .fetch = [] { return ServisApiService::soforGuzergahlarim(); },
        .decode = [](const boost::json::value &data) {
            QList<ServisGuzergah> out;
            for (const ServisGuzergah &g : ModelOkuma::recordList<ServisGuzergah>(ModelOkuma::dataObject(data), "guzergahlar"))
                if (g.aktif()) out.append(g);
            return out;
        },
        .failMessage = QStringLiteral("Güzergahlar yüklenemedi"),
    };
    // The vehicle's records do not wait for the routes: each read shows on its own.
    spawn(aracDurumYukle());
    co_await load(guzergahlar, std::move(kaynak), true);
}

QCoro::Task<> SoforProfilController::aracDurumYukle()
{
    auto self = keepAlive();
    LoadSource<QList<ServisAracDurum>> kaynak{
        .fetch = [] { return ServisApiService::aracDurumList(30); },
        .decode = [](const boost::json::value &data) {
            return ModelOkuma::recordList<ServisAracDurum>(ModelOkuma::dataObject(data), "kayitlar");
        },
        .failMessage = QStringLiteral("Araç kayıtları yüklenemedi"),
    };
    co_await load(aracDurumlari, std::move(kaynak), true);
}

QCoro::Task<bool> SoforProfilController::kaydet(DurumFormu form, FormHatalari *hatalar)
{
    auto self = keepAlive();
    FormHatalari h;
    ServisApiService::AracDurumArgs a;
    a.tip = form.tip;
    const QList<Arac> secenekler = araclar();
    const std::optional<qint64> arac = form.aracId ? form.aracId : aracId();
    // The id must be among the current routes' vehicles, so a choice left over from before a
    // reload is refused, as is everything while no routes are loaded.
    const bool aracVar = arac && std::any_of(secenekler.begin(), secenekler.end(), [&](const Arac &x) { return x.id == *arac; });
    if (!aracVar) {
        if (hatalar) *hatalar = h;
        AppToast::warning(QStringLiteral("Güzergahınıza atanmış bir araç yok"));
        co_return false;
    }
    a.aracId = int(*arac);
    // A reading, a refuelling or a fault carries only its own values; what cannot be read is
    // refused, never sent as nothing or as another number.
    auto sayi = [](const QString &text, bool zorunlu, QString &hata, bool para) -> std::optional<double> {
        const QString t = text.trimmed();
        // An empty result alone does not mean failure: a blank optional field leaves hata
        // untouched, and only a filled hata blocks the save.
        if (t.isEmpty()) {
            if (zorunlu) hata = AppInput::kRequired;
            return std::nullopt;
        }
        const InputRead<double> r = para ? AppInput::money(t) : AppInput::decimal(t);
        if (!r.ok()) {
            hata = r.error;
            return std::nullopt;
        }
        // Applies to kilometres and litres: 0 passes, -5 is refused.
        if (!para && *r.value < 0) {
            hata = AppInput::kNotANumber;
            return std::nullopt;
        }
        return r.value;
    };
    const bool yakit = form.tip == QLatin1String("yakit");
    // Kilometres are read for every record type but required only for km_okuma; an unreadable
    // optional value still stops the save.
    a.km = sayi(form.km, form.tip == QLatin1String("km_okuma"), h.km, false);
    if (yakit) {
        a.yakitLitre = sayi(form.litre, true, h.litre, false);
        a.yakitTutar = sayi(form.tutar, false, h.tutar, true);
    }
    const QString notAlani = form.notAlani.trimmed();
    if (!notAlani.isEmpty()) a.notAlani = notAlani;
    // Checked after all fields are read, so their messages appear together.
    if (!h.bos()) {
        if (hatalar) *hatalar = h;
        co_return false;
    }
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await ServisApiService::aracDurumKaydet(std::move(a));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kayıt eklenemedi")));
        co_return false;
    }
    running.finish();
    co_await aracDurumYukle();
    // The record is already stored here, so closing the page during the reload still counts as
    // success.
    if (isClosed()) co_return true;
    AppToast::success(QStringLiteral("Araç durumu kaydedildi"));
    co_return true;
}
