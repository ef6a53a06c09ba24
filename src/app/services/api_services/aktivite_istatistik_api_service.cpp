/*
 * Asks the backend for usage statistics and turns the answers into records. Each kind of answer
 * passes through three steps: a method ending in Yaniti sends the request, one ending in Oku reads
 * its data, and the short-named one joins the two and turns a failed call into an empty result.
 * The fromJson functions do the field reading, and the remaining record methods derive values for
 * display. A value of the wrong kind throws out of the readers, and the joining methods let that
 * exception through.
 */
#include "app/services/api_services/aktivite_istatistik_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

using namespace ModelOkuma;
using ApiKeys::Keys;

namespace {

// A list of integers: absent or null is empty, another kind fails; each element by the
// integer rule, a null element giving 0.
QList<qint64> tamListesi(const boost::json::object &j, std::string_view k)
{
    const Field f = field(j, k);
    if (!f.present())
        return {};
    const auto *dizi = f.value->if_array();
    if (!dizi)
        fail(k, "not a list");
    QList<qint64> out;
    out.reserve(qsizetype(dizi->size()));
    // A null keeps its place as 0 so that later values do not shift: [60, null, 30] gives 60, 0,
    // 30.
    for (const auto &v : *dizi) {
        if (v.is_null())
            out.append(0);
        else if (const auto n = JsonParse::numberAsInt(v))
            out.append(*n);
        else
            fail(k, "not a number");
    }
    return out;
}

} // namespace

AktiviteOzetKart AktiviteOzetKart::fromJson(const boost::json::object &j)
{
    AktiviteOzetKart r;
    r._toplamDakika = typedInt(j, "toplam_dakika", 0);
    r._toplamMesaj = typedInt(j, "toplam_mesaj", 0);
    r._aktifKullanici = typedInt(j, "aktif_kullanici", 0);
    r._toplamKullanici = typedInt(j, "toplam_kullanici", 0);
    r._ortOturumDk = typedDecimal(j, "ort_oturum_dk", 0.0);
    // These two results are dropped on purpose of the check alone: a value of the wrong kind still
    // makes the whole record fail. The other fromJson functions do the same with fields they do
    // not keep.
    typedInt(j, "toplam_sure_sn", 0);
    typedInt(j, "oturum_sayisi", 0);
    return r;
}

AktiviteRolKirilim AktiviteRolKirilim::fromJson(const boost::json::object &j)
{
    AktiviteRolKirilim r;
    r._sureDk = typedInt(j, "sure_dk", 0);
    r._mesaj = typedInt(j, "mesaj", 0);
    r._aktif = typedInt(j, "aktif", 0);
    r._toplamKullanici = typedInt(j, "toplam_kullanici", 0);
    typedInt(j, "oturum", 0);
    return r;
}

AktiviteSeriNokta AktiviteSeriNokta::fromJson(const boost::json::object &j)
{
    AktiviteSeriNokta r;
    r._etiket = text(j, "etiket");
    r._sureDk = typedInt(j, "sure_dk", 0);
    r._mesaj = typedInt(j, "mesaj", 0);
    typedInt(j, "sure_sn", 0);
    typedInt(j, "oturum", 0);
    typedInt(j, "aktif", 0);
    return r;
}

AktiviteOzet AktiviteOzet::fromJson(const boost::json::object &j)
{
    AktiviteOzet r;
    // The role figures sit one level deeper than the rest, so their parent object is taken out
    // first and veli and ogretmen are then read from it.
    const boost::json::object kirilim = nestedObject(j, "rol_kirilim");
    r._period = text(j, "period", u"gunluk");
    r._ozet = AktiviteOzetKart::fromJson(nestedObject(j, "ozet"));
    r._seri = recordList<AktiviteSeriNokta>(j, "seri");
    r._veli = AktiviteRolKirilim::fromJson(nestedObject(kirilim, "veli"));
    r._ogretmen = AktiviteRolKirilim::fromJson(nestedObject(kirilim, "ogretmen"));
    text(j, "rol", u"hepsi");
    return r;
}

AktiviteKullanici AktiviteKullanici::fromJson(const boost::json::object &j)
{
    AktiviteKullanici r;
    r._id = typedInt(j, "id", 0);
    r._ad = text(j, "ad");
    r._soyad = text(j, "soyad");
    r._sonGiris = optionalText(j, "son_giris");
    r._sureSn = typedInt(j, "sure_sn", 0);
    r._oturum = typedInt(j, "oturum", 0);
    r._mesaj = typedInt(j, "mesaj", 0);
    r._gunlukSure = tamListesi(j, "gunluk_sure");
    text(j, "rol");
    return r;
}

AktiviteEkran AktiviteEkran::fromJson(const boost::json::object &j)
{
    AktiviteEkran r;
    r._ekran = text(j, "ekran");
    r._ziyaret = typedInt(j, "ziyaret", 0);
    typedInt(j, "sure_sn", 0);
    typedInt(j, "kisi", 0);
    return r;
}

qint64 AktiviteKullanici::sureDk() const
{
    // Rounds to the nearest minute, halves upwards for positive times: 89 seconds give 1, 90 give
    // 2, and 29 give 0.
    return qint64(std::llround(double(_sureSn) / 60.0));
}

