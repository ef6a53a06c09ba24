/*
 * Loads the institution's parent meetings into `liste`, searches and counts them on the device,
 * and sends new meetings, status changes and deletions to the backend. Opening starts the meeting
 * load and the parent load side by side; a new status filter starts the meeting load again. The
 * loads and `ekle` stop when the institution id is 0, while status changes and deletions check
 * only the meeting id. The writes go through KayitYaz::yaz, which gets the controller and the
 * success text.
 */
#include "app/modules/kres/controllers/kres_veli_gorusme_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_arama.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_yonetim_api_service.h"

#include <algorithm>
#include <exception>

namespace {

QList<KresVeliGorusme> gorusmelerOku(const boost::json::value &data)
{
    return KayitJson::kayitlar<KresVeliGorusme>(data, {"gorusmeler", "data"});
}

} // namespace

// The first entry is only a filter choice: load() compares `durum` with it and then sends no
// status. The code "beklemede" is also written by ekle() and matched by bekleyenSayisi(), so the
// three must change together.
const QList<QPair<QString, QString>> &KresVeliGorusmeController::durumlar()
{
    static const QList<QPair<QString, QString>> list{{kTumu, kTumu},
                                                     {QStringLiteral("beklemede"), QStringLiteral("Beklemede")},
                                                     {QStringLiteral("onaylandi"), QStringLiteral("Onaylandı")},
                                                     {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")},
                                                     {QStringLiteral("iptal"), QStringLiteral("İptal")}};
    return list;
}

QString KresVeliGorusmeController::durumAdi(const QString &code)
{
    return KayitJson::etiket(durumlar(), code);
}

qint64 KresVeliGorusmeController::kresId() { return KayitJson::kresId(); }

// Gives 0 when there is no auth controller or no signed-in user; ekle() sends the result as
// "hedef_id".
qint64 KresVeliGorusmeController::benimId()
{
    auto auth = Di::findShared<KresAuthController>();
    if (!auth) return 0;
    const auto user = auth->user.peek();
    return user ? user->id() : 0;
}

void KresVeliGorusmeController::onInit()
{
    spawn(load());
    spawn(velileriYukle());
}

QList<KresVeliGorusme> KresVeliGorusmeController::gorusmeler() const
{
    return liste.hasValue() ? liste.value() : QList<KresVeliGorusme>();
}

QList<KresVeliGorusme> KresVeliGorusmeController::gorusmelerFiltrelenmis() const
{
    // A meeting without a topic is searched by an empty text in its place.
    return KayitArama::ara(gorusmeler(), arama(), [](const KresVeliGorusme &g) {
        return QStringList{g.veliAdi(), g.cocukAdi(), g.konu().value_or(QString())};
    });
}

qint64 KresVeliGorusmeController::bekleyenSayisi() const
{
    return std::ranges::count_if(gorusmeler(), [](const KresVeliGorusme &g) { return g.durumKodu() == u"beklemede"; });
}

qint64 KresVeliGorusmeController::bugunSayisi(QDate bugun) const
{
    const QString prefix = ApiKeys::ymd(bugun);
    qint64 n = 0;
    // Comparing only the beginning lets a date with a time count: "2024-05-03 14:00" matches
    // 2024-05-03. A meeting without a date becomes an empty text and does not match.
    for (const auto &g : gorusmeler())
        if (g.tarih().value_or(QString()).startsWith(prefix)) ++n;
    return n;
}

QCoro::Task<> KresVeliGorusmeController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres == 0) {
        // The error is set only when no list is there, so a list already shown stays.
        if (!liste.hasValue()) liste.setError(KayitJson::kKurumYok);
        co_return;
    }
    // The filter is copied before the request, so the fetch keeps the status chosen when this load
    // began.
    std::optional<QString> d;
    if (durum.peek() != kTumu) d = durum.peek();
    LoadSource<QList<KresVeliGorusme>> source{
        .fetch = [kres, d] { return KresYonetimApiService::gorusmelerGetir(int(kres), d); },
        .decode = &gorusmelerOku,
        .failMessage = QStringLiteral("Görüşmeler yüklenemedi"),
    };
    // Read before the load changes the state: the toast is for a failed refresh over a list
    // already shown. It is held back while `liste` is loading again.
    const bool shownBefore = liste.hasValue();
    const bool ok = co_await load(liste, std::move(source));
    if (!ok && !isClosed() && shownBefore && liste.peekPhase() != LoadPhase::loading && !liste.error().isEmpty())
        AppToast::error(liste.error());
}

QCoro::Task<> KresVeliGorusmeController::velileriYukle(bool force)
{
    auto self = keepAlive();
    if (!force && veliler.hasValue()) co_return;
    const qint64 kres = kresId();
    if (kres == 0) {
        if (!veliler.hasValue()) veliler.setError(KayitJson::kKurumYok);
        co_return;
    }
    LoadSource<QList<VeliModel>> source{
        .fetch = [kres] { return KresYonetimApiService::velilerGetir(int(kres)); },
        .decode = [](const boost::json::value &data) { return KayitJson::kayitlar<VeliModel>(data, {"veliler"}); },
        .failMessage = QStringLiteral("Veliler yüklenemedi"),
    };
    co_await load(veliler, std::move(source));
}

QCoro::Task<bool> KresVeliGorusmeController::ekle(Yeni yeni)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres == 0) co_return false;
    // `running` lives until the coroutine ends, so the save slot stays taken for the whole
    // request.
    auto running = eklemeIslemi.begin();
    if (!running) co_return false;
    boost::json::object fields{{"konu", ApiKeys::str(yeni.konu)}, {"veli_id", yeni.veliId}};
    // Without a chosen child the key is left out, not sent as null.
    if (yeni.cocukId) fields["cocuk_id"] = *yeni.cocukId;
    fields["hedef_id"] = benimId();
    fields["tarih"] = ApiKeys::str(ApiKeys::ymd(yeni.tarih));
    fields["saat"] = ApiKeys::str(yeni.saat);
    fields["mesaj"] = ApiKeys::str(yeni.mesaj);
    fields["kres_id"] = kres;
    fields["durum"] = "beklemede";
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::gorusmeEkle(std::move(fields)), QStringLiteral("Görüşme eklendi"));
}

QCoro::Task<bool> KresVeliGorusmeController::durumGuncelle(qint64 id, QString code, std::optional<QString> notlar)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    auto running = durumIslemi.begin();
    if (!running) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::gorusmeDurumGuncelle(int(id), code, notlar), QStringLiteral("Durum güncellendi"));
}

QCoro::Task<bool> KresVeliGorusmeController::sil(qint64 id)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::gorusmeSil(int(id)), QStringLiteral("Silindi"));
}

void KresVeliGorusmeController::setDurum(const QString &code)
{
    // load() reads `durum` to build its request, so the new code must be stored first.
    durum = code;
    spawn(load());
}
