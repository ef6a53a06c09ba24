#include "app/modules/ogretmen/controllers/ogretmen_dashboard_controller.h"

#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/services/api_services/cocuklar_api_service.h"
#include "app/services/api_services/gorusmeler_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"

#include <QCoroFuture>
#include <boost/json.hpp>

#include <cmath>

namespace json = boost::json;

namespace {
QString text(const json::object &o, const char *k)
{
    const json::value *v = o.if_contains(k);
    if (!v || v->is_null()) return {};
    if (v->is_string()) return QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size()));
    if (v->is_int64()) return QString::number(v->as_int64());
    if (v->is_double()) return QString::number(v->as_double());
    return {};
}

std::optional<qint64> number(const json::object &o, const char *k)
{
    const json::value *v = o.if_contains(k);
    if (!v) return std::nullopt;
    if (v->is_int64()) return v->as_int64();
    if (v->is_uint64()) return qint64(v->as_uint64());
    if (v->is_double() && std::isfinite(v->as_double())) return qint64(v->as_double());
    return std::nullopt;
}

QList<json::object> rows(const ApiResponse &r, const char *key)
{
    QList<json::object> out;
    const json::object data = r.dataMap();
    const json::value *v = data.if_contains(key);
    if (v && v->is_array())
        for (const json::value &e : v->as_array())
            if (e.is_object()) out.append(e.as_object());
    return out;
}
} // namespace

void OgretmenDashboardController::onInit() { joinRefresh(OgretmenPage::home); }

QCoro::Task<> OgretmenDashboardController::yukle()
{
    auto self = keepAlive();
    const int nesil = ++m_nesil;
    yukleniyor = true;
    hata = false;
    const QDate bugun = (_nowForTests ? _nowForTests() : QDateTime::currentDateTime()).date();
    auto hataVar = std::make_shared<bool>(false);
    bool patladi = false;
    try {
        QCoro::Task<> a = cocuklarYukle(bugun, hataVar, nesil);
        QCoro::Task<> b = sinifYukle(bugun, hataVar, nesil);
        QCoro::Task<> c = gorusmeYukle(hataVar, nesil);
        co_await std::move(a);
        co_await std::move(b);
        co_await std::move(c);
    } catch (...) {
        patladi = true;
    }
    if (isClosed()) co_return;
    // The figures follow every answer; the flags follow the newest load.
    if (nesil != m_nesil) co_return;
    hata = patladi || *hataVar;
    yukleniyor = false;
}

QCoro::Task<> OgretmenDashboardController::cocuklarYukle(QDate bugun, std::shared_ptr<bool> hataVar, int)
{
    auto self = keepAlive();
    const ApiResponse r = co_await CocuklarApiService::list({});
    if (isClosed()) co_return;
    if (!r.success) {
        *hataVar = true;
        co_return;
    }
    const QList<json::object> list = rows(r, "cocuklar");
    QStringList dogum;
    QList<std::optional<qint64>> siniflar;
    for (const json::object &o : list) {
        siniflar.append(number(o, "sinif_id"));
        const QString d = text(o, "dogum_tarihi").trimmed();
        if (d.isEmpty()) continue;
        QDate date = QDate::fromString(d.left(10), Qt::ISODate);
        if (!date.isValid()) date = QDateTime::fromString(d, Qt::ISODate).date();
        if (!date.isValid()) continue;
        if (date.month() == bugun.month() && date.day() == bugun.day())
            dogum.append(QString(text(o, "ad") + QLatin1Char(' ') + text(o, "soyad")).trimmed());
    }
    toplamCocuk = std::optional<int>(int(list.size()));
    dogumGunleri = dogum;
    m_cocukSiniflari = siniflar;
    m_cocuklarGeldi = true;
    // The chosen class's headcount, once the choice is known (sinifYukle sets it otherwise).
    auto &secim = OgretmenSinifSecimController::shared();
    if (secim.yuklendi.peek()) {
        const std::optional<qint64> s = secim.secili.peek();
        int n = 0;
        for (const auto &id : siniflar)
            if (!s || (id && *id == *s)) ++n;
        sinifCocuk = std::optional<int>(n);
    }
}

QCoro::Task<> OgretmenDashboardController::sinifYukle(QDate bugun, std::shared_ptr<bool> hataVar, int)
{
    auto self = keepAlive();
    try {
        auto &secim = OgretmenSinifSecimController::shared();
        if (!secim.yuklendi.peek()) co_await secim.yukle();
        if (isClosed()) co_return;
        const std::optional<qint64> sinif = OgretmenSinifSecimController::shared().secili.peek();
        if (m_cocuklarGeldi) {
            int n = 0;
            for (const auto &id : m_cocukSiniflari)
                if (!sinif || (id && *id == *sinif)) ++n;
            sinifCocuk = std::optional<int>(n);
        }
        YoklamaApiService::ListArgs args;
        args.tarih = bugun;
        if (sinif) args.sinifId = int(*sinif);
        const ApiResponse y = co_await YoklamaApiService::listYanit(args);
        if (isClosed()) co_return;
        // A failed read is no "not entered today": the count stays and the strip says it failed.
        if (!y.success) {
            *hataVar = true;
        } else {
            yoklamaSayisi = std::optional<int>(int(rows(y, "yoklamalar").size()));
        }
        if (sinif && *sinif >= 1) {
            const ApiResponse e = co_await GunSonuApiService::eksik(int(*sinif), bugun.toString(Qt::ISODate));
            if (isClosed()) co_return;
            if (!e.success)
                *hataVar = true;
            else
                eksikGunSonu = std::optional<int>(int(number(e.dataMap(), "eksik").value_or(0)));
        }
    } catch (...) {
        *hataVar = true;
    }
}

QCoro::Task<> OgretmenDashboardController::gorusmeYukle(std::shared_ptr<bool> hataVar, int)
{
    auto self = keepAlive();
    GorusmelerApiService::ListArgs args;
    args.durum = QStringLiteral("beklemede");
    const ApiResponse r = co_await GorusmelerApiService::list(args);
    if (isClosed()) co_return;
    if (!r.success) {
        *hataVar = true;
        co_return;
    }
    int n = 0;
    for (const json::object &o : rows(r, "gorusmeler"))
        if (text(o, "baslatan_rol") != QLatin1String("ogretmen")) ++n;
    bekleyenGorusme = std::optional<int>(n);
}
