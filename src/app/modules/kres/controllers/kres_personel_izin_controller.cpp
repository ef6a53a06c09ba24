/*
 * Keeps the leave rows of the signed-in institution in step with the backend and with the cache.
 * load() shows the cached rows, then asks the backend when the copy is stale or the call is
 * forced. The writes send a request first and touch the rows only after it succeeds: ekle() loads
 * the list again, while guncelle(), durumGuncelle() and sil() patch the rows in hand and the
 * cache. The patches go through held() and setRows(), which turn records into raw rows and back.
 * After each request the institution is compared again, so a late answer cannot land in another
 * one's list.
 */
#include "app/modules/kres/controllers/kres_personel_izin_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/modules/kres/controllers/kres_personel_controller.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/kres_personel_api_service.h"
#include "platform/reactive/di.h"

#include <boost/json.hpp>

#include <algorithm>
#include <utility>

namespace json = boost::json;
using namespace PersonelSatir;
using Cache = PersonelCacheService;

namespace {

// Tells "no list" from "an empty list": nullopt makes load() report a failure, while an empty
// array is a good answer that shows no leave. A missing or null "liste" falls back to "kayitlar",
// but a "liste" of another type does not. Elements that are not objects are dropped.
std::optional<Rows> listeOf(const json::value &data)
{
    const auto *o = data.if_object();
    if (!o) return std::nullopt;
    const json::value *v = o->if_contains("liste");
    if (!v || v->is_null()) v = o->if_contains("kayitlar");
    const auto *a = v ? v->if_array() : nullptr;
    if (!a) return std::nullopt;
    Rows out;
    for (const json::value &e : *a) {
        if (const auto *r = e.if_object()) out.append(*r);
    }
    return out;
}

const QString kKurumYok = QStringLiteral("Kurum bilgisi bulunamadı");

} // namespace

// The user listener also runs for changes that leave the institution as it was, so the number is
// compared with m_sonKurum before anything is dropped. On a real change the old rows go at once,
// and new ones are fetched only if ac() has run before and there is an institution.
void KresPersonelIzinController::onInit()
{
    m_sonKurum = KresPersonelController::kurumId();
    if (auto auth = Di::findShared<KresAuthController>()) {
        own(auth->user.listen([this](const auto &) {
            const int kurum = KresPersonelController::kurumId();
            if (kurum == m_sonKurum) return;
            m_sonKurum = kurum;
            izinler.reset();
            if (kurum > 0 && m_acik) spawn(load(true));
        }));
    }
}

// Once: a tab shown again keeps what it showed (a failure with its retry) until a refresh.
void KresPersonelIzinController::ac()
{
    // The exchange sets the flag and tests its old value in one step, so only the first call
    // loads. The flag also lets the listener in onInit() reload after a change of institution.
    if (std::exchange(m_acik, true)) return;
    spawn(load());
}

// Copies the raw rows out of the records, so the caller can change them and hand them to
// setRows(). The read is untracked: a reactive caller does not come to depend on the list here. No
// value gives an empty list.
KresPersonelIzinController::Rows KresPersonelIzinController::held() const
{
    Rows out;
    untracked([&] {
        if (!izinler.hasValue()) return;
        out.reserve(izinler.value().size());
        for (const PersonelIzni &z : izinler.value()) out.append(z.kaynak());
    });
    return out;
}

// Builds each record anew from its raw row, so a changed member such as "durum" reaches the typed
// fields as well.
void KresPersonelIzinController::setRows(const Rows &rows)
{
    QList<PersonelIzni> kayitlar;
    kayitlar.reserve(rows.size());
    for (const Row &r : rows) kayitlar.append(PersonelIzni::fromJson(r));
    izinler.setValue(std::move(kayitlar));
}

