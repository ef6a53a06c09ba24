/*
 * Lists, counts, marks and deletes notifications and reads or changes the per-category
 * preferences, each with one request through ApiBase. Reading comes in two styles: liste, sayim,
 * tercihGet and tercihOku send and decode in one go, while listeYanit and tercihGetYanit return
 * the raw answer for listeOf and tercihlerOf to decode later. The writing calls reduce the answer
 * to its success flag, so the server's message is lost to their callers. No state is kept between
 * calls.
 */
#include "app/services/api_services/bildirim_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using namespace ModelOkuma;
using ApiKeys::Keys;

namespace {

QString anahtar(const boost::json::object::value_type &kv)
{
    return JsonParse::toQString(std::string_view(kv.key().data(), kv.key().size()));
}

// Shared by oku and sil. A false `tumu` is left out instead of sent as false: id 5 alone gives
// {"id": 5}, `tumu` alone gives {"tumu": true}, and with neither an empty object is sent.
boost::json::object okuSilGovdesi(std::optional<qint64> id, bool tumu)
{
    Keys b;
    b.putIf("id", id);
    if (tumu)
        b.put("tumu", true);
    return b.take();
}

} // namespace

QCoro::Task<BildirimListeSonucu> BildirimApiService::liste(std::optional<BildirimKategori> kategori,
                                                            std::optional<qint64> once)
{
    const ApiResponse r = co_await listeYanit(kategori, once);
    // A failed or unreadable answer ends as a default result; `ok` becomes true only in listeOf.
    // Callers that pair listeYanit with listeOf themselves do not get this check.
    if (!r.success || !r.data.is_object())
        co_return BildirimListeSonucu{};
    co_return listeOf(r.data);
}

QCoro::Task<ApiResponse> BildirimApiService::listeYanit(std::optional<BildirimKategori> kategori,
                                                        std::optional<qint64> once)
{
    Keys q;
    // The window is fixed at 30 rows from offset 0; a caller can vary the request only through
    // `once` and `kategori`.
    q.put("limit", 30).put("offset", 0).putIf("once", once);
    if (kategori)
        q.put("kategori", kod(*kategori));
    co_return co_await ApiBase::get(QString::fromLatin1("bildirim/list"), q.take());
}

BildirimListeSonucu BildirimApiService::listeOf(const boost::json::value &data)
{
    BildirimListeSonucu sonuc;
    // No answer to read is not "no notifications".
    const boost::json::object &o = dataObject(data);
    sonuc.liste = lenientRecordList<Bildirim>(o, "bildirimler");
    sonuc.hasMore = trueFlag(o, "has_more");
    sonuc.okunmamis = typedInt(o, "okunmamis_sayi", 0);
    sonuc.ok = true;
    return sonuc;
}

QCoro::Task<BildirimSayimSonucu> BildirimApiService::sayim()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("bildirim/sayim"), boost::json::object());
    BildirimSayimSonucu sonuc;
    if (!r.success)
        co_return sonuc;
    // Held in a local because `f.value` points into it and is still read in the loop below.
    const boost::json::object data = r.dataMap();
    const Field f = field(data, "kategoriler");
    if (const auto *o = f.present() ? f.value->if_object() : nullptr) {
        for (const auto &kv : *o) {
            // Counts that are not numbers are skipped.
            if (const auto n = JsonParse::numberAsInt(kv.value()))
                sonuc.kategoriler.insert(anahtar(kv), *n);
        }
    }
    // The total comes from its own key and is not the sum of the map, so a skipped count does not
    // lower it. An answer without "kategoriler" still counts as ok, with an empty map.
    sonuc.toplam = typedInt(data, "toplam_okunmamis", 0);
    sonuc.ok = true;
    co_return sonuc;
}

QCoro::Task<bool> BildirimApiService::oku(std::optional<qint64> id, bool tumu)
{
    const ApiResponse r = co_await ApiBase::post(QString::fromLatin1("bildirim/oku"), okuSilGovdesi(id, tumu));
    co_return r.success;
}

