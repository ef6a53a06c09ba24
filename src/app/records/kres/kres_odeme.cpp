/*
 * Reads fee rows and the two payment settings objects, filling in a default where a key is
 * missing. Amounts are kept both as numbers and as text, and dates both as written and as days, so
 * that calculation and sorting need no second parse while unreadable input can still be shown. The
 * small helpers decide what counts as missing; the remaining balance is worked out on demand from
 * the amounts already read.
 */
#include "app/records/kres/kres_odeme.h"

#include "app/records/ortak/model_okuma.h"

#include <algorithm>

namespace {

std::optional<double> sayiOf(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v || v->is_null()) return std::nullopt;
    return JsonParse::asDoubleOrNull(*v);
}

// Follows the same missing-or-null rule as `sayiOf`, so an amount of "abc" has a text but no
// number.
std::optional<QString> yaziOf(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v || v->is_null()) return std::nullopt;
    return JsonParse::textForm(*v);
}

std::optional<QDate> gunOf(const QString &metin)
{
    const QString v = metin.trimmed();
    if (v.isEmpty()) return std::nullopt;
    // The backend's own "yyyy-MM-dd" read directly: the general reader costs more than the rest
    // of a long list's reading.
    if (v.size() == 10 && v[4] == u'-' && v[7] == u'-') {
        // "2024-03-15" splits into 2024, 3 and 15. "2024-02-30" also splits into numbers but is no
        // valid day, so it goes on to the general reader.
        bool y = false, m = false, d = false;
        const QDate g(v.first(4).toInt(&y), v.sliced(5, 2).toInt(&m), v.sliced(8, 2).toInt(&d));
        if (y && m && d && g.isValid()) return g;
    }
    // Other forms end up here; a time of day is dropped and only the date is kept.
    const auto dt = JsonParse::parseDateTime(QStringView(v));
    return dt && dt->date().isValid() ? std::optional<QDate>(dt->date()) : std::nullopt;
}

// A stored switch: true, 1, "1" and "true" are on; a missing key gives `yoksa`.
bool acikMi(const boost::json::object &o, std::string_view key, bool yoksa)
{
    // Null is treated like a missing key, so it too gives the default.
    const auto *v = o.if_contains(key);
    if (!v || v->is_null()) return yoksa;
    return JsonParse::asBool(*v, yoksa);
}

QString metinYoksa(const boost::json::object &o, std::string_view key, const QString &yoksa)
{
    return ModelOkuma::present(o, key) ? ModelOkuma::text(o, key) : yoksa;
}

} // namespace

std::optional<double> KresOdeme::kalan() const
{
    // Without a readable amount the balance is unknown, which is not the same as 0.
    if (!tutar) return std::nullopt;
    // An unreadable payment counts as 0: 500 with none paid leaves 500, and 500 with 600 paid
    // leaves 0, not -100.
    return std::max(0.0, *tutar - odenen.value_or(0.0));
}

