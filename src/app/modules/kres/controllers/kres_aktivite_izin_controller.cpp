/*
 * Loads the activities and their consent counts side by side and the classes on their own, and
 * writes changes back. The two lists are cached separately and meet only through the activity id,
 * which istatistikBul uses to find the counts of one activity. A successful save or delete first
 * drops both cached lists and then loads them again, so the caller gets its result after the
 * page's data has been refreshed.
 */
#include "app/modules/kres/controllers/kres_aktivite_izin_controller.h"

#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/aktiviteler_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "app/services/cache_service.h"

#include <exception>

AktiviteIstatistik AktiviteIstatistik::fromJson(const boost::json::object &j)
{
    AktiviteIstatistik s;
    const auto *id = j.if_contains("aktivite_id");
    // A missing id and one that is not a number both end as none here, so one check covers both.
    // The id is the only required field, because without it the counts could not be matched to an
    // activity.
    const std::optional<qint64> n = id ? JsonParse::numberAsInt(*id) : std::nullopt;
    if (!n) throw ModelHatasi("aktivite_id", "missing or not a number");
    s._aktiviteId = *n;
    s._ad = ModelOkuma::text(j, "ad");
    // A date that yields no value becomes the moment of decoding, so tarih() alone does not tell
    // whether the backend sent one.
    s._tarih = JsonParse::asDate(j.if_contains("tarih")).value_or(QDateTime::currentDateTime());
    // Unlike the id, a count that is missing or not numeric is read as 0 and the row is kept.
    const auto sayi = [&j](std::string_view k) {
        const auto *v = j.if_contains(k);
        return v ? JsonParse::numberAsInt(*v).value_or(0) : 0;
    };
    s._hedef = sayi("hedef");
    s._onay = sayi("onay");
    s._red = sayi("red");
    s._bekleme = sayi("bekleme");
    return s;
}

qint64 KresAktiviteIzinController::kresId() { return KayitJson::kresId(); }

QList<AktiviteModel> KresAktiviteIzinController::aktiviteleriOku(const boost::json::value &data)
{
    // Throwing keeps an answer of the wrong shape apart from an object that simply holds no
    // activities.
    if (!data.is_object()) throw ModelHatasi("data", "not an object");
    QList<AktiviteModel> out;
    for (const auto &o : KayitJson::liste(data, {"aktiviteler"})) out.append(AktiviteModel::fromJson(o));
    return out;
}

QList<AktiviteIstatistik> KresAktiviteIzinController::istatistikleriOku(const boost::json::value &data)
{
    if (!data.is_object()) throw ModelHatasi("data", "not an object");
    QList<AktiviteIstatistik> out;
    for (const auto &o : KayitJson::liste(data, {"istatistikler"})) out.append(AktiviteIstatistik::fromJson(o));
    return out;
}

void KresAktiviteIzinController::onInit()
{
    spawn(siniflariYukle());
    spawn(yukle());
}

// None means either that the counts are not loaded or that no row has this id; the caller cannot
// tell the two apart. The first matching row wins.
std::optional<AktiviteIstatistik> KresAktiviteIzinController::istatistikBul(qint64 aktiviteId) const
{
    if (!istatistikler.hasValue()) return std::nullopt;
    for (const auto &s : istatistikler.value())
        if (s.aktiviteId() == aktiviteId) return s;
    return std::nullopt;
}

qint64 KresAktiviteIzinController::toplamAktivite() const { return aktiviteler.hasValue() ? aktiviteler.value().size() : 0; }

// The getter to add up is passed as a member pointer, so the three public totals share one loop.
// Rows with onay 12, 0 and 5 give toplamOnay() 17; before the counts are loaded every total is 0.
qint64 KresAktiviteIzinController::toplam(qint64 (AktiviteIstatistik::*alan)() const) const
{
    if (!istatistikler.hasValue()) return 0;
    qint64 n = 0;
    for (const auto &s : istatistikler.value()) n += (s.*alan)();
    return n;
}

qint64 KresAktiviteIzinController::toplamOnay() const { return toplam(&AktiviteIstatistik::onay); }
qint64 KresAktiviteIzinController::toplamRed() const { return toplam(&AktiviteIstatistik::red); }
qint64 KresAktiviteIzinController::toplamBekleme() const { return toplam(&AktiviteIstatistik::bekleme); }

