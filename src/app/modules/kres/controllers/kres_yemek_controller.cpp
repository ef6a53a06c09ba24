/*
 * Loads and saves meal menus as a day, a month and a weekly template, each held in its own load
 * state. Day and month answers are cached under keys that begin with "yemek:"; the template load
 * names no cache key. A typed draft covers the loaded day's menu until the day or the mode changes
 * or that day is saved. Each successful save clears the cached menus and resets, updates or
 * reloads the states it affects, so the order of these steps matters.
 */
#include "app/modules/kres/controllers/kres_yemek_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_ders_controller.h"
#include "app/modules/kres/controllers/kres_kayit_json.h"
#include "app/services/api_services/yemek_api_service.h"
#include "app/services/cache_service.h"

#include <boost/json.hpp>

#include <stdexcept>

namespace {

// The prefix covers the keys of both dayKey() and ayKey(), since a save in one view makes the
// other's cached answer stale.
void cacheBust() { CacheService::removePrefix(QStringLiteral("yemek:")); }

// A day without a menu is answered as "not found": that is no menu, not a failure.
QCoro::Task<ApiResponse> gunuGetir(QString gun)
{
    ApiResponse r = co_await YemekApiService::get(gun);
    // Turned into a success, the answer passes through menuOku() and gives `gun` an empty menu.
    // kaydet() refuses a day without a value, so a failure here would leave an empty day
    // impossible to fill in.
    if (!r.success && r.statusCode == 404) {
        r.success = true;
        r.data = boost::json::object{{"menu", nullptr}};
    }
    co_return r;
}

} // namespace

KresYemekController::Menu KresYemekController::Menu::fromJson(const boost::json::object &o)
{
    return {ModelOkuma::text(o, "kahvalti"), ModelOkuma::text(o, "ogle"), ModelOkuma::text(o, "ikindi"), ModelOkuma::text(o, "notlar")};
}

qint64 KresYemekController::kresId() { return KayitJson::kresId(); }

KresYemekController::Menu KresYemekController::menuOku(const boost::json::value &data)
{
    const auto *o = data.if_object();
    if (!o) throw std::runtime_error("menu");
    const auto *m = o->if_contains("menu");
    if (!m || m->is_null()) return {};
    if (!m->is_object()) throw std::runtime_error("menu");
    // A missing or null id is accepted, but one of another type, even the text "5", makes the load
    // fail.
    if (const auto *id = m->as_object().if_contains("id"); id && !id->is_null() && !id->is_number()) throw std::runtime_error("menu id");
    return Menu::fromJson(m->as_object());
}

KresYemekController::Ay KresYemekController::ayOku(const boost::json::value &data)
{
    const auto *o = data.if_object();
    const auto *list = o ? o->if_contains("menuler") : nullptr;
    if (!list || !list->is_array()) throw std::runtime_error("menuler");
    Ay out;
    for (const auto &e : list->get_array()) {
        const auto *row = e.if_object();
        // Rows that are not objects or have no date are skipped without failing the month; of two
        // rows for one date the later stays.
        if (!row) continue;
        QString tarih = ModelOkuma::text(*row, "tarih");
        if (tarih.isEmpty()) continue;
        // Cuts a time off, so "2024-05-03 00:00:00" is stored under "2024-05-03", the form
        // aylikKaydet() uses for its rows.
        if (tarih.size() >= 10) tarih = tarih.left(10);
        out.insert(tarih, Menu::fromJson(*row));
    }
    return out;
}

KresYemekController::Sablon KresYemekController::sablonOku(const boost::json::value &data)
{
    const auto *o = data.if_object();
    if (!o) throw std::runtime_error("sablon");
    Sablon s;
    s.aktif = KresDersController::aktifMi(o->if_contains("aktif"));
    const auto *list = o->if_contains("sablon");
    // A missing or null list means a template without days and keeps `aktif`; another type that is
    // not an array fails the load.
    if (list && !list->is_null() && !list->is_array()) throw std::runtime_error("sablon");
    if (!list || !list->is_array()) return s;
    for (const auto &e : list->get_array()) {
        const auto *row = e.if_object();
        if (!row) continue;
        const auto *g = row->if_contains("hafta_gunu");
        // A weekday of the wrong type fails the whole template, while a number outside 1 to 7 only
        // drops its row.
        if (g && !g->is_null() && !g->is_number() && !g->is_string()) throw std::runtime_error("hafta_gunu");
        const int gun = int(KayitJson::id(*row, "hafta_gunu"));
        if (gun < 1 || gun > 7) continue;
        s.gunler.insert(gun, Menu::fromJson(*row));
    }
    return s;
}

