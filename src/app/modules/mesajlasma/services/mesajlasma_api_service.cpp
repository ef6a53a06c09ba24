/*
 * Turns messaging operations into requests to one endpoint, where an action name in the query or
 * body selects the operation and the role and user id say who is asking; media files go through
 * the upload service instead. Answers are checked for success and mostly for shape, then handed
 * back as raw rows, models, ids or a plain success flag. Functions ending in "Sonuc" return an
 * empty optional on failure, while their plain counterparts reduce a failure to an empty list.
 * Nothing is kept between calls, so caching and retries are up to the caller.
 */
#include "app/modules/mesajlasma/services/mesajlasma_api_service.h"

#include "app/records/json_parse.h"
#include "app/services/api_services/api_base.h"

#include <QUrl>

namespace {

QString path() { return QString::fromLatin1(MesajlasmaApiService::kPath); }

// Boost.JSON strings hold UTF-8, which is what toStdString produces, so Turkish letters survive.
boost::json::string js(const QString &t) { return boost::json::string(t.toStdString()); }

// An empty optional means the read failed; an optional holding an empty array means the server
// really had no rows. `query` is taken by value so that the coroutine owns it while suspended.
QCoro::Task<std::optional<boost::json::array>> readListSonuc(QString query)
{
    const ApiResponse res = co_await ApiBase::get(path() + query);
    // A list answer without its list is a failed read, never "no conversations".
    if (!res.success || !res.data.is_array())
        co_return std::nullopt;
    co_return MesajlasmaApiService::_rows(res.data);
}

// Gives up that distinction: a failed read looks like an empty list, so a result from here must
// not be taken as proof that rows are gone.
QCoro::Task<boost::json::array> readList(QString query)
{
    std::optional<boost::json::array> rows = co_await readListSonuc(std::move(query));
    if (!rows)
        co_return boost::json::array{};
    co_return std::move(*rows);
}

// For actions whose answer carries nothing the caller needs: only the success flag is kept, and
// the message and data are dropped.
QCoro::Task<bool> write(boost::json::object body)
{
    const ApiResponse res = co_await ApiBase::post(path(), std::move(body));
    co_return res.success;
}

// The fields shared by the requests built as JSON objects. The same object serves as a POST body
// and, in the two searches, as the query of a GET.
boost::json::object identity(const char *action, const QString &rol, qint64 kullaniciId)
{
    boost::json::object body;
    body["action"] = action;
    body["rol"] = js(rol);
    body["kullanici_id"] = kullaniciId;
    return body;
}

// Reads the answer of both start_chat and create_group. A successful answer without a readable
// "sohbet_id" still gives nothing, because the caller could not open the chat.
std::optional<qint64> sohbetIdOf(const ApiResponse &res)
{
    if (!res.success || !res.data.is_object())
        return std::nullopt;
    return MesajlasmaApiService::_whole(res.data.as_object().if_contains("sohbet_id"));
}

} // namespace

// Keeps only the objects, in their order, so callers may use as_object on each row without it
// throwing. Data that is not an array gives an empty result, so callers that must notice a wrong
// shape test for it first.
boost::json::array MesajlasmaApiService::_rows(const boost::json::value &data)
{
    boost::json::array rows;
    if (const auto *a = data.if_array()) {
        for (const auto &item : *a)
            if (item.is_object())
                rows.push_back(item);
    }
    return rows;
}

// Reads an id or count whether it was sent as a number or as text: 12 is returned directly, "12"
// goes through its text form. Missing and null both give nothing, which lets callers pass the
// result of if_contains straight in.
std::optional<qint64> MesajlasmaApiService::_whole(const boost::json::value *v)
{
    if (!v || v->is_null())
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    if (v->is_uint64())
        return qint64(v->get_uint64());
    // The view points into the temporary returned by textForm, which lives until the end of this
    // statement; storing the view in a variable first would leave it dangling.
    return JsonParse::parseInt(QStringView(JsonParse::textForm(*v)));
}

