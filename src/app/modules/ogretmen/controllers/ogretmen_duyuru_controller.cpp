/*
 * Reads announcements, bulletins and polls into three separate states and sends the teacher's
 * changes to the server. Saves and votes pass their answer to `kaydetSonucu`, which shows the
 * message and reloads the affected kind through `yukle`. Deletes ask for no new list: once the
 * server agrees, `cikar` takes the item out of the loaded one. After each server answer `isClosed`
 * is checked before the result is used, so a closed page gets no message.
 */
#include "app/modules/ogretmen/controllers/ogretmen_duyuru_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"

namespace {
// The list under `key`, or under "list" when that key is absent or null; not a list: none.
template<class T>
QList<T> oku(const boost::json::value &data, const char *key)
{
    QList<T> out;
    const boost::json::object *o = &ModelOkuma::dataObject(data);
    const boost::json::value *v = o->if_contains(key);
    // Only an absent or null key falls back. An empty array under `key` is a real answer and stays
    // empty even when "list" has entries; a string or number there gives no items.
    if (!v || v->is_null())
        v = o->if_contains("list");
    if (!v || !v->is_array())
        return out;
    // Entries that are not objects are skipped, so an array of two objects and a number gives two
    // records in their original order.
    for (const auto &e : v->get_array())
        if (const auto *k = e.if_object())
            out.append(T::fromJson(*k));
    return out;
}

// Drops the item with this id and keeps the order of the rest. A state without a value is left
// alone, because setting an empty list would make a list that never loaded look loaded and empty.
template<class T>
void cikar(LoadState<QList<T>> &state, qint64 id)
{
    if (!state.hasValue())
        return;
    QList<T> kalan;
    for (const T &x : state.value())
        if (x.id() != id) kalan.append(x);
    state.setValue(std::move(kalan));
}
} // namespace

QList<Duyuru> OgretmenDuyuruController::duyuruOku(const boost::json::value &d) { return oku<Duyuru>(d, "duyurular"); }
QList<Bulten> OgretmenDuyuruController::bultenOku(const boost::json::value &d) { return oku<Bulten>(d, "bultenler"); }
QList<Anket> OgretmenDuyuruController::anketOku(const boost::json::value &d) { return oku<Anket>(d, "anketler"); }

// Built anew on each call from the shared class selection, so it follows changes there. While that
// list is empty, `sahibiMi` answers false for every item.
QSet<qint64> OgretmenDuyuruController::sahipSinifIds() const
{
    QSet<qint64> out;
    for (const OgretmenSinifOzet &s : OgretmenSinifSecimController::shared().siniflarListesi())
        out.insert(s.id);
    return out;
}

// An item without a class belongs to no teacher's class and so is never an own one.
bool OgretmenDuyuruController::sahibiMi(std::optional<qint64> sinifId) const
{
    return sinifId && sahipSinifIds().contains(*sinifId);
}

bool OgretmenDuyuruController::acik(const Anket &a, const QDateTime &simdi)
{
    if (!a.aktif())
        return false;
    if (!a.sonOyTarihi())
        return true;
    // The deadline's time of day is dropped: a deadline at 10:00 still leaves the poll open at
    // 18:00 that day, up to 23:59:59.
    return simdi <= QDateTime(a.sonOyTarihi()->date(), QTime(23, 59, 59));
}

QCoro::Task<> OgretmenDuyuruController::yukle(Tur tur)
{
    auto self = keepAlive();
    // Noted before the load, so `reload` asks for this kind again even when its first load failed.
    // Each kind is kept once, in the order first asked for.
    if (!m_istenen.contains(tur)) m_istenen.append(tur);
    const QString hata = QStringLiteral("İçerik yüklenemedi");
    switch (tur) {
    case Tur::duyuru: {
        LoadSource<QList<Duyuru>> d{.fetch = [] { return DuyuruApiService::list(); }, .decode = &duyuruOku, .failMessage = hata};
        // True forces a fresh read, which the reload after a save relies on to show the new item.
        co_await load(duyurular, std::move(d), true);
        break;
    }
    case Tur::bulten: {
        LoadSource<QList<Bulten>> b{.fetch = [] { return BultenApiService::list(); }, .decode = &bultenOku, .failMessage = hata};
        co_await load(bultenler, std::move(b), true);
        break;
    }
    case Tur::anket: {
        LoadSource<QList<Anket>> a{.fetch = [] { return AnketApiService::list(); }, .decode = &anketOku, .failMessage = hata};
        co_await load(anketler, std::move(a), true);
        break;
    }
    }
}

QCoro::Task<> OgretmenDuyuruController::reload()
{
    auto self = keepAlive();
    // Loops over a copy, because a page may ask for a new kind during the wait and `yukle` would
    // then append to `m_istenen` under the loop. Such a kind is loaded by its own call.
    for (const Tur tur : QList<Tur>(m_istenen)) {
        if (isClosed()) co_return;
        co_await yukle(tur);
    }
}

