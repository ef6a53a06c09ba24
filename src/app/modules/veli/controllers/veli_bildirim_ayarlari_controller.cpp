/*
 * Reads the notification preferences into a map keyed by category code and saves them one switch
 * at a time. A change is written into the map first and then sent; when it is refused, that one
 * switch is put back. Each switch has its own write state, so the push and in-app switches of a
 * category can be saved at the same time.
 */
#include "app/modules/veli/controllers/veli_bildirim_ayarlari_controller.h"

#include "app/services/api_services/bildirim_api_service.h"

#include <boost/json.hpp>

namespace {
BildirimTercih tercih(bool push, bool inApp, bool email)
{
    // A record is built anew for each change, so callers pass the e-mail value along too; the page
    // has no switch for it and it must not be lost.
    return BildirimTercih::fromJson(boost::json::object{{"push", push}, {"inapp", inApp}, {"email", email}});
}
} // namespace

VeliBildirimAyarlariController::VeliBildirimAyarlariController()
    : tercihler([](const QMap<QString, BildirimTercih> &) { return false; })
{
}

const QList<std::pair<BildirimKategori, QString>> &VeliBildirimAyarlariController::kategoriler()
{
    static const QList<std::pair<BildirimKategori, QString>> list{
        {BildirimKategori::mesaj, QStringLiteral("Mesajlar")},
        {BildirimKategori::duyuru, QStringLiteral("Duyurular")},
        {BildirimKategori::akis, QStringLiteral("Günlük Akış")},
        {BildirimKategori::gunSonu, QStringLiteral("Gün Sonu")},
        {BildirimKategori::odeme, QStringLiteral("Ödemeler")},
        {BildirimKategori::kurumZili, QStringLiteral("Kurum Zili")},
        {BildirimKategori::saglik, QStringLiteral("Sağlık")},
        {BildirimKategori::gorusme, QStringLiteral("Görüşmeler")},
        {BildirimKategori::aktivite, QStringLiteral("Aktivite İzinleri")},
        {BildirimKategori::etkinlik, QStringLiteral("Etkinlikler")},
        {BildirimKategori::ders, QStringLiteral("Ders Programı")},
        {BildirimKategori::yemek, QStringLiteral("Yemek Programı")},
        {BildirimKategori::gelisim, QStringLiteral("Gelişim Raporu")},
    };
    return list;
}

QCoro::Task<> VeliBildirimAyarlariController::reload()
{
    LoadSource<QMap<QString, BildirimTercih>> source{
        .fetch = [] { return BildirimApiService::tercihGetYanit(); },
        .decode = &BildirimApiService::tercihlerOf,
        .failMessage = QStringLiteral("Bildirim tercihleri yüklenemedi"),
    };
    co_await load(tercihler, std::move(source), true);
}

BildirimTercih VeliBildirimAyarlariController::tercihOf(BildirimKategori kategori) const
{
    if (!tercihler.hasValue()) return BildirimTercih::varsayilan();
    // A category with no stored entry shows the default, so the map may hold fewer categories than
    // the page lists.
    return tercihler.value().value(kod(kategori), BildirimTercih::varsayilan());
}

QCoro::Task<bool> VeliBildirimAyarlariController::degistir(BildirimKategori kategori, std::optional<bool> push,
                                                           std::optional<bool> inApp)
{
    auto self = keepAlive();
    // Nothing to change before the preferences were read: the switches are not shown then.
    if (!tercihler.hasValue()) co_return false;
    // The key names the switch being changed; if both values are given, the push key is used.
    const QString key = kod(kategori) + (push ? QStringLiteral(":push") : QStringLiteral(":inapp"));
    auto running = anahtarlar.begin(key);
    // An ignored repeat is not a refusal, so it returns true and the caller has no failure to
    // report.
    if (!running) co_return true;
    const BildirimTercih onceki = tercihOf(kategori);
    auto map = tercihler.value();
    map.insert(kod(kategori), tercih(push.value_or(onceki.push()), inApp.value_or(onceki.inApp()), onceki.email()));
    tercihler.setValue(map);
    const bool ok = co_await BildirimApiService::tercihSet(kategori, push, inApp);
    if (isClosed()) co_return ok;
    if (!ok) {
        // Only this switch goes back: the other one may have been saved meanwhile.
        const BildirimTercih simdi = tercihOf(kategori);
        // Say push is turned off while in-app is also turned off and saved. If push is then
        // refused, push returns to its earlier "on" from onceki, while in-app keeps the "off"
        // found in simdi.
        auto geri = tercihler.value();
        geri.insert(kod(kategori), tercih(push ? onceki.push() : simdi.push(), inApp ? onceki.inApp() : simdi.inApp(),
                                           simdi.email()));
        tercihler.setValue(geri);
    }
    co_return ok;
}
