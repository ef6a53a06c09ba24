/*
 * Changes are shown first and sent afterwards: `goster` puts a value on screen, and `ayarla` then
 * sends that category's three channels, looping until no newer change waits. `yukle` replaces the
 * shown map with what the backend holds. The two may overlap, so they share `m_onaylanan`, the
 * last accepted values, and `m_onaySayaci`, whose count tells a read which saves were confirmed
 * after it was sent.
 */
#include "app/modules/admin/controllers/admin_bildirim_controller.h"

#include "app/modules/admin/navigation/admin_page.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/bildirim_api_service.h"

void AdminBildirimController::onInit()
{
    joinRefresh(AdminPage::bildirimler);
    spawn(yukle());
}

BildirimTercih AdminBildirimController::tercih(BildirimKategori kategori) const
{
    if (!tercihler.hasValue()) return BildirimTercih::varsayilan();
    return tercihler.value().value(kod(kategori), BildirimTercih::varsayilan());
}

void AdminBildirimController::goster(const QString &kod, const BildirimTercih &t)
{
    // Edits a copy and sets it whole; with nothing loaded the copy starts empty.
    QMap<QString, BildirimTercih> map = tercihler.hasValue() ? tercihler.value() : QMap<QString, BildirimTercih>();
    map.insert(kod, t);
    tercihler.setValue(std::move(map));
}

QCoro::Task<> AdminBildirimController::yukle()
{
    auto self = keepAlive();
    const LoadTicket ticket = tercihler.begin([this] { return !isClosed(); });
    tercihler.setLoading();
    // Must be taken before the request is sent. With the counter at 4 here, a save confirmed
    // during the wait becomes number 5, and 5 > 4 keeps its value over the one read.
    const quint64 gonderildi = m_onaySayaci;
    const ApiResponse r = co_await BildirimApiService::tercihGetYanit();
    if (!ticket) co_return;
    if (!r.success) {
        tercihler.setError(r.messageOr(QStringLiteral("Bildirim tercihleri alınamadı")));
        co_return;
    }
    QMap<QString, BildirimTercih> okunan;
    try {
        okunan = BildirimApiService::tercihlerOf(r.data);
    } catch (const ModelHatasi &) {
        tercihler.setError(QStringLiteral("Bildirim tercihleri alınamadı"));
        co_return;
    }
    // A save confirmed after this read was sent is newer than what it read.
    for (auto it = m_onayNo.cbegin(); it != m_onayNo.cend(); ++it) {
        if (it.value() > gonderildi && m_onaylanan.contains(it.key())) okunan.insert(it.key(), m_onaylanan.value(it.key()));
    }
    // Stored before the unsent values are laid over the map, so that a refused save falls back to
    // an accepted value and not to one that was only shown.
    m_onaylanan = okunan;
    // Saves on their way stay on screen; their answers settle them.
    const QMap<QString, BildirimTercih> gosterilen = tercihler.hasValue() ? tercihler.value()
                                                                          : QMap<QString, BildirimTercih>();
    for (const QString &kod : m_gonderiliyor) {
        if (gosterilen.contains(kod)) okunan.insert(kod, gosterilen.value(kod));
    }
    tercihler.setValue(std::move(okunan));
}

QCoro::Task<AdminIslemSonucu> AdminBildirimController::ayarla(BildirimKategori kategori, std::optional<bool> push,
                                                            std::optional<bool> inApp, std::optional<bool> email)
{
    auto self = keepAlive();
    // Without the stored preferences a switch would send defaults over them.
    if (!tercihler.hasValue()) co_return AdminIslemSonucu{QStringLiteral("Tercihler yüklenemedi"), false};
    const QString k = kod(kategori);
    const BildirimTercih once = tercih(kategori);
    // Channels left out keep their shown value: with push and in-app on and e-mail off, a call
    // that gives only e-mail as true sends all three on.
    goster(k, BildirimTercih::of(push.value_or(once.push()), inApp.value_or(once.inApp()),
                                 email.value_or(once.email())));
    if (m_gonderiliyor.contains(k)) {
        // The save on its way sends this change after its own.
        m_bekleyen.insert(k);
        co_return AdminIslemSonucu{QString(), true};
    }
    m_gonderiliyor.insert(k);
    bool ok = true;
    for (;;) {
        // Read again in each round, so several changes made during one save go out as a single
        // request with the last shown state.
        const BildirimTercih gonderilen = tercih(kategori);
        ok = co_await BildirimApiService::tercihSet(kategori, gonderilen.push(), gonderilen.inApp(), gonderilen.email());
        if (isClosed()) co_return AdminIslemSonucu{};
        if (!ok) break;
        m_onaylanan.insert(k, gonderilen);
        m_onayNo.insert(k, ++m_onaySayaci);
        if (!m_bekleyen.remove(k)) break;
    }
    m_gonderiliyor.remove(k);
    if (ok) co_return AdminIslemSonucu{QString(), true};
    // The waiting change is dropped with the refused one, because the screen goes back to the
    // accepted value.
    m_bekleyen.remove(k);
    goster(k, m_onaylanan.value(k, BildirimTercih::varsayilan()));
    co_return AdminIslemSonucu{QStringLiteral("Tercih kaydedilemedi"), false};
}
