/*
 * Turns notification JSON into records and maps each notification category to its code, label and
 * colours. One table holds all of that, so the free functions are plain lookups by row, and
 * reading a record goes through the same table to find its category.
 */
#include "app/modules/ortak/models/bildirim_model.h"

#include "app/modules/ortak/models/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// One row of the table: `uye` appears in debug text, `kod` is compared with the backend's word,
// `etiket` is shown to the user, and `bas` and `son` are the two gradient colours as ARGB.
struct KategoriSatiri {
    const char *uye;
    QLatin1StringView kod;
    const char16_t *etiket;
    QRgb bas;
    QRgb son;
};

// In member order: the row of a member is its position.
constexpr KategoriSatiri kKategoriler[] = {
    {"mesaj", QLatin1StringView("mesaj"), u"Mesajlar", 0xFFEC4899, 0xFFBE185D},
    {"duyuru", QLatin1StringView("duyuru"), u"Duyurular", 0xFFFF8C42, 0xFFFF9D58},
    {"akis", QLatin1StringView("akis"), u"Günlük Akış", 0xFF9B7EDE, 0xFFA68EDB},
    {"odeme", QLatin1StringView("odeme"), u"Ödemeler", 0xFF22C55E, 0xFF15803D},
    {"kurumZili", QLatin1StringView("kurum_zili"), u"Kurum Zili", 0xFFFF6B9D, 0xFFFF82A9},
    {"gunSonu", QLatin1StringView("gun_sonu"), u"Gün Sonu", 0xFFFFD166, 0xFFFF9D58},
    {"ders", QLatin1StringView("ders"), u"Ders Programı", 0xFFF43F5E, 0xFFFB7185},
    {"yemek", QLatin1StringView("yemek"), u"Yemek Programı", 0xFFFF8C42, 0xFFFFD166},
    {"saglik", QLatin1StringView("saglik"), u"Sağlık", 0xFFEF4444, 0xFFF87171},
    {"gelisim", QLatin1StringView("gelisim"), u"Gelişim Raporu", 0xFFEC4899, 0xFFF43F5E},
    {"gorusme", QLatin1StringView("gorusme"), u"Görüşmeler", 0xFF9B7EDE, 0xFF6F53AC},
    {"aktivite", QLatin1StringView("aktivite"), u"Aktivite İzinleri", 0xFFF59E0B, 0xFFFF9D58},
    {"etkinlik", QLatin1StringView("etkinlik"), u"Etkinlikler", 0xFFFF6B9D, 0xFFFF9D58},
    {"sistem", QLatin1StringView("sistem"), u"Sistem", 0xFF64748B, 0xFF94A3B8},
};
// Catches a missing or extra row only. Two rows in swapped order would still compile and give both
// members the wrong code, label and colours.
static_assert(std::size(kKategoriler) == bildirimKategorileri.size());

const KategoriSatiri &satir(BildirimKategori k)
{
    // The enum value is the index, so the members must count up from 0 in the order of the rows.
    return kKategoriler[int(k)];
}

} // namespace

BildirimKategori bildirimKategoriFromApi(QStringView kod)
{
    for (BildirimKategori k : bildirimKategorileri) {
        if (kod == satir(k).kod)
            return k;
    }
    // An unknown code is shown as a system notification. The match is exact: "kurum_zili" finds
    // its row, but the member name "kurumZili" ends up here.
    return BildirimKategori::sistem;
}

BildirimKategori bildirimKategoriFromApi(const std::optional<QString> &kod)
{
    return kod ? bildirimKategoriFromApi(QStringView(*kod)) : BildirimKategori::sistem;
}

QString kod(BildirimKategori kategori)
{
    return satir(kategori).kod.toString();
}

QString etiket(BildirimKategori kategori)
{
    return QString::fromUtf16(satir(kategori).etiket);
}

std::array<QColor, 2> gradient(BildirimKategori kategori)
{
    return {QColor::fromRgba(satir(kategori).bas), QColor::fromRgba(satir(kategori).son)};
}

QString debugText(BildirimKategori kategori)
{
    return QLatin1String("BildirimKategori.") + QLatin1String(satir(kategori).uye);
}

Bildirim Bildirim::fromJson(const json::object &json)
{
    Bildirim m;
    m._id = requiredInt(json, "id");
    m._kresId = typedInt(json, "kres_id");
    m._aliciRol = text(json, "alici_rol", u"veli");
    m._aliciId = requiredInt(json, "alici_id");
    // A missing or unknown category becomes `sistem` and does not make the record fail.
    m._kategori = bildirimKategoriFromApi(optionalText(json, "kategori"));
    m._baslik = text(json, "baslik");
    m._mesaj = optionalText(json, "mesaj");
    m._referansTipi = optionalText(json, "referans_tipi");
    m._referansId = typedInt(json, "referans_id");
    m._route = optionalText(json, "route");
    m._kapakUrl = photoAddress(json, "kapak_url");
    m._okundu = trueOr1Flag(json, "okundu");
    m._createdAt = dateOrNow(json, "created_at");
    return m;
}

// Takes no arguments: the one change it makes is to mark the copy as read, and the original stays
// as it was.
Bildirim Bildirim::copyWith() const
{
    Bildirim m = *this;
    m._okundu = true;
    return m;
}

BildirimTercih BildirimTercih::fromJson(const json::object &json)
{
    BildirimTercih m;
    m._push = trueFlag(json, "push");
    m._inApp = trueFlag(json, "inapp");
    m._email = trueFlag(json, "email");
    return m;
}

// Push and in-app are switched on; e-mail keeps the value a new object starts with.
BildirimTercih BildirimTercih::varsayilan()
{
    BildirimTercih m;
    m._push = true;
    m._inApp = true;
    return m;
}

BildirimTercih BildirimTercih::of(bool push, bool inApp, bool email)
{
    BildirimTercih m;
    m._push = push;
    m._inApp = inApp;
    m._email = email;
    return m;
}
