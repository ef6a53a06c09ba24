#include "app/modules/kres/controllers/kres_veli_gorusme_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/modules/kres/controllers/kres_kayit_yaz.h"
#include "app/services/api_services/api_keys.h"
#include "app/services/api_services/kres_yonetim_api_service.h"

#include <exception>

namespace {

QList<boost::json::object> gorusmelerOku(const boost::json::value &data)
{
    return KayitJson::liste(data, {"gorusmeler", "data"});
}

QString birlestir(const boost::json::object &g, std::string_view a, std::string_view b)
{
    return QString(KayitJson::metin(g, a) + QLatin1Char(' ') + KayitJson::metin(g, b)).trimmed();
}

} // namespace

const QList<QPair<QString, QString>> &KresVeliGorusmeController::durumlar()
{
    static const QList<QPair<QString, QString>> list{{kTumu, kTumu},
                                                     {QStringLiteral("beklemede"), QStringLiteral("Beklemede")},
                                                     {QStringLiteral("onaylandi"), QStringLiteral("Onaylandı")},
                                                     {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")},
                                                     {QStringLiteral("iptal"), QStringLiteral("İptal")}};
    return list;
}

QString KresVeliGorusmeController::durumAdi(const QString &code)
{
    return KayitJson::etiket(durumlar(), code);
}

qint64 KresVeliGorusmeController::kresId() { return KayitJson::kresId(); }

qint64 KresVeliGorusmeController::benimId()
{
    auto auth = Di::findShared<KresAuthController>();
    if (!auth) return 0;
    const auto user = auth->user.peek();
    return user ? user->id() : 0;
}

qint64 KresVeliGorusmeController::idOf(const boost::json::object &g) { return KayitJson::id(g); }

QString KresVeliGorusmeController::durumOf(const boost::json::object &g)
{
    return KayitJson::var(g, "durum") ? KayitJson::metin(g, "durum") : QStringLiteral("beklemede");
}

QString KresVeliGorusmeController::veliAdi(const boost::json::object &g)
{
    const QString s = KayitJson::metin(g, "veli_adi").trimmed();
    return s.isEmpty() ? birlestir(g, "veli_ad", "veli_soyad") : s;
}

QString KresVeliGorusmeController::cocukAdi(const boost::json::object &g)
{
    const QString s = KayitJson::metin(g, "cocuk_adi").trimmed();
    return s.isEmpty() ? birlestir(g, "cocuk_ad", "cocuk_soyad") : s;
}

void KresVeliGorusmeController::onInit()
{
    spawn(load());
    spawn(velileriYukle());
}

QList<boost::json::object> KresVeliGorusmeController::gorusmeler() const
{
    return liste.hasValue() ? liste.value() : QList<boost::json::object>();
}

QList<boost::json::object> KresVeliGorusmeController::gorusmelerFiltrelenmis() const
{
    const QList<boost::json::object> all = gorusmeler();
    const QString q = KayitJson::kucuk(arama().trimmed());
    if (q.isEmpty()) return all;
    QList<boost::json::object> out;
    for (const auto &g : all) {
        const QStringList alanlar{KayitJson::metin(g, "veli_adi"), KayitJson::metin(g, "cocuk_adi"),
                                  KayitJson::metin(g, "veli_ad") + QLatin1Char(' ') + KayitJson::metin(g, "veli_soyad"),
                                  KayitJson::metin(g, "cocuk_ad") + QLatin1Char(' ') + KayitJson::metin(g, "cocuk_soyad"),
                                  KayitJson::metin(g, "konu")};
        for (const QString &a : alanlar) {
            if (KayitJson::kucuk(a).contains(q)) {
                out.append(g);
                break;
            }
        }
    }
    return out;
}

qint64 KresVeliGorusmeController::bekleyenSayisi() const
{
    return KayitJson::durumSayisi(gorusmeler(), u"beklemede");
}

qint64 KresVeliGorusmeController::bugunSayisi(QDate bugun) const
{
    const QString prefix = ApiKeys::ymd(bugun);
    qint64 n = 0;
    for (const auto &g : gorusmeler())
        if (KayitJson::metin(g, "tarih").startsWith(prefix)) ++n;
    return n;
}

QCoro::Task<> KresVeliGorusmeController::load()
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres == 0) {
        if (!liste.hasValue()) liste.setError(KayitJson::kKurumYok);
        co_return;
    }
    std::optional<QString> d;
    if (durum.peek() != kTumu) d = durum.peek();
    LoadSource<QList<boost::json::object>> source{
        .fetch = [kres, d] { return KresYonetimApiService::gorusmelerGetir(int(kres), d); },
        .decode = &gorusmelerOku,
        .failMessage = QStringLiteral("Görüşmeler yüklenemedi"),
    };
    const bool shownBefore = liste.hasValue();
    const bool ok = co_await load(liste, std::move(source));
    if (!ok && !isClosed() && shownBefore && liste.peekPhase() != LoadPhase::loading && !liste.error().isEmpty())
        AppToast::error(liste.error());
}

QCoro::Task<> KresVeliGorusmeController::velileriYukle(bool force)
{
    auto self = keepAlive();
    if (!force && veliler.hasValue()) co_return;
    const qint64 kres = kresId();
    if (kres == 0) {
        if (!veliler.hasValue()) veliler.setError(KayitJson::kKurumYok);
        co_return;
    }
    LoadSource<QList<boost::json::object>> source{
        .fetch = [kres] { return KresYonetimApiService::velilerGetir(int(kres)); },
        .decode = [](const boost::json::value &data) { return KayitJson::liste(data, {"veliler"}); },
        .failMessage = QStringLiteral("Veliler yüklenemedi"),
    };
    co_await load(veliler, std::move(source));
}

QCoro::Task<bool> KresVeliGorusmeController::ekle(boost::json::object fields)
{
    auto self = keepAlive();
    const qint64 kres = kresId();
    if (kres == 0) co_return false;
    auto running = eklemeIslemi.begin();
    if (!running) co_return false;
    fields["kres_id"] = kres;
    if (!fields.contains("durum")) fields["durum"] = "beklemede";
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::gorusmeEkle(std::move(fields)), QStringLiteral("Görüşme eklendi"));
}

QCoro::Task<bool> KresVeliGorusmeController::durumGuncelle(qint64 id, QString code, std::optional<QString> notlar)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    auto running = durumIslemi.begin();
    if (!running) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::gorusmeDurumGuncelle(int(id), code, notlar), QStringLiteral("Durum güncellendi"));
}

QCoro::Task<bool> KresVeliGorusmeController::sil(qint64 id)
{
    auto self = keepAlive();
    if (id <= 0) co_return false;
    co_return co_await KayitYaz::yaz(*this, KresYonetimApiService::gorusmeSil(int(id)), QStringLiteral("Silindi"));
}

void KresVeliGorusmeController::setDurum(const QString &code)
{
    durum = code;
    spawn(load());
}
