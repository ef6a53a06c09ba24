/*
 * Loads the announcement, bulletin and poll lists and the class picker, and sends the saves,
 * deletes and PDF uploads of those pages. A loader describes its request, reader, cache key and
 * lifetime in a LoadSource and hands it to load, which fills the matching state. A save or delete
 * first claims its busy guard, then sends the request; on success it drops the area's cached keys
 * and reloads that one list before it reports true. A failed request shows a toast and leaves
 * cache and lists as they were. The coroutines hold the controller through keepAlive, since a page
 * may close while an answer is pending.
 */
#include "app/modules/kres/controllers/kres_duyuru_bulten_anket_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/records/kres/sinif_model.h"
#include "app/services/api_services/duyuru_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "app/services/cache_service.h"

#include <chrono>

namespace {

// Tells the shared save and delete endings which list to reload. It travels as an int because the
// header's signatures cannot see this file-local enum; a value that is neither kDuyuru nor kBulten
// reloads the polls.
enum Liste { kDuyuru, kBulten, kAnket };

// Turns the objects listed under key into records through T::fromJson, keeping the answer's order.
template<class T>
QList<T> oku(const boost::json::value &data, std::string_view key)
{
    QList<T> out;
    for (const boost::json::object &o : KayitJson::liste(data, {key})) out.append(T::fromJson(o));
    return out;
}

// Converts an id for the services, which take int. None stays none rather than becoming 0, so a
// new record or a whole-nursery target is still told apart from a real id: 7 gives 7, none gives
// none.
std::optional<int> tamsayi(std::optional<qint64> v)
{
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

} // namespace

// These readers are static, so their plain addresses can serve as decode without tying a load to
// the controller's state.
QList<Duyuru> KresDuyuruBultenAnketController::duyurulariOku(const boost::json::value &data) { return oku<Duyuru>(data, "duyurular"); }
QList<Bulten> KresDuyuruBultenAnketController::bultenleriOku(const boost::json::value &data) { return oku<Bulten>(data, "bultenler"); }
QList<Anket> KresDuyuruBultenAnketController::anketleriOku(const boost::json::value &data) { return oku<Anket>(data, "anketler"); }

QList<SinifSecenegi> KresDuyuruBultenAnketController::siniflariOku(const boost::json::value &data)
{
    // The whole-nursery choice is put in before the answer is read: two classes give three
    // entries, and an answer without classes still gives one.
    QList<SinifSecenegi> out{{std::nullopt, kTumSiniflar}};
    for (const SinifModel &s : oku<SinifModel>(data, "siniflar")) out.append({s.id(), s.ad()});
    return out;
}

qint64 KresDuyuruBultenAnketController::kresId() { return KayitJson::kresId(); }

void KresDuyuruBultenAnketController::onInit()
{
    spawn(siniflariYukle());
    // Unforced, unlike reload, so opening the page may use lists cached earlier.
    spawn(yukleHepsi());
}

QCoro::Task<> KresDuyuruBultenAnketController::reload()
{
    auto self = keepAlive();
    // Not awaited: reload finishes with the three lists, and the class picker may still be loading
    // then.
    spawn(siniflariYukle());
    co_await yukleHepsi(true);
}

QCoro::Task<> KresDuyuruBultenAnketController::yukleHepsi(bool forceRefresh)
{
    auto self = keepAlive();
    // QCoro tasks start when they are called, so all three requests are under way before the first
    // co_await. Awaiting each call directly would run them one after another.
    auto d = yukleDuyuru(forceRefresh);
    auto b = yukleBulten(forceRefresh);
    auto a = yukleAnket(forceRefresh);
    co_await std::move(d);
    co_await std::move(b);
    co_await std::move(a);
}

QCoro::Task<> KresDuyuruBultenAnketController::yukleDuyuru(bool force)
{
    auto self = keepAlive();
    // The cache key has to begin with the prefix that saving and deleting pass to removePrefix,
    // here "duyuru:"; otherwise a change would leave this list cached. The same holds for
    // "bulten:" and "anket:" below.
    LoadSource<QList<Duyuru>> source{.fetch = [] { return DuyuruApiService::list(); },
                                            .decode = &duyurulariOku,
                                            .cacheKey = QStringLiteral("duyuru:kres-list"),
                                            .ttl = std::chrono::seconds(600),
                                            .failMessage = QStringLiteral("Duyurular yüklenemedi")};
    co_await load(duyurular, std::move(source),
                  force);
}

QCoro::Task<> KresDuyuruBultenAnketController::yukleBulten(bool force)
{
    auto self = keepAlive();
    // Bulletins stay cached for 1800 seconds, three times as long as announcements and polls.
    LoadSource<QList<Bulten>> source{.fetch = [] { return BultenApiService::list(); },
                                            .decode = &bultenleriOku,
                                            .cacheKey = QStringLiteral("bulten:kres-list"),
                                            .ttl = std::chrono::seconds(1800),
                                            .failMessage = QStringLiteral("Bültenler yüklenemedi")};
    co_await load(bultenler, std::move(source),
                  force);
}

QCoro::Task<> KresDuyuruBultenAnketController::yukleAnket(bool force)
{
    auto self = keepAlive();
    LoadSource<QList<Anket>> source{.fetch = [] { return AnketApiService::list(); },
                                           .decode = &anketleriOku,
                                           .cacheKey = QStringLiteral("anket:kres-list"),
                                           .ttl = std::chrono::seconds(600),
                                           .failMessage = QStringLiteral("Anketler yüklenemedi")};
    co_await load(anketler, std::move(source),
                  force);
}

QCoro::Task<> KresDuyuruBultenAnketController::siniflariYukle()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    // Without a positive nursery id no request is sent and siniflar keeps its present state.
    if (kres <= 0) co_return;
    // The id is captured by value, so the request uses the one checked above. No cache key is
    // given here, unlike the other lists.
    LoadSource<QList<SinifSecenegi>> source{.fetch = [kres] { return KresYonetimApiService::siniflarGetir(int(kres)); },
                                                             .decode = &siniflariOku,
                                                             .failMessage = QStringLiteral("Sınıflar yüklenemedi")};
    co_await load(siniflar, std::move(source));
}

