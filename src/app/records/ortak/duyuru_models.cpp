/*
 * Reads announcements, bulletins and polls from JSON and computes the participation figures of
 * polls. A poll builds its options and comments through their own fromJson, and the participation
 * record does the same with its two lists of people. Totals and percentages are not stored but
 * calculated from the loaded values on each call.
 */
#include "app/records/ortak/duyuru_models.h"

#include "app/records/ortak/model_okuma.h"

#include <algorithm>

namespace json = boost::json;
using namespace ModelOkuma;

Duyuru Duyuru::fromJson(const json::object &json)
{
    Duyuru m;
    m._id = requiredInt(json, "id");
    m._kresId = requiredInt(json, "kres_id");
    m._sinifId = optionalInt(json, "sinif_id");
    m._baslik = text(json, "baslik");
    m._icerik = text(json, "icerik");
    m._createdAt = dateOrNow(json, "created_at");
    m._yazanAd = optionalText(json, "yazan_ad");
    m._yazanSoyad = optionalText(json, "yazan_soyad");
    m._yazanRole = optionalText(json, "yazan_role");
    m._sinifAd = optionalText(json, "sinif_ad");
    m._okundu = trueOr1Flag(json, "okundu");
    m._okuyanSayisi = typedInt(json, "okuyan_sayisi", 0);
    return m;
}

Duyuru Duyuru::copyWith(bool okundu) const
{
    Duyuru m = *this;
    // Only the flag changes; okuyanSayisi keeps its old value, so a caller that shows the reader
    // count has to refresh it separately.
    m._okundu = okundu;
    return m;
}

QString Duyuru::yazanFullName() const
{
    // Both name parts are optional and are passed on as they are, so the helper deals with a
    // missing one.
    return fullName(_yazanAd, _yazanSoyad);
}

Bulten Bulten::fromJson(const json::object &json)
{
    Bulten m;
    m._id = requiredInt(json, "id");
    m._kresId = requiredInt(json, "kres_id");
    m._sinifId = optionalInt(json, "sinif_id");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._pdfUrl = photoAddress(json, "pdf_url");
    m._kapakUrl = photoAddress(json, "kapak_url");
    m._createdAt = dateOrNow(json, "created_at");
    m._sinifAd = optionalText(json, "sinif_ad");
    m._okundu = trueOr1Flag(json, "okundu");
    m._okuyanSayisi = typedInt(json, "okuyan_sayisi", 0);
    return m;
}

Bulten Bulten::copyWith(bool okundu) const
{
    Bulten m = *this;
    // As with announcements, the reader count is not adjusted.
    m._okundu = okundu;
    return m;
}

AnketSecenek AnketSecenek::fromJson(const json::object &json)
{
    AnketSecenek m;
    m._id = requiredInt(json, "id");
    m._metin = text(json, "metin");
    m._oySayisi = typedInt(json, "oy_sayisi", 0);
    typedInt(json, "sira");   // checked, not kept: the array's order is the options' order
    return m;
}

AnketYorum AnketYorum::fromJson(const json::object &json)
{
    AnketYorum m;
    m._yorum = text(json, "yorum");
    return m;
}

Anket Anket::fromJson(const json::object &json)
{
    Anket m;
    m._id = requiredInt(json, "id");
    // Checked, not kept: a poll has no field for it.
    requiredInt(json, "kres_id");
    m._sinifId = optionalInt(json, "sinif_id");
    m._baslik = text(json, "baslik");
    m._aciklama = optionalText(json, "aciklama");
    m._sonOyTarihi = optionalDate(json, "son_oy_tarihi");
    m._cokluSecim = numberFlag(json, "coklu_secim");
    m._serbestYorumAktif = numberFlag(json, "serbest_yorum_aktif");
    // A poll that does not send the field is active, in line with the member's initial value.
    m._aktif = numberFlag(json, "aktif", 1);
    m._secenekler = recordList<AnketSecenek>(json, "secenekler");
    // Without this field the list stays empty; a value that is not an array ends the read in
    // fail(), before the pointer is used below.
    if (const Field oylar = field(json, "kullanici_oylari"); oylar.present()) {
        const auto *array = oylar.value->if_array();
        if (!array)
            fail(oylar.key, "not a list");
        // The size is known, so one allocation is enough for the loop.
        m._kullaniciOylari.reserve(qsizetype(array->size()));
        // Each id's text form read as a decimal integer: 3 and "3" give 3, 3.0 gives 0.
        for (const json::value &v : *array)
            m._kullaniciOylari.append(JsonParse::parseInt(QStringView(JsonParse::textForm(v))).value_or(0));
    }
    m._oyVerenSayisi = typedInt(json, "oy_veren_sayisi", 0);
    m._hedefSayisi = typedInt(json, "hedef_sayisi", 0);
    m._yorumlar = recordList<AnketYorum>(json, "yorumlar");
    return m;
}

qint64 Anket::toplamOy() const
{
    qint64 sum = 0;
    // Adds votes, not voters: one person who picks two options in a multiple-choice poll counts
    // twice. katilimOrani() therefore cannot be derived from this sum.
    for (const AnketSecenek &s : _secenekler)
        sum += s.oySayisi();
    return sum;
}

std::optional<double> Anket::katilimOrani() const
{
    // Covers zero and negative targets, which would make the division meaningless.
    if (_hedefSayisi < 1)
        return std::nullopt;
    // 30 voters of 40 give 75.0. The two counts are read independently, so 45 of 40 would give
    // 112.5 and is limited to 100.
    return std::clamp(double(_oyVerenSayisi) / double(_hedefSayisi) * 100.0, 0.0, 100.0);
}

AnketKatilimci AnketKatilimci::fromJson(const json::object &json)
{
    AnketKatilimci m;
    m._id = requiredInt(json, "id");
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    return m;
}

QString AnketKatilimci::tamAd() const
{
    return fullName(_ad, _soyad);
}

AnketKatilim AnketKatilim::fromJson(const json::object &json)
{
    AnketKatilim m;
    // The two lists are read separately; a person named in both is not filtered out and counts in
    // each.
    m._katilanlar = recordList<AnketKatilimci>(json, "katilanlar");
    m._katilmayanlar = recordList<AnketKatilimci>(json, "katilmayanlar");
    return m;
}

std::optional<double> AnketKatilim::oran() const
{
    const auto n = double(_katilanlar.size());
    const double t = n + double(_katilmayanlar.size());
    // The total is a sum of list sizes, so below 1 means that it is 0.
    if (t < 1)
        return std::nullopt;
    // Three participants and one absentee give 3 / 4 * 100 = 75.0.
    return std::clamp(n / t * 100.0, 0.0, 100.0);
}
