/*
 * Gathers the teacher's home figures from three separate loads: the children with today's
 * birthdays, the chosen class's attendance and missing reports, and the waiting meeting requests.
 * The getters turn these states into optional numbers, where none means not known yet and 0 is a
 * real count. The class summary remembers which class it was read for, so figures of a class left
 * behind are withheld until the new ones arrive. Both the children and the summary need the
 * teacher's class list first, from the shared class selection controller.
 */
#include "app/modules/ogretmen/controllers/ogretmen_dashboard_controller.h"

#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/modules/ogretmen/navigation/ogretmen_page.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/gorusmeler_api_service.h"
#include "app/services/api_services/gun_sonu_api_service.h"
#include "app/services/api_services/yoklama_api_service.h"

#include <QCoroFuture>
#include <boost/json.hpp>

#include <cmath>

namespace json = boost::json;

namespace {
// Numbers are turned into digits, so an id sent as 12 reads as "12". A missing key, null or any
// other kind of value gives an empty string.
QString text(const json::object &o, const char *k)
{
    const json::value *v = o.if_contains(k);
    if (!v || v->is_null()) return {};
    if (v->is_string()) return QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size()));
    if (v->is_int64()) return QString::number(v->as_int64());
    if (v->is_double()) return QString::number(v->as_double());
    return {};
}

// None is kept apart from 0 so that callers choose their own default. A fraction is cut, 3.7 to 3,
// and a numeric string is not converted.
std::optional<qint64> number(const json::object &o, const char *k)
{
    const json::value *v = o.if_contains(k);
    if (!v) return std::nullopt;
    if (v->is_int64()) return v->as_int64();
    if (v->is_uint64()) return qint64(v->as_uint64());
    // Converting an infinity or NaN to an integer is undefined, hence the finite test.
    if (v->is_double() && std::isfinite(v->as_double())) return qint64(v->as_double());
    return std::nullopt;
}

// A missing or wrongly shaped array gives an empty list, and elements that are no objects drop
// out, so the size counts usable rows only.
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

void OgretmenDashboardController::onInit()
{
    joinRefresh(OgretmenPage::home);
    // Another class chosen (on any teacher page): its figures, not the previous class's.
    auto &secim = OgretmenSinifSecimController::shared();
    own(secim.secili.listen([this](const std::optional<qint64> &) {
        // Only the class summary is read again: the meetings do not depend on the chosen class,
        // and the children are already held with their class ids for `sinifCocuk` to count.
        if (!isClosed() && !sinifGuncel())
            spawn(sinifYukle((_nowForTests ? _nowForTests() : QDateTime::currentDateTime()).date()));
    }));
}

bool OgretmenDashboardController::sinifGuncel() const
{
    // With class 5 chosen, a summary read for class 3 is not current, even though it is a loaded
    // value.
    return sinifOzeti.hasValue() && sinifOzeti.value().sinif == OgretmenSinifSecimController::shared().secili();
}

std::optional<int> OgretmenDashboardController::toplamCocuk() const
{
    if (!cocuklar.hasValue()) return std::nullopt;
    return cocuklar.value().toplam;
}

std::optional<int> OgretmenDashboardController::sinifCocuk() const
{
    auto &secim = OgretmenSinifSecimController::shared();
    // Waits for the class list as well, since until then an absent choice would count every child.
    if (!cocuklar.hasValue() || !secim.yuklendi()) return std::nullopt;
    const std::optional<qint64> s = secim.secili();
    int n = 0;
    // For class ids 3, 3, 5 and none, class 3 gives 2, while no chosen class gives 4. A child
    // without a class is counted only in the second case.
    for (const auto &id : cocuklar.value().siniflar)
        if (!s || (id && *id == *s)) ++n;
    return n;
}

std::optional<int> OgretmenDashboardController::yoklamaSayisi() const
{
    if (!sinifGuncel()) return std::nullopt;
    return sinifOzeti.value().yoklama;
}

