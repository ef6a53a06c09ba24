/*
 * Turns notification JSON into records and maps the categories through one table that holds member
 * name, wire code and label. The lookups in both directions go through satir(), which relies on
 * the table and the enum having the same order. Delivery preferences are built here too, from
 * JSON, from defaults or from three given flags.
 */
#include "app/records/ortak/bildirim_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

namespace {

// One category: its member name for diagnostics, its wire code and its label on screen.
struct KategoriSatiri {
    const char *uye;
    QLatin1StringView kod;
    // UTF-16, because labels such as "Günlük Akış" hold letters outside Latin-1.
    const char16_t *etiket;
};

// In member order: the row of a member is its position.
constexpr KategoriSatiri kKategoriler[] = {
    {"mesaj", QLatin1StringView("mesaj"), u"Mesajlar"},
    {"duyuru", QLatin1StringView("duyuru"), u"Duyurular"},
    {"akis", QLatin1StringView("akis"), u"Günlük Akış"},
    {"odeme", QLatin1StringView("odeme"), u"Ödemeler"},
    {"kurumZili", QLatin1StringView("kurum_zili"), u"Kurum Zili"},
    {"gunSonu", QLatin1StringView("gun_sonu"), u"Gün Sonu"},
    {"ders", QLatin1StringView("ders"), u"Ders Programı"},
    {"yemek", QLatin1StringView("yemek"), u"Yemek Programı"},
    {"saglik", QLatin1StringView("saglik"), u"Sağlık"},
    {"gelisim", QLatin1StringView("gelisim"), u"Gelişim Raporu"},
    {"gorusme", QLatin1StringView("gorusme"), u"Görüşmeler"},
    {"aktivite", QLatin1StringView("aktivite"), u"Aktivite İzinleri"},
    {"etkinlik", QLatin1StringView("etkinlik"), u"Etkinlikler"},
    {"sistem", QLatin1StringView("sistem"), u"Sistem"},
};
// Compares the counts only, so a forgotten row stops the build; the order of the rows has to be
// kept by hand.
static_assert(std::size(kKategoriler) == bildirimKategorileri.size());

const KategoriSatiri &satir(BildirimKategori k)
{
    // The enum value is the index: kurumZili has the value 4 and so takes the fifth row,
    // "kurum_zili". The argument must be a declared member, as the index is not checked.
    return kKategoriler[int(k)];
}

} // namespace

BildirimKategori bildirimKategoriFromApi(QStringView kod)
{
    // Walks the table from the first category and compares case-sensitively, so "Mesaj" matches no
    // row and ends at sistem.
    for (BildirimKategori k : bildirimKategorileri) {
        if (kod == satir(k).kod)
            return k;
    }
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
    // Reads up to the terminating zero of the literal and copies it into the string.
    return QString::fromUtf16(satir(kategori).etiket);
}

QString debugText(BildirimKategori kategori)
{
    // Uses the member name, not the wire code: "kurumZili" here, "kurum_zili" from kod().
    return QLatin1String("BildirimKategori.") + QLatin1String(satir(kategori).uye);
}

Bildirim Bildirim::fromJson(const json::object &json)
{
    Bildirim m;
    m._id = requiredInt(json, "id");
    m._kresId = typedInt(json, "kres_id");
    m._aliciRol = text(json, "alici_rol", u"veli");
    m._aliciId = requiredInt(json, "alici_id");
    // A notification without a category goes through the optional overload and becomes sistem.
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

Bildirim Bildirim::copyWith() const
{
    Bildirim m = *this;
    // The change goes one way; there is no argument for turning a notification back to unread.
    m._okundu = true;
    return m;
}

BildirimTercih BildirimTercih::fromJson(const json::object &json)
{
    // Starts with all channels off, so an object without these keys gives no channel at all,
    // unlike varsayilan().
    BildirimTercih m;
    m._push = trueFlag(json, "push");
    m._inApp = trueFlag(json, "inapp");
    m._email = trueFlag(json, "email");
    return m;
}

BildirimTercih BildirimTercih::varsayilan()
{
    // E-mail is not set here and keeps its initial false.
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
