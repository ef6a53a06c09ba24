#include "app/modules/veli/controllers/veli_egitim_plan_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/services/api_services/egitim_plan_api_service.h"

#include <chrono>

using ortak::EgitimPlan;
using ortak::EgitimPlanAktivite;

namespace {

template<class T>
QList<T> listeOku(const boost::json::value &data, const char *anahtar)
{
    QList<T> out;
    const auto *o = data.if_object();
    const auto *liste = o ? o->if_contains(anahtar) : nullptr;
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array())
        if (const auto *e = v.if_object())
            out.append(T::fromJson(*e));
    return out;
}

} // namespace

void VeliEgitimPlanController::onInit()
{
    joinRefresh(VeliPage::egitimPlani);
    spawn(yenile());
}

QCoro::Task<> VeliEgitimPlanController::reload()
{
    co_await yenile();
}

QCoro::Task<> VeliEgitimPlanController::yenile(bool forceRefresh)
{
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
    if (geldi && forceRefresh && !planlar.error().isEmpty())
        AppToast::error(planlar.error(), {.title = QStringLiteral("Eğitim planı yenilenemedi")});
    if (forceRefresh && !acikPlanlar.peek().isEmpty()) {
        const QSet<qint64> acik = acikPlanlar.peek();
        aktiviteler = QMap<qint64, AktiviteDurumu>();
        for (qint64 id : acik)
            spawn(aktiviteCek(id));
    }
}

QCoro::Task<> VeliEgitimPlanController::aktiviteCek(qint64 planId)
{
    auto self = keepAlive();
    const int no = ++_cekmeNo[planId];
    aktiviteler.update([planId](QMap<qint64, AktiviteDurumu> &m) {
        m[planId].yukleniyor = true;
        m[planId].hata.clear();
    });
    AktiviteDurumu sonuc;
    try {
        const ApiResponse r = co_await EgitimPlanApiService::aktiviteList(int(planId));
        if (!r.success) {
            sonuc.hata = r.message.isEmpty() ? QStringLiteral("Etkinlikler yüklenemedi") : r.message;
        } else if (!r.data.is_object()) {
            sonuc.hata = QStringLiteral("Etkinlikler okunamadı");
        } else {
            sonuc.liste = listeOku<EgitimPlanAktivite>(r.data, "aktiviteler");
        }
    } catch (...) {
        sonuc.hata = QStringLiteral("Etkinlikler yüklenemedi");
    }
    if (isClosed() || no != _cekmeNo.value(planId))
        co_return;
    aktiviteler.update([planId, &sonuc](QMap<qint64, AktiviteDurumu> &m) { m[planId] = sonuc; });
}

void VeliEgitimPlanController::planToggle(qint64 planId)
{
    QSet<qint64> acik = acikPlanlar.peek();
    if (acik.remove(planId)) {
        acikPlanlar = acik;
        return;
    }
    acik.insert(planId);
    acikPlanlar = acik;
    const auto it = aktiviteler.peek().constFind(planId);
    // Fetched again when never loaded or when the last fetch failed.
    if (it == aktiviteler.peek().constEnd() || (!it->yukleniyor && !it->hata.isEmpty()))
        spawn(aktiviteCek(planId));
}