std::optional<int> OgretmenDashboardController::eksikGunSonu() const
{
    if (!sinifGuncel()) return std::nullopt;
    return sinifOzeti.value().eksik;
}

std::optional<int> OgretmenDashboardController::bekleyenGorusme() const
{
    if (!gorusmeler.hasValue()) return std::nullopt;
    return gorusmeler.value();
}

QStringList OgretmenDashboardController::dogumGunleri() const
{
    if (!cocuklar.hasValue()) return {};
    return cocuklar.value().dogumGunleri;
}

bool OgretmenDashboardController::hata() const
{
    // One failed load is enough, even if the other two have figures to show.
    return !cocuklar.error().isEmpty() || !sinifOzeti.error().isEmpty() || !gorusmeler.error().isEmpty();
}

bool OgretmenDashboardController::yukleniyor() const
{
    return cocuklar.isLoading() || sinifOzeti.isLoading() || gorusmeler.isLoading();
}

QCoro::Task<> OgretmenDashboardController::yukle()
{
    auto self = keepAlive();
    // Taken once, so the birthdays and the attendance refer to the same day even if midnight
    // passes during the loads.
    const QDate bugun = (_nowForTests ? _nowForTests() : QDateTime::currentDateTime()).date();
    // A QCoro task starts running when it is called, so the three loads overlap; the awaits below
    // only wait for all of them to end.
    QCoro::Task<> a = cocuklarYukle(bugun);
    QCoro::Task<> b = sinifYukle(bugun);
    QCoro::Task<> c = gorusmeYukle();
    co_await std::move(a);
    co_await std::move(b);
    co_await std::move(c);
}

QCoro::Task<> OgretmenDashboardController::cocuklarYukle(QDate bugun)
{
    auto self = keepAlive();
    // The teacher's classes first: "Sınıf Mevcudu" never counts the whole nursery.
    const std::optional<QList<qint64>> hazir = co_await OgretmenSinifSecimController::cocukSiniflari(*this, cocuklar);
    // Without the class ids no request for children is made.
    if (!hazir) co_return;
    const QList<qint64> siniflar = *hazir;
    LoadSource<CocukOzeti> source{
        .fetch = [siniflar] { return OgretmenSinifSecimController::siniflarinCocuklari(siniflar); },
        .decode = [bugun](const json::value &data) {
            // `rows` works on a response, so the bare data is wrapped in one.
            ApiResponse r;
            r.data = data;
            const QList<json::object> list = rows(r, "cocuklar");
            CocukOzeti out;
            out.toplam = int(list.size());
            for (const json::object &o : list) {
                // Appended before the birth date is looked at, and also when there is no class id,
                // so the list keeps one entry per child.
                out.siniflar.append(number(o, "sinif_id"));
                const QString d = text(o, "dogum_tarihi").trimmed();
                if (d.isEmpty()) continue;
                // The first ten characters are the date part: "2020-05-14T00:00:00" gives 14 May
                // 2020.
                QDate date = QDate::fromString(d.left(10), Qt::ISODate);
                // Second try with the whole text as a date and time. If that fails too, the child
                // has no birthday here but stays in the counts.
                if (!date.isValid()) date = QDateTime::fromString(d, Qt::ISODate).date();
                if (!date.isValid()) continue;
                // The year is ignored: a child born on 14 May 2020 is listed on every 14 May.
                if (date.month() == bugun.month() && date.day() == bugun.day())
                    out.dogumGunleri.append(QString(text(o, "ad") + QLatin1Char(' ') + text(o, "soyad")).trimmed());
            }
            return out;
        },
        .failMessage = QStringLiteral("Çocuklar yüklenemedi"),
    };
    co_await load(cocuklar, std::move(source));
}

