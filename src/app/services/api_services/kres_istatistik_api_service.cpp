/*
 * Fetches the dashboard figures in one request and reads them into a KresIstatistikOzet. ozet
 * awaits the answer and lets only a successful one with a data object through to fromJson, which
 * fills the record and also reads some values it does not keep. An exception from a value of the
 * wrong kind passes through ozet to whoever awaits it.
 */
#include "app/services/api_services/kres_istatistik_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"

using namespace ModelOkuma;

namespace {

// This week's birthdays are read (so that a wrong kind fails like any other value) and dropped.
void dogumGunleriniOku(const boost::json::object &j)
{
    const Field f = field(j, "bu_hafta_dogum_gunleri");
    const auto *dizi = f.present() ? f.value->if_array() : nullptr;
    if (!dizi)
        return;
    // Entries that are not objects are skipped without an error: in [5, {"id": 7, ...}] the 5 is
    // passed over and only the second entry has its fields read.
    for (const auto &v : *dizi) {
        if (const auto *o = v.if_object()) {
            requiredInt(*o, "id");
            text(*o, "ad");
            text(*o, "soyad");
            optionalText(*o, "dogum_tarihi");
        }
    }
}

} // namespace

KresIstatistikOzet KresIstatistikOzet::fromJson(const boost::json::object &j)
{
    KresIstatistikOzet r;
    r._aktifCocukSayisi = typedInt(j, "aktif_cocuk_sayisi", 0);
    r._aktifPersonelSayisi = typedInt(j, "aktif_personel_sayisi", 0);
    r._aktifOgretmenSayisi = typedInt(j, "aktif_ogretmen_sayisi", 0);
    r._aktifVeliSayisi = typedInt(j, "aktif_veli_sayisi", 0);
    r._aktifSinifSayisi = typedInt(j, "aktif_sinif_sayisi", 0);
    r._buAyTahsilat = typedDecimal(j, "bu_ay_tahsilat", 0.0);
    r._buAyBekleyen = typedDecimal(j, "bu_ay_bekleyen", 0.0);
    // Read as a decimal, unlike the other 30-day figure, which is a whole number.
    r._son30GunDevamsizlik = typedDecimal(j, "son_30_gun_devamsizlik", 0.0);
    r._buAyYeniKayit = typedInt(j, "bu_ay_yeni_kayit", 0);
    r._bekleyenDekont = typedInt(j, "bekleyen_dekont", 0);
    r._bekleyenOnKayit = typedInt(j, "bekleyen_on_kayit", 0);
    r._bekleyenGorusme = typedInt(j, "bekleyen_gorusme", 0);
    r._aktifAnketSayisi = typedInt(j, "aktif_anket_sayisi", 0);
    r._son30GunDuyuru = typedInt(j, "son_30_gun_duyuru", 0);
    // Not stored; reading it makes a "kres_id" of the wrong kind fail the whole record.
    typedInt(j, "kres_id", 0);
    dogumGunleriniOku(j);
    return r;
}

QCoro::Task<std::optional<KresIstatistikOzet>> KresIstatistikApiService::ozet()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/istatistik/ozet.php"), boost::json::object());
    // An answer without a data object holds no figures: none, never a record of zeros.
    if (!r.success || !r.data.is_object())
        co_return std::nullopt;
    co_return KresIstatistikOzet::fromJson(r.dataMap());
}
