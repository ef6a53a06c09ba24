/*
 * Reads the stored push preferences into one on/off map for the page's categories and writes
 * single switches back. A change is put into the map before the request and undone if the backend
 * refuses, one change at a time.
 */
#include "app/modules/ogretmen/controllers/ogretmen_bildirim_ayarlari_controller.h"

#include "app/services/api_services/bildirim_api_service.h"

QCoro::Task<> OgretmenBildirimAyarlariController::reload()
{
    auto self = keepAlive();
    LoadSource<QMap<QString, bool>> source{
        .fetch = [] { return BildirimApiService::tercihGetYanit(); },
        .decode = [kategoriler = m_kategoriler](const boost::json::value &data) {
            const QMap<QString, BildirimTercih> kayitli = BildirimApiService::tercihlerOf(data);
            QMap<QString, bool> out;
            // The result holds exactly the page's categories; stored codes the page does not know
            // are left out.
            for (const QString &kod : kategoriler)
                out.insert(kod, kayitli.contains(kod) ? kayitli.value(kod).push() : true);
            return out;
        },
        .failMessage = QStringLiteral("Bildirim tercihleriniz okunamadı."),
    };
    co_await load(tercihler, std::move(source));
}

QCoro::Task<bool> OgretmenBildirimAyarlariController::degistir(QString kod, bool deger)
{
    auto self = keepAlive();
    // Without loaded values there is no earlier setting to go back to.
    if (!tercihler.hasValue())
        co_return false;
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
    QMap<QString, bool> degerler = tercihler.value();
    const bool onceki = degerler.value(kod, true);
    degerler.insert(kod, deger);
    tercihler.setValue(degerler);
    const bool ok = co_await BildirimApiService::tercihSet(bildirimKategoriFromApi(QStringView(kod)), deger);
    if (ok || isClosed() || !tercihler.hasValue())
        co_return ok;
    // Starts from the map as it is now, not from the copy taken before the request, so other
    // values that changed meanwhile are kept.
    QMap<QString, bool> geri = tercihler.value();
    geri.insert(kod, onceki);
    tercihler.setValue(geri);
    co_return false;
}
