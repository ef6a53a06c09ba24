/*
 * Turns calls for running a nursery into ApiBase requests: reads and reports go out as GET,
 * creations, changes and deletions as POST. No state is kept and nothing is awaited here; a method
 * builds its keys and hands the task from ApiBase straight back, so the caller awaits it and
 * examines the ApiResponse. Three local helpers cover the recurring POST bodies: an id alone, an
 * id plus a map of fields, and a map alone. Methods with fixed arguments chain Keys instead, where
 * an absent optional drops its key from the request. The absence report derives its date range
 * from the two month helpers.
 */
#include "app/services/api_services/kres_yonetim_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

#include <QDate>

using ApiKeys::Keys;

namespace {

// Serves the deletions that need nothing but the record's id. The literal is converted to a
// QString before ApiBase sees it, so the char pointer is not held beyond this call; paths have to
// stay within Latin-1.
QCoro::Task<ApiResponse> idIle(const char *path, int id)
{
    return ApiBase::post(QString::fromLatin1(path), Keys().put("id", id));
}

// The id first, then every key of the caller's map (a caller's own id keeps the first place).
QCoro::Task<ApiResponse> idVeHarita(const char *path, int id, const boost::json::object &fields)
{
    // The caller's map is only read: its keys are merged into the new body, and the map itself
    // stays unchanged.
    return ApiBase::post(QString::fromLatin1(path), Keys().put("id", id).merge(fields));
}

// Sends the caller's object as the whole body. No key is added or checked, so anything the
// endpoint needs, such as the nursery's id, must already be in the map. It is taken by value and
// moved on to avoid copying the JSON again.
QCoro::Task<ApiResponse> harita(const char *path, boost::json::object fields)
{
    return ApiBase::post(QString::fromLatin1(path), std::move(fields));
}

} // namespace

// Without yasGrubu the yas_grubu key is left out, which differs from passing an empty text: that
// one is still sent.
QCoro::Task<ApiResponse> KresYonetimApiService::siniflarGetir(int kresId, std::optional<QString> yasGrubu)
{
    return ApiBase::get(QStringLiteral("kres/siniflar/list"), Keys().put("kres_id", kresId).putIf("yas_grubu", yasGrubu));
}

QCoro::Task<ApiResponse> KresYonetimApiService::sinifEkle(boost::json::object fields)
{
    return harita("kres/siniflar/create", std::move(fields));
}

// Apart from the id, the body holds just the keys the caller put into the map; a key missing there
// is not filled in here.
QCoro::Task<ApiResponse> KresYonetimApiService::sinifGuncelle(int id, boost::json::object fields)
{
    return idVeHarita("kres/siniflar/update", id, fields);
}

QCoro::Task<ApiResponse> KresYonetimApiService::sinifSil(int id)
{
    return idIle("kres/siniflar/delete", id);
}

// Selects by class id alone; unlike the list calls for a nursery, no kres_id goes along.
QCoro::Task<ApiResponse> KresYonetimApiService::sinifaCocuklar(int sinifId)
{
    return ApiBase::get(QStringLiteral("kres/siniflar/cocuklar"), Keys().put("sinif_id", sinifId));
}

// An empty search text drops the arama key, so a cleared search box can be passed as it is.
QCoro::Task<ApiResponse> KresYonetimApiService::ogretmenlerGetir(int kresId, QString arama)
{
    return ApiBase::get(QStringLiteral("kres/ogretmen/list"), Keys().put("kres_id", kresId).putIfNotEmpty("arama", arama));
}

QCoro::Task<ApiResponse> KresYonetimApiService::ogretmenEkle(boost::json::object fields)
{
    return harita("kres/ogretmen/create", std::move(fields));
}

QCoro::Task<ApiResponse> KresYonetimApiService::ogretmenGuncelle(int id, boost::json::object fields)
{
    return idVeHarita("kres/ogretmen/update", id, fields);
}

