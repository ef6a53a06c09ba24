/*
 * Keeps the education plans of the chosen class, the one plan that is open and that plan's
 * activities. `yenile` loads the plans, then matches the open plan against the new list and
 * refreshes or closes it. `planSec` and `planKapat` open and close the detail, and `aktiviteYukle`
 * fills it. Saves and deletes of plans and activities share one guard, while the applied mark is
 * tracked per activity. A class change drops the plans and runs `yenile` again.
 */
#include "app/modules/ogretmen/controllers/ogretmen_egitim_plan_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/cache_service.h"

#include <boost/json.hpp>

OgretmenEgitimPlanController::OgretmenEgitimPlanController() : m_secim(OgretmenSinifSecimController::shared()) {}

// The order matters to callers: the map from `grupla` sorts its keys by text ("car" comes before
// "pzt"), so days in the order of this list need a walk over it.
const QStringList &OgretmenEgitimPlanController::gunKodlari()
{
    static const QStringList g{QStringLiteral("pzt"), QStringLiteral("sal"), QStringLiteral("car"), QStringLiteral("per"),
                               QStringLiteral("cum"), QStringLiteral("cmt"), QStringLiteral("paz")};
    return g;
}

void OgretmenEgitimPlanController::onInit()
{
    std::weak_ptr<OgretmenEgitimPlanController> weak = keepAlive<OgretmenEgitimPlanController>();
    own(m_secim.secili.listen([weak](const std::optional<qint64> &) {
        if (auto self = weak.lock()) {
            // The previous class's plans are not this class's.
            self->planlar.reset();
            self->spawn(self->yenile());
        }
    }));
    spawn(yenile());
}

std::optional<qint64> OgretmenEgitimPlanController::sinifId() const { return m_secim.secili.peek(); }

// A plan without a class can never be edited here, nor can one of a class outside the teacher's
// own.
bool OgretmenEgitimPlanController::duzenlenebilirMi(const Plan &plan) const
{
    return plan.sinifId() && m_secim.sinifIdleri().contains(*plan.sinifId());
}

// "tum" lets every plan through; any other filter must equal the plan's status exactly. The order
// of the list is kept.
QList<OgretmenEgitimPlanController::Plan> OgretmenEgitimPlanController::filtreliListe(const QList<Plan> &liste) const
{
    const QString f = durumFiltre.peek();
    if (f == QLatin1String("tum")) return liste;
    QList<Plan> sonuc;
    for (const Plan &p : liste)
        if (p.durum() == f) sonuc.append(p);
    return sonuc;
}

// Activities with a day code outside `gunKodlari` are left out, and a day without activities has
// no key. Within a day the incoming order stays.
QMap<QString, QList<OgretmenEgitimPlanController::Aktivite>> OgretmenEgitimPlanController::grupla(const QList<Aktivite> &liste)
{
    QMap<QString, QList<Aktivite>> g;
    for (const Aktivite &a : liste)
        if (gunKodlari().contains(a.gun())) g[a.gun()].append(a);
    return g;
}

QCoro::Task<> OgretmenEgitimPlanController::yenile()
{
    auto self = keepAlive();
    // The teacher's classes first: without them the plans would be the whole nursery's.
    const std::optional<qint64> once = sinifId();
    const bool hazir = co_await OgretmenSinifSecimController::sinifHazir(*this, planlar);
    if (!hazir || sinifId() != once)
        co_return;   // a class chosen meanwhile: its watcher loads it
    const std::optional<qint64> sinif = sinifId();
    if (!sinif) {
        // No class of the teacher's: no plans, never the nursery's.
        planlar.setValue({});
        co_return;
    }
    LoadSource<QList<Plan>> source{
                                                  .fetch = [sinif = int(*sinif)] { return EgitimPlanApiService::list(sinif); },
                                                  .decode = [](const boost::json::value &data) -> QList<Plan> {
                                                      return ModelOkuma::lenientRecordList<Plan>(ModelOkuma::dataObject(data), "planlar");
                                                  },
                                                  .failMessage = QStringLiteral("Eğitim planları yüklenemedi."),
                                              };
    const bool geldi = co_await load(planlar, std::move(source));
    // Guards the `planlar.value()` read below. After a failed load the open plan stays as it was,
    // since nothing shows that it left the list.
    if (!geldi || isClosed()) co_return;
    // A plan that left the list closes its detail.
    if (const auto acik = seciliPlan.peek()) {
        const QList<Plan> &liste = planlar.value();
        const auto it = std::find_if(liste.begin(), liste.end(), [&](const Plan &p) { return p.id() == acik->id(); });
        if (it == liste.end()) {
            planKapat();
        } else {
            // The id is taken out before `seciliPlan` changes, so the activity load does not
            // depend on an iterator into the plan list.
            const qint64 id = it->id();
            // Replaces the open copy with the newly read record; otherwise the detail would keep
            // the old fields after a save.
            seciliPlan = *it;
            // The open plan's activities are the page's too: they are asked again, shown meanwhile.
            co_await aktiviteYukle(id);
        }
    }
}

// Opens the detail at once and fills it when the activities arrive. Nothing of the controller is
// touched after the wait, and `aktiviteYukle` keeps it alive meanwhile.
QCoro::Task<> OgretmenEgitimPlanController::planSec(Plan plan)
{
    seciliPlan = plan;
    // The previous plan's activities are not this plan's.
    aktiviteler.reset();
    co_await aktiviteYukle(plan.id());
}

