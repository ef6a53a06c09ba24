/*
 * Fetches the institution's notes for the chosen category, then searches and counts them in the
 * list held in notlar. setKategori stores the choice, load() reads it and refills notlar, and the
 * filtered list and the counts are worked out from notlar on each call. Adding and deleting do not
 * edit notlar here: they hand their request to KayitYaz::yaz together with the text for success.
 */
#include "app/modules/kres/controllers/kres_rehberlik_controller.h"

#include "app/modules/kres/controllers/kres_kayit_arama.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_yonetim_api_service.h"

#include <algorithm>

// kTumu is its own code because it means no filter: load() turns it into an absent argument, while
// the other codes go to the backend as they stand.
const QList<QPair<QString, QString>> &KresRehberlikController::kategoriler()
{
    static const QList<QPair<QString, QString>> list{{kTumu, kTumu},
                                                     {QStringLiteral("davranis"), QStringLiteral("Davranış")},
                                                     {QStringLiteral("sosyal"), QStringLiteral("Sosyal-Duygusal")},
                                                     {QStringLiteral("aile"), QStringLiteral("Aile Durumu")},
                                                     {QStringLiteral("uyum"), QStringLiteral("Uyum / Adaptasyon")},
                                                     {QStringLiteral("ozel_durum"), QStringLiteral("Özel Durum")},
                                                     {QStringLiteral("yonlendirme"), QStringLiteral("Yönlendirme")},
                                                     {QStringLiteral("genel"), QStringLiteral("Genel Görüşme")}};
    return list;
}

QString KresRehberlikController::kategoriAdi(const QString &code) { return KayitJson::etiket(kategoriler(), code); }

qint64 KresRehberlikController::kresId() { return KayitJson::kresId(); }

void KresRehberlikController::onInit() { spawn(load()); }

QList<KresRehberlikNotu> KresRehberlikController::notlarFiltrelenmis() const
{
    return KayitArama::ara(notlar.hasValue() ? notlar.value() : QList<KresRehberlikNotu>(), arama(), [](const KresRehberlikNotu &n) {
        return QStringList{n.cocukAdi().value_or(QString()), n.baslik().value_or(QString()), n.icerik()};
    });
}

// Counts within the loaded list, so while it is narrowed to one category the figure covers only
// what that request brought back. Before a load it is 0.
qint64 KresRehberlikController::sayiByKategori(const QString &code) const
{
    return notlar.hasValue() ? std::ranges::count_if(notlar.value(), [&code](const KresRehberlikNotu &n) { return n.gorusmeTipi() == code; }) : 0;
}

void KresRehberlikController::setKategori(const QString &code)
{
    // Stored before load() is called, because a QCoro task starts running at the call and reads
    // the choice at once.
    seciliKategori = code;
    spawn(load());
}

QCoro::Task<> KresRehberlikController::load()
{
    auto self = keepAlive();
    const qint64 kres = KayitJson::kurumIcin(notlar);
    if (kres <= 0) co_return;
    const QString kategori = seciliKategori.peek();
    const std::optional<qint64> cocuk = seciliCocukId.peek();
    // Another category's notes leave the page while this category's load.
    m_kapsam.enter(kategori, notlar);
    // Read after enter(), which may have emptied the list, and before the request, so a failed
    // load can tell whether notes were already on the page.
    const bool shownBefore = notlar.hasValue();
    LoadSource<QList<KresRehberlikNotu>> source{
        .fetch = [kres, kategori, cocuk] {
            // With "aile" chosen and no child the call gets (kres, nullopt, "aile"); with kTumu
            // the last argument is nullopt as well.
            return KresYonetimApiService::rehberlikNotlari(int(kres), cocuk ? std::optional<int>(int(*cocuk)) : std::nullopt,
                                                           kategori == kTumu ? std::nullopt : std::optional<QString>(kategori));
        },
        .decode = [](const boost::json::value &data) { return KayitJson::kayitlar<KresRehberlikNotu>(data, {"kayitlar", "notlar", "data"}); },
        .failMessage = QStringLiteral("Rehberlik notları yüklenemedi"),
    };
    const bool loaded = co_await load(notlar, std::move(source));
    if (!loaded) KayitYaz::yenilemeHatasi(*this, notlar, shownBefore);
}

QCoro::Task<bool> KresRehberlikController::ekle(Yeni yeni)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) co_return false;
    // A second add while one is running gets nothing from begin() and ends here; the local holds
    // the claim until the coroutine returns.
    auto running = eklemeIslemi.begin();
    if (!running) co_return false;
    // The trailing underscore is needed, as "not" is an operator keyword in C++.
    boost::json::object not_{{"cocuk_id", yeni.cocukId},
                             {"cocuk_adi", ApiKeys::str(yeni.cocukAdi)},
                             {"baslik", ApiKeys::str(yeni.baslik)},
                             {"icerik", ApiKeys::str(yeni.icerik)},
                             {"gorusme_tipi", ApiKeys::str(yeni.kategori)},
                             {"tarih", ApiKeys::str(ApiKeys::ymd(yeni.tarih))},
                             {"kres_id", kres}};
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::rehberlikNotEkle(std::move(not_)), QStringLiteral("Rehberlik notu eklendi"));
}

QCoro::Task<bool> KresRehberlikController::sil(qint64 id)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::rehberlikNotSil(int(id)), QStringLiteral("Silindi"));
}
