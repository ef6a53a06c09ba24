/*
 * Reads the shared feed: posts with their media, comments, and a page of posts with its "more to
 * come" mark. A page is read by oku, which builds each post through AkisModel::fromJson, and that
 * in turn builds its media; sayfa repacks the result for code that pages through PageOf. Post
 * types are translated in both directions through one table indexed by the enum value. Posts are
 * not edited in place: copyWith returns a changed copy.
 */
#include "app/records/ortak/akis_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// One row per post type: the member name used in debug text, and the code used in the backend's
// JSON.
struct TipSatiri {
    const char *uye;
    QLatin1StringView kod;
};

// Rows must stand in the order of the AkisTip values, because the enum value is the index: a
// swapped pair would send and read the wrong codes.
constexpr TipSatiri kTipler[] = {
    {"gunSonu", QLatin1StringView("gun_sonu")},
    {"resim", QLatin1StringView("resim")},
    {"video", QLatin1StringView("video")},
    {"metin", QLatin1StringView("metin")},
    {"duyuru", QLatin1StringView("duyuru")},
};
// Catches a type added on one side only. It compares counts, not order, so the order of the rows
// has to be kept by hand.
static_assert(std::size(kTipler) == akisTipleri.size());

} // namespace

AkisTip akisTipFromKod(QStringView kod)
{
    for (AkisTip t : akisTipleri) {
        if (kod == kTipler[int(t)].kod)
            return t;
    }
    // A code without a row becomes a plain text post, so a post of a new type still appears in the
    // feed.
    return AkisTip::metin;
}

QString kod(AkisTip tip)
{
    // Indexes without a range check, so tip must be one of the declared enumerators and not a
    // number cast to the type.
    return kTipler[int(tip)].kod.toString();
}

QString debugText(AkisTip tip)
{
    return QLatin1String("AkisTip.") + QLatin1String(kTipler[int(tip)].uye);
}

AkisMedyaModel AkisMedyaModel::fromJson(const json::object &json)
{
    AkisMedyaModel m;
    m._id = tolerantInt(json, "id");
    m._tip = text(json, "tip");
    m._url = absoluteFotoUrl(text(json, "url"));
    // Unlike the item's own address, the cover is optional, so a caller can tell a missing cover
    // from a present one.
    m._kapakUrl = photoAddress(json, "kapak_url");
    return m;
}

AkisModel AkisModel::fromJson(const json::object &json)
{
    AkisModel m;
    m._id = tolerantInt(json, "id");
    m._kresId = tolerantInt(json, "kres_id");
    m._sinifId = optionalInt(json, "sinif_id");
    m._cocukId = optionalInt(json, "cocuk_id");
    m._paylasanId = tolerantInt(json, "paylasan_id");
    // A missing type and an unknown one end the same way: the first gets the text code here, the
    // second falls back to it in akisTipFromKod.
    m._tip = akisTipFromKod(text(json, "tip", u"metin"));
    m._metin = optionalText(json, "metin");
    m._referansId = optionalInt(json, "referans_id");
    m._createdAt = dateOrNow(json, "created_at");
    m._paylasanAd = text(json, "paylasan_ad");
    m._paylasanSoyad = text(json, "paylasan_soyad");
    m._paylasanFoto = photoAddress(json, "paylasan_foto");
    m._paylasanRole = optionalText(json, "paylasan_role");
    m._cocukAd = optionalText(json, "cocuk_ad");
    m._cocukSoyad = optionalText(json, "cocuk_soyad");
    m._sinifAd = optionalText(json, "sinif_ad");
    m._medya = recordList<AkisMedyaModel>(json, "medya");
    // A missing count is read as 0, so the page can show and raise it without a check.
    m._begeniSayisi = optionalInt(json, "begeni_sayisi", 0);
    m._yorumSayisi = optionalInt(json, "yorum_sayisi", 0);
    m._begendim = trueFlag(json, "begendim");
    return m;
}

AkisModel AkisModel::copyWith(const Changes &changes) const
{
    // Starts from a full copy and overwrites only the values that are set in changes. With
    // begendim true and begeniSayisi 8, a post with 7 likes comes back liked with 8, its comment
    // count is unchanged, and the original still says 7.
    AkisModel m = *this;
    if (changes.begendim)
        m._begendim = *changes.begendim;
    if (changes.begeniSayisi)
        m._begeniSayisi = *changes.begeniSayisi;
    if (changes.yorumSayisi)
        m._yorumSayisi = *changes.yorumSayisi;
    return m;
}

QString AkisModel::paylasanFullName() const
{
    return fullName(_paylasanAd, _paylasanSoyad);
}

AkisYorumModel AkisYorumModel::fromJson(const json::object &json)
{
    AkisYorumModel m;
    m._id = tolerantInt(json, "id");
    m._kullaniciRol = text(json, "kullanici_rol");
    m._yorum = text(json, "yorum");
    m._createdAt = dateOrNow(json, "created_at");
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    m._fotoUrl = photoAddress(json, "foto_url");
    m._benim = trueFlag(json, "benim");
    return m;
}

AkisSayfasi AkisSayfasi::oku(const boost::json::value &data)
{
    AkisSayfasi s;
    const auto *o = &ModelOkuma::dataObject(data);
    if (!o)
        return s;
    if (const auto *liste = o->if_contains("akis"); liste && liste->is_array()) {
        for (const auto &v : liste->get_array()) {
            // An entry that is not an object is left out and the rest are kept, so a page can hold
            // fewer posts than the backend listed.
            if (const auto *kayit = v.if_object())
                s.posts.append(AkisModel::fromJson(*kayit));
        }
    }
    if (const auto *daha = o->if_contains("has_more"))
        s.hasMore = daha->is_bool() && daha->get_bool();
    return s;
}

PageOf<AkisModel> AkisSayfasi::sayfa(const boost::json::value &data)
{
    AkisSayfasi s = oku(data);
    // The posts are moved out of the local page to avoid another copy of the list; hasMore is a
    // separate member and is still valid after the move.
    return PageOf<AkisModel>{std::move(s.posts), s.hasMore};
}
