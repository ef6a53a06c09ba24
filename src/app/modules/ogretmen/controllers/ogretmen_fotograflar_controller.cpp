#include "app/modules/ogretmen/controllers/ogretmen_fotograflar_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/galeri_api_service.h"

namespace {

QList<boost::json::object> nesneler(const ApiResponse &r, std::string_view key)
{
    QList<boost::json::object> out;
    const boost::json::object data = r.dataMap();
    if (const auto *liste = data.if_contains(key); liste && liste->is_array()) {
        for (const auto &v : liste->get_array()) {
            if (const auto *o = v.if_object())
                out.append(*o);
        }
    }
    return out;
}

std::optional<int> tamsayi(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return int(v->get_int64());
    if (v->is_uint64())
        return int(v->get_uint64());
    if (v->is_double())
        return int(v->get_double());
    return std::nullopt;
}

QString metin(const boost::json::object &o, std::string_view key)
{
    const auto *v = o.if_contains(key);
    if (!v || !v->is_string())
        return {};
    const auto &s = v->get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QList<boost::json::object> nesnelerOf(const boost::json::value &data, std::string_view key)
{
    ApiResponse r;
    // No answer to read is not "none": the page would say the class has no children or media.
    r.data = ModelOkuma::dataObject(data);
    return nesneler(r, key);
}

} // namespace

void OgretmenFotograflarController::onInit()
{
    spawn(cocuklariYukle());
}

QCoro::Task<> OgretmenFotograflarController::reload()
{
    co_await cocuklariYukle();
}

QCoro::Task<> OgretmenFotograflarController::cocuklariYukle()
{
    auto self = keepAlive();
    // The teacher's classes first: the chips never list the whole nursery.
    const std::optional<QList<qint64>> hazir = co_await OgretmenSinifSecimController::cocukSiniflari(*this, cocuklar);
    if (!hazir)
        co_return;
    const QList<qint64> siniflar = *hazir;
    LoadSource<QList<boost::json::object>> source{
        .fetch = [siniflar] { return OgretmenSinifSecimController::siniflarinCocuklari(siniflar); },
        .decode = [](const boost::json::value &data) { return nesnelerOf(data, "cocuklar"); },
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    const bool loaded = co_await load(cocuklar, std::move(source));
    if (!loaded || isClosed())
        co_return;
    if (cocuklar.value().isEmpty())
        co_return;
    // A refresh keeps the chosen child while it is still in the class.
    const std::optional<boost::json::object> onceki = seciliCocuk.peek();
    const std::optional<int> oncekiId = onceki ? tamsayi(*onceki, "id") : std::nullopt;
    boost::json::object secim = cocuklar.value().first();
    for (const boost::json::object &c : cocuklar.value())
        if (oncekiId && tamsayi(c, "id") == oncekiId) secim = c;
    if (seciliCocuk.peek() != std::optional<boost::json::object>(secim))
        seciliCocuk = secim;
    co_await medyaYukle();
}

QCoro::Task<> OgretmenFotograflarController::medyaYukle()
{
    auto self = keepAlive();
    const std::optional<boost::json::object> cocuk = seciliCocuk.peek();
    if (!cocuk)
        co_return;
    const std::optional<int> cocukId = tamsayi(*cocuk, "id");
    if (!cocukId)
        co_return;
    const QString tarih = seciliTarih.peek().date().toString(QStringLiteral("yyyy-MM-dd"));
    const std::optional<QString> tip = seciliTip.peek();
    LoadSource<QList<boost::json::object>> source{
        .fetch = [id = *cocukId, tarih, tip] { return GaleriApiService::gunMedyalari(id, tarih, tip); },
        .decode = [](const boost::json::value &data) { return nesnelerOf(data, "medya"); },
        .failMessage = QStringLiteral("Medya yüklenemedi"),
    };
    co_await load(medyalar, std::move(source));
}

void OgretmenFotograflarController::tipSec(std::optional<QString> tip)
{
    seciliTip = std::move(tip);
    spawn(medyaYukle());
}

void OgretmenFotograflarController::tarihSec(const QDateTime &tarih)
{
    seciliTarih = tarih;
    spawn(medyaYukle());
}

void OgretmenFotograflarController::sonraki()
{
    tarihSec(seciliTarih.peek().addSecs(24 * 3600));
}

void OgretmenFotograflarController::onceki()
{
    tarihSec(seciliTarih.peek().addSecs(-24 * 3600));
}

void OgretmenFotograflarController::cocukSec(const boost::json::object &cocuk)
{
    seciliCocuk = cocuk;
    spawn(medyaYukle());
}

bool OgretmenFotograflarController::bugunMu() const
{
    return seciliTarih().date() == QDate::currentDate();
}

QCoro::Task<bool> OgretmenFotograflarController::medyaSil(int id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running)
        co_return false;
    const ApiResponse r = co_await GaleriApiService::medyaSil(id);
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Medya silinemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    if (!isClosed() && medyalar.hasValue()) {
        QList<boost::json::object> kalan = medyalar.value();
        kalan.removeIf([id](const boost::json::object &m) { return idOf(m) == id; });
        medyalar.setValue(std::move(kalan));
    }
    AppToast::success(QStringLiteral("Medya silindi"), {.title = QStringLiteral("Silindi")});
    co_return true;
}

QString OgretmenFotograflarController::tipOf(const boost::json::object &m)
{
    const QString tip = metin(m, "tip");
    return tip.isEmpty() ? QStringLiteral("resim") : tip;
}

QString OgretmenFotograflarController::onizlemeOf(const boost::json::object &m)
{
    QString adres = metin(m, "kapak_url");
    if (adres.isEmpty() && tipOf(m) != QLatin1String("video"))
        adres = metin(m, "url");
    return adres.isEmpty() ? QString() : ModelOkuma::absoluteFotoUrl(adres);
}

QString OgretmenFotograflarController::tamAdresOf(const boost::json::object &m)
{
    const QString adres = metin(m, "url");
    return adres.isEmpty() ? QString() : ModelOkuma::absoluteFotoUrl(adres);
}

int OgretmenFotograflarController::idOf(const boost::json::object &m)
{
    return tamsayi(m, "id").value_or(0);
}