QCoro::Task<> KresAktiviteIzinController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    LoadSource<QList<AktiviteModel>> liste{
        .fetch = [] { return AktivitelerApiService::list(); },
        .decode = &aktiviteleriOku,
        .cacheKey = kListeAnahtari,
        .ttl = std::chrono::seconds(600),
        .failMessage = QStringLiteral("Aktiviteler yüklenemedi"),
    };
    LoadSource<QList<AktiviteIstatistik>> sayilar{
        .fetch = [] { return AktivitelerApiService::istatistik(); },
        .decode = &istatistikleriOku,
        .cacheKey = kIstatistikAnahtari,
        .ttl = std::chrono::seconds(300),
        .failMessage = QStringLiteral("Onay sayıları yüklenemedi"),
    };
    // QCoro tasks start when they are called, so both loads are under way before the first await.
    // Awaiting one call directly after the other would make the counts wait for the activities.
    auto a = load(aktiviteler, std::move(liste), forceRefresh);
    auto b = load(istatistikler, std::move(sayilar), forceRefresh);
    // Both are awaited, so whoever awaits yukle continues only when the two lists have been dealt
    // with. Their results are not looked at here.
    co_await std::move(a);
    co_await std::move(b);
}

QCoro::Task<> KresAktiviteIzinController::siniflariYukle()
{
    auto self = keepAlive();
    const qint64 kres = KayitJson::kurumIcin(siniflar);
    // Without a positive institution id no request for classes is sent.
    if (kres <= 0) co_return;
    // No cache key is given, unlike for the two lists above.
    LoadSource<QList<SinifModel>> source{
        .fetch = [kres] { return KresYonetimApiService::siniflarGetir(int(kres)); },
        .decode = [](const boost::json::value &data) {
            if (!data.is_object()) throw ModelHatasi("data", "not an object");
            QList<SinifModel> out;
            for (const auto &o : KayitJson::liste(data, {"siniflar"})) out.append(SinifModel::fromJson(o));
            return out;
        },
        .failMessage = QStringLiteral("Sınıflar yüklenemedi"),
    };
    co_await load(siniflar, std::move(source), true);
}

QCoro::Task<bool> KresAktiviteIzinController::kaydet(AktiviteGirdisi g)
{
    auto self = keepAlive();
    // A save that cannot begin ends with false before any request. The guard lives until the
    // coroutine returns, so the save also spans the reload below.
    auto running = kaydetme.begin();
    if (!running) co_return false;
    try {
        // The optional id is carried over as it is, narrowed to int; whether it is set also picks
        // the success message at the end.
        AktivitelerApiService::KaydetArgs args{.id = g.id ? std::optional<int>(int(*g.id)) : std::nullopt,
                                               .ad = g.ad,
                                               .aciklama = g.aciklama,
                                               .tarih = g.tarih,
                                               .saat = g.saat,
                                               .konum = g.konum,
                                               .ucret = g.ucret,
                                               .sonOnayTarihi = g.sonOnayTarihi,
                                               .sinifId = g.sinifId ? std::optional<int>(int(*g.sinifId)) : std::nullopt,
                                               // What the user cleared in a changed activity is cleared on the backend too.
                                               .bosOlanlariTemizle = true};
        const ApiResponse r = co_await AktivitelerApiService::kaydet(std::move(args));
        // The page was closed while the request ran. False here does not say that the backend
        // refused the save, only that nobody is left to show the result to.
        if (isClosed()) co_return false;
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
            co_return false;
        }
        // The prefix covers both kListeAnahtari and kIstatistikAnahtari. Both go before the
        // reload, since a change to an activity can make either cached answer outdated. A new
        // cache key for this page must keep the prefix to be dropped here as well.
        CacheService::removePrefix(QStringLiteral("aktiviteler:"));
        co_await yukle(true);
        if (!isClosed()) AppToast::success(g.id ? QStringLiteral("Güncellendi") : QStringLiteral("Aktivite oluşturuldu"));
        // True stands for the accepted write; a reload that failed afterwards does not turn it
        // into false.
        co_return true;
    } catch (const std::exception &e) {
        if (!isClosed()) AppToast::error(QStringLiteral("Kaydedilemedi: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}

QCoro::Task<bool> KresAktiviteIzinController::sil(qint64 id)
{
    auto self = keepAlive();
    // Deleting has its own action, so it is guarded apart from saving.
    auto running = silme.begin();
    if (!running) co_return false;
    try {
        const ApiResponse r = co_await AktivitelerApiService::sil(int(id));
        if (isClosed()) co_return false;
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
            co_return false;
        }
        // The deleted activity has to leave both the list and the totals, so both cached answers
        // are dropped before loading again.
        CacheService::removePrefix(QStringLiteral("aktiviteler:"));
        co_await yukle(true);
        co_return true;
    } catch (const std::exception &e) {
        if (!isClosed()) AppToast::error(QStringLiteral("Silinemedi: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}
