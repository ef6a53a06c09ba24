/*
 * Keeps the staff's insurance records in one load state, saves a record from the form's values and
 * answers who has one. The lookup and both counts work on the loaded list alone, so a caller has
 * to check that it has answered before reading a missing record as a fact.
 */
#include "app/modules/kres/controllers/ik/kurum_personel_sigorta_controller.h"

#include "app/records/kres/personel_label.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_personel_api_service.h"

const QList<QPair<QString, QString>> &KurumPersonelSigortaController::tipler()
{
    static const PersonelLabel::Secenekler list = PersonelLabel::secenekler(
        PersonelLabel::sigortaTable(),
        {"tam_zamanli", "yari_zamanli", "kismi_zamanli", "gecici_isci", "stajyer", "sozlesmeli", "mevsimlik"});
    return list;
}

void KurumPersonelSigortaController::sifirla() { kayitlar.reset(); }

QCoro::Task<> KurumPersonelSigortaController::load(bool force)
{
    co_await listeYukle(kayitlar, &KresPersonelApiService::sigortaListesi, QStringLiteral("personel_sigorta"), force,
                        QStringLiteral("Sigorta kayıtları yüklenemedi"));
}

QCoro::Task<bool> KurumPersonelSigortaController::kaydet(Form f)
{
    const IkKayit fields{{"personel_id", f.personelId},
                         {"tc_no", ApiKeys::str(f.tcNo)},
                         {"sgk_no", ApiKeys::str(f.sgkNo)},
                         {"ise_giris_tarihi", ApiKeys::str(f.iseGirisTarihi)},
                         {"sigorta_tipi", ApiKeys::str(f.sigortaTipi)},
                         {"prim_gun", f.primGun}};
    return eylem(kaydetme, [fields](int kurum) { return KresPersonelApiService::sigortaKaydet(kurum, fields); },
                 QStringLiteral("Sigorta bilgisi kaydedildi"));
}

std::optional<PersonelSigortasi> KurumPersonelSigortaController::bilgiGetir(qint64 personelId) const
{
    if (!kayitlar.hasValue()) return std::nullopt;
    // With several records for one person, the first in the backend's order is taken.
    for (const PersonelSigortasi &k : kayitlar.value())
        if (k.personelId() == personelId) return k;
    return std::nullopt;
}

int KurumPersonelSigortaController::sigortaliSayisi() const
{
    return kayitlar.hasValue() ? int(kayitlar.value().size()) : 0;
}

int KurumPersonelSigortaController::eksikSayisi(const QSet<qint64> &personelIds) const
{
    int n = 0;
    // Before the list answers, each id counts as missing: three ids give 3.
    // PersonelModuleController::uyarilar() therefore checks the list's state before it uses this
    // number.
    for (qint64 id : personelIds) n += bilgiGetir(id) ? 0 : 1;
    return n;
}