QCoro::Task<> KresPersonelIzinController::load(bool force)
{
    // Holds the controller until the coroutine ends, so its members can still be used after the
    // co_await.
    auto self = keepAlive();
    if (isClosed()) co_return;
    const int kurum = KresPersonelController::kurumId();
    if (kurum <= 0) {
        // Rows already on show are kept; the error is set only when there is nothing to lose.
        if (!untracked([this] { return izinler.hasValue(); })) izinler.setError(kKurumYok);
        co_return;
    }
    const int generation = ApiBase::logoutGeneration;
    const LoadTicket ticket = izinler.begin([this] { return !isClosed(); });
    // Asked after the request: the answer counts only if the ticket is still current, no logout
    // came between and the institution is the same. The generation catches a logout followed by a
    // login to the same institution, which the number alone would miss.
    const auto current = [&] {
        return ticket.current() && generation == ApiBase::logoutGeneration && KresPersonelController::kurumId() == kurum;
    };
    const Rows cached = Cache::getList(kurum, kDataset);
    // Cached rows appear before the freshness test, so a stale copy is on show while the backend
    // is asked.
    if (!cached.isEmpty()) setRows(cached);
    if (Cache::isFresh(kurum, kDataset) && !force) co_return;
    izinler.setLoading();
    const ApiResponse r = co_await KresPersonelApiService::personelIzinleri(kurum);
    if (!current()) co_return;
    const std::optional<Rows> rows = r.success ? listeOf(r.data) : std::nullopt;
    if (!rows) {
        const QString mesaj = r.messageOr(QStringLiteral("İzinler yüklenemedi"));
        // Read before setError(), so the test sees the state as it was. With rows on show the
        // failure is also told in a toast; without them the error state alone carries the message.
        const bool hadRows = untracked([this] { return izinler.hasValue(); });
        izinler.setError(mesaj);
        if (hadRows) AppToast::error(mesaj);
        co_return;
    }
    setRows(*rows);
    Cache::setList(kurum, *rows, kDataset);
    Cache::markFetch(kurum, kDataset);
}

namespace {

// The id is left out unless positive, which is how guncelle() recognises a form without one.
// "durum" is not written here, so merging this body into a row leaves its status alone.
Row izinGovdesi(const IzinFormu &f)
{
    const auto str = [](const QString &s) { return json::value(s.toStdString()); };
    Row map;
    if (f.id > 0) map["id"] = f.id;
    map["personel_id"] = f.personelId;
    map["personel_adi"] = str(f.personelAdi);
    map["izin_turu"] = str(f.izinTuru);
    map["baslangic_tarihi"] = str(f.baslangic);
    map["bitis_tarihi"] = str(f.bitis);
    map["gun_sayisi"] = f.gunSayisi;
    map["aciklama"] = str(f.aciklama);
    return map;
}

} // namespace

QCoro::Task<bool> KresPersonelIzinController::ekle(IzinFormu alanlar)
{
    auto self = keepAlive();
    // A new leave must carry no id, so one left in the form is cleared before the body is built.
    alanlar.id = 0;
    Row form = izinGovdesi(alanlar);
    form["durum"] = "bekliyor";
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const int kurum = KresPersonelController::kurumId();
    if (kurum <= 0) {
        AppToast::error(kKurumYok);
        co_return false;
    }
    Row body = form;
    body["kurum_id"] = kurum;
    const ApiResponse r = co_await KresPersonelApiService::personelIzinEkle(std::move(body));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("İzin eklenemedi")));
        co_return false;
    }
    if (isClosed()) co_return true;
    const Row d = r.dataMap();
    // The new id may stand at the top of the answer or inside its "data" object; the second place
    // is tried when the first is missing or null.
    const json::value *idv = d.if_contains("id");
    if ((!idv || idv->is_null()) && d.contains("data") && d.at("data").is_object()) idv = d.at("data").as_object().if_contains("id");
    // Puts the new leave in the cache before the forced load below, which shows the cached rows
    // first, so the leave is there even if that fetch fails. Without a usable id this is skipped.
    if (const auto no = JsonParse::asId(idv); no && KresPersonelController::kurumId() == kurum) {
        Row satir = form;
        satir["id"] = *no;
        if (!satir.contains("durum")) satir["durum"] = "bekliyor";
        Cache::upsertItem(kurum, satir, kDataset);
    }
    // Ends the save before the list is fetched, so the form is not held busy by the reload.
    running.finish();
    co_await load(true);
    AppToast::success(QStringLiteral("İzin talebi eklendi"));
    co_return true;
}

