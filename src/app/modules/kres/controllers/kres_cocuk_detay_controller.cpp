#include "app/modules/kres/controllers/kres_cocuk_detay_controller.h"

#include "app/core/format/app_input.h"
#include "app/records/json_parse.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/gozlem_api_service.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "platform/reactive/di.h"

#include <QRegularExpression>

#include <boost/json.hpp>

namespace json = boost::json;

namespace {

QList<json::object> nesneler(const json::object &o, std::string_view key)
{
    QList<json::object> out;
    const json::value *v = o.if_contains(key);
    if (const auto *a = v ? v->if_array() : nullptr) {
        for (const json::value &e : *a) {
            if (const auto *m = e.if_object()) out.append(*m);
        }
    }
    return out;
}

json::object nesne(const json::object &o, std::string_view key)
{
    const json::value *v = o.if_contains(key);
    const auto *m = v ? v->if_object() : nullptr;
    return m ? *m : json::object();
}

QString metinOf(const json::object &o, std::string_view key)
{
    const json::value *v = o.if_contains(key);
    return v ? JsonParse::textForm(*v) : QString();
}

QString durumOf(const json::object &o, const char *yedek)
{
    const json::value *v = o.if_contains("durum");
    if (!v || v->is_null()) return QString::fromUtf8(yedek);
    return JsonParse::textForm(*v);
}

QList<GozlemNotu> gozlemCozumle(const json::value &data)
{
    QList<GozlemNotu> out;
    const auto *o = data.if_object();
    // An answer without its object is a failed load, never "no notes".
    if (!o) throw ModelHatasi("data", "not an object");
    const json::value *v = o->if_contains("kayitlar");
    const auto *a = v ? v->if_array() : nullptr;
    if (!a) return out;
    for (const json::value &e : *a) {
        if (const auto *m = e.if_object()) out.append(GozlemNotu::fromJson(*m));
    }
    return out;
}

} // namespace

CocukOzeti CocukOzeti::fromJson(const json::value &data)
{
    CocukOzeti out;
    const auto *o = data.if_object();
    if (!o) throw ModelHatasi("data", "not an object");
    out.cocuk = nesne(*o, "cocuk");
    out.saglik = nesneler(*o, "saglik");
    out.portfolyo = nesneler(*o, "portfolyo");
    out.devamsizlik = nesneler(*o, "devamsizlik");
    out.odemeler = nesneler(*o, "odemeler");
    out.veliler = nesneler(*o, "veliler");
    out.ozet = nesne(*o, "ozet");
    return out;
}

double CocukOzeti::devamYuzdesi() const
{
    if (const json::value *v = ozet.if_contains("devam_yuzdesi"); v && v->is_number()) return v->to_number<double>();
    if (devamsizlik.isEmpty()) return 0;
    int gelen = 0;
    for (const json::object &e : devamsizlik) {
        const json::value *d = e.if_contains("durum");
        const QString kod = d && !d->is_null() ? JsonParse::textForm(*d) : QString();
        if (kod == QLatin1String("geldi") || kod == QLatin1String("gec_geldi")) ++gelen;
    }
    return 100.0 * gelen / double(devamsizlik.size());
}

qint64 CocukOzeti::bekleyenOdemeSayisi() const
{
    if (const json::value *v = ozet.if_contains("bekleyen_odeme")) {
        if (v->is_number()) return JsonParse::truncate(v->to_number<double>());
        if (v->is_string()) {
            if (const auto d = JsonParse::asDoubleOrNull(*v)) return JsonParse::truncate(*d);
        }
    }
    qint64 n = 0;
    for (const json::object &e : odemeler) {
        const QString d = durumOf(e, "bekliyor");
        if (d == QLatin1String("odenmedi") || d == QLatin1String("gecikti") || d == QLatin1String("kismi")) ++n;
    }
    return n;
}