QCoro::Task<> OgretmenDashboardController::sinifYukle(QDate bugun)
{
    auto self = keepAlive();
    auto &secim = OgretmenSinifSecimController::shared();
    auto secimSelf = secim.keepAlive();
    // A class list that failed before is asked for again, so retrying the summary also retries the
    // list it depends on.
    if (!secim.yuklendi() || !secim.hata().isEmpty()) co_await secim.yukle();
    if (isClosed()) co_return;
    // Read after the wait, because loading the classes may change the choice.
    const std::optional<qint64> sinif = secim.secili.peek();
    // A failed list matters only when no class is chosen; with one, the summary can still be read.
    if (!sinif && !secim.hata().isEmpty()) {
        // Without the class list the summary would count the whole nursery.
        sinifOzeti.setError(secim.hata());
        co_return;
    }
    if (!sinif) {
        // No class of the teacher's: nothing entered, never the nursery's attendance.
        sinifOzeti.setValue({});
        co_return;
    }
    // One answer for the class: its attendance entries and, with a class, its missing reports.
    LoadSource<SinifOzeti> source{
        .fetch = [sinif, bugun]() -> QCoro::Task<ApiResponse> {
            YoklamaApiService::ListArgs args;
            args.tarih = bugun;
            // A class is certain here, as both cases without one returned above.
            args.sinifId = int(*sinif);
            ApiResponse y = co_await YoklamaApiService::listYanit(args);
            // A failed read is no "not entered today": the count stays and the strip says so.
            if (!y.success) co_return y;
            // An answer without its rows is a failed read too, not "nothing entered".
            if (!y.data.is_object()) {
                y.success = false;
                co_return y;
            }
            // With 12 attendance rows and 3 missing reports the joined data is {"yoklama": 12,
            // "eksik": 3}.
            json::object data{{"yoklama", rows(y, "yoklamalar").size()}};
            // For an id below 1 the second request is left out and "eksik" stays absent, which
            // leaves the field at its default in the decoder.
            if (*sinif >= 1) {
                ApiResponse e = co_await GunSonuApiService::eksik(int(*sinif), bugun.toString(Qt::ISODate));
                if (!e.success) co_return e;
                if (!e.data.is_object()) {
                    e.success = false;
                    co_return e;
                }
                data["eksik"] = number(e.dataMap(), "eksik").value_or(0);
            }
            ApiResponse out;
            out.success = true;
            out.statusCode = 200;
            out.data = std::move(data);
            co_return out;
        },
        .decode = [sinif](const json::value &data) {
            SinifOzeti out;
            // The class captured when the request was made, not the one chosen now; `sinifGuncel`
            // relies on this to notice a change during the load.
            out.sinif = sinif;
            // Throws if the data is no object; the fetch above builds one for every success.
            const json::object &o = data.as_object();
            out.yoklama = int(number(o, "yoklama").value_or(0));
            if (const auto e = number(o, "eksik")) out.eksik = int(*e);
            return out;
        },
        .failMessage = QStringLiteral("Yoklama özeti yüklenemedi"),
    };
    co_await load(sinifOzeti, std::move(source));
}

QCoro::Task<> OgretmenDashboardController::gorusmeYukle()
{
    auto self = keepAlive();
    LoadSource<int> source{
        .fetch = [] {
            GorusmelerApiService::ListArgs args;
            args.durum = QStringLiteral("beklemede");
            return GorusmelerApiService::list(args);
        },
        .decode = [](const json::value &data) {
            ApiResponse r;
            r.data = ModelOkuma::dataObject(data);
            int n = 0;
            // Requests the teacher started are not waiting for the teacher. A row without the role
            // reads as an empty string and is counted: "veli", "ogretmen" and a missing role give
            // 2.
            for (const json::object &o : rows(r, "gorusmeler"))
                if (text(o, "baslatan_rol") != QLatin1String("ogretmen")) ++n;
            return n;
        },
        .failMessage = QStringLiteral("Görüşmeler yüklenemedi"),
    };
    co_await load(gorusmeler, std::move(source));
}
