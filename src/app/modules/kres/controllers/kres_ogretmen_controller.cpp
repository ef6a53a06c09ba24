/*
 * Lists, adds, changes and deletes the teacher accounts of the signed-in user's institution. The
 * search text goes to the backend, while the status is applied to the decoded answer, so a change
 * of either one leads to a new load. A successful write loads the list again before its toast; a
 * refused one leaves the list as it is.
 */
#include "app/modules/kres/controllers/kres_ogretmen_controller.h"

#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "platform/reactive/di.h"
#include "platform/reactive/workers.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// Looks for the id at the top level first, then inside a nested "data" object. Zero and negative
// ids count as missing, so {"id": 0, "data": {"id": 7}} gives 7 and {"id": 0} alone gives nothing.
std::optional<qint64> yeniId(const json::value &data)
{
    const auto idOf = [](const json::value *v) -> std::optional<qint64> {
        const auto *o = v ? v->if_object() : nullptr;
        if (!o) return std::nullopt;
        const auto id = JsonParse::asId(o->if_contains("id"));
        if (id && *id > 0) return id;
        return std::nullopt;
    };
    if (auto id = idOf(&data)) return id;
    const auto *o = data.if_object();
    return o ? idOf(o->if_contains("data")) : std::nullopt;
}

QString mesajOf(const ApiResponse &r, const char *yedek)
{
    return r.messageOr(QString::fromUtf8(yedek));
}

} // namespace

// Gives 0 when there is no auth controller, no user or no institution, and callers treat anything
// below 1 as no institution.
qint64 KresOgretmenController::kresId()
{
    auto auth = Di::findShared<KresAuthController>();
    if (!auth) return 0;
    const auto user = auth->user.peek();
    return user ? user->kresId().value_or(0) : 0;
}

QList<OgretmenModel> KresOgretmenController::cozumle(const json::value &data)
{
    QList<OgretmenModel> out;
    // An answer without its object is a failed read, not "no teachers".
    const auto *o = data.if_object();
    if (!o) throw ModelHatasi("data", "not an object");
    const json::value *liste = o->if_contains("ogretmenler");
    // A null "ogretmenler" counts as missing and falls back to "data". If both are missing or null
    // the list is empty, but a value of another type throws, so the load fails instead of showing
    // no teachers.
    if (!liste || liste->is_null()) liste = o->if_contains("data");
    if (!liste || liste->is_null()) return out;
    const auto *a = liste->if_array();
    if (!a) throw ModelHatasi("ogretmenler", "not a list");
    for (const json::value &v : *a) {
        if (const auto *m = v.if_object()) out.append(OgretmenModel::fromJson(*m));
    }
    return out;
}

QList<OgretmenModel> KresOgretmenController::filtrele(QList<OgretmenModel> liste, const QString &durum)
{
    // The list is a copy taken by value, so it can be trimmed in place. A status other than the
    // two tested here, such as "Tümü", leaves it whole.
    if (durum == QLatin1String("aktif")) liste.removeIf([](const OgretmenModel &o) { return !o.aktif(); });
    else if (durum == QLatin1String("pasif")) liste.removeIf([](const OgretmenModel &o) { return o.aktif(); });
    return liste;
}

void KresOgretmenController::onInit()
{
    // Writing arama does not load by itself; this listener does. Typing "a", "al", "ali" with
    // pauses under 300 ms gives one load, for "ali". The listener captures this, so it is owned by
    // the controller.
    own(debounce(arama, [this](const QString &) { spawn(load()); }, std::chrono::milliseconds(kAramaGecikmesiMs)));
    spawn(load());
}

void KresOgretmenController::setDurum(const QString &d)
{
    durum = d;
    spawn(load());
}

