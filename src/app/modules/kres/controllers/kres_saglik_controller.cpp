/*
 * Keeps three lists that load independently: the health records of one kind, the vaccine calendar,
 * and the parents' instructions of one chosen child. The first two start with the page; the third
 * waits until talimatCocukSec names a child. A setter stores its choice first and then starts the
 * load that reads it, and the scope objects empty a list whose choice has changed. Adding and
 * deleting a record go through KayitYaz::yaz, while a decision on an instruction shows its own
 * messages and reloads the instructions itself.
 */
#include "app/modules/kres/controllers/kres_saglik_controller.h"

#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_arama.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "app/services/api_services/saglik_api_service.h"

#include <algorithm>
#include <exception>

// ekle() branches on these same codes, so a new kind needs an entry here and a branch there. kTumu
// is never sent: load() turns it into no filter.
const QList<QPair<QString, QString>> &KresSaglikController::tipler()
{
    static const QList<QPair<QString, QString>> list{{kTumu, kTumu},
                                                     {QStringLiteral("ilac"), QStringLiteral("İlaç")},
                                                     {QStringLiteral("boy_kilo"), QStringLiteral("Boy / Kilo")},
                                                     {QStringLiteral("ates"), QStringLiteral("Ateş")}};
    return list;
}

QString KresSaglikController::tipAdi(const QString &code) { return KayitJson::etiket(tipler(), code); }

qint64 KresSaglikController::kresId() { return KayitJson::kresId(); }

QList<KresAsi> KresSaglikController::yaklasanlar(const QList<KresAsi> &asilar, const QDateTime &simdi)
{
    // 30 days of 86400 seconds, counted from the hour of simdi. At 10 May 14:00 the limit is 9
    // June 14:00: an entry dated 9 June, read as midnight, is kept and one dated 10 June is not.
    // An entry dated 10 May stays, one dated 9 May goes, and a date that cannot be parsed is
    // skipped.
    const QDateTime sinir = simdi.addSecs(2592000);
    QList<KresAsi> out;
    for (const KresAsi &a : asilar) {
        const std::optional<QDateTime> gun = JsonParse::parseDateTime(a.tarih());
        // Due today is still to be given today: the day counts, not its midnight.
        if (!gun || gun->date() < simdi.date() || *gun >= sinir) continue;
        out.append(a);
    }
    return out;
}

void KresSaglikController::onInit()
{
    spawn(load());
    spawn(asilariYukle());
}

// Only the records are awaited, so the refresh ends with them while the other two lists may still
// be loading. The instructions are left out when no child is chosen.
QCoro::Task<> KresSaglikController::reload()
{
    auto self = keepAlive();
    spawn(asilariYukle());
    if (talimatCocukId.peek()) spawn(talimatlariYukle());
    co_await load();
}

QList<KresSaglikKaydi> KresSaglikController::kayitlarFiltrelenmis() const
{
    return KayitArama::ara(kayitlar.hasValue() ? kayitlar.value() : QList<KresSaglikKaydi>(), arama(),
                           [](const KresSaglikKaydi &k) { return k.aramaMetinleri(); });
}

// Counts only what the last request brought back, so under a kind filter the other kinds are not
// represented.
qint64 KresSaglikController::sayiByTip(const QString &code) const
{
    return kayitlar.hasValue() ? std::ranges::count_if(kayitlar.value(), [&code](const KresSaglikKaydi &k) { return k.tip() == code; }) : 0;
}

QList<KresAsi> KresSaglikController::yaklasanAsilar() const
{
    // The clock is read on each call, so the 30-day window moves on without a new request.
    return asilar.hasValue() ? yaklasanlar(asilar.value(), QDateTime::currentDateTime()) : QList<KresAsi>();
}

void KresSaglikController::setTip(const QString &code)
{
    tip = code;
    spawn(load());
}

QCoro::Task<> KresSaglikController::load()
{
    auto self = keepAlive();
    const qint64 kres = KayitJson::kurumIcin(kayitlar);
    if (kres <= 0) co_return;
    const QString t = tip.peek();
    m_tipKapsami.enter(t, kayitlar);
    // Must follow enter(), which can empty the list on a change of kind; taken earlier, it would
    // report rows that are no longer shown.
    const bool shownBefore = kayitlar.hasValue();
    LoadSource<QList<KresSaglikKaydi>> source{
        .fetch = [kres, t] {
            return KresYonetimApiService::saglikKayitlari(int(kres), std::nullopt, t == kTumu ? std::nullopt : std::optional<QString>(t));
        },
        .decode = [](const boost::json::value &data) {
            // Thrown so that a malformed answer cannot pass for an institution without records.
            if (!data.is_object()) throw ModelHatasi("data", "not an object");
            return KayitJson::kayitlar<KresSaglikKaydi>(data, {"kayitlar", "data"});
        },
        .failMessage = QStringLiteral("Sağlık kayıtları yüklenemedi"),
    };
    const bool loaded = co_await load(kayitlar, std::move(source));
    if (!loaded) KayitYaz::yenilemeHatasi(*this, kayitlar, shownBefore);
}

