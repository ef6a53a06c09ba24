#include "app/records/kres/finans_kayitlari.h"

#include "app/records/kres/satir_okuma.h"

#include <algorithm>

using namespace SatirOkuma;

namespace {

std::optional<QString> yazili(const boost::json::object &o, std::string_view key)
{
    return var(o, key) ? std::optional<QString>(metin(o, key)) : std::nullopt;
}

std::optional<QDate> gunu(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v || !v->is_string()) return std::nullopt;
    const auto d = JsonParse::parseDateTime(std::string_view(v->get_string()));
    return d ? std::optional<QDate>(d->date()) : std::nullopt;
}

std::optional<double> sayi(const boost::json::object &o, std::string_view key)
{
    return var(o, key) ? std::optional<double>(tutar(o, key)) : std::nullopt;
}

QString baslikOrAciklama(const std::optional<QString> &baslik, const std::optional<QString> &aciklama)
{
    if (baslik) return *baslik;
    if (aciklama) return *aciklama;
    return QStringLiteral("-");
}

} // namespace

QString KresBurs::cocukAdi() const
{
    const QString ad = cocukAdSoyad.trimmed();
    return ad.isEmpty() ? QStringLiteral("-") : ad;
}

KresBurs KresBurs::fromJson(const boost::json::object &o)
{
    KresBurs b;
    b.id = std::max<qint64>(kimlik(o), 0);
    b.cocukId = kimlik(o, "cocuk_id");
    b.cocukAdSoyad = metin(o, "cocuk_ad") + QLatin1Char(' ') + metin(o, "cocuk_soyad");
    if (var(o, "oran_yuzde")) b.oranYuzde = SatirOkuma::tutar(o, "oran_yuzde");
    b.durumKodu = yazili(o, "durum");
    b.neden = metin(o, "neden");
    b.notMetni = metin(o, "not_metni");
    b.baslangic = gunu(o, "baslangic");
    b.bitis = gunu(o, "bitis");
    return b;
}

QString KresHarcama::baslik() const { return baslikOrAciklama(baslikMetni, aciklama); }

KresHarcama KresHarcama::fromJson(const boost::json::object &o)
{
    KresHarcama h;
    h.id = kimlik(o);
    h.baslikMetni = yazili(o, "baslik");
    h.aciklama = yazili(o, "aciklama");
    h.tutar = SatirOkuma::tutar(o, "tutar");
    h.kategori = yazili(o, "kategori");
    h.tarih = yazili(o, "tarih");
    h.tedarikci = metin(o, "tedarikci");
    h.durum = yazili(o, "durum").value_or(QStringLiteral("beklemede"));
    return h;
}

QString KresFinansKalem::baslik() const { return baslikOrAciklama(baslikMetni, aciklama); }

KresFinansKalem KresFinansKalem::fromJson(const boost::json::object &o)
{
    KresFinansKalem k;
    k.id = kimlik(o);
    k.baslikMetni = yazili(o, "baslik");
    k.aciklama = yazili(o, "aciklama");
    k.tutar = SatirOkuma::tutar(o, "tutar");
    k.tutarMetni = yazili(o, "tutar");
    if (const auto *v = o.if_contains("tutar")) k.tutarSayi = v->is_number();
    k.kategoriKodu = yazili(o, "kategori");
    k.tarih = yazili(o, "tarih");
    k.odemeYontemi = yazili(o, "odeme_yontemi");
    k.tedarikci = yazili(o, "tedarikci");
    k.cocukAdi = yazili(o, "cocuk_adi");
    k.kaynak = metin(o, "kaynak");
    return k;
}

KresSozlesme KresSozlesme::fromJson(const boost::json::object &o)
{
    KresSozlesme k;
    k.id = std::max<qint64>(kimlik(o), 0);
    k.baslikMetni = yazili(o, "baslik");
    k.tarafAdi = yazili(o, "taraf_adi");
    k.cocukAdi = metin(o, "cocuk_adi");
    k.cocukId = kimlik(o, "cocuk_id");
    k.tip = yazili(o, "tip");
    k.durumKodu = yazili(o, "durum");
    k.tutarDegeri = sayi(o, "tutar");
    k.aylikUcret = sayi(o, "aylik_ucret");
    k.indirimYuzde = sayi(o, "indirim_yuzde");
    k.notMetni = yazili(o, "not_metni");
    k.aciklama = metin(o, "aciklama");
    k.baslangicMetni = var(o, "baslangic") ? metin(o, "baslangic") : metin(o, "baslangic_tarihi");
    k.bitisMetni = var(o, "bitis") ? metin(o, "bitis") : metin(o, "bitis_tarihi");
    k.baslangic = gunu(o, "baslangic");
    if (const auto *v = o.if_contains("bitis"); v && v->is_string()) k.bitis = JsonParse::parseDateTime(std::string_view(v->get_string()));
    k.pdfUrl = metin(o, "pdf_url");
    return k;
}

KresSozlesmeIstatistik KresSozlesmeIstatistik::fromJson(const boost::json::object &o)
{
    return {.aktifSayisi = JsonParse::asInt(o.if_contains("aktif_sayisi")),
            .yaklasanBitis = JsonParse::asInt(o.if_contains("yaklasan_bitis")),
            .toplamTutar = JsonParse::asDouble(o.if_contains("toplam_tutar"))};
}
