/*
 * Reads the finance pages' rows, each type through its own fromJson. The helpers above the types
 * settle how a day, an optional number and a title are read, so the records agree on them. Many
 * fields stay optional, and the default is applied later by a getter such as durum() or baslik(),
 * which keeps what the backend wrote available beside what is shown.
 */
#include "app/records/kres/finans_kayitlari.h"

#include "app/records/ortak/model_okuma.h"

#include <algorithm>

namespace {

// The day of a date text, with the time of day dropped; none when the field is missing, not a text
// or not readable as a date.
std::optional<QDate> gunu(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v || !v->is_string()) return std::nullopt;
    const auto d = JsonParse::parseDateTime(std::string_view(v->get_string()));
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

std::optional<double> sayi(const boost::json::object &o, std::string_view key)
{
    // A missing amount stays none, so it can be told from a sent 0.
    return ModelOkuma::present(o, key) ? std::optional<double>(ModelOkuma::lenientDecimal(o, key, 0)) : std::nullopt;
}

QString baslikOrAciklama(const std::optional<QString> &baslik, const std::optional<QString> &aciklama)
{
    // Presence decides, not content: an empty "baslik" is returned as it is and does not give way
    // to "aciklama".
    if (baslik) return *baslik;
    if (aciklama) return *aciklama;
    return QStringLiteral("-");
}

} // namespace

QString KresBurs::cocukAdi() const
{
    // With both names missing cocukAdSoyad is a single blank, not empty, so the trim has to come
    // before the test.
    const QString ad = cocukAdSoyad.trimmed();
    return ad.isEmpty() ? QStringLiteral("-") : ad;
}

KresBurs KresBurs::fromJson(const boost::json::object &o)
{
    KresBurs b;
    // Raises negative ids to 0, the value that stands for no id: -5 becomes 0 and 7 stays 7.
    b.id = std::max<qint64>(ModelOkuma::optionalId(o, "id", 0), 0);
    b.cocukId = ModelOkuma::optionalId(o, "cocuk_id", 0);
    b.cocukAdSoyad = ModelOkuma::text(o, "cocuk_ad") + QLatin1Char(' ') + ModelOkuma::text(o, "cocuk_soyad");
    // Set only when the field is present; oran() gives 0 for none, so code that must tell the two
    // apart has to read oranYuzde.
    if (ModelOkuma::present(o, "oran_yuzde")) b.oranYuzde = ModelOkuma::lenientDecimal(o, "oran_yuzde", 0);
    b.durumKodu = ModelOkuma::optionalText(o, "durum");
    b.neden = ModelOkuma::text(o, "neden");
    b.notMetni = ModelOkuma::text(o, "not_metni");
    b.baslangic = gunu(o, "baslangic");
    b.bitis = gunu(o, "bitis");
    return b;
}

QString KresHarcama::baslik() const { return baslikOrAciklama(baslikMetni, aciklama); }

KresHarcama KresHarcama::fromJson(const boost::json::object &o)
{
    KresHarcama h;
    h.id = ModelOkuma::optionalId(o, "id", 0);
    h.baslikMetni = ModelOkuma::optionalText(o, "baslik");
    h.aciklama = ModelOkuma::optionalText(o, "aciklama");
    h.tutar = ModelOkuma::lenientDecimal(o, "tutar", 0);
    h.kategori = ModelOkuma::optionalText(o, "kategori");
    h.tarih = ModelOkuma::optionalText(o, "tarih");
    h.tedarikci = ModelOkuma::text(o, "tedarikci");
    // The default is stored here at reading, unlike in KresBurs and KresSozlesme, where durumKodu
    // stays none and durum() supplies it.
    h.durum = ModelOkuma::optionalText(o, "durum").value_or(QStringLiteral("beklemede"));
    return h;
}

QString KresFinansKalem::baslik() const { return baslikOrAciklama(baslikMetni, aciklama); }

KresFinansKalem KresFinansKalem::fromJson(const boost::json::object &o)
{
    KresFinansKalem k;
    k.id = ModelOkuma::optionalId(o, "id", 0);
    k.baslikMetni = ModelOkuma::optionalText(o, "baslik");
    k.aciklama = ModelOkuma::optionalText(o, "aciklama");
    // "tutar" is read three ways: as a value to calculate with, as text, and by its JSON type. The
    // text "12.50" gives 12.5 with tutarSayi false, the number 12.5 gives the same value with
    // tutarSayi true.
    k.tutar = ModelOkuma::lenientDecimal(o, "tutar", 0);
    k.tutarMetni = ModelOkuma::optionalText(o, "tutar");
    if (const auto *v = o.if_contains("tutar")) k.tutarSayi = v->is_number();
    k.kategoriKodu = ModelOkuma::optionalText(o, "kategori");
    k.tarih = ModelOkuma::optionalText(o, "tarih");
    k.odemeYontemi = ModelOkuma::optionalText(o, "odeme_yontemi");
    k.tedarikci = ModelOkuma::optionalText(o, "tedarikci");
    k.cocukAdi = ModelOkuma::optionalText(o, "cocuk_adi");
    // A missing source becomes an empty text, which otomatik() takes as an entry not made from
    // another record.
    k.kaynak = ModelOkuma::text(o, "kaynak");
    return k;
}

KresSozlesme KresSozlesme::fromJson(const boost::json::object &o)
{
    KresSozlesme k;
    k.id = std::max<qint64>(ModelOkuma::optionalId(o, "id", 0), 0);
    k.baslikMetni = ModelOkuma::optionalText(o, "baslik");
    k.tarafAdi = ModelOkuma::optionalText(o, "taraf_adi");
    k.cocukAdi = ModelOkuma::text(o, "cocuk_adi");
    k.cocukId = ModelOkuma::optionalId(o, "cocuk_id", 0);
    k.tip = ModelOkuma::optionalText(o, "tip");
    k.durumKodu = ModelOkuma::optionalText(o, "durum");
    k.tutarDegeri = sayi(o, "tutar");
    k.aylikUcret = sayi(o, "aylik_ucret");
    k.indirimYuzde = sayi(o, "indirim_yuzde");
    k.notMetni = ModelOkuma::optionalText(o, "not_metni");
    k.aciklama = ModelOkuma::text(o, "aciklama");
    k.baslangicMetni = ModelOkuma::present(o, "baslangic") ? ModelOkuma::text(o, "baslangic") : ModelOkuma::text(o, "baslangic_tarihi");
    k.bitisMetni = ModelOkuma::present(o, "bitis") ? ModelOkuma::text(o, "bitis") : ModelOkuma::text(o, "bitis_tarihi");
    k.baslangic = gunu(o, "baslangic");
    // Parsed here and not through gunu(), which would cut off the time of day that this field
    // keeps.
    if (const auto *v = o.if_contains("bitis"); v && v->is_string()) k.bitis = JsonParse::parseDateTime(std::string_view(v->get_string()));
    k.pdfUrl = ModelOkuma::text(o, "pdf_url");
    return k;
}

KresSozlesmeIstatistik KresSozlesmeIstatistik::fromJson(const boost::json::object &o)
{
    // Designated initialisers must follow the order in which the members are declared, so
    // reordering the struct means reordering these.
    return {.aktifSayisi = JsonParse::asInt(o.if_contains("aktif_sayisi")),
            .yaklasanBitis = JsonParse::asInt(o.if_contains("yaklasan_bitis")),
            .toplamTutar = JsonParse::asDouble(o.if_contains("toplam_tutar"))};
}