QList<double> AktiviteKullanici::gunlukDakika() const
{
    QList<double> out;
    out.reserve(_gunlukSure.size());
    // Left unrounded, unlike sureDk, so short days do not vanish: 90 seconds give 1.5 and 15 give
    // 0.25.
    for (qint64 sn : _gunlukSure)
        out.append(double(sn) / 60.0);
    return out;
}

// Makes a readable label from a recorded screen name in steps: take the last part, split joined
// words, turn separators into spaces, trim, and raise the first letter. For example
// "/veli/mesaj-listesi" becomes "mesaj-listesi", then "mesaj listesi", then "Mesaj listesi".
QString AktiviteEkran::etiket() const
{
    QString taban = _ekran;
    // A colon takes precedence over slashes, and only the text after the last one counts:
    // "a:b:GunlukAkis" leaves "GunlukAkis".
    if (const qsizetype iki = _ekran.lastIndexOf(QLatin1Char(':')); iki >= 0) {
        taban = _ekran.mid(iki + 1);
    } else if (_ekran.startsWith(QLatin1Char('/'))) {
        // Empty parts are skipped, so a trailing slash does not hide the last name. A lone "/" has
        // no parts at all and stays as it is.
        const QStringList parcalar = _ekran.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!parcalar.isEmpty())
            taban = parcalar.last();
    }
    // Matches a small letter directly followed by a capital, so "GunlukAkis" becomes "Gunluk Akis"
    // while a run of capitals stays together. The Turkish letters are listed because a-z and A-Z
    // do not cover them. Being static, the pattern is built once.
    static const QRegularExpression kelimeSiniri(QStringLiteral("([a-zçğıöşü])([A-ZÇĞİÖŞÜ])"));
    taban.replace(kelimeSiniri, QStringLiteral("\\1 \\2"));
    taban.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    taban = taban.trimmed();
    // Nothing is left of names such as "panel:" or "--", and the recorded name is then shown
    // unchanged instead of a blank label.
    if (taban.isEmpty())
        return _ekran;
    // The general Unicode rule, not the Turkish one: i becomes I.
    return QLocale::c().toUpper(taban.left(1)) + taban.mid(1);
}

int AktiviteIstatistikApiService::ekranGunu(const QString &period)
{
    if (period == QLatin1String("aylik"))
        return 365;
    if (period == QLatin1String("haftalik"))
        return 84;
    // The daily view and an unknown period both end here.
    return 30;
}

namespace {
} // namespace

QCoro::Task<ApiResponse> AktiviteIstatistikApiService::ozetYaniti(QString period, QString rol)
{
    co_return co_await ApiBase::get(QString::fromLatin1("istatistik/ozet.php"),
                                    Keys().put("period", period).put("rol", rol));
}

QCoro::Task<ApiResponse> AktiviteIstatistikApiService::kullanicilarYaniti(QString rol)
{
    co_return co_await ApiBase::get(QString::fromLatin1("istatistik/kullanicilar.php"),
                                    Keys().put("rol", rol).put("gun", 30));
}

QCoro::Task<ApiResponse> AktiviteIstatistikApiService::ekranlarYaniti(int gun, QString rol)
{
    co_return co_await ApiBase::get(QString::fromLatin1("istatistik/ekranlar.php"),
                                    Keys().put("rol", rol).put("gun", gun).put("limit", 25));
}

AktiviteOzet AktiviteIstatistikApiService::ozetOku(const boost::json::value &data)
{
    return AktiviteOzet::fromJson(dataObject(data));
}

QList<AktiviteKullanici> AktiviteIstatistikApiService::kullanicilarOku(const boost::json::value &data)
{
    return recordList<AktiviteKullanici>(dataObject(data), "kullanicilar");
}

QList<AktiviteEkran> AktiviteIstatistikApiService::ekranlarOku(const boost::json::value &data)
{
    return recordList<AktiviteEkran>(dataObject(data), "ekranlar");
}

QCoro::Task<std::optional<AktiviteOzet>> AktiviteIstatistikApiService::ozet(QString period, QString rol)
{
    const ApiResponse r = co_await ozetYaniti(std::move(period), std::move(rol));
    // A 304 answer counts as success but may bring no data, and ozetOku would throw on that.
    // Checking for an object first gives the caller an absent result instead; kullanicilar and
    // ekranlar guard their readers in the same way.
    if (!r.success || !r.data.is_object())
        co_return std::nullopt;
    co_return ozetOku(r.data);
}

QCoro::Task<QList<AktiviteKullanici>> AktiviteIstatistikApiService::kullanicilar(QString rol)
{
    const ApiResponse r = co_await kullanicilarYaniti(std::move(rol));
    if (!r.success || !r.data.is_object())
        co_return QList<AktiviteKullanici>();
    co_return kullanicilarOku(r.data);
}

QCoro::Task<QList<AktiviteEkran>> AktiviteIstatistikApiService::ekranlar(int gun, QString rol)
{
    const ApiResponse r = co_await ekranlarYaniti(gun, std::move(rol));
    if (!r.success || !r.data.is_object())
        co_return QList<AktiviteEkran>();
    co_return ekranlarOku(r.data);
}
