/*
 * Keeps the plan list and, for a plan the user opens, a separately loaded list of activities.
 * planToggle flips the plan in acikPlanlar and starts aktiviteCek when needed; that coroutine
 * fills the LoadState which aktiviteler hands out. A forced yenile clears the marks in _istendi,
 * resets the activity states and fetches again for the plans that are open.
 */
#include "app/modules/veli/controllers/veli_egitim_plan_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/services/api_services/egitim_plan_api_service.h"

#include <chrono>

using ortak::EgitimPlan;
using ortak::EgitimPlanAktivite;

namespace {

template<class T>
QList<T> listeOku(const boost::json::value &data, const char *anahtar)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<T>(*o, anahtar) : QList<T>{};
}

} // namespace

void VeliEgitimPlanController::onInit()
{
    joinRefresh(VeliPage::egitimPlani);
    spawn(yenile());
}

QCoro::Task<> VeliEgitimPlanController::reload()
{
    co_await yenile(true);
}

QCoro::Task<> VeliEgitimPlanController::yenile(bool forceRefresh)
{
    // Members are used after the co_await, so self holds the controller until the coroutine ends.
    auto self = keepAlive();
    LoadSource<QList<EgitimPlan>> kaynak{
        .fetch = [] { return EgitimPlanApiService::list(); },
        .decode = [](const boost::json::value &d) { return listeOku<EgitimPlan>(d, "planlar"); },
        .cacheKey = QStringLiteral("egitim_plan:veli"),
        .ttl = std::chrono::seconds(1800),
        .failMessage = QStringLiteral("Eğitim planları yüklenemedi"),
    };
    const bool geldi = co_await load(planlar, std::move(kaynak), forceRefresh);
    if (isClosed())
        co_return;
    // Only a forced refresh reports its failure by toast; otherwise the error is just left in
    // planlar.
    if (geldi && forceRefresh && !planlar.error().isEmpty())
        AppToast::error(planlar.error(), {.title = QStringLiteral("Eğitim planı yenilenemedi")});
    if (forceRefresh) {
        // Every plan's activities are asked anew: the open ones now, the others when opened.
        _istendi.clear();
        // States are reset in place, not erased: callers may still hold the references that
        // aktiviteler returned.
        for (auto &[id, durum] : _aktiviteler) {
            durum->reset();
            if (acikPlanlar.peek().contains(id))
                spawn(aktiviteCek(id));
        }
    }
}

LoadState<VeliEgitimPlanController::Aktiviteler> &VeliEgitimPlanController::aktiviteler(qint64 planId)
{
    // operator[] adds a null pointer for a new id, which is filled at once. The state itself lives
    // on the heap, so a reference to it stays valid while other plans are added.
    auto &durum = _aktiviteler[planId];
    if (!durum)
        durum = std::make_unique<LoadState<Aktiviteler>>();
    return *durum;
}

QCoro::Task<> VeliEgitimPlanController::aktiviteCek(qint64 planId)
{
    auto self = keepAlive();
    // Marked before the first wait: closing and reopening plan 7 during its fetch finds 7 here
    // and, unless the phase is error, starts no second request.
    _istendi.insert(planId);
    LoadSource<Aktiviteler> kaynak{
        .fetch = [planId]() -> QCoro::Task<ApiResponse> {
            ApiResponse r = co_await EgitimPlanApiService::aktiviteList(int(planId));
            if (!r.success)
                r.message = r.messageOr(QStringLiteral("Etkinlikler yüklenemedi"));
            co_return r;
        },
        .decode = [](const boost::json::value &d) -> Aktiviteler {
            // An answer whose data is no object is unreadable, never "no activities".
            if (!d.is_object())
                throw std::runtime_error("aktiviteler okunamadı");
            return listeOku<EgitimPlanAktivite>(d, "aktiviteler");
        },
        .failMessage = QStringLiteral("Etkinlikler okunamadı"),
    };
    co_await load(aktiviteler(planId), std::move(kaynak));
}

void VeliEgitimPlanController::planToggle(qint64 planId)
{
    QSet<qint64> acik = acikPlanlar.peek();
    // remove returns true when the plan was open, so this call closes it. Its activities and its
    // mark stay, so reopening can show them without a new request.
    if (acik.remove(planId)) {
        acikPlanlar = acik;
        return;
    }
    acik.insert(planId);
    acikPlanlar = acik;
    // Fetched when not asked yet (or since a refresh) and when the last fetch failed.
    if (!_istendi.contains(planId) || aktiviteler(planId).peekPhase() == LoadPhase::error)
        spawn(aktiviteCek(planId));
}
