#include "app/records/kres/kres_odeme.h"

#include "app/records/kres/satir_okuma.h"

#include <algorithm>

using namespace SatirOkuma;

namespace {

std::optional<double> sayiOf(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v || v->is_null()) return std::nullopt;
    return JsonParse::asDoubleOrNull(*v);
}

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
        bool y = false, m = false, d = false;
        const QDate g(v.first(4).toInt(&y), v.sliced(5, 2).toInt(&m), v.sliced(8, 2).toInt(&d));
        if (y && m && d && g.isValid()) return g;
    }
    const auto dt = JsonParse::parseDateTime(QStringView(v));
    return dt && dt->date().isValid() ? std::optional<QDate>(dt->date()) : std::nullopt;
}

// A stored switch: true, 1, "1" and "true" are on; a missing key gives `yoksa`.
bool acikMi(const boost::json::object &o, std::string_view key, bool yoksa)
{
    const auto *v = o.if_contains(key);
    if (!v || v->is_null()) return yoksa;
    return JsonParse::asBool(*v, yoksa);
}

QString metinYoksa(const boost::json::object &o, std::string_view key, const QString &yoksa)
{
    return var(o, key) ? metin(o, key) : yoksa;
}

} // namespace

std::optional<double> KresOdeme::kalan() const
{
    if (!tutar) return std::nullopt;
    return std::max(0.0, *tutar - odenen.value_or(0.0));
}

KresOdeme KresOdeme::fromJson(const boost::json::object &o)
{
    KresOdeme k;
    k.id = kimlik(o);
    k.cocukId = kimlik(o, "cocuk_id");
    if (var(o, "cocuk_adi")) {
        k.cocukAdi = metin(o, "cocuk_adi");
    } else {
        // The list answer gives the child's first and last name apart.
        QStringList parcalar{metin(o, "cocuk_ad").trimmed(), metin(o, "cocuk_soyad").trimmed()};
        parcalar.removeAll(QString());
        k.cocukAdi = parcalar.join(QLatin1Char(' '));
    }
    k.planAdi = metin(o, "plan_adi");
    if (var(o, "tur")) k.tur = metin(o, "tur");
    k.donem = metin(o, "donem");
    k.tutar = sayiOf(o, "tutar");
    k.odenen = sayiOf(o, "odenen");
    k.tutarYazisi = yaziOf(o, "tutar");
    k.odenenYazisi = yaziOf(o, "odenen");
    if (var(o, "vade_tarihi")) k.vade = metin(o, "vade_tarihi");
    else if (var(o, "tarih")) k.vade = metin(o, "tarih");
    k.vadeGunu = gunOf(k.vade);
    k.vadeTarihi = gunOf(metin(o, "vade_tarihi"));
    k.odemeTarihi = gunOf(metin(o, "odeme_tarihi"));
    const QString d = metin(o, "durum").trimmed();
    k.durum = d.isEmpty() ? QStringLiteral("odenmedi") : d;
    k.kresAdi = metin(o, "kres_adi").trimmed();
    k.aciklama = metin(o, "aciklama");
    k.dekontUrl = metin(o, "dekont_url").trimmed();
    k.dekontDurum = var(o, "dekont_durum") ? metin(o, "dekont_durum") : QStringLiteral("beklemede");
    k.dekontNot = metin(o, "dekont_not").trimmed();
    for (std::string_view key : {"cocuk_adi", "cocuk_ad", "veli_adi", "plan_adi", "aciklama"})
        if (var(o, key)) k.aranan << metin(o, key).toLower();
    return k;
}

KresHatirlatmaAyar KresHatirlatmaAyar::fromJson(const boost::json::object &o)
{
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
    if (a.saglayicilar.isEmpty()) a.saglayicilar << QStringLiteral("manuel");
    a.aktif = acikMi(o, "aktif", false);
    a.testModu = acikMi(o, "test_modu", true);
    a.komisyonOran = JsonParse::asDouble(o.if_contains("komisyon_oran"));
    if (const auto *s = o.if_contains("alan_semasi"); s && s->is_object()) {
        for (const auto &kv : s->get_object()) {
            QList<Alan> alanlar;
            if (kv.value().is_array())
                for (const auto &e : kv.value().get_array()) {
                    const auto *eo = e.if_object();
                    if (!eo) continue;
                    const QString key = metin(*eo, "key");
                    if (key.isEmpty()) continue;
                    const QString label = metin(*eo, "label");
                    alanlar.append({key, label.isEmpty() ? key : label});
                }
            a.alanSemasi.insert(JsonParse::toQString(std::string_view(kv.key())), alanlar);
        }
    }
    if (const auto *d = o.if_contains("dolu_alanlar"); d && d->is_array())
        for (const auto &e : d->get_array()) a.doluAlanlar.insert(JsonParse::textForm(e));
    return a;
}
