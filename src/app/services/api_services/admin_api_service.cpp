/*
 * Wraps the administrators' backend calls as coroutines that turn an ApiResponse into a small
 * result struct. Each call builds its parameters, awaits ApiBase and sets ok only once the answer
 * has been accepted. Callers check ok first, since on failure the other fields keep their defaults
 * beside the error text.
 */
#include "app/services/api_services/admin_api_service.h"

#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using namespace ModelOkuma;
using ApiKeys::Keys;

namespace {

QString hataMetni(const ApiResponse &r)
{
    return r.message.isEmpty() ? QStringLiteral("Veriler alınamadı") : r.message;
}

} // namespace

QCoro::Task<AdminOzetSonucu> AdminApiService::ozet()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("admin/ozet"), boost::json::object());
    AdminOzetSonucu sonuc;
    // A successful answer without an object also counts as a failure and gets its own text, since
    // the server reported no error.
    if (!r.success || !r.data.is_object()) {
        sonuc.hata = r.success ? QStringLiteral("Özet alınamadı") : hataMetni(r);
        co_return sonuc;
    }
    sonuc.ozet = DashboardOzet::fromJson(r.dataMap());
    sonuc.ok = true;
    co_return sonuc;
}

QCoro::Task<AdminKullanicilarSonucu> AdminApiService::usersList(std::optional<bool> aktif, QString arama,
                                                               std::optional<QString> rol)
{
    Keys q;
    q.putIf("rol", rol).putIfNotEmpty("arama", arama);
    // An unset filter sends no key at all, which differs from false, sent as 0.
    if (aktif)
        q.put("aktif", ApiKeys::flag(*aktif));
    // Only one page is requested, so toplam can exceed the list: a total of 1200 comes with at
    // most 500 accounts asked for.
    q.put("limit", 500).put("offset", 0);
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("admin/users/list"), q.take());
    AdminKullanicilarSonucu sonuc;
    // An answer without its list is a failed read, not "no users".
    if (!r.success || !r.data.is_object()) {
        sonuc.hata = r.success ? QStringLiteral("Kullanıcılar alınamadı") : hataMetni(r);
        co_return sonuc;
    }
    const boost::json::object data = r.dataMap();
    sonuc.liste = lenientRecordList<UserModel>(data, "items");
    // Without a total, the number of records read stands in for it.
    sonuc.toplam = typedInt(data, "total").value_or(sonuc.liste.size());
    sonuc.ok = true;
    co_return sonuc;
}

QCoro::Task<AdminKreslerSonucu> AdminApiService::kreslerList()
{
    const ApiResponse r = co_await ApiBase::get(QString::fromLatin1("admin/kresler"), boost::json::object());
    AdminKreslerSonucu sonuc;
    if (!r.success) {
        sonuc.hata = hataMetni(r);
        co_return sonuc;
    }
    sonuc.liste = lenientRecordList<KresSecenek>(r.dataMap(), "items");
    sonuc.ok = true;
    co_return sonuc;
}

QCoro::Task<AdminAktifPasifSonucu> AdminApiService::userAktifPasif(bool aktif, int id)
{
    const ApiResponse r = co_await ApiBase::post(QString::fromLatin1("admin/users/aktif_pasif"),
                                                 Keys().put("id", id).put("aktif", ApiKeys::flag(aktif)));
    // The braces fill the fields by position, message before ok, so the struct's order matters
    // here.
    co_return AdminAktifPasifSonucu{r.message, r.success};
}
