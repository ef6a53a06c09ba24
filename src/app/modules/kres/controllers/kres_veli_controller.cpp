/*
 * Loads a nursery's guardians by search text and status, and adds, edits, deletes and links them
 * to children. The filters are applied by the backend, so changing one means a new load: 300 ms
 * after the last keystroke for the search, at once for the status. Writes go through KayitYaz
 * while a slot is held, kaydetme for the form and islem for deletes and child links, and a call
 * that gets no slot returns without sending anything.
 */
#include "app/modules/kres/controllers/kres_veli_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "platform/reactive/workers.h"

#include <exception>

using namespace std::chrono_literals;

namespace {

QList<VeliModel> velilerOku(const boost::json::value &data)
{
    return KayitJson::kayitlar<VeliModel>(data, {"veliler", "data"});
}

QList<CocukModel> cocuklarOku(const boost::json::value &data)
{
    return KayitJson::kayitlar<CocukModel>(data, {"cocuklar", "data"});
}

} // namespace

const QList<QPair<QString, QString>> &KresVeliController::iliskiler()
{
    static const QList<QPair<QString, QString>> list{{QStringLiteral("anne"), QStringLiteral("Anne")},
                                                     {QStringLiteral("baba"), QStringLiteral("Baba")},
                                                     {QStringLiteral("vasi"), QStringLiteral("Vasi")},
                                                     {QStringLiteral("diger"), QStringLiteral("Diğer")}};
    return list;
}

const QList<QPair<QString, QString>> &KresVeliController::durumlar()
{
    // kTumu sits beside the two real codes so that the filter can offer it; load() turns it into
    // no status at all instead of sending it.
    static const QList<QPair<QString, QString>> list{{QStringLiteral("aktif"), QStringLiteral("Aktif")},
                                                     {QStringLiteral("pasif"), QStringLiteral("Pasif")},
                                                     {kTumu, kTumu}};
    return list;
}

qint64 KresVeliController::kresId() { return KayitJson::kresId(); }

void KresVeliController::onInit()
{
    // The text handed over is ignored because load() reads arama itself, so a burst of typing ends
    // in one load with the latest text.
    own(debounce(arama, [this](const QString &) { spawn(load()); }, 300ms));
    spawn(load());
}

QList<VeliModel> KresVeliController::veliler() const { return liste.hasValue() ? liste.value() : QList<VeliModel>(); }

// Counts the rows now loaded, so a search or a status filter narrows the figure, and it is 0
// before the first load. cocuksuzSayisi() works the same way.
qint64 KresVeliController::aktifSayisi() const
{
    qint64 n = 0;
    for (const VeliModel &v : veliler()) n += v.aktif() ? 1 : 0;
    return n;
}

qint64 KresVeliController::cocuksuzSayisi() const
{
    qint64 n = 0;
    for (const VeliModel &v : veliler()) n += v.cocuklar().isEmpty() ? 1 : 0;
    return n;
}

QCoro::Task<> KresVeliController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) {
        // Without an institution no request is sent. The error is set only when there is no list,
        // which leaves rows already on screen alone.
        if (!liste.hasValue()) liste.setError(KayitJson::kKurumYok);
        co_return;
    }
    // Both filters are copied before the request starts and captured by value, so typing while it
    // runs doesn't change what was asked for.
    const QString q = arama.peek().trimmed();
    std::optional<QString> d;
    if (durum.peek() != kTumu) d = durum.peek();
    LoadSource<QList<VeliModel>> source{
        .fetch = [kres, q, d] { return KresYonetimApiService::velilerGetir(int(kres), q, d); },
        .decode = &velilerOku,
        .failMessage = QStringLiteral("Veliler yüklenemedi"),
    };
    // Must be read before the load. A failure over rows already shown would be easy to miss, so it
    // gets a toast; a failed first load is left to the list's own error. The phase check below
    // keeps quiet while another load is running.
    const bool shownBefore = liste.hasValue();
    const bool ok = co_await load(liste, std::move(source));
    if (!ok && !isClosed() && shownBefore && liste.peekPhase() != LoadPhase::loading && !liste.error().isEmpty())
        AppToast::error(liste.error());
}