QString CocukOzeti::adSoyad(const QString &yedek) const
{
    if (const json::value *v = cocuk.if_contains("ad_soyad"); v && !v->is_null()) return JsonParse::textForm(*v).trimmed();
    const json::value *ad = cocuk.if_contains("ad");
    const QString ilk = ad && !ad->is_null() ? JsonParse::textForm(*ad) : yedek;
    return QString(ilk + QLatin1Char(' ') + metinOf(cocuk, "soyad")).trimmed();
}

qint64 KresCocukDetayController::kresId()
{
    auto auth = Di::findShared<KresAuthController>();
    if (!auth) return 0;
    const auto user = auth->user.peek();
    return user ? user->kresId().value_or(0) : 0;
}

double KresCocukDetayController::tutar(const json::value *v)
{
    if (!v || v->is_null()) return 0;
    if (v->is_number()) return v->to_number<double>();
    const QString metin = JsonParse::textForm(*v).trimmed();
    if (metin.isEmpty()) return 0;
    // A dot followed by exactly three digits groups thousands ("1.500"); otherwise a text
    // without a comma is a plain decimal ("1500.50").
    static const QRegularExpression gruplu(QStringLiteral("\\.\\d{3}(\\D|$)"));
    if (!metin.contains(QLatin1Char(',')) && !gruplu.match(metin).hasMatch()) {
        if (const auto d = JsonParse::parseDouble(metin.toStdString())) return *d;
    }
    const InputRead<double> tr = AppInput::decimal(metin);
    if (tr.ok()) return *tr.value;
    if (const auto d = JsonParse::parseDouble(metin.toStdString())) return *d;
    return 0;
}

QString KresCocukDetayController::durumAdi(const QString &kod)
{
    if (kod == QLatin1String("geldi")) return QStringLiteral("Geldi");
    if (kod == QLatin1String("gec_geldi")) return QStringLiteral("Geç");
    if (kod == QLatin1String("izinli")) return QStringLiteral("İzinli");
    if (kod == QLatin1String("gelmedi")) return QStringLiteral("Gelmedi");
    return kod;
}

QString KresCocukDetayController::mutlakAdres(const QString &adres)
{
    return ModelOkuma::absoluteFotoUrl(adres);
}

QCoro::Task<> KresCocukDetayController::reload()
{
    if (_cocukId) co_await yukle(*_cocukId);
}

QCoro::Task<> KresCocukDetayController::yukle(qint64 cocukId)
{
    auto self = keepAlive();
    if (isClosed()) co_return;
    _cocukId = cocukId;
    const qint64 kurum = kresId();
    if (kurum <= 0) {
        if (!ozet.hasValue()) ozet.setError(QStringLiteral("Kurum bilgisi bulunamadı"));
        co_return;
    }
    if (cocukId <= 0) {
        // No child to ask about: a request for id 0 could only fail or answer another record.
        if (!ozet.hasValue()) ozet.setError(QStringLiteral("Çocuk bulunamadı"));
        gozlemler.setValue({});
        co_return;
    }
    LoadSource<CocukOzeti> source{
        .fetch = [kurum, cocukId] { return KresYonetimApiService::cocukOzet(int(kurum), int(cocukId)); },
        .decode = &CocukOzeti::fromJson,
        .failMessage = QStringLiteral("Çocuk bilgileri yüklenemedi"),
    };
    co_await load(ozet, std::move(source));
    if (isClosed()) co_return;
    spawn(gozlemYukle());
}

QCoro::Task<> KresCocukDetayController::gozlemYukle()
{
    auto self = keepAlive();
    if (isClosed()) co_return;
    if (!_cocukId || *_cocukId <= 0) {
        gozlemler.setValue({});
        co_return;
    }
    const qint64 id = *_cocukId;
    LoadSource<QList<GozlemNotu>> source{
        .fetch = [id] { return GozlemApiService::list(int(id)); },
        .decode = &gozlemCozumle,
        .failMessage = QStringLiteral("Gözlemler yüklenemedi"),
    };
    co_await load(gozlemler, std::move(source));
}
