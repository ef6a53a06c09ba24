#include "app/services/api_services/kres_istatistik_api_service.h"

#include "app/modules/ortak/models/model_okuma.h"
#include "app/services/api_services/api_base.h"

using namespace ModelOkuma;

namespace {

// The figures' number rules: a number (truncated for integers); absent or null gives 0; any
// other kind fails the read.
qint64 tam(const boost::json::object &j, std::string_view k) { return typedInt(j, k, 0); }
double ondalik(const boost::json::object &j, std::string_view k) { return typedDecimal(j, k, 0.0); }

// This week's birthdays are read (so that a wrong kind fails like any other value) and dropped.
void dogumGunleriniOku(const boost::json::object &j)
{
    const Field f = field(j, "bu_hafta_dogum_gunleri");
    const auto *dizi = f.present() ? f.value->if_array() : nullptr;
    if (!dizi)
        return;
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
    r._aktifCocukSayisi = tam(j, "aktif_cocuk_sayisi");
    r._aktifPersonelSayisi = tam(j, "aktif_personel_sayisi");
    r._aktifOgretmenSayisi = tam(j, "aktif_ogretmen_sayisi");
    r._aktifVeliSayisi = tam(j, "aktif_veli_sayisi");
    r._aktifSinifSayisi = tam(j, "aktif_sinif_sayisi");
    r._buAyTahsilat = ondalik(j, "bu_ay_tahsilat");
    r._buAyBekleyen = ondalik(j, "bu_ay_bekleyen");
    r._son30GunDevamsizlik = ondalik(j, "son_30_gun_devamsizlik");
    r._buAyYeniKayit = tam(j, "bu_ay_yeni_kayit");
    r._bekleyenDekont = tam(j, "bekleyen_dekont");
    r._bekleyenOnKayit = tam(j, "bekleyen_on_kayit");
    r._bekleyenGorusme = tam(j, "bekleyen_gorusme");
    r._aktifAnketSayisi = tam(j, "aktif_anket_sayisi");
    r._son30GunDuyuru = tam(j, "son_30_gun_duyuru");
    tam(j, "kres_id");
    dogumGunleriniOku(j);
    return r;
}

QCoro::Task<std::optional<KresIstatistikOzet>> KresIstatistikApiService::ozet()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("kres/istatistik/ozet.php"), boost::json::object());
    if (!r.success)
        co_return std::nullopt;
    co_return KresIstatistikOzet::fromJson(r.dataMap());
}