// The institution id is part of the key, so one institution's cached menu is not shown for
// another: "yemek:kres:k=5:t=2024-05-03".
QString KresYemekController::dayKey() const { return QStringLiteral("yemek:kres:k=%1:t=%2").arg(kresId()).arg(tarihStr()); }

QString KresYemekController::ayKey() const { return QStringLiteral("yemek:kres:k=%1:ay=%2").arg(kresId()).arg(ayStr()); }

KresYemekController::Menu KresYemekController::gunlukAlanlar() const
{
    if (m_taslak) return *m_taslak;
    return gun.hasValue() ? gun.value() : Menu{};
}

void KresYemekController::onInit() { spawn(yukle()); }

QCoro::Task<> KresYemekController::reload()
{
    auto self = keepAlive();
    if (aylikMod.peek()) {
        // The template loads beside the month, and only the month is awaited, so a reload can
        // finish before the template has arrived.
        spawn(sablonYukle());
        co_await aylikYukle(true);
    } else {
        co_await yukle(true);
    }
}

QCoro::Task<> KresYemekController::yukle(bool forceRefresh)
{
    // Copied here so that the request asks for the same day as the cache key, even if the
    // selection moves on meanwhile.
    const QString tarih = tarihStr();
    LoadSource<Menu> source{
        .fetch = [tarih] { return gunuGetir(tarih); },
        .decode = &KresYemekController::menuOku,
        .cacheKey = dayKey(),
        .ttl = std::chrono::seconds(1800),
        .failMessage = QStringLiteral("Yemek menüsü yüklenemedi"),
    };
    co_await load(gun, std::move(source), forceRefresh);
}

QCoro::Task<> KresYemekController::aylikYukle(bool forceRefresh)
{
    const QString ay = ayStr();
    LoadSource<Ay> source{
        .fetch = [ay] { return YemekApiService::liste(ay); },
        .decode = &KresYemekController::ayOku,
        .cacheKey = ayKey(),
        .ttl = std::chrono::seconds(1800),
        .failMessage = QStringLiteral("Aylık menü yüklenemedi"),
    };
    co_await load(ayMenuleri, std::move(source), forceRefresh);
}

QCoro::Task<> KresYemekController::sablonYukle()
{
    LoadSource<Sablon> source{
        .fetch = [] { return YemekApiService::sablonGet(); },
        .decode = &KresYemekController::sablonOku,
        .failMessage = QStringLiteral("Haftalık şablon yüklenemedi"),
    };
    co_await load(sablon, std::move(source));
}

// Loads what the shown mode lacks.
void KresYemekController::gorunenYukle()
{
    // A state that a save or a new selection has reset has no value, so it is read again when its
    // mode is next shown.
    if (aylikMod.peek()) {
        if (!ayMenuleri.hasValue()) spawn(aylikYukle());
        if (!sablon.hasValue()) spawn(sablonYukle());
    } else if (!gun.hasValue()) {
        spawn(yukle());
    }
}

void KresYemekController::tarihSec(QDate yeni)
{
    if (!yeni.isValid() || yeni == seciliTarih.peek()) return;
    seciliTarih = yeni;
    // The previous day's menu is not this day's: nothing of it is shown or saved here.
    m_taslak.reset();
    // Without a value kaydet() refuses to save, so nothing can be written to the new day before
    // its own menu has been read.
    gun.reset();
    spawn(yukle());
}

void KresYemekController::aySec(QDate tarih)
{
    if (!tarih.isValid()) return;
    // Reduced to the first of the month: 17 May becomes 1 May, so picking another day of the shown
    // month loads nothing.
    const QDate ilk(tarih.year(), tarih.month(), 1);
    if (ilk == seciliAy.peek()) return;
    seciliAy = ilk;
    ayMenuleri.reset();
    spawn(aylikYukle());
}

void KresYemekController::modSec(bool aylik)
{
    if (aylik == aylikMod.peek()) return;
    // The draft is dropped with the mode, but `gun` keeps its value, so returning to the day shows
    // the loaded menu.
    m_taslak.reset();
    aylikMod = aylik;
    gorunenYukle();
}

