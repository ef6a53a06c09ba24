/*
 * Turns the backend's profile and gallery answers into value objects and holds the fixed tables
 * they lean on: the feature catalogue, the photo type labels and the detail keys. Both readers
 * throw ModelHatasi when the answer itself is not a JSON object, while a missing or wrongly typed
 * inner list only leaves the matching part empty. The feature keys collected in
 * KresProfilBilgi::ozellikler have the form katalogWith takes, so a profile's switches can be laid
 * over the catalogue.
 */
#include "app/records/kres/kres_profil_model.h"

#include "app/records/ortak/model_okuma.h"
#include "app/records/ortak/model_hatasi.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cmath>

namespace M = ModelOkuma;

const QList<KresOzellikModel> &KresOzellikModel::katalog()
{
    // Built once, on the first call, by the lambda invoked at the end of the initialiser; the
    // returned reference stays valid for the rest of the run. Keys are compared verbatim, so
    // changing one here also changes which active key switches the feature on.
    static const QList<KresOzellikModel> list = [] {
        const auto f = [](const char *key, const char *label, const char *kategori) {
            return KresOzellikModel(QString::fromUtf8(key), QString::fromUtf8(label), QString::fromUtf8(kategori));
        };
        return QList<KresOzellikModel>{
            f("kamera", "Güvenlik Kamerası", "Güvenlik"),
            f("servis", "Okul Servisi", "Ulaşım"),
            f("yemek", "Tam Gün Yemek", "Beslenme"),
            f("kahvalti", "Kahvaltı", "Beslenme"),
            f("ingilizce", "İngilizce Eğitimi", "Eğitim"),
            f("muzik", "Müzik Eğitimi", "Eğitim"),
            f("jimnastik", "Jimnastik", "Aktivite"),
            f("satranc", "Satranç", "Aktivite"),
            f("oyun_alani", "Oyun Alanı", "Tesis"),
            f("bahce", "Bahçe", "Tesis"),
            f("uyku_odasi", "Uyku Odası", "Tesis"),
            f("hemsire", "Hemşire / Sağlık Personeli", "Sağlık"),
        };
    }();
    return list;
}

QList<KresOzellikModel> KresOzellikModel::katalogWith(const QSet<QString> &aktifler)
{
    QList<KresOzellikModel> out;
    // Walks the catalogue rather than the set, so the order stays fixed and an active key the
    // catalogue does not know is dropped silently.
    for (const KresOzellikModel &o : katalog())
        out.append(o.withAktif(aktifler.contains(o.key())));
    return out;
}

QString KresFotografModel::fotoTipiText(const QString &tip)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("kapak"), QStringLiteral("Kapak")},
        {QStringLiteral("logo"), QStringLiteral("Logo")},
        {QStringLiteral("bina"), QStringLiteral("Bina")},
        {QStringLiteral("sinif"), QStringLiteral("Sınıf")},
        {QStringLiteral("oyun_alani"), QStringLiteral("Oyun Alanı")},
        {QStringLiteral("bahce"), QStringLiteral("Bahçe")},
        {QStringLiteral("yemekhane"), QStringLiteral("Yemekhane")},
        {QStringLiteral("uyku_odasi"), QStringLiteral("Uyku Odası")},
    };
    // Every code outside the table, the empty one and "galeri" included, is shown as "Galeri", so
    // a new type still gets a label.
    return labels.value(tip, QStringLiteral("Galeri"));
}

QString KresFotografModel::fotoTipiText() const { return fotoTipiText(_fotoTipi); }

// Picks the unit by size in steps of 1024 and shows nothing for zero or less, which is also what a
// photo without a size gets. Kilobytes are rounded to whole numbers and megabytes keep one
// decimal: 1536 bytes give 1.5 and so "2 KB", 1572864 bytes give "1.5 MB". Megabytes are the
// largest unit, so bigger files just get a larger number.
QString KresFotografModel::dosyaBoyutuText(qint64 bytes)
{
    if (bytes <= 0)
        return {};
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1048576)
        return QString::number(qint64(std::round(double(bytes) / 1024.0))) + QStringLiteral(" KB");
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

QString KresFotografModel::dosyaBoyutuText() const { return dosyaBoyutuText(_dosyaBoyutu); }