// Shared ending of the three saves. The caller's busy guard lives until this returns, so the save
// counts as running during the reload too. True means that the save succeeded; the reload's
// outcome does not change it.
QCoro::Task<bool> KresDuyuruBultenAnketController::kaydetSonu(ApiResponse r, QString prefix, int liste)
{
    auto self = keepAlive();
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // Dropped before the reload, and by prefix, so that other cached lists of the same area go as
    // well.
    CacheService::removePrefix(prefix);
    if (liste == kDuyuru) co_await yukleDuyuru(true);
    else if (liste == kBulten) co_await yukleBulten(true);
    else co_await yukleAnket(true);
    co_return true;
}

// Takes no record id, so unlike bulletins and polls an existing announcement cannot be edited
// through here. The texts are taken by value because the coroutine can outlive the caller's
// arguments.
QCoro::Task<bool> KresDuyuruBultenAnketController::duyuruKaydet(QString baslik, QString icerik, std::optional<qint64> sinifId)
{
    auto self = keepAlive();
    // Every save notifies the parents: a second press while one runs publishes nothing.
    auto running = duyuruKaydetme.begin();
    if (!running) co_return false;
    ApiResponse r = co_await DuyuruApiService::kaydet(baslik, icerik, tamsayi(sinifId));
    co_return co_await kaydetSonu(std::move(r), QStringLiteral("duyuru:"), kDuyuru);
}