QCoro::Task<bool> KresYemekController::kaydet(Menu menu)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // Only over a day whose menu was read: never an empty form over a stored menu.
    if (!gun.hasValue()) co_return false;
    // Kept for the check after the request, as the user may pick another day while it runs.
    const QString tarih = tarihStr();
    const Menu m = menu.trimmed();
    const ApiResponse r = co_await YemekApiService::kaydet(tarih, m.kahvalti, m.ogle, m.ikindi, m.notlar);
    // A controller closed during the request reports false even when the backend has saved the
    // menu.
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // If another day is shown by now, its menu and draft must stay untouched.
    if (tarihStr() == tarih) {
        m_taslak.reset();
        gun.setValue(m);
    }
    ayMenuleri.reset();   // the month shows this day again only as saved
    cacheBust();
    AppToast::success(QStringLiteral("Yemek menüsü kaydedildi"));
    co_return true;
}

namespace {

// Uses the same keys as Menu::fromJson, which lets aylikKaydet() read the sent rows back into
// menus.
boost::json::object menuGovdesi(const KresYemekController::Menu &m)
{
    return {{"kahvalti", m.kahvalti.toStdString()}, {"ogle", m.ogle.toStdString()}, {"ikindi", m.ikindi.toStdString()},
            {"notlar", m.notlar.toStdString()}};
}

} // namespace

QCoro::Task<bool> KresYemekController::aylikKaydet(QList<QPair<QString, Menu>> gunler)
{
    boost::json::array a;
    for (const auto &[tarih, menu] : gunler) {
        boost::json::object o{{"tarih", tarih.toStdString()}};
        for (const auto &kv : menuGovdesi(menu)) o[kv.key()] = kv.value();
        a.push_back(std::move(o));
    }
    return aylikKaydet(std::move(a));
}

QCoro::Task<bool> KresYemekController::sablonKaydet(bool aktif, QList<QPair<int, Menu>> gunler)
{
    boost::json::array a;
    for (const auto &[gun, menu] : gunler) {
        boost::json::object o{{"hafta_gunu", gun}};
        for (const auto &kv : menuGovdesi(menu)) o[kv.key()] = kv.value();
        a.push_back(std::move(o));
    }
    return sablonKaydet(aktif, std::move(a));
}

QCoro::Task<bool> KresYemekController::aylikKaydet(boost::json::array gunler)
{
    auto self = keepAlive();
    // Checked before the save slot is taken, so an empty list only shows the notice and sends
    // nothing.
    if (gunler.empty()) {
        AppToast::info(QStringLiteral("Değişiklik yok"), {.title = QStringLiteral("Aylık menü")});
        co_return false;
    }
    auto running = ayKaydetme.begin();
    if (!running) co_return false;
    // Each day is sent as its whole menu: only a month whose menus were read may be saved.
    if (!ayMenuleri.hasValue()) co_return false;
    const QString ay = ayStr();
    const qsizetype adet = qsizetype(gunler.size());
    // The request takes `gunler` by move, so the copy is what updates the shown month afterwards.
    const boost::json::array gonderilen = gunler;
    const ApiResponse r = co_await YemekApiService::topluKaydet(ay, std::move(gunler));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // Only the sent days are replaced in the month: with 20 menus loaded and 2 of them changed,
    // the other 18 stay. If the user has moved to another month, its menus are left alone.
    if (ayStr() == ay && ayMenuleri.hasValue()) {
        Ay yeni = ayMenuleri.value();
        for (const auto &g : gonderilen) {
            const auto *o = g.if_object();
            if (!o) continue;
            const QString tarih = ModelOkuma::text(*o, "tarih");
            if (!tarih.isEmpty()) yeni.insert(tarih, Menu::fromJson(*o));
        }
        ayMenuleri.setValue(std::move(yeni));
    }
    gun.reset();   // the day is read again before it is shown
    cacheBust();
    AppToast::success(QStringLiteral("Aylık menü kaydedildi (%1 gün)").arg(adet));
    co_return true;
}

QCoro::Task<bool> KresYemekController::sablonKaydet(bool aktif, boost::json::array satirlar)
{
    auto self = keepAlive();
    auto running = sablonKaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await YemekApiService::sablonKaydet(aktif, std::move(satirlar));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // The cache is cleared and the day reset before the reloads, so the menus are read again with
    // the new template in force. The save slot stays taken until both reloads end, and their
    // outcome does not change the returned true.
    cacheBust();
    gun.reset();
    co_await sablonYukle();
    co_await aylikYukle(true);
    if (isClosed()) co_return false;
    AppToast::success(aktif ? QStringLiteral("Haftalık şablon kaydedildi — otomatik uygulanıyor")
                            : QStringLiteral("Haftalık şablon kaydedildi"));
    co_return true;
}