QCoro::Task<ApiResponse> KresYonetimApiService::ogretmenSil(int id)
{
    return idIle("kres/ogretmen/delete", id);
}

// The two filters follow different rules: arama is judged by being empty, durum by being given.
// For example, nursery 5 with an empty arama and a durum holding an empty text sends kres_id=5 and
// an empty durum, but no arama.
QCoro::Task<ApiResponse> KresYonetimApiService::velilerGetir(int kresId, QString arama, std::optional<QString> durum)
{
    return ApiBase::get(QStringLiteral("kres/veliler/list"),
                        Keys().put("kres_id", kresId).putIfNotEmpty("arama", arama).putIf("durum", durum));
}

QCoro::Task<ApiResponse> KresYonetimApiService::veliEkle(boost::json::object fields)
{
    return harita("kres/veliler/create", std::move(fields));
}

QCoro::Task<ApiResponse> KresYonetimApiService::veliGuncelle(int id, boost::json::object fields)
{
    return idVeHarita("kres/veliler/update", id, fields);
}

QCoro::Task<ApiResponse> KresYonetimApiService::veliSil(int id)
{
    return idIle("kres/veliler/delete", id);
}

// Ties an existing parent to an existing child by their two ids. The iliski key is sent even when
// the text is empty, because it goes through put rather than putIfNotEmpty.
QCoro::Task<ApiResponse> KresYonetimApiService::veliCocukBagla(int veliId, int cocukId, QString iliski)
{
    return ApiBase::post(QStringLiteral("kres/veliler/cocuk_bagla"),
                         Keys().put("veli_id", veliId).put("cocuk_id", cocukId).put("iliski", iliski));
}

// The pair of ids identifies the tie to remove, so the relation given to veliCocukBagla is not
// needed again.
QCoro::Task<ApiResponse> KresYonetimApiService::veliCocukKaldir(int veliId, int cocukId)
{
    return ApiBase::post(QStringLiteral("kres/veliler/cocuk_kaldir"), Keys().put("veli_id", veliId).put("cocuk_id", cocukId));
}

// Takes its filters in the same order as velilerGetir and applies the same rules, although durum
// is added to the keys before arama.
QCoro::Task<ApiResponse> KresYonetimApiService::onKayitlarGetir(int kresId, QString arama, std::optional<QString> durum)
{
    return ApiBase::get(QStringLiteral("kres/on_kayit/list"),
                        Keys().put("kres_id", kresId).putIf("durum", durum).putIfNotEmpty("arama", arama));
}

QCoro::Task<ApiResponse> KresYonetimApiService::onKayitEkle(boost::json::object fields)
{
    return harita("kres/on_kayit/create", std::move(fields));
}

// Changes the state through its own endpoint instead of a general update. When notlar is absent
// its key is omitted; an empty text is a given value and is sent.
QCoro::Task<ApiResponse> KresYonetimApiService::onKayitDurumGuncelle(int id, QString durum, std::optional<QString> notlar)
{
    return ApiBase::post(QStringLiteral("kres/on_kayit/update_durum"),
                         Keys().put("id", id).put("durum", durum).putIf("notlar", notlar));
}

// A class is optional at approval: without sinifId only the id is posted, with no placeholder such
// as 0 for the class.
QCoro::Task<ApiResponse> KresYonetimApiService::onKayitOnayla(int id, std::optional<int> sinifId)
{
    return ApiBase::post(QStringLiteral("kres/on_kayit/onayla"), Keys().put("id", id).putIf("sinif_id", sinifId));
}

QCoro::Task<ApiResponse> KresYonetimApiService::onKayitSil(int id)
{
    return idIle("kres/on_kayit/delete", id);
}

QCoro::Task<ApiResponse> KresYonetimApiService::gorusmelerGetir(int kresId, std::optional<QString> durum)
{
    return ApiBase::get(QStringLiteral("kres/gorusmeler/list"), Keys().put("kres_id", kresId).putIf("durum", durum));
}