namespace {

QString sohbetlerQuery(qint64 kullaniciId, const QString &rol, const std::optional<QString> &since)
{
    QString q = QStringLiteral("?action=conversations&rol=") + rol + QStringLiteral("&kullanici_id=") + QString::number(kullaniciId);
    // An empty `since` is treated like none and the parameter is left out. The value is
    // percent-encoded because characters such as "+" or "&" have a meaning of their own in a
    // query: "a+b" is sent as "a%2Bb".
    if (since && !since->isEmpty())
        q += QStringLiteral("&since=") + QString::fromLatin1(QUrl::toPercentEncoding(*since));
    return q;
}

// The page is fixed at 1, so a caller moves forward through `sinceId` and not through page
// numbers.
QString mesajlarQuery(qint64 kullaniciId, const QString &rol, qint64 sohbetId, int limit, std::optional<qint64> sinceId)
{
    QString q = QStringLiteral("?action=messages&rol=") + rol + QStringLiteral("&kullanici_id=") + QString::number(kullaniciId)
        + QStringLiteral("&sohbet_id=") + QString::number(sohbetId) + QStringLiteral("&sayfa=1&limit=") + QString::number(limit);
    // 0 is the controller's starting value before the server has delivered a message, so it sends
    // no since_id; with 57 the query ends in "&since_id=57".
    if (sinceId && *sinceId > 0)
        q += QStringLiteral("&since_id=") + QString::number(*sinceId);
    return q;
}

} // namespace

// The empty optional on failure lets a caller keep the chats it already shows instead of replacing
// them with nothing.
QCoro::Task<std::optional<boost::json::array>> MesajlasmaApiService::sohbetlerSonuc(qint64 kullaniciId, QString rol,
                                                                                    std::optional<QString> since)
{
    const QString q = sohbetlerQuery(kullaniciId, rol, since);
    co_return co_await readListSonuc(q);
}

QCoro::Task<std::optional<boost::json::array>> MesajlasmaApiService::mesajlarSonuc(qint64 kullaniciId, QString rol, qint64 sohbetId,
                                                                                   int limit, std::optional<qint64> sinceId)
{
    const QString q = mesajlarQuery(kullaniciId, rol, sohbetId, limit, sinceId);
    co_return co_await readListSonuc(q);
}

QCoro::Task<boost::json::array> MesajlasmaApiService::sohbetlerRaw(qint64 kullaniciId, QString rol, std::optional<QString> since)
{
    const QString q = sohbetlerQuery(kullaniciId, rol, since);
    co_return co_await readList(q);
}

QCoro::Task<boost::json::array> MesajlasmaApiService::mesajlarRaw(qint64 kullaniciId, QString rol, qint64 sohbetId, int limit,
                                                                  std::optional<qint64> sinceId)
{
    const QString q = mesajlarQuery(kullaniciId, rol, sohbetId, limit, sinceId);
    co_return co_await readList(q);
}

// A failed request gives the same empty result as nobody typing.
QCoro::Task<boost::json::array> MesajlasmaApiService::typingStatus(qint64 kullaniciId, QString rol, qint64 sohbetId)
{
    co_return co_await readList(QStringLiteral("?action=typing_status&rol=") + rol + QStringLiteral("&kullanici_id=")
                                + QString::number(kullaniciId) + QStringLiteral("&sohbet_id=") + QString::number(sohbetId));
}

// 0 stands for a failed read as well as for no unread messages; the two cannot be told apart here.
QCoro::Task<qint64> MesajlasmaApiService::okunmamisSayisi(qint64 kullaniciId, QString rol)
{
    const ApiResponse res = co_await ApiBase::get(path() + QStringLiteral("?action=unread_count&rol=") + rol
                                                  + QStringLiteral("&kullanici_id=") + QString::number(kullaniciId));
    if (!res.success || !res.data.is_object())
        co_return 0;
    co_return _whole(res.data.as_object().if_contains("toplam")).value_or(0);
}

