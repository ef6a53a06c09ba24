/*
 * Reads a child record leniently from JSON and works out ages in whole years. The age methods form
 * a chain: the text and member versions obtain a birth date, the next one adds today's date, and
 * the last one does the calculation for a given day.
 */
#include "app/records/ortak/cocuk_model.h"

#include "app/records/ortak/model_okuma.h"

namespace json = boost::json;
using namespace ModelOkuma;

CocukModel CocukModel::fromJson(const json::object &json)
{
    CocukModel m;
    m._id = tolerantInt(json, "id");
    m._kresId = tolerantInt(json, "kres_id");
    m._sinifId = optionalInt(json, "sinif_id");
    m._sinifAd = optionalText(json, "sinif_ad");
    m._ad = text(json, "ad");
    m._soyad = text(json, "soyad");
    m._dogumTarihi = optionalDateOfText(json, "dogum_tarihi");
    m._cinsiyet = optionalText(json, "cinsiyet");
    m._fotoUrl = photoAddress(json, "foto_url");
    m._kanGrubu = optionalText(json, "kan_grubu");
    m._alerjiler = optionalText(json, "alerjiler");
    m._kronik = optionalText(json, "kronik");
    m._ilaclar = optionalText(json, "ilaclar");
    m._acilKisi = optionalText(json, "acil_kisi");
    m._acilTelefon = optionalText(json, "acil_telefon");
    m._notlar = optionalText(json, "notlar");
    m._kayitTarihi = optionalDateOfText(json, "kayit_tarihi");
    // The creation time stands in when no registration date could be read.
    if (!m._kayitTarihi)
        m._kayitTarihi = optionalDateOfText(json, "created_at");
    // A record without the field counts as active; a number other than 1, such as 0 or 2, counts
    // as inactive.
    m._aktif = optionalInt(json, "aktif", 1) == 1;
    return m;
}

QString CocukModel::cinsiyetEtiketi(QStringView kod)
{
    if (kod == u"kiz") return QStringLiteral("Kız");
    if (kod == u"erkek") return QStringLiteral("Erkek");
    if (kod == u"diger") return QStringLiteral("Diğer");
    return {};
}

QString CocukModel::fullName() const
{
    // The qualifier is needed: the member of the same name hides the helper, and an unqualified
    // call would not compile.
    return ModelOkuma::fullName(_ad, _soyad);
}

std::optional<int> CocukModel::yas() const
{
    if (!_dogumTarihi)
        return std::nullopt;
    return yasFromDate(*_dogumTarihi);
}

int CocukModel::yasFromDate(const QDateTime &dogum)
{
    // Takes the current date of the local time zone, so the result can change at local midnight.
    return yasFromDate(dogum, QDate::currentDate());
}

int CocukModel::yasFromDate(const QDateTime &dogum, QDate bugun)
{
    const QDate d = dogum.date();
    int yas = bugun.year() - d.year();
    // Takes one year off while this year's birthday is still ahead. Born on 2020-09-15: on
    // 2024-09-14 the result is 4 - 1 = 3, a day later it is 4.
    if (bugun.month() < d.month() || (bugun.month() == d.month() && bugun.day() < d.day()))
        --yas;
    return yas;
}

std::optional<int> CocukModel::yasFromString(const std::optional<QString> &dogum)
{
    if (!dogum || dogum->isEmpty())
        return std::nullopt;
    const auto tarih = JsonParse::parseDateTime(QStringView(*dogum));
    if (!tarih)
        return std::nullopt;
    return yasFromDate(*tarih);
}