QCoro::Task<> KresVeliController::cocuklariYukle()
{
    auto self = keepAlive();
    // A list with children in it is not fetched again by this controller; an empty one is, so
    // children added since then can still turn up.
    if (cocuklar.hasValue() && !cocuklar.value().isEmpty()) co_return;
    LoadSource<QList<CocukModel>> source{
        .fetch = [] { return CocuklarApiService::list(); },
        .decode = &cocuklarOku,
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    co_await load(cocuklar, std::move(source));
}

// Looks for the new record's id at the top level, then one level down under "data" when it is
// absent or null. {"id": null, "data": {"id": 12}} gives 12. {"id": 0} gives none, since only
// positive ids are accepted, and "data" isn't tried in that case.
std::optional<qint64> KresVeliController::yeniId(const boost::json::value &data)
{
    const auto *o = data.if_object();
    if (!o) return std::nullopt;
    const boost::json::value *v = o->if_contains("id");
    if (!v || v->is_null()) {
        const auto *inner = o->if_contains("data");
        if (inner && inner->is_object()) v = inner->get_object().if_contains("id");
    }
    if (!v) return std::nullopt;
    const std::optional<qint64> id = JsonParse::asId(*v);
    if (!id || *id <= 0) return std::nullopt;
    return id;
}

namespace {

boost::json::object govde(const KresVeliController::Bilgi &b)
{
    boost::json::object fields{{"ad", ApiKeys::str(b.ad)},         {"soyad", ApiKeys::str(b.soyad)},   {"phone", ApiKeys::str(b.telefon)},
                               {"email", ApiKeys::str(b.email)},   {"aktif", b.aktif},                 {"meslek", ApiKeys::str(b.meslek)},
                               {"tc_no", ApiKeys::str(b.tcNo)},    {"adres", ApiKeys::str(b.adres)},   {"notlar", ApiKeys::str(b.notlar)}};
    // A blank password is left out of the body altogether, so an edit that doesn't touch it sends
    // no sifre; the other fields are included even when blank.
    if (!b.sifre.isEmpty()) fields["sifre"] = ApiKeys::str(b.sifre);
    return fields;
}

} // namespace

QCoro::Task<std::optional<qint64>> KresVeliController::ekle(Bilgi bilgi)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres < 1) co_return std::nullopt;
    auto running = kaydetme.begin();
    if (!running) co_return std::nullopt;
    // The account is created as the form's switch says.
    boost::json::object fields = govde(bilgi);
    // Only a new guardian carries the institution; guncelle() sends the same body without it and
    // names the record by its id.
    fields["kres_id"] = kres;
    const auto r = co_await KayitYaz::gonder(*this, KresYonetimApiService::veliEkle(std::move(fields)), QStringLiteral("Veli eklendi"));
    // An empty result can mean a failed request, a page closed meanwhile or an answer without a
    // usable id, so the caller can't take it as proof that nothing was added.
    if (!r || isClosed()) co_return std::nullopt;
    co_return yeniId(r->data);
}

// The common end of editing, deleting and linking. Callers keep their slot in a local while they
// await this, so it stays taken through the request and the reload.
QCoro::Task<bool> KresVeliController::yaz(QCoro::Task<ApiResponse> istek, QString basari)
{
    auto self = keepAlive();
    // A page closed during the reload reports no success to its caller.
    const bool alindi = co_await KayitYaz::yaz(*this, std::move(istek), std::move(basari));
    co_return alindi && !isClosed();
}

QCoro::Task<bool> KresVeliController::guncelle(qint64 id, Bilgi bilgi)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    co_return co_await yaz(KresYonetimApiService::veliGuncelle(int(id), govde(bilgi)), QStringLiteral("Veli güncellendi"));
}

QCoro::Task<bool> KresVeliController::sil(qint64 id)
{
    auto self = keepAlive();
    // sil(), cocukBagla() and cocukKaldir() share this slot, so one of them running holds back the
    // other two. The form's save has its own and isn't held back.
    auto running = islem.begin();
    if (!running) co_return false;
    co_return co_await yaz(KresYonetimApiService::veliSil(int(id)), QStringLiteral("Veli silindi"));
}

QCoro::Task<bool> KresVeliController::cocukBagla(qint64 veliId, qint64 cocukId, QString iliski)
{
    auto self = keepAlive();
    auto running = islem.begin();
    if (!running) co_return false;
    co_return co_await yaz(KresYonetimApiService::veliCocukBagla(int(veliId), int(cocukId), std::move(iliski)),
                           QStringLiteral("Çocuk bağlandı"));
}

QCoro::Task<bool> KresVeliController::cocukKaldir(qint64 veliId, qint64 cocukId)
{
    auto self = keepAlive();
    auto running = islem.begin();
    if (!running) co_return false;
    co_return co_await yaz(KresYonetimApiService::veliCocukKaldir(int(veliId), int(cocukId)),
                           QStringLiteral("Bağlantı kaldırıldı"));
}

void KresVeliController::setDurum(const QString &value)
{
    // Stored before the load is started, because load() takes the status from durum and not from
    // an argument.
    durum = value;
    spawn(load());
}
