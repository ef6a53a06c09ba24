/*
 * Loads the dismissal records and their statistics, derives the waiting-period lists from them,
 * and sends the actions on a dismissal. The derived lists read only what `cikarmalar` holds at
 * that moment, so they are empty until a load has succeeded. Actions go through the base's
 * `eylem`, which reloads on success by calling `load(true)`, so both the records and the
 * statistics are asked again. The severance estimate runs under its own `tazminat` and changes
 * neither of them.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_cikarma_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/records/kres/personel_label.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_personel_api_service.h"
#include "platform/reactive/di.h"

const QList<QPair<QString, QString>> &KurumPersonelCikarmaController::tipler()
{
    // Built once on the first call, so the returned reference stays valid for the rest of the
    // program. The order written here is the order of the choices.
    static const PersonelLabel::Secenekler list = PersonelLabel::secenekler(
        PersonelLabel::cikisTable(), {"istifa", "performans", "disiplin", "muddet_sonu", "karsilikli", "emeklilik",
                                      "deneme_suresi", "ekonomik", "fesih", "olum", "askerlik", "diger"});
    return list;
}

void KurumPersonelCikarmaController::sifirla()
{
    cikarmalar.reset();
    istatistik.reset();
}

std::optional<IkKayit> KurumPersonelCikarmaController::istatistikOku(const boost::json::value &data)
{
    // With {"toplam": 4, "tip_dagilim": [...]}, `Ik::liste` would find none of its named keys and
    // fall back to the array of `tip_dagilim`, hence the check before it. One of the three keys is
    // enough.
    if (const auto *o = data.if_object()) {
        // The record itself, not the first list inside it (that would be the kind distribution).
        if (o->contains("toplam") || o->contains("bekleyen") || o->contains("tip_dagilim")) return *o;
    }
    // Reached by a bare list or a wrapper: {"data": [{"toplam": 4}]} lacks the three keys at its
    // top level, so the record is taken from the list under "data".
    const IkListe liste = Ik::liste(data);
    if (!liste.isEmpty()) return liste.first();
    return std::nullopt;
}

QCoro::Task<> KurumPersonelCikarmaController::uyariYukle(bool force)
{
    co_await listeYukle(cikarmalar, &KresPersonelApiService::cikarmaListesi, QStringLiteral("personel_cikarma"), force,
                        QStringLiteral("Çıkarma kayıtları yüklenemedi"));
}

QCoro::Task<> KurumPersonelCikarmaController::load(bool force)
{
    // Holds the controller across the awaits below, after which its members are still used.
    auto self = keepAlive();
    co_await uyariYukle(force);
    if (isClosed()) co_return;
    // Read only after the first await, so the statistics are asked for the nursery that is current
    // by then. Without one, `listeYukle` has already dealt with the failure and the statistics
    // stay as they were.
    const int kurum = Ik::kurumId();
    if (kurum <= 0) co_return;
    LoadSource<CikarmaIstatistik> source{
        .fetch = [kurum] { return KresPersonelApiService::cikarmaIstatistik(kurum); },
        .decode = [](const boost::json::value &d) {
            // No data is a failed read, not zeros.
            if (!d.is_object() && !d.is_array()) throw ModelHatasi("data", "not an object");
            // An object or list that holds no record passes the check above and is decoded from an
            // empty record.
            return CikarmaIstatistik::fromJson(istatistikOku(d).value_or(IkKayit()));
        },
        .failMessage = QStringLiteral("İstatistikler yüklenemedi"),
    };
    // The qualified name is needed because this class's own `load(bool)` hides the base's
    // overloads. The source has no cache key and is always forced, so the statistics ignore
    // `force`.
    co_await PageController::load(istatistik, std::move(source), true);
}

QList<PersonelCikarmasi> KurumPersonelCikarmaController::bekleyenler() const
{
    QList<PersonelCikarmasi> out;
    if (!cikarmalar.hasValue()) return out;
    for (const PersonelCikarmasi &r : cikarmalar.value())
        if (r.bekliyor()) out.append(r);
    return out;
}

std::optional<PersonelCikarmasi> KurumPersonelCikarmaController::kayit(qint64 id) const
{
    if (!cikarmalar.hasValue()) return std::nullopt;
    // Returns a copy, so a caller may keep it while a reload replaces the list.
    for (const PersonelCikarmasi &r : cikarmalar.value())
        if (r.id() == id) return r;
    return std::nullopt;
}

QList<PersonelCikarmasi> KurumPersonelCikarmaController::suresiDolanlar(const QDateTime &simdi) const
{
    QList<PersonelCikarmasi> out;
    // An end exactly at `simdi` counts as over. A waiting record without an end date is in neither
    // this list nor `suresiYaklasanlar`.
    for (const PersonelCikarmasi &r : bekleyenler())
        if (const auto b = r.beklemeBitis(); b && *b <= simdi) out.append(r);
    return out;
}

QList<PersonelCikarmasi> KurumPersonelCikarmaController::suresiYaklasanlar(const QDateTime &simdi) const
{
    QList<PersonelCikarmasi> out;
    // With `simdi` on 1 June 12:00 the limit is 1 July 12:00, included. The lower bound is
    // exclusive, so no record is in both this list and `suresiDolanlar`.
    const QDateTime sinir = simdi.addSecs(30 * 24 * 3600);
    for (const PersonelCikarmasi &r : bekleyenler())
        if (const auto b = r.beklemeBitis(); b && *b > simdi && *b <= sinir) out.append(r);
    return out;
}

int KurumPersonelCikarmaController::kalanGun(const PersonelCikarmasi &r, const QDateTime &simdi)
{
    const auto b = r.beklemeBitis();
    if (!b) return 0;
    // The division drops the fraction: 36 hours left give 1, 23 hours left give 0.
    return int(simdi.msecsTo(*b) / (24LL * 3600 * 1000));
}

QCoro::Task<bool> KurumPersonelCikarmaController::cikar(Cikarma c)
{
    auto self = keepAlive();
    const IkKayit body{{"personel_id", c.personelId},
                       {"cikis_tipi", ApiKeys::str(c.cikisTipi)},
                       {"cikis_nedeni", ApiKeys::str(c.cikisNedeni)},
                       {"cikaran_kisi", ApiKeys::str(c.cikaranKisi)}};
    // Named values only around the co_awaits, and no declaration in a condition (GCC 12).
    const std::function<QCoro::Task<ApiResponse>(int)> istek = [body](int kurum) {
        return KresPersonelApiService::personelCikar(kurum, body);
    };
    const QString basari = QStringLiteral("Personel işten çıkarıldı");
    // By the time this returns true, `eylem` has shown the toast and reloaded this controller's
    // own lists.
    const bool ok = co_await eylem(islem, istek, basari);
    if (!ok || isClosed()) co_return false;
    // The dismissed person leaves the staff list too.
    const std::shared_ptr<KresPersonelController> personel = Di::findShared<KresPersonelController>();
    // The lookup may find no staff controller, and then there is nothing to refresh. The shared
    // pointer keeps a found one alive during its load.
    if (personel) co_await personel->load(true);
    const bool acik = !isClosed();
    co_return acik;
}

QCoro::Task<bool> KurumPersonelCikarmaController::aktifeAl(qint64 id)
{
    // `eylem` keeps the controller alive itself, so its task can be returned directly. The id is
    // captured by value because the request runs inside that task.
    return eylem(islem, [id](int kurum) { return KresPersonelApiService::cikarmaAktifeAl(kurum, int(id)); },
                 QStringLiteral("Aktife alındı"));
}

QCoro::Task<bool> KurumPersonelCikarmaController::kaliciSil(qint64 id, QString onay)
{
    return eylem(islem, [id, onay](int kurum) { return KresPersonelApiService::cikarmaKaliciSil(kurum, int(id), onay); },
                 QStringLiteral("Kalıcı olarak anonimleştirildi"));
}

QCoro::Task<std::optional<TazminatHesabi>> KurumPersonelCikarmaController::tazminatHesapla(qint64 personelId)
{
    auto self = keepAlive();
    auto running = tazminat.begin();
    // A second press while an estimate runs gets no result and no message.
    if (!running) co_return std::nullopt;
    const ApiResponse r = co_await KresPersonelApiService::tazminatHesapla(Ik::kurumId(), int(personelId));
    if (isClosed()) co_return std::nullopt;
    // A success whose data is not an object is treated like a failure and ends in the error toast
    // below.
    if (r.success && r.data.is_object()) {
        std::optional<TazminatHesabi> sonuc = TazminatHesabi::fromJson(r.data.get_object());
        co_return sonuc;
    }
    AppToast::error(r.messageOr(QStringLiteral("Tazminat hesaplanamadı")));
    co_return std::nullopt;
}