KresOdeme KresOdeme::fromJson(const boost::json::object &o)
{
    KresOdeme k;
    k.id = ModelOkuma::optionalId(o, "id", 0);
    k.cocukId = ModelOkuma::optionalId(o, "cocuk_id", 0);
    if (ModelOkuma::present(o, "cocuk_adi")) {
        k.cocukAdi = ModelOkuma::text(o, "cocuk_adi");
    } else {
        // The list answer gives the child's first and last name apart.
        QStringList parcalar{ModelOkuma::text(o, "cocuk_ad").trimmed(), ModelOkuma::text(o, "cocuk_soyad").trimmed()};
        // Removing empty parts before joining avoids a stray space: "Ada" with no last name gives
        // "Ada".
        parcalar.removeAll(QString());
        k.cocukAdi = parcalar.join(QLatin1Char(' '));
    }
    k.planAdi = ModelOkuma::text(o, "plan_adi");
    if (ModelOkuma::present(o, "tur")) k.tur = ModelOkuma::text(o, "tur");
    k.donem = ModelOkuma::text(o, "donem");
    k.tutar = sayiOf(o, "tutar");
    k.odenen = sayiOf(o, "odenen");
    k.tutarYazisi = yaziOf(o, "tutar");
    k.odenenYazisi = yaziOf(o, "odenen");
    // Must come before `vadeGunu`, which is read from the text chosen here.
    if (ModelOkuma::present(o, "vade_tarihi")) k.vade = ModelOkuma::text(o, "vade_tarihi");
    else if (ModelOkuma::present(o, "tarih")) k.vade = ModelOkuma::text(o, "tarih");
    k.vadeGunu = gunOf(k.vade);
    // No fallback to "tarih" here: a row holding only that key can have a `vadeGunu` but no
    // `vadeTarihi`.
    k.vadeTarihi = gunOf(ModelOkuma::text(o, "vade_tarihi"));
    k.odemeTarihi = gunOf(ModelOkuma::text(o, "odeme_tarihi"));
    // Trimmed before the test, so a status of blanks also becomes "odenmedi".
    const QString d = ModelOkuma::text(o, "durum").trimmed();
    k.durum = d.isEmpty() ? QStringLiteral("odenmedi") : d;
    k.kresAdi = ModelOkuma::text(o, "kres_adi").trimmed();
    k.aciklama = ModelOkuma::text(o, "aciklama");
    k.dekontUrl = ModelOkuma::text(o, "dekont_url").trimmed();
    k.dekontDurum = ModelOkuma::present(o, "dekont_durum") ? ModelOkuma::text(o, "dekont_durum") : QStringLiteral("beklemede");
    k.dekontNot = ModelOkuma::text(o, "dekont_not").trimmed();
    // Kept as separate entries in lower case, so a search term has to be lower-cased too before it
    // is compared.
    for (std::string_view key : {"cocuk_adi", "cocuk_ad", "veli_adi", "plan_adi", "aciklama"})
        if (ModelOkuma::present(o, key)) k.aranan << ModelOkuma::text(o, key).toLower();
    return k;
}

KresHatirlatmaAyar KresHatirlatmaAyar::fromJson(const boost::json::object &o)
{
    // Designated initialisers have to follow the order in which the struct declares its fields.
    return {.aktif = acikMi(o, "aktif", true),
            .gunOnce = metinYoksa(o, "gun_once", QStringLiteral("3")),
            .pushAcik = acikMi(o, "push_acik", true),
            .smsAcik = acikMi(o, "sms_acik", true),
            .gecikmeTekrarGun = metinYoksa(o, "gecikme_tekrar_gun", QStringLiteral("7"))};
}

KresOnlineOdemeAyar KresOnlineOdemeAyar::fromJson(const boost::json::object &o)
{
    KresOnlineOdemeAyar a;
    a.saglayici = metinYoksa(o, "saglayici", QStringLiteral("manuel"));
    if (const auto *l = o.if_contains("saglayicilar"); l && l->is_array())
        for (const auto &e : l->get_array()) a.saglayicilar << JsonParse::textForm(e);
    // Covers a missing list as well as an empty one, so there is at least one provider to choose.
    if (a.saglayicilar.isEmpty()) a.saglayicilar << QStringLiteral("manuel");
    // The defaults differ on purpose of the call: without stored values payment is off and test
    // mode is on.
    a.aktif = acikMi(o, "aktif", false);
    a.testModu = acikMi(o, "test_modu", true);
    a.komisyonOran = JsonParse::asDouble(o.if_contains("komisyon_oran"));
    if (const auto *s = o.if_contains("alan_semasi"); s && s->is_object()) {
        for (const auto &kv : s->get_object()) {
            // Created for each provider, so one whose schema is not an array still gets an entry,
            // with no fields.
            QList<Alan> alanlar;
            if (kv.value().is_array())
                for (const auto &e : kv.value().get_array()) {
                    const auto *eo = e.if_object();
                    if (!eo) continue;
                    const QString key = ModelOkuma::text(*eo, "key");
                    // A field without a key is dropped, while one without a label shows its key
                    // instead.
                    if (key.isEmpty()) continue;
                    const QString label = ModelOkuma::text(*eo, "label");
                    alanlar.append({key, label.isEmpty() ? key : label});
                }
            a.alanSemasi.insert(JsonParse::toQString(std::string_view(kv.key())), alanlar);
        }
    }
    // A set, so repeated names collapse into one.
    if (const auto *d = o.if_contains("dolu_alanlar"); d && d->is_array())
        for (const auto &e : d->get_array()) a.doluAlanlar.insert(JsonParse::textForm(e));
    return a;
}
