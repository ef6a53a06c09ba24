/*
 * Turns the backend's answer about one child into the records declared in the header.
 * CocukOzeti::fromJson finds the root object once, then passes each named part to the fromJson of
 * its own type. Two figures, the attendance percentage and the number of waiting payments, stay
 * optional after reading: their getters return the sent value, or work it out from the attendance
 * and payment lists of the same object.
 */
#include "app/records/kres/cocuk_ozeti.h"

#include "app/records/json_parse.h"
#include "app/records/ortak/model_okuma.h"

#include <algorithm>

using namespace ModelOkuma;

CocukKimligi CocukKimligi::fromJson(const boost::json::object &json)
{
    CocukKimligi k;
    // Both names stay optional because adSoyad() chooses by whether they were sent, not by whether
    // they are empty.
    k._adSoyad = optionalText(json, "ad_soyad");
    k._ad = optionalText(json, "ad");
    k._soyad = text(json, "soyad");
    k._fotoUrl = photoAddress(json, "foto_url").value_or(QString());
    k._sinifAd = text(json, "sinif_ad");
    k._yasGrubu = text(json, "yas_grubu");
    k._dogumTarihi = text(json, "dogum_tarihi");
    k._kanGrubu = optionalText(json, "kan_grubu");
    k._alerjiler = text(json, "alerjiler");
    k._kronik = text(json, "kronik");
    k._ilaclar = text(json, "ilaclar");
    k._acilKisi = text(json, "acil_kisi");
    k._acilTelefon = text(json, "acil_telefon");
    k._cinsiyet = text(json, "cinsiyet");
    k._tcNo = text(json, "tc_no");
    k._kayitTarihi = text(json, "kayit_tarihi");
    return k;
}

QString CocukKimligi::adSoyad(const QString &yedek) const
{
    if (_adSoyad) return _adSoyad->trimmed();
    // The trim removes the joining blank when one half is empty: no "ad", an empty `yedek` and the
    // surname "X" give " X", returned as "X".
    return QString(_ad.value_or(yedek) + QLatin1Char(' ') + _soyad).trimmed();
}

CocukKaydi CocukKaydi::fromJson(const boost::json::object &json)
{
    CocukKaydi k;
    k._baslik = text(json, "baslik");
    k._tarih = text(json, "tarih");
    k._aciklama = text(json, "aciklama");
    k._gelisimAlani = text(json, "gelisim_alani");
    return k;
}

CocukDevamKaydi CocukDevamKaydi::fromJson(const boost::json::object &json)
{
    CocukDevamKaydi k;
    k._tarih = text(json, "tarih");
    k._durum = optionalText(json, "durum");
    return k;
}

QString CocukDevamKaydi::durumAdi() const
{
    // durum() fills in "geldi", so an entry without a status is labelled "Geldi", although
    // geldiSayilir() does not count it.
    const QString kod = durum();
    if (kod == QLatin1String("geldi")) return QStringLiteral("Geldi");
    if (kod == QLatin1String("gec_geldi")) return QStringLiteral("Geç");
    if (kod == QLatin1String("izinli")) return QStringLiteral("İzinli");
    if (kod == QLatin1String("gelmedi")) return QStringLiteral("Gelmedi");
    return kod;
}

bool CocukDevamKaydi::geldiSayilir() const
{
    // Tests the stored optional instead of durum(), whose default would count entries that came
    // without a status.
    return _durum && (*_durum == QLatin1String("geldi") || *_durum == QLatin1String("gec_geldi"));
}

CocukOdemesi CocukOdemesi::fromJson(const boost::json::object &json)
{
    CocukOdemesi k;
    k._planAdi = text(json, "plan_adi");
    k._durum = text(json, "durum", u"bekliyor");
    k._tarih = text(json, "vade_tarihi");
    if (k._tarih.isEmpty()) k._tarih = text(json, "tarih");
    k._tutar = amount(json, "tutar");
    return k;
}

bool CocukOdemesi::bekliyor() const
{
    return _durum == QLatin1String("odenmedi") || _durum == QLatin1String("gecikti") || _durum == QLatin1String("kismi");
}

CocukVelisi CocukVelisi::fromJson(const boost::json::object &json)
{
    CocukVelisi k;
    const std::optional<QString> adSoyad = optionalText(json, "ad_soyad");
    // The trim keeps a parent with only one of the two names free of a stray blank, and one with
    // neither gets an empty name.
    k._adSoyad = adSoyad ? *adSoyad : QString(text(json, "ad") + QLatin1Char(' ') + text(json, "soyad")).trimmed();
    k._yakinlik = text(json, "yakinlik");
    k._telefon = text(json, "telefon");
    return k;
}

CocukOzeti CocukOzeti::fromJson(const boost::json::value &data)
{
    CocukOzeti o;
    const boost::json::object &json = dataObject(data);
    o._cocuk = CocukKimligi::fromJson(lenientObject(json, "cocuk"));
    o._saglik = lenientRecordList<CocukKaydi>(json, "saglik");
    o._portfolyo = lenientRecordList<CocukKaydi>(json, "portfolyo");
    o._devamsizlik = lenientRecordList<CocukDevamKaydi>(json, "devamsizlik");
    o._odemeler = lenientRecordList<CocukOdemesi>(json, "odemeler");
    o._veliler = lenientRecordList<CocukVelisi>(json, "veliler");
    const boost::json::object ozet = lenientObject(json, "ozet");
    o._devamYuzdesi = optionalDecimal(ozet, "devam_yuzdesi");
    // Left unset when no number can be read, which is what makes bekleyenOdemeSayisi() count the
    // list. A sent 2.9 is stored as 2.
    if (const auto bekleyen = lenientDecimal(ozet, "bekleyen_odeme")) o._bekleyenOdeme = JsonParse::truncate(*bekleyen);
    return o;
}

double CocukOzeti::devamYuzdesi() const
{
    // A sent 0 is returned as well; only a missing figure leads to the calculation.
    if (_devamYuzdesi) return *_devamYuzdesi;
    // Without this check an empty list would divide 0 by 0 and give NaN.
    if (_devamsizlik.isEmpty()) return 0;
    const auto gelen = std::count_if(_devamsizlik.begin(), _devamsizlik.end(), [](const CocukDevamKaydi &k) { return k.geldiSayilir(); });
    // Entries without a status stay in the divisor: "geldi", "gec_geldi", "gelmedi" and one
    // without a status give 100 * 2 / 4 = 50.
    return 100.0 * double(gelen) / double(_devamsizlik.size());
}

qint64 CocukOzeti::bekleyenOdemeSayisi() const
{
    if (_bekleyenOdeme) return *_bekleyenOdeme;
    return std::count_if(_odemeler.begin(), _odemeler.end(), [](const CocukOdemesi &k) { return k.bekliyor(); });
}
