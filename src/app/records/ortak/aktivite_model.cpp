/*
 * Builds an activity record from a JSON object and translates its consent status between enum,
 * wire code and diagnostic text. The status tables follow the member order of the enum. fromJson
 * sends the received code through the public lookup, so a record and a direct caller read a code
 * alike.
 */
#include "app/records/ortak/aktivite_model.h"

#include "app/records/ortak/kod_tablosu.h"
#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// Must keep the member order of AktiviteIzinDurum: the lookups get just this table and the enum
// type, so position is what ties a code to its member.
constexpr std::array<QLatin1StringView, 3> kKodlar = {
    QLatin1StringView("beklemede"), QLatin1StringView("onaylandi"), QLatin1StringView("reddedildi"),
};
constexpr std::array<const char *, 3> kUyeler = {"beklemede", "onaylandi", "reddedildi"};

} // namespace

AktiviteIzinDurum aktiviteIzinDurumFromKod(QStringView kod)
{
    // An unmatched code counts as undecided, so a misspelt or new status is not taken for consent.
    return KodTablosu::bul<AktiviteIzinDurum>(kKodlar, kod).value_or(AktiviteIzinDurum::beklemede);
}

QString kod(AktiviteIzinDurum durum)
{
    return KodTablosu::kodu(kKodlar, durum);
}

QString debugText(AktiviteIzinDurum durum)
{
    return KodTablosu::debugText("AktiviteIzinDurum", kUyeler, durum);
}

AktiviteModel AktiviteModel::fromJson(const json::object &json)
{
    AktiviteModel m;
    m._id = requiredInt(json, "id");
    m._kresId = requiredInt(json, "kres_id");
    m._sinifId = optionalInt(json, "sinif_id");
    m._ad = text(json, "ad");
    m._aciklama = optionalText(json, "aciklama");
    m._tarih = dateOrNow(json, "tarih");
    m._saat = optionalText(json, "saat");
    m._konum = optionalText(json, "konum");
    m._ucret = typedDecimal(json, "ucret");
    m._sonOnayTarihi = optionalDate(json, "son_onay_tarihi");
    m._izinId = optionalInt(json, "izin_id");
    m._izinDurum = aktiviteIzinDurumFromKod(text(json, "izin_durum", u"beklemede"));
    m._notMetni = optionalText(json, "not_metni");
    m._kararTarihi = optionalDate(json, "karar_tarihi");
    return m;
}

AktiviteModel AktiviteModel::copyWith(AktiviteIzinDurum izinDurum, const std::optional<QDateTime> &kararTarihi) const
{
    AktiviteModel m = *this;
    m._izinDurum = izinDurum;
    // Replaced even when none is passed: that clears an earlier decision date instead of keeping
    // it.
    m._kararTarihi = kararTarihi;
    return m;
}

std::optional<QString> AktiviteModel::saatKisa() const
{
    return firstFive(_saat);
}