// Search text, institution and role filter are sent only when given; roles go as one
// comma-separated value, such as "veli,ogretmen".
QCoro::Task<std::optional<QList<MesajKullanici>>> MesajlasmaApiService::kisiAraSonuc(qint64 kullaniciId, QString rol, QString sorgu,
                                                                                     std::optional<qint64> kurumId, QStringList roller)
{
    boost::json::object query = identity("search_users", rol, kullaniciId);
    if (!sorgu.isEmpty())
        query["q"] = js(sorgu);
    if (kurumId)
        query["kurum_id"] = *kurumId;
    if (!roller.isEmpty())
        query["roller"] = js(roller.join(QLatin1Char(',')));
    const ApiResponse res = co_await ApiBase::get(path(), std::move(query));
    // Only a failed request counts as a failure. Unlike the list reads, a successful answer that
    // is not an array ends up as an empty result, because _rows yields no rows for it.
    if (!res.success)
        co_return std::nullopt;
    QList<MesajKullanici> out;
    for (const auto &row : _rows(res.data))
        out.append(MesajKullanici::fromJson(row.as_object()));
    co_return out;
}

QCoro::Task<QList<MesajKullanici>> MesajlasmaApiService::kisiAra(qint64 kullaniciId, QString rol, QString sorgu,
                                                                 std::optional<qint64> kurumId, QStringList roller)
{
    co_return (co_await kisiAraSonuc(kullaniciId, std::move(rol), std::move(sorgu), kurumId, std::move(roller)))
        .value_or(QList<MesajKullanici>{});
}

// The search text is sent even when empty, unlike in the person search, so a caller wanting no
// search has to skip the call. The rows come back unconverted.
QCoro::Task<std::optional<boost::json::array>> MesajlasmaApiService::mesajAraSonuc(qint64 kullaniciId, QString rol, qint64 sohbetId,
                                                                                   QString sorgu)
{
    boost::json::object query = identity("search_messages", rol, kullaniciId);
    query["q"] = js(sorgu);
    query["sohbet_id"] = sohbetId;
    const ApiResponse res = co_await ApiBase::get(path(), std::move(query));
    if (!res.success)
        co_return std::nullopt;
    co_return _rows(res.data);
}

// Optional parts are added only when set, so an unset field is absent from the body and not sent
// as null.
QCoro::Task<std::optional<Mesaj>> MesajlasmaApiService::mesajGonder(qint64 kullaniciId, QString rol, qint64 sohbetId, Gonderim g)
{
    boost::json::object body = identity("send_message", rol, kullaniciId);
    body["sohbet_id"] = sohbetId;
    body["mesaj_tipi"] = js(mesajTipiKodu(g.tip));
    if (g.icerik)
        body["icerik"] = js(*g.icerik);
    if (g.dosyaUrl)
        body["dosya_url"] = js(*g.dosyaUrl);
    if (g.dosyaAdi)
        body["dosya_adi"] = js(*g.dosyaAdi);
    if (g.dosyaBoyut)
        body["dosya_boyut"] = *g.dosyaBoyut;
    if (g.sesSureSn)
        body["ses_sure_sn"] = *g.sesSureSn;
    const ApiResponse res = co_await ApiBase::post(path(), std::move(body));
    // Success without a message object is reported as not sent, since there would be no stored
    // message to show.
    if (!res.success || !res.data.is_object())
        co_return std::nullopt;
    // The message is built from the server's answer and not from `g`, so it carries what the
    // server returned for it.
    co_return Mesaj::fromJson(res.data.as_object());
}

QCoro::Task<bool> MesajlasmaApiService::okunduIsaretle(qint64 kullaniciId, QString rol, qint64 sohbetId, std::optional<qint64> sonMesajId)
{
    boost::json::object body = identity("mark_read", rol, kullaniciId);
    body["sohbet_id"] = sohbetId;
    // Without a last message the key is left out altogether.
    if (sonMesajId)
        body["son_mesaj_id"] = *sonMesajId;
    co_return co_await write(std::move(body));
}

