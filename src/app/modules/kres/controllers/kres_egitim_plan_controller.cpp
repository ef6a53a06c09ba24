/*
 * Loads the plan list and the chosen plan's activities, filters and groups them for display, and
 * sends the saves and deletes of both. A load goes through a LoadSource: fetch calls the API
 * service, decode turns the answer into records or throws. Choosing a plan sets seciliPlan first
 * and then starts the activity load, which reads its plan from there. A write takes the guard of
 * its row, awaits the service, checks isClosed() and only then touches the page. Saves fetch the
 * rows again, whereas deletes take the row out of the loaded list.
 */
#include "app/modules/kres/controllers/kres_egitim_plan_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/records/ortak/model_okuma.h"

#include <boost/json.hpp>

namespace {

const QString kPlanMesgul = QStringLiteral("Bu plan için önceki işlem sürüyor; bitince tekrar deneyin");
const QString kAktiviteMesgul = QStringLiteral("Bu aktivite için önceki işlem sürüyor; bitince tekrar deneyin");

// The answer's data object; anything else cannot be read.
const boost::json::object &veri(const boost::json::value &data, const char *key)
{
    const auto *o = data.if_object();
    if (!o) throw ModelHatasi(key, "nesne değil");
    // The reference points into `data` and is valid only as long as the parsed answer lives; both
    // callers use it up within their decode call.
    return *o;
}

} // namespace

const QStringList &KresEgitimPlanController::gunKodlari()
{
    // gunEtiketi() and gunKisa() index their own label lists with a code's position here, so a
    // change of order or length has to be made in the three lists together. aktivitelerGruplu()
    // builds its days from this list and follows by itself.
    static const QStringList k{QStringLiteral("pzt"), QStringLiteral("sal"), QStringLiteral("car"), QStringLiteral("per"),
                               QStringLiteral("cum"), QStringLiteral("cmt"), QStringLiteral("paz")};
    return k;
}

QString KresEgitimPlanController::gunEtiketi(const QString &kod)
{
    static const QStringList e{QStringLiteral("Pazartesi"), QStringLiteral("Salı"),  QStringLiteral("Çarşamba"),
                               QStringLiteral("Perşembe"),  QStringLiteral("Cuma"),  QStringLiteral("Cumartesi"),
                               QStringLiteral("Pazar")};
    const qsizetype i = gunKodlari().indexOf(kod);
    // "car" is at index 2 and gives "Çarşamba"; a code that is not in the list comes back
    // unchanged, which also keeps -1 away from at().
    return i < 0 ? kod : e.at(i);
}

QString KresEgitimPlanController::gunKisa(const QString &kod)
{
    static const QStringList e{QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
                               QStringLiteral("Cum"), QStringLiteral("Cmt"), QStringLiteral("Paz")};
    const qsizetype i = gunKodlari().indexOf(kod);
    return i < 0 ? kod : e.at(i);
}

QString KresEgitimPlanController::durumEtiketi(const QString &durum)
{
    if (durum == QLatin1String("aktif")) return QStringLiteral("Aktif");
    if (durum == QLatin1String("tamamlandi")) return QStringLiteral("Tamamlandı");
    return QStringLiteral("Taslak");
}

QList<KresEgitimPlanController::Plan> KresEgitimPlanController::filtreliListe() const
{
    const QString f = filtre();
    planlar.phase();
    // Without a loaded list the result is empty, just as when no plan matches; a caller that must
    // tell the two apart has to look at the state of `planlar`.
    const QList<Plan> all = planlar.valueOr().value_or(QList<Plan>());
    // "tum" is the filter's starting value and stands for no filter. Other text is compared
    // exactly with durum(), so a filter that is no plan's status gives an empty list.
    if (f == QLatin1String("tum")) return all;
    QList<Plan> out;
    for (const Plan &p : all)
        if (p.durum() == f) out.append(p);
    return out;
}

KresEgitimPlanController::Gruplu KresEgitimPlanController::aktivitelerGruplu() const
{
    Gruplu out;
    // The days are laid down first, so a day without activities is still there with an empty list,
    // and an index found in gunKodlari() fits `out` as well.
    for (const QString &kod : gunKodlari()) out.append({kod, {}});
    aktiviteler.phase();
    for (const Aktivite &a : aktiviteler.valueOr().value_or(QList<Aktivite>())) {
        // An activity with the day "sal" gets i = 1 and goes to out[1]. For an unknown code i is
        // -1, which must not reach out[i].
        const qsizetype i = gunKodlari().indexOf(a.gun());
        if (i >= 0) out[i].second.append(a);
    }
    return out;
}

QCoro::Task<> KresEgitimPlanController::yenile(bool forceRefresh)
{
    LoadSource<QList<Plan>> source{
        .fetch = [] { return EgitimPlanApiService::list(); },
        .decode = [](const boost::json::value &data) { return ModelOkuma::recordList<Plan>(veri(data, "planlar"), "planlar"); },
        .failMessage = QStringLiteral("Planlar yüklenemedi"),
    };
    // forceRefresh is passed on unchanged: onInit() leaves it false, while reload() and
    // planKaydet() set it.
    co_await load(planlar, std::move(source), forceRefresh);
}