QCoro::Task<bool> KresPersonelIzinController::guncelle(IzinFormu alanlar)
{
    auto self = keepAlive();
    const Row form = izinGovdesi(alanlar);
    // Points into `form`, which must stay unchanged until the row search below; the request
    // therefore moves away a separate copy.
    const auto *idv = form.if_contains("id");
    if (!idv || idv->is_null()) {
        AppToast::error(QStringLiteral("ID eksik"));
        co_return false;
    }
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const int kurum = KresPersonelController::kurumId();
    if (kurum <= 0) {
        AppToast::error(kKurumYok);
        co_return false;
    }
    Row body = form;
    body["kurum_id"] = kurum;
    const ApiResponse r = co_await KresPersonelApiService::personelIzinGuncelle(std::move(body));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("İzin güncellenemedi")));
        co_return false;
    }
    if (!isClosed() && KresPersonelController::kurumId() == kurum) {
        Rows rows = held();
        for (Row &row : rows) {
            if (!Cache::sameId(row.if_contains("id"), idv)) continue;
            // Overwrites only the members the form sends; the others, such as "durum", keep what
            // the row had.
            for (const auto &kv : form) row[kv.key()] = kv.value();
            Cache::upsertItem(kurum, row, kDataset, false);
            setRows(rows);
            break;
        }
    }
    AppToast::success(QStringLiteral("İzin güncellendi"));
    co_return true;
}

// Changes the status of one leave without fetching the list again: after the backend agrees,
// "durum" is replaced in the matching row and the whole list is written to the cache.
QCoro::Task<> KresPersonelIzinController::durumGuncelle(qint64 id, QString durum)
{
    auto self = keepAlive();
    const int kurum = KresPersonelController::kurumId();
    if (kurum <= 0 || id <= 0) co_return;
    // One decision per leave at a time: a second tap while it is sent does nothing.
    auto running = islem.begin(id);
    if (!running) co_return;
    json::object body{{"id", id}, {"kurum_id", kurum}, {"durum", json::string(durum.toStdString())}};
    const ApiResponse r = co_await KresPersonelApiService::personelIzinDurum(std::move(body));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("İzin durumu güncellenemedi")));
        co_return;
    }
    if (!isClosed() && KresPersonelController::kurumId() == kurum) {
        Rows rows = held();
        for (Row &row : rows) {
            if (!hasId(row, id)) continue;
            row["durum"] = json::string(durum.toStdString());
            setRows(rows);
            Cache::setList(kurum, rows, kDataset);
            break;
        }
    }
    AppToast::success(QStringLiteral("İzin durumu güncellendi"));
}

// Shares `islem` with durumGuncelle(), keyed by the leave's id, so a leave cannot be deleted while
// a decision on it is being sent, nor the reverse.
QCoro::Task<bool> KresPersonelIzinController::sil(qint64 id)
{
    auto self = keepAlive();
    const int kurum = KresPersonelController::kurumId();
    if (kurum <= 0 || id <= 0) co_return false;
    auto running = islem.begin(id);
    if (!running) co_return false;
    const ApiResponse r = co_await KresPersonelApiService::personelIzinSil(int(id), kurum);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("İzin silinemedi")));
        co_return false;
    }
    if (!isClosed() && KresPersonelController::kurumId() == kurum) {
        Rows rows = held();
        rows.removeIf([id](const Row &row) { return hasId(row, id); });
        setRows(rows);
        Cache::removeItem(kurum, id, kDataset);
    }
    AppToast::success(QStringLiteral("İzin silindi"));
    co_return true;
}

const QList<PersonelIzni> KresPersonelIzinController::kayitlar() const
{
    return izinler.valueOr().value_or(QList<PersonelIzni>{});
}

// Keeps the order of the rows; without a filter each one passes, otherwise the status must equal
// the code exactly.
QList<PersonelIzni> KresPersonelIzinController::filtrelenmis() const
{
    const auto f = durumFiltresi();
    QList<PersonelIzni> out;
    for (const PersonelIzni &z : kayitlar()) {
        if (!f || z.durum == *f) out << z;
    }
    return out;
}

// Counts over all the rows, not the filtered ones, so the figures stay the same when the status
// filter changes.
int KresPersonelIzinController::say(const char *durum) const
{
    return int(std::ranges::count_if(kayitlar(), [durum](const PersonelIzni &z) { return z.durum == QLatin1String(durum); }));
}

int KresPersonelIzinController::bekleyenSayisi() const { return say("bekliyor"); }
int KresPersonelIzinController::onaylananSayisi() const { return say("onaylandi"); }
int KresPersonelIzinController::reddedilenSayisi() const { return say("reddedildi"); }

// The added one counts the first day too: from the 1st to the 3rd of a month daysTo() gives 2 and
// the result is 3, and a leave that starts and ends on one day gives 1. Times of day are ignored.
int KresPersonelIzinController::_gunFarki(const QString &bas, const QString &bit)
{
    const auto a = JsonParse::parseDateTime(QStringView(bas));
    const auto b = JsonParse::parseDateTime(QStringView(bit));
    if (!a || !b) return 0;
    return int(a->date().daysTo(b->date())) + 1;
}