QCoro::Task<ApiResponse> KresYonetimApiService::gorusmeEkle(boost::json::object fields)
{
    return harita("kres/gorusmeler/create", std::move(fields));
}

// Builds the same body as onKayitDurumGuncelle, but the id is that of a meeting and the path
// differs, so the two ids must not be mixed up.
QCoro::Task<ApiResponse> KresYonetimApiService::gorusmeDurumGuncelle(int id, QString durum, std::optional<QString> notlar)
{
    return ApiBase::post(QStringLiteral("kres/gorusmeler/update_durum"),
                         Keys().put("id", id).put("durum", durum).putIf("notlar", notlar));
}

QCoro::Task<ApiResponse> KresYonetimApiService::gorusmeSil(int id)
{
    return idIle("kres/gorusmeler/delete", id);
}

// The optional filters are independent of each other: with neither given the request names just
// the nursery, and with both it carries cocuk_id and kategori together.
QCoro::Task<ApiResponse> KresYonetimApiService::rehberlikNotlari(int kresId, std::optional<int> cocukId,
                                                                 std::optional<QString> kategori)
{
    return ApiBase::get(QStringLiteral("kres/rehberlik/list"),
                        Keys().put("kres_id", kresId).putIf("cocuk_id", cocukId).putIf("kategori", kategori));
}

QCoro::Task<ApiResponse> KresYonetimApiService::rehberlikNotEkle(boost::json::object fields)
{
    return harita("kres/rehberlik/create", std::move(fields));
}

QCoro::Task<ApiResponse> KresYonetimApiService::rehberlikNotSil(int id)
{
    return idIle("kres/rehberlik/delete", id);
}

QCoro::Task<ApiResponse> KresYonetimApiService::portfolyoGetir(int kresId, std::optional<int> cocukId,
                                                               std::optional<QString> tip)
{
    return ApiBase::get(QStringLiteral("kres/portfolyo/list"),
                        Keys().put("kres_id", kresId).putIf("cocuk_id", cocukId).putIf("tip", tip));
}

QCoro::Task<ApiResponse> KresYonetimApiService::portfolyoEkle(boost::json::object fields)
{
    return harita("kres/portfolyo/create", std::move(fields));
}

QCoro::Task<ApiResponse> KresYonetimApiService::portfolyoSil(int id)
{
    return idIle("kres/portfolyo/delete", id);
}

// Here the child is required, whereas portfolyoGetir can list without one.
QCoro::Task<ApiResponse> KresYonetimApiService::gelisimAlanlari(int kresId, int cocukId)
{
    return ApiBase::get(QStringLiteral("kres/portfolyo/gelisim"), Keys().put("kres_id", kresId).put("cocuk_id", cocukId));
}

QCoro::Task<ApiResponse> KresYonetimApiService::saglikKayitlari(int kresId, std::optional<int> cocukId,
                                                                std::optional<QString> tip)
{
    return ApiBase::get(QStringLiteral("kres/saglik/list"),
                        Keys().put("kres_id", kresId).putIf("cocuk_id", cocukId).putIf("tip", tip));
}

QCoro::Task<ApiResponse> KresYonetimApiService::saglikKayitEkle(boost::json::object fields)
{
    return harita("kres/saglik/create", std::move(fields));
}

// Does not go through idIle because tip has to travel with the id; callers therefore need to keep
// the record's tip along with its id to delete it.
QCoro::Task<ApiResponse> KresYonetimApiService::saglikKayitSil(int id, QString tip)
{
    return ApiBase::post(QStringLiteral("kres/saglik/delete"), Keys().put("id", id).put("tip", tip));
}

QCoro::Task<ApiResponse> KresYonetimApiService::asiTakvimiGetir(int kresId, std::optional<int> cocukId)
{
    return ApiBase::get(QStringLiteral("kres/saglik/asi_takvimi"), Keys().put("kres_id", kresId).putIf("cocuk_id", cocukId));
}