QCoro::Task<std::optional<qint64>> MesajlasmaApiService::sohbetBaslat(qint64 hedefId, QString hedefRol, qint64 kullaniciId, QString rol)
{
    boost::json::object body = identity("start_chat", rol, kullaniciId);
    body["hedef_rol"] = js(hedefRol);
    body["hedef_id"] = hedefId;
    co_return sohbetIdOf(co_await ApiBase::post(path(), std::move(body)));
}

// Members are reduced to role and id, the same pair that identifies the caller. The caller is
// named only by the shared fields and is not added to the member list here.
QCoro::Task<std::optional<qint64>> MesajlasmaApiService::grupOlustur(QString baslik, qint64 kullaniciId, QString rol,
                                                                     QList<MesajKullanici> uyeler)
{
    boost::json::object body = identity("create_group", rol, kullaniciId);
    body["baslik"] = js(baslik);
    boost::json::array list;
    for (const auto &u : uyeler)
        list.push_back(boost::json::object{{"rol", js(u.rol)}, {"id", u.id}});
    body["uyeler"] = std::move(list);
    co_return sohbetIdOf(co_await ApiBase::post(path(), std::move(body)));
}

QCoro::Task<bool> MesajlasmaApiService::typingSet(qint64 kullaniciId, QString rol, qint64 sohbetId)
{
    boost::json::object body = identity("typing_set", rol, kullaniciId);
    body["sohbet_id"] = sohbetId;
    co_return co_await write(std::move(body));
}

// Takes no chat id; the message id alone names the target. The argument order also differs from
// sohbetSil, where the role comes second.
QCoro::Task<bool> MesajlasmaApiService::mesajSil(qint64 kullaniciId, qint64 mesajId, QString rol)
{
    boost::json::object body = identity("delete_message", rol, kullaniciId);
    body["mesaj_id"] = mesajId;
    co_return co_await write(std::move(body));
}

QCoro::Task<bool> MesajlasmaApiService::sohbetSil(qint64 kullaniciId, QString rol, qint64 sohbetId)
{
    boost::json::object body = identity("delete_chat", rol, kullaniciId);
    body["sohbet_id"] = sohbetId;
    co_return co_await write(std::move(body));
}

// Uploads only: no message is created until the caller passes the returned file details to
// mesajGonder.
QCoro::Task<std::optional<boost::json::object>> MesajlasmaApiService::medyaYukle(QString dosyaYolu, qint64 kullaniciId,
                                                                                 UploadService::Progress onProgress, QString rol,
                                                                                 qint64 sohbetId, QString tip)
{
    boost::json::object fields;
    fields["rol"] = js(rol);
    fields["kullanici_id"] = kullaniciId;
    fields["sohbet_id"] = sohbetId;
    fields["mesaj_tipi"] = js(tip);
    const ApiResponse res = co_await UploadService::yukle(dosyaYolu, tip, std::move(onProgress), sohbetId, std::move(fields));
    if (!res.success || !res.data.is_object())
        co_return std::nullopt;
    const auto &data = res.data.as_object();
    // Without an address there is nothing a message could point to, so such an upload counts as
    // failed even though the request succeeded.
    const auto *url = data.if_contains("dosya_url");
    if (!url || url->is_null())
        co_return std::nullopt;
    boost::json::object out;
    out["dosya_url"] = *url;
    // Null values are left out, so a key present in the result always has a usable value and
    // callers need only test for presence.
    for (const char *key : {"dosya_adi", "dosya_boyut", "mime"})
        if (const auto *v = data.if_contains(key); v && !v->is_null())
            out[key] = *v;
    const auto *kategori = data.if_contains("kategori");
    // Falls back to the requested type, so "kategori" is always set in a returned object.
    out["kategori"] = kategori && !kategori->is_null() ? *kategori : boost::json::value(js(tip));
    co_return out;
}