QCoro::Task<> KresSaglikController::asilariYukle()
{
    auto self = keepAlive();
    const qint64 kres = KayitJson::kurumIcin(asilar);
    if (kres <= 0) co_return;
    LoadSource<QList<KresAsi>> source{
        .fetch = [kres] { return KresYonetimApiService::asiTakvimiGetir(int(kres)); },
        .decode = [](const boost::json::value &data) {
            if (!data.is_object()) throw ModelHatasi("data", "not an object");
            return KayitJson::kayitlar<KresAsi>(data, {"asilar", "data"});
        },
        .failMessage = QStringLiteral("Aşı takvimi yüklenemedi"),
    };
    co_await load(asilar, std::move(source));
}

QCoro::Task<bool> KresSaglikController::ekle(Yeni yeni)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) co_return false;
    // Claimed before the body is built and held until the coroutine ends, so a second press during
    // the request returns false and sends nothing.
    auto running = eklemeIslemi.begin();
    if (!running) co_return false;
    boost::json::object kayit{{"cocuk_id", yeni.cocukId},
                              {"cocuk_adi", ApiKeys::str(yeni.cocukAdi)},
                              {"tip", ApiKeys::str(yeni.tip)},
                              {"tarih", ApiKeys::str(ApiKeys::ymd(yeni.tarih))}};
    // Each branch sends only its own kind's fields. Texts go even when empty, but a number that
    // was not given is left out instead of being sent as 0: "boy_kilo" with a height of 98.5 and
    // no weight sends boy_cm and not_metni, without kilo_kg.
    if (yeni.tip == QLatin1String("ilac")) {
        kayit["ilac_adi"] = ApiKeys::str(yeni.ilacAdi);
        kayit["doz"] = ApiKeys::str(yeni.doz);
        kayit["aciklama"] = ApiKeys::str(yeni.aciklama);
    } else if (yeni.tip == QLatin1String("boy_kilo")) {
        if (yeni.boyCm) kayit["boy_cm"] = *yeni.boyCm;
        if (yeni.kiloKg) kayit["kilo_kg"] = *yeni.kiloKg;
        kayit["not_metni"] = ApiKeys::str(yeni.notMetni);
    } else {
        // Reached by "ates" and by any code not named above.
        if (yeni.derece) kayit["derece"] = *yeni.derece;
        kayit["not_metni"] = ApiKeys::str(yeni.notMetni);
    }
    kayit["kres_id"] = kres;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::saglikKayitEkle(std::move(kayit)), QStringLiteral("Sağlık kaydı eklendi"));
}

QCoro::Task<bool> KresSaglikController::sil(qint64 id, QString t)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::saglikKayitSil(int(id), t), QStringLiteral("Silindi"));
}

void KresSaglikController::talimatCocukSec(std::optional<qint64> cocukId)
{
    talimatCocukId = cocukId;
    // Also started when the choice is cleared: the load then empties the old child's list and
    // stops before any request.
    spawn(talimatlariYukle());
}

QCoro::Task<> KresSaglikController::talimatlariYukle()
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = talimatCocukId.peek();
    // Another child's instructions leave at once; an answer for the previous child is dropped.
    m_cocukKapsami.enter(cocuk, talimatlar);
    if (!cocuk) co_return;
    LoadSource<QList<VeliSaglikTalimat>> source{
        .fetch = [cocuk] { return SaglikApiService::talimatList(int(*cocuk)); },
        .decode = [](const boost::json::value &data) {
            if (!data.is_object()) throw ModelHatasi("data", "not an object");
            QList<VeliSaglikTalimat> out;
            for (const auto &o : KayitJson::liste(data, {"talimatlar"})) out.append(VeliSaglikTalimat::fromJson(o));
            return out;
        },
        .failMessage = QStringLiteral("Talimatlar yüklenemedi"),
    };
    co_await load(talimatlar, std::move(source));
}

QCoro::Task<bool> KresSaglikController::talimatDurumGuncelle(QString durum, qint64 id, std::optional<QString> kurumNotu)
{
    auto self = keepAlive();
    // Claimed per instruction, so decisions on two different ones may run side by side while a
    // second decision on the same one is refused.
    auto running = kararlar.begin(id);
    if (!running) co_return false;
    try {
        const ApiResponse r = co_await SaglikApiService::talimatDurum(int(id), durum, kurumNotu);
        // The page may have closed during the request; the result is then dropped without a
        // message or a reload.
        if (isClosed()) co_return false;
        if (!r.success) {
            AppToast::error(r.messageOr(QStringLiteral("Güncellenemedi")));
            co_return false;
        }
        AppToast::success(durum == QLatin1String("onaylandi")    ? QStringLiteral("Talimat onaylandı.")
                          : durum == QLatin1String("reddedildi") ? QStringLiteral("Talimat reddedildi.")
                                                                  : QStringLiteral("Talimat güncellendi."));
        // Awaited while the claim is still held, so the instruction stays locked until its list
        // has been fetched again.
        co_await talimatlariYukle();
        co_return true;
    } catch (const std::exception &e) {
        if (!isClosed()) AppToast::error(QStringLiteral("Güncellenemedi: ") + QString::fromUtf8(e.what()));
        co_return false;
    }
}
