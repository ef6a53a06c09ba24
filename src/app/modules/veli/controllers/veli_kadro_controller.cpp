/*
 * Turns the staff answer into two lists for the page, managers and teachers. VeliKadro::oku
 * filters and sorts one common list first and splits it afterwards, so both lists inherit the same
 * order. The controller loads through a six-hour cache on opening, and reload() forces a fresh
 * read.
 */
#include "app/modules/veli/controllers/veli_kadro_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/services/api_services/kadromuz_api_service.h"

#include <algorithm>

VeliKadro VeliKadro::oku(const boost::json::value &data)
{
    QList<KadroUyesi> uyeler;
    const auto *o = &ModelOkuma::dataObject(data);
    const auto *liste = o ? o->if_contains("kadro") : nullptr;
    if (liste && liste->is_array())
        for (const auto &v : liste->get_array())
            if (const auto *n = v.if_object()) {
                KadroUyesi u = KadroUyesi::fromJson(*n);
                // Whom the management hid from parents never reaches them.
                if (!u.kadromuzGizle())
                    uyeler.append(u);
            }
    // Stable, so members with the same kadromuzSira stay as the answer listed them: orders 2, 1, 1
    // put the second and third entries first, in that sequence.
    std::stable_sort(uyeler.begin(), uyeler.end(),
                     [](const KadroUyesi &a, const KadroUyesi &b) { return a.kadromuzSira() < b.kadromuzSira(); });
    VeliKadro k;
    for (const KadroUyesi &u : uyeler) {
        // A member with any other role lands in neither list, so isEmpty() can be true although
        // the answer held people.
        if (u.role() == QLatin1String("kres"))
            k.yoneticiler.append(u);
        else if (u.role() == QLatin1String("ogretmen"))
            k.ogretmenler.append(u);
    }
    return k;
}

void VeliKadroController::onInit()
{
    joinRefresh(VeliPage::kadromuz);
    spawn(yukle());
}

QCoro::Task<> VeliKadroController::reload()
{
    co_await yukle(true);
}

QCoro::Task<> VeliKadroController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    LoadSource<VeliKadro> kaynak{
        .fetch = [] { return KadromuzApiService::list(); },
        .decode = &VeliKadro::oku,
        .cacheKey = QStringLiteral("kadromuz:list"),
        .ttl = std::chrono::hours(6),
        .failMessage = QStringLiteral("Kadro yüklenemedi"),
    };
    co_await load(kadro, std::move(kaynak), forceRefresh);
}
