/*
 * Reads and writes meal menus by day or by month and keeps typed text in a draft per day. Choosing
 * a day or month clears the matching state and starts a load. Fields come from alanlar(), which
 * puts a draft before the loaded menu; yaz() creates that draft, and kaydet() sends it, drops it
 * once the backend accepts, and reads the day again if it is still shown.
 */
#include "app/modules/ogretmen/controllers/ogretmen_yemek_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/yemek_api_service.h"
#include "app/services/cache_service.h"

#include <boost/json.hpp>

namespace {
// A day without a menu is answered as "not found": that is no menu, not a failure.
QCoro::Task<ApiResponse> gunuGetir(QString gun)
{
    ApiResponse r = co_await YemekApiService::get(gun);
    // The rewritten answer carries a null menu, which the decoder in yukle() turns into no value,
    // so the day counts as loaded and can be saved.
    if (!r.success && r.statusCode == 404) {
        r.success = true;
        r.data = boost::json::object{{"menu", nullptr}};
    }
    co_return r;
}
} // namespace

OgretmenYemekController::Ogunler OgretmenYemekController::alanlar(const QDate &gun) const
{
    // A draft wins whole, even where one of its fields is empty. Without one, only the shown day
    // can give text, since menu holds no other; another day reads as four empty strings.
    if (const auto it = m_taslak.constFind(gun); it != m_taslak.constEnd()) return *it;
    Ogunler o;
    if (gun == tarih.peek() && menu.hasValue() && menu.value()) {
        const YemekMenuModel &m = *menu.value();
        o = {m.kahvalti().value_or(QString()), m.ogle().value_or(QString()), m.ikindi().value_or(QString()), m.notlar().value_or(QString())};
    }
    return o;
}

void OgretmenYemekController::yaz(const QDate &gun, int alan, const QString &metin)
{
    // The first edit copies all four fields, because from then on alanlar() returns the draft
    // alone. With lunch "A" stored and breakfast typed as "B", the draft becomes "B", "A" and the
    // rest as loaded. alan must be 0 to 3.
    if (!m_taslak.contains(gun)) m_taslak.insert(gun, alanlar(gun));
    m_taslak[gun][std::size_t(alan)] = metin;
}

QCoro::Task<> OgretmenYemekController::reload()
{
    if (aylikMod.peek()) return aylikYukle(true);
    return yukle(true);
}

QCoro::Task<> OgretmenYemekController::yukle(bool forceRefresh)
{
    const QString gun = tarihStr();
    LoadSource<std::optional<YemekMenuModel>> source{
                      .fetch = [gun] { return gunuGetir(gun); },
                      .decode = [](const boost::json::value &data) -> std::optional<YemekMenuModel> {
                          const boost::json::value *m = ModelOkuma::dataObject(data).if_contains("menu");
                          if (!m || !m->is_object()) return std::nullopt;
                          return YemekMenuModel::fromJson(m->as_object());
                      },
                      .cacheKey = QStringLiteral("yemek:tarih=") + gun,
                      .ttl = std::chrono::seconds(3600),
                      .failMessage = QStringLiteral("Menü yüklenemedi"),
                  };
    co_await load(menu, std::move(source),
                  forceRefresh);
}

QCoro::Task<> OgretmenYemekController::aylikYukle(bool forceRefresh)
{
    const QString ayStr = ay.peek().toString(QStringLiteral("yyyy-MM"));
    LoadSource<QMap<QString, YemekMenuModel>> source{
                      .fetch = [ayStr] { return YemekApiService::liste(ayStr); },
                      .decode = [](const boost::json::value &data) -> QMap<QString, YemekMenuModel> {
                          QMap<QString, YemekMenuModel> harita;
                          for (const YemekMenuModel &m : ModelOkuma::recordList<YemekMenuModel>(ModelOkuma::dataObject(data), "menuler"))
                              harita.insert(m.tarih().date().toString(QStringLiteral("yyyy-MM-dd")), m);
                          return harita;
                      },
                      .cacheKey = QStringLiteral("yemek:ay=") + ayStr,
                      .ttl = std::chrono::seconds(3600),
                      .failMessage = QStringLiteral("Aylık menü yüklenemedi"),
                  };
    co_await load(aylik, std::move(source),
                  forceRefresh);
}

void OgretmenYemekController::gunSec(QDate gun)
{
    if (!gun.isValid()) return;
    // Done before the same-day test, so choosing the shown day from the month view still returns
    // to daily mode.
    aylikMod = false;
    if (gun == tarih.peek()) return;
    tarih = gun;
    // The previous day's menu is not this day's: its late answer is dropped.
    menu.reset();
    spawn(yukle());
}

void OgretmenYemekController::aySec(QDate ilkGun)
{
    // Whole dates are compared while the request uses only year and month, so callers pass the
    // first of the month: 15 May after 1 May would load May again.
    if (!ilkGun.isValid() || ilkGun == ay.peek()) return;
    ay = ilkGun;
    aylik.reset();
    spawn(aylikYukle());
}

void OgretmenYemekController::modSec(bool aylikMi)
{
    aylikMod = aylikMi;
    // A failed month is not asked again by switching modes; reload() does that.
    if (aylikMi && !aylik.hasValue() && aylik.peekPhase() != LoadPhase::error) spawn(aylikYukle());
}

QCoro::Task<bool> OgretmenYemekController::kaydet()
{
    auto self = keepAlive();
    // Only over a day whose menu was read: never an empty form over a stored menu.
    if (!menu.hasValue()) co_return false;
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // Day and text are taken before the wait, so a change of day meanwhile does not redirect the
    // save.
    const QDate gun = tarih.peek();
    const Ogunler o = alanlar(gun);
    const ApiResponse r = co_await YemekApiService::kaydet(gun.toString(QStringLiteral("yyyy-MM-dd")), o[0].trimmed(), o[1].trimmed(),
                                                          o[2].trimmed(), o[3].trimmed());
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    m_taslak.remove(gun);
    // The prefix covers both the day and the month keys, as a saved day also changes its month's
    // list.
    CacheService::removePrefix(QStringLiteral("yemek:"));
    if (gun == tarih.peek()) co_await yukle(true);
    if (isClosed()) co_return false;
    AppToast::success(QStringLiteral("Yemek menüsü kaydedildi"));
    co_return true;
}