// Shared ending of the saves and the vote. `r` is a reference into the caller's coroutine and this
// method takes no `keepAlive` of its own, so callers must await it directly while holding both.
QCoro::Task<bool> OgretmenDuyuruController::kaydetSonucu(const ApiResponse &r, QString basari, QString yedek, Tur tur)
{
    if (!r.success) {
        AppToast::error(r.messageOr(yedek), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(basari);
    co_await yukle(tur);
    // False after a successful save means that the page closed during the reload. A failed reload
    // alone does not turn the result into false.
    co_return !isClosed();
}

QCoro::Task<bool> OgretmenDuyuruController::duyuruKaydet(QString baslik, QString icerik, qint64 sinifId)
{
    auto self = keepAlive();
    // Announcement, bulletin and poll saves share this guard, so one blocks the others. Votes and
    // PDF uploads have their own and may run beside a save.
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await DuyuruApiService::kaydet(baslik, icerik, int(sinifId));
    if (isClosed()) co_return false;
    co_return co_await kaydetSonucu(r, QStringLiteral("Duyuru yayımlandı"), QStringLiteral("Yayımlanamadı"), Tur::duyuru);
}

// Uploads the file and hands back its url; publishing is a separate step, `bultenKaydet`, which
// takes the url as `pdfUrl`.
QCoro::Task<std::optional<QString>> OgretmenDuyuruController::bultenPdfYukle(QString path, std::function<void(double)> ilerleme)
{
    auto self = keepAlive();
    auto running = pdfYukleme.begin();
    if (!running) co_return std::nullopt;
    const ApiResponse r = co_await BultenApiService::uploadPdf(path, std::move(ilerleme));
    if (isClosed()) co_return std::nullopt;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("PDF yüklenemedi")), {.title = QStringLiteral("Hata")});
        co_return std::nullopt;
    }
    const auto *o = r.data.if_object();
    const auto *url = o ? o->if_contains("url") : nullptr;
    // A successful answer counts as an upload only when it carries a non-empty url string.
    if (!url || !url->is_string() || url->get_string().empty())
        co_return std::nullopt;
    co_return QString::fromUtf8(url->get_string().data(), qsizetype(url->get_string().size()));
}

QCoro::Task<bool> OgretmenDuyuruController::bultenKaydet(QString baslik, std::optional<QString> aciklama, QString pdfUrl,
                                                         qint64 sinifId)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const BultenApiService::KaydetArgs args{.baslik = baslik, .aciklama = aciklama, .pdfUrl = pdfUrl, .sinifId = int(sinifId)};
    const ApiResponse r = co_await BultenApiService::kaydet(
        args);
    if (isClosed()) co_return false;
    co_return co_await kaydetSonucu(r, QStringLiteral("Bülten yayımlandı"), QStringLiteral("Yayımlanamadı"), Tur::bulten);
}

QCoro::Task<bool> OgretmenDuyuruController::anketKaydet(AnketApiService::KaydetArgs args)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // Must be read before `args` is moved into the call; it picks the message for an edited or a
    // new poll.
    const bool duzenleme = args.id.has_value();
    const ApiResponse r = co_await AnketApiService::kaydet(std::move(args));
    if (isClosed()) co_return false;
    const QString basari = duzenleme ? QStringLiteral("Anket güncellendi") : QStringLiteral("Anket başlatıldı");
    co_return co_await kaydetSonucu(r, basari, QStringLiteral("Anket kaydedilemedi"), Tur::anket);
}

QCoro::Task<bool> OgretmenDuyuruController::oyVer(qint64 anketId, QList<qint64> secenekIds, std::optional<QString> yorum)
{
    auto self = keepAlive();
    auto running = oylama.begin();
    if (!running) co_return false;
    QList<int> ids;
    for (qint64 i : secenekIds) ids << int(i);
    const ApiResponse r = co_await AnketApiService::oyVer(int(anketId), ids, yorum);
    if (isClosed()) co_return false;
    // The polls are read again after a vote, so the figures shown come from the server and are not
    // counted here.
    co_return co_await kaydetSonucu(r, QStringLiteral("Oyunuz kaydedildi"), QStringLiteral("Oy kaydedilemedi"), Tur::anket);
}

QCoro::Task<> OgretmenDuyuruController::duyuruSil(qint64 id)
{
    auto self = keepAlive();
    // The kind is part of the key, so deleting announcement 5 does not block poll 5. A second
    // delete of the same item returns while the first runs.
    auto running = silmeler.begin(QStringLiteral("duyuru:") + QString::number(id));
    if (!running) co_return;
    const ApiResponse r = co_await DuyuruApiService::sil(int(id));
    if (isClosed()) co_return;
    if (!r.success) { AppToast::error(r.messageOr(QStringLiteral("Silinemedi")), {.title = QStringLiteral("Hata")}); co_return; }
    // Removed only after the server agreed; on a failure the item stays in the list.
    cikar(duyurular, id);
    AppToast::success(QStringLiteral("Duyuru silindi"));
}

QCoro::Task<> OgretmenDuyuruController::bultenSil(qint64 id)
{
    auto self = keepAlive();
    auto running = silmeler.begin(QStringLiteral("bulten:") + QString::number(id));
    if (!running) co_return;
    const ApiResponse r = co_await BultenApiService::sil(int(id));
    if (isClosed()) co_return;
    if (!r.success) { AppToast::error(r.messageOr(QStringLiteral("Silinemedi")), {.title = QStringLiteral("Hata")}); co_return; }
    cikar(bultenler, id);
    AppToast::success(QStringLiteral("Bülten silindi"));
}

QCoro::Task<> OgretmenDuyuruController::anketSil(qint64 id)
{
    auto self = keepAlive();
    auto running = silmeler.begin(QStringLiteral("anket:") + QString::number(id));
    if (!running) co_return;
    const ApiResponse r = co_await AnketApiService::sil(int(id));
    if (isClosed()) co_return;
    if (!r.success) { AppToast::error(r.messageOr(QStringLiteral("Silinemedi")), {.title = QStringLiteral("Hata")}); co_return; }
    cikar(anketler, id);
    AppToast::success(QStringLiteral("Anket silindi"));
}