QCoro::Task<> KresOgretmenController::load()
{
    auto self = keepAlive();
    if (isClosed()) co_return;
    const qint64 kurum = kresId();
    if (kurum <= 0) {
        // Without an institution no request is sent, and the error is set only when there is no
        // list to keep.
        if (!ogretmenler.hasValue()) ogretmenler.setError(QStringLiteral("Kurum bilgisi bulunamadı"));
        co_return;
    }
    // Search and status are copied once and captured by value, so fetch and decode work with the
    // choices of this load even if the user changes them while it runs.
    const QString q = arama.peek().trimmed();
    const QString d = durum.peek();
    LoadSource<QList<OgretmenModel>> source{
        .fetch = [kurum, q] { return KresYonetimApiService::ogretmenlerGetir(int(kurum), q); },
        .decode = [d](const json::value &data) { return filtrele(cozumle(data), d); },
        .failMessage = QStringLiteral("Öğretmenler yüklenemedi"),
    };
    const bool hadValue = ogretmenler.hasValue();
    const bool landed = co_await PageController::load(ogretmenler, std::move(source));
    // No toast when the page is closed, when the load landed, when there was no earlier list (the
    // error state is enough) or when another load is already under way.
    if (isClosed() || landed || !hadValue || ogretmenler.peekPhase() == LoadPhase::loading) co_return;
    // A failed refresh keeps the list and says why.
    const QString hata = untracked([this] { return ogretmenler.error(); });
    if (!hata.isEmpty()) AppToast::error(hata);
}

QCoro::Task<KresOgretmenController::EkleSonucu> KresOgretmenController::ekle(Hesap hesap)
{
    auto self = keepAlive();
    const qint64 kurum = kresId();
    if (kurum < 1) co_return EkleSonucu{};
    json::object body{{"ad", hesap.ad.toStdString()},           {"soyad", hesap.soyad.toStdString()},
                      {"email", hesap.email.toStdString()},     {"phone", hesap.telefon.toStdString()},
                      {"unvan", hesap.unvan.toStdString()},     {"sifre", hesap.sifre.toStdString()},
                      {"kres_id", kurum},                       {"aktif", 1}};
    const ApiResponse r = co_await KresYonetimApiService::ogretmenEkle(std::move(body));
    // After closing, the result still carries the outcome and the new id; only the reload and the
    // toasts are left out.
    if (isClosed()) co_return EkleSonucu{.basarili = r.success, .id = r.success ? yeniId(r.data) : std::nullopt};
    if (!r.success) {
        AppToast::error(mesajOf(r, "Kaydedilemedi"));
        co_return EkleSonucu{};
    }
    co_await load();
    AppToast::success(QStringLiteral("Öğretmen eklendi"));
    // The id can be empty although basarili is true, when the answer holds no readable one, so
    // callers must check both.
    co_return EkleSonucu{.basarili = true, .id = yeniId(r.data)};
}

QCoro::Task<bool> KresOgretmenController::guncelle(qint64 id, Hesap hesap)
{
    auto self = keepAlive();
    json::object body{{"ad", hesap.ad.toStdString()},
                      {"soyad", hesap.soyad.toStdString()},
                      {"phone", hesap.telefon.toStdString()},
                      {"unvan", hesap.unvan.toStdString()},
                      {"aktif", hesap.aktif ? 1 : 0}};
    // The key is left out when the field is empty; this is what keeps the current password.
    if (!hesap.sifre.isEmpty()) body["sifre"] = hesap.sifre.toStdString();
    const ApiResponse r = co_await KresYonetimApiService::ogretmenGuncelle(int(id), std::move(body));
    if (!r.success) {
        AppToast::error(mesajOf(r, "Kaydedilemedi"));
        co_return false;
    }
    if (!isClosed()) co_await load();
    AppToast::success(QStringLiteral("Öğretmen güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresOgretmenController::sil(qint64 id)
{
    auto self = keepAlive();
    const ApiResponse r = co_await KresYonetimApiService::ogretmenSil(int(id));
    if (!r.success) {
        AppToast::error(mesajOf(r, "Silinemedi"));
        co_return false;
    }
    if (!isClosed()) co_await load();
    AppToast::success(QStringLiteral("Öğretmen silindi"));
    co_return true;
}

int KresOgretmenController::aktifSayisi() const
{
    // Counts within the loaded list, which the status filter has already trimmed: with "pasif"
    // chosen the result is 0, with "aktif" it is the length of the list.
    if (!ogretmenler.hasValue()) return 0;
    return int(std::count_if(ogretmenler.value().begin(), ogretmenler.value().end(), [](const OgretmenModel &o) { return o.aktif(); }));
}

int KresOgretmenController::sinifsizSayisi() const
{
    // Like the count above, this covers only the teachers left by the status filter.
    if (!ogretmenler.hasValue()) return 0;
    return int(std::count_if(ogretmenler.value().begin(), ogretmenler.value().end(),
                             [](const OgretmenModel &o) { return o.siniflar().isEmpty(); }));
}
