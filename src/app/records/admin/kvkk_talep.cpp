/*
 * Reads a request from JSON and converts its status between enum, backend code and display label.
 * The tables run in parallel and the enum's number picks the entry, so a new status needs a place
 * in each, in the same order.
 */
#include "app/records/admin/kvkk_talep.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

constexpr std::array<QLatin1StringView, 3> kKodlar = {
    QLatin1StringView("beklemede"), QLatin1StringView("tamamlandi"), QLatin1StringView("iptal"),
};
constexpr std::array<const char *, 3> kUyeler = {"beklemede", "tamamlandi", "iptal"};
constexpr std::array<const char16_t *, 3> kEtiketler = {u"Beklemede", u"Tamamlandı", u"İptal"};

} // namespace

KvkkDurum kvkkDurumFromKod(QStringView kod)
{
    // An unknown code counts as `beklemede`, the same value fromJson() uses when the status is
    // missing.
    return KodTablosu::bul<KvkkDurum>(kKodlar, kod).value_or(KvkkDurum::beklemede);
}

QString kod(KvkkDurum durum)
{
    return KodTablosu::kodu(kKodlar, durum);
}

QString etiket(KvkkDurum durum)
{
    // Indexed without a range check, so the number behind `durum` must be 0, 1 or 2; 1 gives
    // "Tamamlandı".
    return QString::fromUtf16(kEtiketler[size_t(durum)]);
}

QString debugText(KvkkDurum durum)
{
    return KodTablosu::debugText("KvkkDurum", kUyeler, durum);
}

namespace admin {

KvkkTalep KvkkTalep::fromJson(const json::object &json)
{
    KvkkTalep m;
    m._id = requiredInt(json, "id");
    typedInt(json, "cocuk_id");
    typedInt(json, "talep_eden_id");
    typedInt(json, "kres_id");
    m._talepEdenRol = text(json, "talep_eden_rol");
    m._gerekce = optionalText(json, "gerekce");
    const auto durum = optionalText(json, "durum");
    m._durum = durum ? kvkkDurumFromKod(QStringView(*durum)) : KvkkDurum::beklemede;
    m._olusturmaTarihi = dateOrNow(json, "olusturma_tarihi");
    m._cocukAd = text(json, "cocuk_ad");
    m._cocukSoyad = text(json, "cocuk_soyad");
    // Some answers carry the flag as the text "1".
    const auto aktif = json.find("cocuk_aktif");
    // Only text that trims to 1 sets the flag: " 1 " does, while "0", "true" and an empty text do
    // not. A missing key goes to numberFlag() like a number.
    if (aktif != json.end() && aktif->value().is_string())
        m._cocukAktif = QString::fromUtf8(aktif->value().get_string().data(), int(aktif->value().get_string().size())).trimmed()
                        == QLatin1String("1");
    else
        m._cocukAktif = numberFlag(json, "cocuk_aktif");
    return m;
}

QString KvkkTalep::cocukAdSoyad() const
{
    return fullName(_cocukAd, _cocukSoyad);
}

} // namespace admin
