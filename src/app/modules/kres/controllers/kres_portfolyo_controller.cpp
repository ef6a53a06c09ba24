/*
 * Loads the portfolio entries of the signed-in nursery, narrowed by the chosen kind and child, and
 * adds or deletes single entries. The kind and the child are filters of the request, so changing
 * the kind through setTip() loads again; the search text works only on entries already loaded.
 * Writes go through KayitYaz::yaz() with the message for success, and their result is handed back
 * to the caller.
 */
#include "app/modules/kres/controllers/kres_portfolyo_controller.h"

#include "app/modules/kres/controllers/kres_kayit_arama.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_yonetim_api_service.h"

#include <algorithm>

// Pairs of code and label, in display order. The first pair is kTumu for both; it is a choice of
// the page, and load() turns it into "no kind" for the backend. The list is built on the first
// call and lives on, so the returned reference stays valid.
const QList<QPair<QString, QString>> &KresPortfolyoController::tipler()
{
    static const QList<QPair<QString, QString>> list{{kTumu, kTumu},
                                                     {QStringLiteral("gozlem"), QStringLiteral("Gözlem")},
                                                     {QStringLiteral("basari"), QStringLiteral("Başarı")},
                                                     {QStringLiteral("sanat"), QStringLiteral("Sanat / Etkinlik")},
                                                     {QStringLiteral("foto"), QStringLiteral("Foto")},
                                                     {QStringLiteral("rapor"), QStringLiteral("Gelişim Raporu")},
                                                     {QStringLiteral("not"), QStringLiteral("Öğretmen Notu")}};
    return list;
}

// Takes the label from the pairs in tipler(), so a new kind needs adding only there.
QString KresPortfolyoController::tipAdi(const QString &code) { return KayitJson::etiket(tipler(), code); }

// Plain labels without codes, unlike tipler().
const QStringList &KresPortfolyoController::gelisimAlanlari()
{
    static const QStringList list{QStringLiteral("Bilişsel Gelişim"),   QStringLiteral("Dil Gelişimi"),
                                  QStringLiteral("Motor Gelişim (Kaba)"), QStringLiteral("Motor Gelişim (İnce)"),
                                  QStringLiteral("Sosyal-Duygusal"),     QStringLiteral("Öz Bakım"),
                                  QStringLiteral("Sanat / Yaratıcılık"), QStringLiteral("Müzik")};
    return list;
}

qint64 KresPortfolyoController::kresId() { return KayitJson::kresId(); }

void KresPortfolyoController::onInit() { spawn(load()); }

// Searches the child's name, the title and the description. A missing name or title becomes an
// empty text, and a list without a value is searched as an empty one.
QList<KresPortfolyoKaydi> KresPortfolyoController::kayitlarFiltrelenmis() const
{
    return KayitArama::ara(kayitlar.hasValue() ? kayitlar.value() : QList<KresPortfolyoKaydi>(), arama(), [](const KresPortfolyoKaydi &k) {
        return QStringList{k.cocukAdi().value_or(QString()), k.baslik().value_or(QString()), k.aciklama()};
    });
}

// Counts within the loaded entries, whatever the search text is; 0 while there is no value.
qint64 KresPortfolyoController::sayiByTip(const QString &code) const
{
    return kayitlar.hasValue() ? std::ranges::count_if(kayitlar.value(), [&code](const KresPortfolyoKaydi &k) { return k.tip() == code; }) : 0;
}

void KresPortfolyoController::setTip(const QString &code)
{
    // Must be set before load() is spawned, because load() reads the kind from here.
    seciliTip = code;
    spawn(load());
}

QCoro::Task<> KresPortfolyoController::load()
{
    auto self = keepAlive();
    const qint64 kres = KayitJson::kurumIcin(kayitlar);
    if (kres <= 0) co_return;
    // Kind and child are read once and copied into the request below, so a choice changed while it
    // runs does not alter it.
    const QString tip = seciliTip.peek();
    const std::optional<qint64> cocuk = seciliCocukId.peek();
    // Another kind's entries leave the page while this kind's load.
    m_kapsam.enter(tip, kayitlar);
    // Read after the kind was entered, so entries that just left the page do not count as shown.
    // yenilemeHatasi() needs this earlier state, since the load changes the list.
    const bool shownBefore = kayitlar.hasValue();
    LoadSource<QList<KresPortfolyoKaydi>> source{
        .fetch = [kres, tip, cocuk] {
            // A missing child or the kind kTumu is sent as nullopt, meaning no filter; a kind such
            // as "sanat" is sent as its code.
            return KresYonetimApiService::portfolyoGetir(int(kres), cocuk ? std::optional<int>(int(*cocuk)) : std::nullopt,
                                                         tip == kTumu ? std::nullopt : std::optional<QString>(tip));
        },
        .decode = [](const boost::json::value &data) { return KayitJson::kayitlar<KresPortfolyoKaydi>(data, {"kayitlar", "data"}); },
        .failMessage = QStringLiteral("Portfolyo yüklenemedi"),
    };
    const bool loaded = co_await load(kayitlar, std::move(source));
    if (!loaded) KayitYaz::yenilemeHatasi(*this, kayitlar, shownBefore);
}

QCoro::Task<bool> KresPortfolyoController::ekle(Yeni yeni)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres <= 0) co_return false;
    // Held until the write below has ended, so a second tap in the meantime gets false and sends
    // nothing.
    auto running = eklemeIslemi.begin();
    if (!running) co_return false;
    boost::json::object kayit{{"cocuk_id", yeni.cocukId},
                              {"cocuk_adi", ApiKeys::str(yeni.cocukAdi)},
                              {"baslik", ApiKeys::str(yeni.baslik)},
                              {"tip", ApiKeys::str(yeni.tip)},
                              {"aciklama", ApiKeys::str(yeni.aciklama)},
                              {"gelisim_alani", ApiKeys::str(yeni.gelisimAlani)},
                              {"tarih", ApiKeys::str(ApiKeys::ymd(yeni.tarih))},
                              {"kres_id", kres}};
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::portfolyoEkle(std::move(kayit)), QStringLiteral("Portfolyoya eklendi"));
}

// An id that is not positive is refused before any request is made.
QCoro::Task<bool> KresPortfolyoController::sil(qint64 id)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::portfolyoSil(int(id)), QStringLiteral("Silindi"));
}
