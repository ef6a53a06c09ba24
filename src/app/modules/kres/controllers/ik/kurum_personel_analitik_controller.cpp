/*
 * Loads three separate parts of the HR analytics, each into its own load state: the key figures, a
 * staffing plan worked out here from department head counts, and the organisation tree. bolumAc()
 * records a part as opened and starts its load, while load() repeats the recorded parts, or all
 * three once tumuAcik() holds. Both go through yukle(), which chooses the request, decoder and
 * failure message for one part. No request is made without an institution id above zero.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_analitik_controller.h"

#include "app/records/json_parse.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/kres_personel_api_service.h"

#include <cmath>

// Adding 9 before the integer division rounds up: 7 people give 84 + 9 = 93, so 9 planned and 2
// open. Any positive head count therefore yields at least one open post, as 1 gives 2 planned.
KadroSatiri KadroSatiri::hesapla(QString departman, int mevcut)
{
    KadroSatiri k;
    k.departman = std::move(departman);
    k.mevcut = mevcut;
    // In tenths, so that 5 × 1.2 is 6 and not 6.000000000000001 rounded up to 7.
    k.planlanan = (mevcut * 12 + 9) / 10;
    // Zero already comes out as 0, but a head count of -3 would give a plan of -2.
    if (mevcut <= 0) k.planlanan = 0;
    k.acik = std::max(0, k.planlanan - k.mevcut);
    return k;
}

// An answer without a "departman_dagilim" array gives an empty list, not an error. Entries that
// are no objects are dropped, while one with a missing or non-numeric "adet" stays as a row with
// head count 0.
QList<KadroSatiri> KurumPersonelAnalitikController::kadroOku(const boost::json::value &data)
{
    QList<KadroSatiri> out;
    const auto *o = data.if_object();
    const auto *list = o ? o->if_contains("departman_dagilim") : nullptr;
    if (!list || !list->is_array()) return out;
    for (const auto &e : list->get_array()) {
        const auto *item = e.if_object();
        if (!item) continue;
        const auto *adet = item->if_contains("adet");
        const int n = adet && adet->is_number() ? int(JsonParse::numberAsInt(*adet).value_or(0)) : 0;
        out.append(KadroSatiri::hesapla(Ik::metin(*item, "departman"), n));
    }
    return out;
}

// m_acilan is kept, so the next load() fills the opened parts again; bolumAc() would return early
// for them.
void KurumPersonelAnalitikController::sifirla()
{
    analitik.reset();
    kadro.reset();
    orgAgaci.reset();
}

void KurumPersonelAnalitikController::bolumAc(Bolum bolum)
{
    if (m_acilan.contains(int(bolum))) return;
    // Recorded before the load starts, so opening the part again while it is still running sends
    // no second request.
    m_acilan.insert(int(bolum));
    spawn(yukle(bolum));
}

QCoro::Task<> KurumPersonelAnalitikController::load(bool force)
{
    Q_UNUSED(force);
    auto self = keepAlive();
    for (const Bolum b : {Bolum::ozet, Bolum::kadro, Bolum::agac}) {
        if (!tumuAcik() && !m_acilan.contains(int(b))) continue;
        co_await yukle(b);
        // The page may have closed during the wait; the remaining parts are then not requested.
        if (isClosed()) co_return;
    }
}

QCoro::Task<> KurumPersonelAnalitikController::yukle(Bolum bolum)
{
    auto self = keepAlive();
    const int kurum = Ik::kurumId();
    if (kurum <= 0) {
        // Without an institution just the key figures report the error, and only when they have no
        // value to show; the other two parts stay as they are.
        if (bolum == Bolum::ozet && !analitik.hasValue()) analitik.setError(KayitJson::kKurumYok);
        co_return;
    }
    switch (bolum) {
    case Bolum::ozet: {
        LoadSource<IkAnalitik> nesne{
            .fetch = [kurum] { return KresPersonelApiService::personelAnalitik(kurum); },
            // An answer that is no object is a failure, not "no data".
            .decode = [](const boost::json::value &d) {
                if (!d.is_object()) throw ModelHatasi("data", "not an object");
                return IkAnalitik::fromJson(d.get_object());
            },
            .cacheKey = cacheKey(kurum, QStringLiteral("personel_analitik_data")),
            .ttl = std::chrono::milliseconds(0),
            .failMessage = QStringLiteral("Analiz verileri yüklenemedi"),
        };
        co_await PageController::load(analitik, std::move(nesne), true);
        break;
    }
    case Bolum::kadro: {
        LoadSource<QList<KadroSatiri>> kadroKaynagi{
            .fetch = [kurum] { return KresPersonelApiService::kadroDurumu(kurum); },
            .decode = &KurumPersonelAnalitikController::kadroOku,
            .failMessage = QStringLiteral("Kadro verisi yüklenemedi"),
        };
        co_await PageController::load(kadro, std::move(kadroKaynagi), true);
        break;
    }
    case Bolum::agac: {
        LoadSource<QList<OrgDugum>> agac{
            .fetch = [kurum] { return KresPersonelApiService::organizasyonAgaci(kurum); },
            .decode = [](const boost::json::value &d) {
                QList<OrgDugum> kokler;
                for (const IkKayit &o : Ik::listeOku(d)) kokler.append(OrgDugum::fromJson(o));
                return kokler;
            },
            .failMessage = QStringLiteral("Organizasyon ağacı yüklenemedi"),
        };
        co_await PageController::load(orgAgaci, std::move(agac), true);
        break;
    }
    }
}

QList<IkAnalitik::Tahmin> KurumPersonelAnalitikController::tahminler() const
{
    return analitik.hasValue() ? analitik.value().tahminler() : QList<IkAnalitik::Tahmin>();
}
