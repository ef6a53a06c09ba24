/*
 * Loads the active child's attendance and absence notices, files and withdraws notices, and
 * computes rates and runs from the records. A load merges two answers, records and statistic, into
 * one object that VeliDevamVerisi::oku decodes, while the notices load beside it into their own
 * state. Filing and withdrawing share one pattern: take the action's guard, send, stop if the
 * controller was closed meanwhile, report the result, and load again after a success. The
 * calculations are static and work only on the list they are given.
 */
#include "app/modules/veli/controllers/veli_devam_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/yoklama_api_service.h"

#include <algorithm>

namespace {

QList<VeliIzinBildirim> izinleriOku(const boost::json::value &data)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<VeliIzinBildirim>(*o, "izinler") : QList<VeliIzinBildirim>{};
}

} // namespace

// Reads the merged object built by the fetch in yenile(). A statistic that is missing or not an
// object leaves the default one in place.
VeliDevamVerisi VeliDevamVerisi::oku(const boost::json::value &data)
{
    VeliDevamVerisi v;
    const auto *o = &ModelOkuma::dataObject(data);
    if (!o)
        return v;
    v.kayitlar = ModelOkuma::lenientRecordList<YoklamaKaydi>(ModelOkuma::field(*o, "yoklamalar"));
    if (const auto *ist = o->if_contains("istatistik"); ist && ist->is_object())
        v.istatistik = YoklamaIstatistik::fromJson(ist->get_object());
    return v;
}

const QList<std::pair<QString, QString>> &VeliDevamController::sebepler()
{
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("izin"), QStringLiteral("İzin")},
        {QStringLiteral("hastalik"), QStringLiteral("Hastalık")},
        {QStringLiteral("tatil"), QStringLiteral("Tatil")},
        {QStringLiteral("diger"), QStringLiteral("Diğer")},
    };
    return list;
}

QString VeliDevamController::sebepEtiketi(const QString &kod)
{
    for (const auto &[k, etiket] : sebepler())
        if (k == kod)
            return etiket;
    // An unknown code gets the label of the first reason instead of an empty text.
    return QStringLiteral("İzin");
}

QString VeliDevamController::durumEtiketi(YoklamaDurum d)
{
    switch (d) {
    case YoklamaDurum::var_: return QStringLiteral("Geldi");
    case YoklamaDurum::yok: return QStringLiteral("Gelmedi");
    case YoklamaDurum::gec: return QStringLiteral("Geç Geldi");
    case YoklamaDurum::izinli: return QStringLiteral("İzinli");
    case YoklamaDurum::hasta: return QStringLiteral("Hasta");
    }
    // Reached only by a value outside the enumerators. Without a default case the compiler can
    // warn when a new status is added.
    return {};
}

void VeliDevamController::onInit()
{
    joinRefresh(VeliPage::devamDurumu);
    own(VeliAktifCocuk::listen([this] { reloadWhenShown(); }));
    spawn(yenile());
}

QCoro::Task<> VeliDevamController::reload()
{
    co_await yenile();
}

QCoro::Task<> VeliDevamController::yenile()
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // Another child: nothing of the previous one stays on screen.
    _kapsam.enter(cocuk, devam, izinler);
    if (!cocuk) {
        // A missing id alone does not empty the page: cocukYok must also answer true, otherwise
        // both states are left as they are.
        if (!VeliAktifCocuk::cocukYok(devam, izinler))
            co_return;
        // `bos` separates "no child" from a child without records, whose list is empty while `bos`
        // stays false.
        devam.setValue({.bos = true});
        izinler.setValue({});
        co_return;
    }
    const int id = int(*cocuk);
    const QDate bitis = QDate::currentDate();
    // On 30 June the range starts on 1 May.
    const QDate baslangic = QDateTime::currentDateTime().addDays(-60).date();
    LoadSource<VeliDevamVerisi> kaynak{
        // Records and statistic are asked at once; the page needs both.
        .fetch = [id, baslangic, bitis]() -> QCoro::Task<ApiResponse> {
            // QCoro tasks start when they are called, so both requests are under way before the
            // first await. Both are awaited before either result is judged, so no task is dropped
            // halfway.
            auto kayitTask = YoklamaApiService::listYanit({.cocukId = id, .baslangic = baslangic, .bitis = bitis});
            auto istTask = YoklamaApiService::istatistikYaniti(baslangic, bitis, std::nullopt, id);
            ApiResponse kayit = co_await std::move(kayitTask);
            ApiResponse ist = co_await std::move(istTask);
            if (!kayit.success)
                co_return kayit;
            if (!ist.success)
                co_return ist;
            // Either answer without its data is a failed read, not "no attendance".
            if (!kayit.data.is_object() || !ist.data.is_object()) {
                // Picks the answer that lacks its object, the records first if both do, and turns
                // its copy into a failure so that the load ends as an error.
                ApiResponse bos = kayit.data.is_object() ? ist : kayit;
                bos.success = false;
                co_return bos;
            }
            // The merged answer starts as a copy of the records' answer and keeps its other
            // fields; only the data is replaced.
            ApiResponse r = kayit;
            boost::json::object data;
            if (const auto *o = kayit.data.if_object(); o && o->contains("yoklamalar"))
                data["yoklamalar"] = o->at("yoklamalar");
            data["istatistik"] = ist.data;
            r.data = std::move(data);
            co_return r;
        },
        .decode = &VeliDevamVerisi::oku,
        .failMessage = QStringLiteral("Devam kayıtları yüklenemedi"),
    };
    LoadSource<QList<VeliIzinBildirim>> izinKaynak{
        .fetch = [id] { return YoklamaApiService::izinList(id); },
        .decode = &izinleriOku,
        .failMessage = QStringLiteral("İzin bildirimleri yüklenemedi"),
    };
    // Started before the attendance is awaited, so the two loads overlap. Awaiting both means
    // yenile() returns only when both are done, which the callers that reload after a write rely
    // on.
    auto izinTask = load(izinler, std::move(izinKaynak));
    co_await load(devam, std::move(kaynak));
    co_await std::move(izinTask);
}