QCoro::Task<bool> KresDuyuruBultenAnketController::bultenKaydet(BultenFormu form)
{
    auto self = keepAlive();
    // A file still uploading is not the one the form will hold: its address is not saved yet.
    if (pdfYukleme.peekBusy()) co_return false;
    // Claimed after the upload check, so a save refused because of an upload never marks the form
    // as saving.
    auto running = bultenKaydetme.begin();
    if (!running) co_return false;
    const BultenApiService::KaydetArgs args{.id = tamsayi(form.id),
                                                       .baslik = form.baslik,
                                                       .aciklama = form.aciklama,
                                                       .pdfUrl = form.pdfUrl,
                                                       .sinifId = tamsayi(form.sinifId),
                                                       .tumAlanlar = true};
    ApiResponse r = co_await BultenApiService::kaydet(args);
    co_return co_await kaydetSonu(std::move(r), QStringLiteral("bulten:"), kBulten);
}

QCoro::Task<std::optional<QString>> KresDuyuruBultenAnketController::pdfYukle(QString path)
{
    auto self = keepAlive();
    auto running = pdfYukleme.begin();
    if (!running) co_return std::nullopt;
    ApiResponse r = co_await BultenApiService::uploadPdf(path);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("PDF yüklenemedi")));
        co_return std::nullopt;
    }
    // An answer that is not an object is read as an empty one, since get_object requires an
    // object. It then yields no address, and the caller gets none.
    const QString url = ModelOkuma::text(r.data.is_object() ? r.data.get_object() : boost::json::object(), "url");
    if (url.isEmpty()) co_return std::nullopt;
    co_return url;
}

QCoro::Task<bool> KresDuyuruBultenAnketController::anketKaydet(AnketFormu form)
{
    auto self = keepAlive();
    auto running = anketKaydetme.begin();
    if (!running) co_return false;
    const AnketApiService::KaydetArgs args{.id = tamsayi(form.id),
                                                      .baslik = form.baslik,
                                                      .aciklama = form.aciklama,
                                                      .sonOyTarihi = form.sonOyTarihi,
                                                      .cokluSecim = form.cokluSecim,
                                                      .serbestYorumAktif = form.serbestYorum,
                                                      .aktif = form.aktif,
                                                      .sinifId = tamsayi(form.sinifId),
                                                      .secenekler = form.secenekler,
                                                      .tumAlanlar = true};
    ApiResponse r = co_await AnketApiService::kaydet(args);
    co_return co_await kaydetSonu(std::move(r), QStringLiteral("anket:"), kAnket);
}

// Shared path of the three deletes. The guard is kept per key: deleting "duyuru-3" twice at once
// sends one request, while "duyuru-3" and "anket-3" can run side by side.
QCoro::Task<bool> KresDuyuruBultenAnketController::sil(QString anahtar, std::function<QCoro::Task<ApiResponse>()> istek, QString prefix, int liste)
{
    auto self = keepAlive();
    auto running = silmeler.begin(anahtar);
    if (!running) co_return false;
    // The request comes as a function because a QCoro task starts as soon as it is created:
    // passing a task would send the delete before the guard could refuse it.
    ApiResponse r = co_await istek();
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    CacheService::removePrefix(prefix);
    if (liste == kDuyuru) co_await yukleDuyuru(true);
    else if (liste == kBulten) co_await yukleBulten(true);
    else co_await yukleAnket(true);
    co_return true;
}

QCoro::Task<bool> KresDuyuruBultenAnketController::duyuruSil(qint64 id)
{
    // The kind is part of the key because the three areas share silmeler and their ids may
    // coincide.
    return sil(QStringLiteral("duyuru-") + QString::number(id), [id] { return DuyuruApiService::sil(int(id)); }, QStringLiteral("duyuru:"), kDuyuru);
}

QCoro::Task<bool> KresDuyuruBultenAnketController::bultenSil(qint64 id)
{
    return sil(QStringLiteral("bulten-") + QString::number(id), [id] { return BultenApiService::sil(int(id)); }, QStringLiteral("bulten:"), kBulten);
}

QCoro::Task<bool> KresDuyuruBultenAnketController::anketSil(qint64 id)
{
    return sil(QStringLiteral("anket-") + QString::number(id), [id] { return AnketApiService::sil(int(id)); }, QStringLiteral("anket:"), kAnket);
}