void KresEgitimPlanController::planSec(const Plan &plan)
{
    // Set before the load is started, because aktiviteleriYukle() takes the plan from seciliPlan
    // and not from an argument.
    seciliPlan = std::optional<Plan>(plan);
    // The previous plan's activities go at once; an answer still under way for it is dropped.
    aktiviteler.reset();
    spawn(aktiviteleriYukle());
}

QCoro::Task<> KresEgitimPlanController::aktiviteleriYukle()
{
    const auto plan = seciliPlan.peek();
    if (!plan) co_return;
    // The id is copied out, so the fetch keeps asking for this plan even if another is chosen
    // while the load runs.
    const int planId = int(plan->id());
    LoadSource<QList<Aktivite>> source{
        .fetch = [planId] { return EgitimPlanApiService::aktiviteList(planId); },
        .decode = [](const boost::json::value &data) {
            return ModelOkuma::recordList<Aktivite>(veri(data, "aktiviteler"), "aktiviteler");
        },
        .failMessage = QStringLiteral("Aktiviteler yüklenemedi"),
    };
    co_await load(aktiviteler, std::move(source), true);
}

QCoro::Task<> KresEgitimPlanController::reload()
{
    auto self = keepAlive();
    // Runs beside the plan list and is not awaited, so the end of reload() does not mean that the
    // activities have arrived.
    if (seciliPlan.peek()) spawn(aktiviteleriYukle());
    co_await yenile(true);
}

QCoro::Task<bool> KresEgitimPlanController::planKaydet(EgitimPlanApiService::KaydetArgs args)
{
    auto self = keepAlive();
    // Taken before the first co_await and held by `running` until the coroutine ends, so the guard
    // also covers the refetch after the save. New plans share the key 0 and therefore wait for
    // each other.
    auto running = planYazma.begin(args.id.value_or(0), kPlanMesgul);
    if (!running) co_return false;
    // Noted before `args` is moved into the request, since it must not be read after that; it
    // picks the text of the final toast.
    const bool yeni = !args.id;
    const ApiResponse r = co_await EgitimPlanApiService::kaydet(std::move(args));
    // The page can close during the await. The caller then gets false although the backend may
    // have taken the save, so false is no proof that nothing was stored.
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Plan kaydedilemedi")));
        co_return false;
    }
    // The outcome of this refetch does not change the result: once the backend took the plan the
    // method gives true, even if the list fails to load.
    co_await yenile(true);
    if (isClosed()) co_return false;
    AppToast::success(yeni ? QStringLiteral("Plan oluşturuldu") : QStringLiteral("Plan güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresEgitimPlanController::planSil(qint64 id)
{
    auto self = keepAlive();
    auto running = planYazma.begin(id, kPlanMesgul);
    if (!running) co_return false;
    const ApiResponse r = co_await EgitimPlanApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Plan silinemedi")));
        co_return false;
    }
    // With no list loaded there is nothing to take out, and setting one here would pass an empty
    // list off as a loaded one.
    if (planlar.hasValue()) {
        QList<Plan> kalan;
        for (const Plan &p : planlar.value())
            if (p.id() != id) kalan.append(p);
        planlar.setValue(std::move(kalan));
    }
    // seciliPlan is read only now, after the await: if the user has moved on to another plan
    // meanwhile, that choice and its activities stay.
    if (const auto s = seciliPlan.peek(); s && s->id() == id) {
        seciliPlan = std::optional<Plan>();
        aktiviteler.reset();
    }
    AppToast::success(QStringLiteral("Plan silindi"));
    co_return true;
}

QCoro::Task<bool> KresEgitimPlanController::aktiviteKaydet(EgitimPlanApiService::AktiviteArgs args)
{
    auto self = keepAlive();
    auto running = aktiviteYazma.begin(args.id.value_or(0), kAktiviteMesgul);
    if (!running) co_return false;
    const bool yeni = !args.id;
    const ApiResponse r = co_await EgitimPlanApiService::aktiviteKaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Aktivite kaydedilemedi")));
        co_return false;
    }
    // Loads for the plan chosen by now, which may differ from the one at the time of the press.
    // The reset comes first, so the rows from before the save are not left standing during the
    // load; without a chosen plan there is nothing to load.
    if (const auto s = seciliPlan.peek()) {
        aktiviteler.reset();
        co_await aktiviteleriYukle();
        if (isClosed()) co_return false;
    }
    AppToast::success(yeni ? QStringLiteral("Aktivite eklendi") : QStringLiteral("Aktivite güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresEgitimPlanController::aktiviteSil(qint64 id)
{
    auto self = keepAlive();
    auto running = aktiviteYazma.begin(id, kAktiviteMesgul);
    if (!running) co_return false;
    const ApiResponse r = co_await EgitimPlanApiService::aktiviteSil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Aktivite silinemedi")));
        co_return false;
    }
    // The row is found by its id alone, so it does not matter which plan is chosen by now: a list
    // that lacks the id is set again with the same rows.
    if (aktiviteler.hasValue()) {
        QList<Aktivite> kalan;
        for (const Aktivite &a : aktiviteler.value())
            if (a.id() != id) kalan.append(a);
        aktiviteler.setValue(std::move(kalan));
    }
    AppToast::success(QStringLiteral("Aktivite silindi"));
    co_return true;
}