// The date text is passed on unchecked, so the caller has to format it as yyyy-MM-dd.
QCoro::Task<ApiResponse> KresYonetimApiService::yoklamaGetir(int kresId, QString tarih, std::optional<int> sinifId)
{
    return ApiBase::get(QStringLiteral("kres/devamsizlik/yoklama"),
                        Keys().put("kres_id", kresId).put("tarih", tarih).putIf("sinif_id", sinifId));
}

// The rows go out as one array in a single request, even when the array is empty. An absent
// sinifId drops the sinif_id key, as in yoklamaGetir, so pass the same class and date to both when
// saving a sheet that was loaded there.
QCoro::Task<ApiResponse> KresYonetimApiService::yoklamaKaydet(int kresId, QString tarih, boost::json::array kayitlar,
                                                              std::optional<int> sinifId)
{
    return ApiBase::post(QStringLiteral("kres/devamsizlik/kaydet"),
                         Keys().put("kres_id", kresId).put("tarih", tarih).putIf("sinif_id", sinifId).put("kayitlar", kayitlar));
}

// Pads the month to two digits, so month 2 of 2024 becomes 2024-02-01. The day is always 01 and
// needs no calendar lookup.
QString KresYonetimApiService::ayBaslangic(int ay, int yil)
{
    return QStringLiteral("%1-%2-01").arg(yil).arg(ay, 2, 10, QLatin1Char('0'));
}

// Goes through QDate since month lengths vary. December works too: 2023-12-01 plus a month is
// 2024-01-01, and a day less is 2023-12-31. A month outside 1 to 12 gives an invalid QDate whose
// day() is 0, so month 13 of 2024 would yield 2024-13-00; keep to the valid range.
QString KresYonetimApiService::ayBitis(int ay, int yil)
{
    // The day before the first of the next month, so a leap February ends on the 29th.
    const QDate son = QDate(yil, ay, 1).addMonths(1).addDays(-1);
    // Year and month can come from the arguments because the computed day still lies in the month
    // asked for; only the day number is taken from the date.
    return QStringLiteral("%1-%2-%3").arg(yil).arg(ay, 2, 10, QLatin1Char('0')).arg(son.day(), 2, 10, QLatin1Char('0'));
}

// Translates a month into a range of days, both ends belonging to the month: ay 2 of yil 2024
// sends baslangic 2024-02-01 and bitis 2024-02-29.
QCoro::Task<ApiResponse> KresYonetimApiService::devamsizlikRaporu(int kresId, int ay, int yil)
{
    return ApiBase::get(QStringLiteral("kres/devamsizlik/rapor"),
                        Keys().put("kres_id", kresId).put("baslangic", ayBaslangic(ay, yil)).put("bitis", ayBitis(ay, yil)));
}

// The caller supplies the password, which goes out as given in the POST body; nothing here creates
// or keeps it.
QCoro::Task<ApiResponse> KresYonetimApiService::kullaniciBilgilendir(int id, QString kanal, QString sifre)
{
    return ApiBase::post(QStringLiteral("kres/kullanici/bilgilendir"),
                         Keys().put("id", id).put("kanal", kanal).put("sifre", sifre));
}

QCoro::Task<ApiResponse> KresYonetimApiService::kullaniciOzet(int kresId)
{
    return ApiBase::get(QStringLiteral("kres/kullanici/ozet"), Keys().put("kres_id", kresId));
}

// Both ids are required, in contrast to kullaniciOzet, which covers the nursery by its id alone.
QCoro::Task<ApiResponse> KresYonetimApiService::cocukOzet(int kresId, int cocukId)
{
    return ApiBase::get(QStringLiteral("kres/cocuk/ozet"), Keys().put("kres_id", kresId).put("cocuk_id", cocukId));
}