QCoro::Task<bool> VeliDevamController::izinOlustur(std::optional<qint64> cocuk, std::optional<QString> aciklama, QDate baslangic,
                                                   QDate bitis, QString sebep)
{
    auto self = keepAlive();
    // Checked before the action begins, so a form without a child never occupies it.
    if (!cocuk || *cocuk <= 0) {
        AppToast::error(QStringLiteral("Önce bir çocuk seçin"), {.title = QStringLiteral("İzin")});
        co_return false;
    }
    // A second send while one is running gets no guard and returns without a request. The guard
    // lives until the coroutine ends, so it also spans the reload after a success.
    auto running = bildirme.begin();
    if (!running)
        co_return false;
    // A note of blanks only is sent as no note at all.
    if (aciklama && aciklama->trimmed().isEmpty())
        aciklama.reset();
    ApiResponse r;
    try {
        // Named before the await: an aggregate temporary inside co_await is destroyed twice.
        YoklamaApiService::IzinArgs args{.cocukId = int(*cocuk),
                                         .baslangic = baslangic.toString(QStringLiteral("yyyy-MM-dd")),
                                         .bitis = bitis.toString(QStringLiteral("yyyy-MM-dd")),
                                         .sebep = sebep,
                                         .aciklama = aciklama ? std::optional<QString>(aciklama->trimmed()) : std::nullopt};
        r = co_await YoklamaApiService::izinOlustur(std::move(args));
    } catch (...) {
        // An exception becomes a failed answer and takes the same path as a refusal by the
        // backend, with the fallback text when there is no message.
        r.success = false;
    }
    // The controller may have been closed during the await. Then there is no toast and no reload,
    // and false does not tell whether the notice was stored.
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Bildirilemedi") : r.message, {.title = QStringLiteral("İzin")});
        co_return false;
    }
    AppToast::success(QStringLiteral("İzin bildiriminiz iletildi."));
    // The outcome of the reload does not change the result: the notice is filed, so the caller
    // gets true.
    co_await yenile();
    co_return true;
}

QCoro::Task<bool> VeliDevamController::izinSil(qint64 id)
{
    auto self = keepAlive();
    // The guard is kept per notice: two different notices can be withdrawn at once, the same one
    // not twice.
    auto running = silme.begin(id);
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await YoklamaApiService::izinSil(int(id));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Silinemedi") : r.message, {.title = QStringLiteral("İzin")});
        co_return false;
    }
    AppToast::success(QStringLiteral("İzin bildirimi silindi."));
    co_await yenile();
    co_return true;
}

// Late counts as attended; excused and sick days stay in the divisor. With 6 present, 1 late and 3
// excused the rate is 100 * 7 / 10 = 70. The empty list is answered first because it would divide
// by zero.
double VeliDevamController::katilim(const QList<YoklamaKaydi> &kayitlar)
{
    if (kayitlar.isEmpty())
        return 0;
    const auto geldi = std::count_if(kayitlar.begin(), kayitlar.end(), [](const YoklamaKaydi &k) {
        return k.durum() == YoklamaDurum::var_ || k.durum() == YoklamaDurum::gec;
    });
    return 100.0 * double(geldi) / double(kayitlar.size());
}

std::optional<double> VeliDevamController::katilimTrendi(const QList<YoklamaKaydi> &kayitlar, const QDateTime &simdi)
{
    // The minimum is for the whole list, not for each part: one recent and five older records are
    // enough.
    if (kayitlar.size() < 6)
        return std::nullopt;
    const QDateTime sinir = simdi.addDays(-30);
    QList<YoklamaKaydi> yeni, eski;
    // A record exactly 30 days old goes to the older part. That part has no lower limit here, so
    // the caller's list sets how far back it reaches. Rates of 80 recent and 90 older give -10.
    for (const YoklamaKaydi &k : kayitlar)
        (k.tarih() > sinir ? yeni : eski).append(k);
    if (yeni.isEmpty() || eski.isEmpty())
        return std::nullopt;
    return katilim(yeni) - katilim(eski);
}

int VeliDevamController::ardisikDevamsizlik(const QList<YoklamaKaydi> &kayitlar)
{
    QList<YoklamaKaydi> sirali = kayitlar;
    // Sorts a copy, newest first, so the caller may pass any order and its list stays unchanged.
    std::stable_sort(sirali.begin(), sirali.end(), [](const YoklamaKaydi &a, const YoklamaKaydi &b) { return a.tarih() > b.tarih(); });
    int n = 0;
    for (const YoklamaKaydi &k : sirali) {
        // Any other status ends the run, an excused day included. Absent, sick, present, absent
        // from newest to oldest gives 2. Records are counted, not calendar days, so a day without
        // a record does not break the run.
        if (k.durum() != YoklamaDurum::yok && k.durum() != YoklamaDurum::hasta)
            break;
        ++n;
    }
    return n;
}