// Sends the same body as oku; the path alone makes it a deletion.
QCoro::Task<bool> BildirimApiService::sil(std::optional<qint64> id, bool tumu)
{
    const ApiResponse r = co_await ApiBase::post(QString::fromLatin1("bildirim/sil"), okuSilGovdesi(id, tumu));
    co_return r.success;
}

// A failed request gives an empty map, which looks the same as an answer without preferences. A
// caller that must tell them apart uses tercihOku.
QCoro::Task<QMap<QString, BildirimTercih>> BildirimApiService::tercihGet()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("bildirim/tercih_get"), boost::json::object());
    QMap<QString, BildirimTercih> sonuc;
    if (!r.success)
        co_return sonuc;
    const boost::json::object data = r.dataMap();
    const Field f = field(data, "tercihler");
    if (const auto *o = f.present() ? f.value->if_object() : nullptr) {
        for (const auto &kv : *o) {
            // Entries that are not objects are skipped. The key stays the server's text and is not
            // matched against BildirimKategori, so a category unknown to the enum is kept as well.
            if (const auto *tercih = kv.value().if_object())
                sonuc.insert(anahtar(kv), BildirimTercih::fromJson(*tercih));
        }
    }
    co_return sonuc;
}

// Same request and decoding as tercihGet, but a failure is nullopt, so an empty map here means the
// server answered without usable entries.
QCoro::Task<std::optional<QMap<QString, BildirimTercih>>> BildirimApiService::tercihOku()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("bildirim/tercih_get"), boost::json::object());
    if (!r.success)
        co_return std::nullopt;
    QMap<QString, BildirimTercih> sonuc;
    const boost::json::object data = r.dataMap();
    const Field f = field(data, "tercihler");
    if (const auto *o = f.present() ? f.value->if_object() : nullptr) {
        for (const auto &kv : *o) {
            if (const auto *tercih = kv.value().if_object())
                sonuc.insert(anahtar(kv), BildirimTercih::fromJson(*tercih));
        }
    }
    co_return sonuc;
}

// putIf looks at whether a switch is given, not at its value: with only `push` given as false, the
// body holds "kategori" and "push": false, and the other two switches are not mentioned.
QCoro::Task<bool> BildirimApiService::tercihSet(BildirimKategori kategori, std::optional<bool> push,
                                                std::optional<bool> inApp, std::optional<bool> email)
{
    const ApiResponse r = co_await ApiBase::post(
        QString::fromLatin1("bildirim/tercih_set"),
        Keys().put("kategori", kod(kategori)).putIf("push", push).putIf("inapp", inApp).putIf("email", email));
    co_return r.success;
}

QCoro::Task<bool> BildirimApiService::pushSil(QString token)
{
    const ApiResponse r = co_await ApiBase::post(QString::fromLatin1("bildirim/push_sil"), Keys().put("token", token));
    co_return r.success;
}

QCoro::Task<ApiResponse> BildirimApiService::tercihGetYanit()
{
    co_return co_await ApiBase::get(QString::fromLatin1("bildirim/tercih_get"), boost::json::object());
}

// Sees only the data, not the success flag, so the caller has to check the answer of
// tercihGetYanit first. The entries are decoded as in tercihOku; a change to one loop belongs in
// all three.
QMap<QString, BildirimTercih> BildirimApiService::tercihlerOf(const boost::json::value &data)
{
    QMap<QString, BildirimTercih> sonuc;
    // No answer to read is not "every default": the switches would show what nobody chose.
    const auto *obj = &dataObject(data);
    const Field f = field(*obj, "tercihler");
    if (const auto *o = f.present() ? f.value->if_object() : nullptr) {
        for (const auto &kv : *o) {
            if (const auto *tercih = kv.value().if_object())
                sonuc.insert(anahtar(kv), BildirimTercih::fromJson(*tercih));
        }
    }
    return sonuc;
}