QList<KresFotografModel> KresFotografModel::listFromJson(const boost::json::value &data)
{
    QList<KresFotografModel> out;
    const auto *o = data.if_object();
    // An answer without its object is a failed load, never an empty gallery.
    if (!o)
        throw ModelHatasi("data", "not an object");
    const auto *list = o->if_contains("fotograflar");
    // Unlike a missing object above, a missing list counts as a gallery without photos.
    if (!list || !list->is_array())
        return out;
    for (const boost::json::value &v : list->get_array()) {
        // An entry that is not an object is skipped and the rest of the list is still read.
        const auto *e = v.if_object();
        if (!e)
            continue;
        // Kept aside because an empty type is replaced by "galeri", the same value a
        // default-constructed photo holds.
        const QString tip = M::text(M::field(*e, "foto_tipi"));
        out.append(KresFotografModel(M::typedInt(M::field(*e, "id"), 0),
                                     M::absoluteFotoUrl(M::text(M::field(*e, "foto_url"))),
                                     tip.isEmpty() ? QStringLiteral("galeri") : tip,
                                     M::typedInt(M::field(*e, "dosya_boyutu"), 0)));
    }
    return out;
}

const QStringList &KresProfilBilgi::detayKeys()
{
    // The loop in fromJson runs over this list, so a key added here is read into the detail map as
    // well, and a key sent under "detay" but not listed here is ignored.
    static const QStringList keys{
        QStringLiteral("slogan"),        QStringLiteral("kisa_aciklama"),      QStringLiteral("tanitim_yazisi"),
        QStringLiteral("kurulus_yili"),  QStringLiteral("egitim_dili"),        QStringLiteral("akreditasyon"),
        QStringLiteral("ogrenci_kapasitesi"), QStringLiteral("sinif_sayisi"),  QStringLiteral("egitim_kadro_sayisi"),
        QStringLiteral("mezun_sayisi"),  QStringLiteral("web_sitesi"),         QStringLiteral("whatsapp"),
        QStringLiteral("instagram"),     QStringLiteral("facebook"),           QStringLiteral("twitter"),
        QStringLiteral("youtube"),       QStringLiteral("linkedin"),
    };
    return keys;
}

KresProfilBilgi KresProfilBilgi::fromJson(const boost::json::value &data)
{
    // A success without the institution would fill the form with nothing; it is no profile.
    const auto *o = data.if_object();
    if (!o)
        throw ModelHatasi("data", "kurum bilgisi yok");
    KresProfilBilgi b;
    const auto t = [o](std::string_view key) { return M::text(M::field(*o, key)); };
    b.ad = t("ad");
    b.telefon = t("telefon");
    b.email = t("email");
    b.adres = t("adres");
    b.il = t("il");
    b.ilce = t("ilce");
    b.hakkinda = t("hakkinda");
    const QString kapasite = t("kapasite");
    // A capacity of exactly "0" is taken as not given and leaves the field empty.
    b.kapasite = kapasite == QLatin1String("0") ? QString() : kapasite;
    b.acilisYili = t("acilis_yili");

    // Stands in when "detay" is missing or not an object, so the loop below needs no second path.
    // The reference may bind to it, so it has to live as long as that loop.
    boost::json::object bos;
    const auto *detayValue = o->if_contains("detay");
    const boost::json::object &detay = detayValue && detayValue->is_object() ? detayValue->get_object() : bos;
    // Maps a detail key to the top-level key that supplies its text when the detail object has no
    // value for it.
    const QHash<QString, std::string_view> fallbacks{
        {QStringLiteral("kisa_aciklama"), "hakkinda"},
        {QStringLiteral("kurulus_yili"), "acilis_yili"},
        {QStringLiteral("ogrenci_kapasitesi"), "kapasite"},
    };
    // Every listed key gets an entry: the detail value first, then the top-level fallback, then
    // empty text. With no "kurulus_yili" under "detay" and a top-level "acilis_yili" of "2015",
    // the entry for "kurulus_yili" becomes "2015".
    for (const QString &key : detayKeys()) {
        const std::string k = key.toStdString();
        const M::Field f = M::field(detay, k);
        if (f.present())
            b.detay.insert(key, M::text(f));
        else if (fallbacks.contains(key))
            b.detay.insert(key, t(fallbacks.value(key)));
        else
            b.detay.insert(key, QString());
    }

    if (const auto *oz = o->if_contains("ozellikler"); oz && oz->is_array()) {
        // Elements are stored in text form whatever their JSON type. Repeated keys collapse in the
        // set and their order is lost; display order comes from the catalogue.
        for (const boost::json::value &v : oz->get_array())
            b.ozellikler.insert(JsonParse::textForm(v));
    }
    return b;
}