QCoro::Task<> OgretmenEgitimPlanController::aktiviteYukle(qint64 planId)
{
    auto self = keepAlive();
    const int id = int(planId);
    LoadSource<QList<Aktivite>> source{
                                   .fetch = [id] { return EgitimPlanApiService::aktiviteList(id); },
                                   .decode = [](const boost::json::value &data) -> QList<Aktivite> {
                                       return ModelOkuma::lenientRecordList<Aktivite>(ModelOkuma::dataObject(data), "aktiviteler");
                                   },
                                   .failMessage = QStringLiteral("Aktiviteler yüklenemedi"),
                               };
    co_await load(aktiviteler, std::move(source));
}

// Both go together: activities left behind would belong to no open plan.
void OgretmenEgitimPlanController::planKapat()
{
    seciliPlan = std::nullopt;
    aktiviteler.reset();
}

QCoro::Task<bool> OgretmenEgitimPlanController::planKaydet(EgitimPlanApiService::KaydetArgs args)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // Read before `args` is moved away; a missing id means a new plan.
    const bool yeni = !args.id;
    const ApiResponse r = co_await EgitimPlanApiService::kaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    CacheService::removePrefix(QStringLiteral("egitim_plan:"));
    // Reloading also renews the open detail, so an edited plan shows its new fields there too.
    co_await yenile();
    if (isClosed()) co_return false;
    AppToast::success(yeni ? QStringLiteral("Plan oluşturuldu") : QStringLiteral("Plan güncellendi"));
    co_return true;
}

QCoro::Task<bool> OgretmenEgitimPlanController::planSil(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await EgitimPlanApiService::sil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    CacheService::removePrefix(QStringLiteral("egitim_plan:"));
    // The plan is taken out locally instead of reloading. Without a loaded list there is nothing
    // to take it from.
    if (planlar.hasValue()) {
        QList<Plan> kalan = planlar.value();
        kalan.removeIf([id](const Plan &p) { return p.id() == id; });
        planlar.setValue(kalan);
    }
    // Deleting plan 5 while plan 7 is open leaves the detail of 7 alone.
    if (seciliPlan.peek() && seciliPlan.peek()->id() == id) planKapat();
    AppToast::success(QStringLiteral("Plan silindi"));
    co_return true;
}

QCoro::Task<bool> OgretmenEgitimPlanController::aktiviteKaydet(EgitimPlanApiService::AktiviteArgs args)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const bool yeni = !args.id;
    const ApiResponse r = co_await EgitimPlanApiService::aktiviteKaydet(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    CacheService::removePrefix(QStringLiteral("egitim_plan:"));
    const auto acik = seciliPlan.peek();
    // Clears and reloads the open plan's activities before the plans are read again. With no plan
    // open, only the plans are reloaded.
    if (acik) co_await planSec(*acik);
    co_await yenile();
    if (isClosed()) co_return false;
    AppToast::success(yeni ? QStringLiteral("Aktivite eklendi") : QStringLiteral("Aktivite güncellendi"));
    co_return true;
}

QCoro::Task<bool> OgretmenEgitimPlanController::aktiviteSil(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await EgitimPlanApiService::aktiviteSil(int(id));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")));
        co_return false;
    }
    CacheService::removePrefix(QStringLiteral("egitim_plan:"));
    // Taken out before `yenile`, which leaves the current activities on display while it asks
    // again; the deleted one would otherwise stay visible until the answer.
    if (aktiviteler.hasValue()) {
        QList<Aktivite> kalan = aktiviteler.value();
        kalan.removeIf([id](const Aktivite &a) { return a.id() == id; });
        aktiviteler.setValue(kalan);
    }
    co_await yenile();
    if (isClosed()) co_return false;
    AppToast::success(QStringLiteral("Aktivite silindi"));
    co_return true;
}

QCoro::Task<> OgretmenEgitimPlanController::aktiviteUygulandiToggle(Aktivite aktivite)
{
    auto self = keepAlive();
    const qint64 id = aktivite.id();
    // A second press on the same activity is ignored while its request runs. Other activities can
    // be marked at the same time, and a running save does not block this.
    if (isaretlenenler.peek().contains(id)) co_return;
    isaretlenenler.update([id](QSet<qint64> &s) { s.insert(id); });
    // The target is the opposite of the copy passed in: an activity not yet applied sends true.
    const bool yeni = !aktivite.uygulandi();
    const ApiResponse r = co_await EgitimPlanApiService::aktiviteUygulandi(int(id), yeni);
    if (isClosed()) co_return;
    if (r.success && aktiviteler.hasValue()) {
        // The list is read after the answer, not before the request, so results of other marks
        // that arrived meanwhile are kept. If the detail was closed, there is no list to change.
        QList<Aktivite> liste = aktiviteler.value();
        for (Aktivite &a : liste)
            if (a.id() == id) a = a.copyWith(yeni);
        aktiviteler.setValue(liste);
    } else if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("İşaretlenemedi")), {.title = QStringLiteral("Hata")});
    }
    // Reached after success and failure alike; while the id stays in the set, the activity cannot
    // be marked again.
    isaretlenenler.update([id](QSet<qint64> &s) { s.remove(id); });
}
