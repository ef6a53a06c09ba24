/*
 * Turns the dashboard answer into typed counters, with 0 passed as the default for each number.
 * Role counts form a list of pairs instead of a map, which keeps the order of the answer, and
 * rolSayim() searches it from the front.
 */
#include "app/records/admin/dashboard_ozet.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

RolSayim RolSayim::fromJson(const json::object &json)
{
    RolSayim m;
    m._toplam = typedInt(json, "toplam", 0);
    m._aktif = typedInt(json, "aktif", 0);
    return m;
}

DashboardOzet DashboardOzet::fromJson(const json::object &json)
{
    DashboardOzet m;
    if (const Field sayim = field(json, "kullanici_sayim"); sayim.present()) {
        if (const auto *roller = sayim.value->if_object()) {
            for (const auto &entry : *roller) {
                // A role whose value is not an object is left out; the others are still read.
                if (const auto *o = entry.value().if_object())
                    m._kullaniciSayim.append({JsonParse::toQString(std::string_view(entry.key())), RolSayim::fromJson(*o)});
            }
        }
    }
    m._kresToplam = typedInt(json, "kres_toplam", 0);
    m._kresAktif = typedInt(json, "kres_aktif", 0);
    m._cocukAktif = typedInt(json, "cocuk_aktif", 0);
    m._basvuruBeklemede = typedInt(json, "basvuru_beklemede", 0);
    static const json::object bos;
    const Field aktivite = field(json, "aktivite");
    const json::object *a = aktivite.present() ? aktivite.value->if_object() : nullptr;
    // A missing or non-object `aktivite` is replaced by an empty object, so both counts below take
    // their default through the same call.
    if (!a)
        a = &bos;
    m._toplam30g = typedInt(*a, "toplam_30g", 0);
    m._son24s = typedInt(*a, "son_24s", 0);
    m._mesaj7g = typedInt(json, "mesaj_7g", 0);
    m._kvkkBeklemede = typedInt(json, "kvkk_beklemede", 0);
    m._olusturmaTarihi = optionalDate(json, "olusturma_tarihi");
    return m;
}

// No value means the role has no entry, unlike a role listed with zero counts.
std::optional<RolSayim> DashboardOzet::rolSayim(QStringView rol) const
{
    for (const auto &[ad, sayim] : _kullaniciSayim) {
        if (ad == rol)
            return sayim;
    }
    return std::nullopt;
}
