/*
 * Loads one child's portfolio entries and serves them by category. yenile fetches the list for the
 * ids given at construction, and oku turns the answer into entries. filtreliListe and sayi then
 * work on the loaded value, so choosing another category needs no request.
 */
#include "app/modules/veli/controllers/veli_portfolyo_controller.h"

#include "app/records/ortak/model_hatasi.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/kres_yonetim_api_service.h"

const QList<std::pair<QString, QString>> &VeliPortfolyoController::kategoriler()
{
    static const QList<std::pair<QString, QString>> list = {
        {QStringLiteral("tum"), QStringLiteral("Tümü")},   {QStringLiteral("gozlem"), QStringLiteral("Gözlem")},
        {QStringLiteral("basari"), QStringLiteral("Başarı")}, {QStringLiteral("sanat"), QStringLiteral("Sanat")},
        {QStringLiteral("foto"), QStringLiteral("Foto")},   {QStringLiteral("rapor"), QStringLiteral("Rapor")},
        {QStringLiteral("not"), QStringLiteral("Not")},
    };
    return list;
}

QList<PortfolyoKayit> VeliPortfolyoController::oku(const boost::json::value &data)
{
    QList<PortfolyoKayit> out;
    const auto *o = &ModelOkuma::dataObject(data);
    // "kayitlar" wins over "data". A missing or null list is an empty portfolio, while any other
    // non-array throws. Elements that are not objects are skipped: [{...}, 5] gives one entry.
    const boost::json::value *liste = o->if_contains("kayitlar");
    if (!liste)
        liste = o->if_contains("data");
    if (!liste || liste->is_null())
        return out;
    if (!liste->is_array())
        throw ModelHatasi("kayitlar", "not a list");
    for (const auto &v : liste->get_array())
        if (const auto *k = v.if_object())
            out.append(PortfolyoKayit::fromJson(*k));
    return out;
}

QList<PortfolyoKayit> VeliPortfolyoController::filtreliListe() const
{
    // Phase and category are both read before the early return, so each call reads them even while
    // nothing is loaded.
    kayitlar.phase();
    const QString k = kategori();
    if (!kayitlar.hasValue())
        return {};
    if (k == QLatin1String("tum"))
        return kayitlar.value();
    QList<PortfolyoKayit> out;
    for (const PortfolyoKayit &r : kayitlar.value())
        if (r.kategori() == k)
            out << r;
    return out;
}

int VeliPortfolyoController::sayi(const QString &kod) const
{
    // Counts by the given code, whatever category is chosen on the page; 0 until a list is loaded.
    if (!kayitlar.hasValue())
        return 0;
    if (kod == QLatin1String("tum"))
        return int(kayitlar.value().size());
    return int(std::count_if(kayitlar.value().begin(), kayitlar.value().end(), [&](const PortfolyoKayit &r) { return r.kategori() == kod; }));
}

QCoro::Task<> VeliPortfolyoController::yenile()
{
    auto self = keepAlive();
    // Without a usable child id no request is sent. The id is const, so a retry ends here too.
    if (cocukId <= 0) {
        kayitlar.setError(QStringLiteral("Çocuk bilgisi eksik."));
        co_return;
    }
    LoadSource<QList<PortfolyoKayit>> kaynak{
        .fetch = [k = int(kresId), c = int(cocukId)] { return KresYonetimApiService::portfolyoGetir(k, c); },
        .decode = &VeliPortfolyoController::oku,
        .failMessage = QStringLiteral("Portfolyo yüklenemedi."),
    };
    co_await load(kayitlar, std::move(kaynak));
}
