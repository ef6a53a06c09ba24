/*
 * Loads the lessons and the menu of a chosen day, with one controller for each. In both, a change
 * of tarih triggers yukle through a listener, and yukle enters the new scope before it loads
 * through a cache key built from that scope. Lessons also depend on the active child, whose change
 * reloads them and whose class filters the answer; the menu depends on the day alone. reload
 * passes forceRefresh, and only such a load can report its failure in a toast.
 */
#include "app/modules/veli/controllers/veli_program_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/ders_api_service.h"
#include "app/services/api_services/yemek_api_service.h"

#include <chrono>

namespace {

// The lessons of the answer that belong to the child's class: a lesson of another class (an
// answer that holds every class of the nursery) is not the child's; a lesson without a class is
// the whole nursery's and stays.
QList<DersModel> dersleriOku(const boost::json::value &data, std::optional<qint64> sinif)
{
    QList<DersModel> out;
    const auto *o = &ModelOkuma::dataObject(data);
    const auto *liste = o ? o->if_contains("dersler") : nullptr;
    // An answer without a lesson array gives an empty list, not an error.
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array()) {
        if (const auto *d = v.if_object()) {
            DersModel ders = DersModel::fromJson(*d);
            // With sinif 4, a lesson of class 7 is skipped, while lessons of class 4 or of no
            // class stay. Without a sinif nothing is filtered.
            if (sinif && ders.sinifId() && *ders.sinifId() != *sinif)
                continue;
            out.append(std::move(ders));
        }
    }
    return out;
}

// An absent, null or non-object "menu" gives nullopt, which the emptiness test of
// VeliYemekController treats like an empty menu.
std::optional<YemekMenuModel> menuOku(const boost::json::value &data)
{
    if (const auto *m = ModelOkuma::dataObject(data).if_contains("menu"); m && m->is_object())
        return YemekMenuModel::fromJson(m->get_object());
    return std::nullopt;
}

} // namespace

// ---- Lessons ---------------------------------------------------------------------------------

QString VeliDersController::cacheKey(std::optional<qint64> cocuk, const QString &gun)
{
    // Child 12 gives "ders:cocuk=12:tarih=" followed by the day. "_" stands for no child, so that
    // answer is never stored under a child's key.
    return QStringLiteral("ders:cocuk=") + (cocuk ? QString::number(*cocuk) : QStringLiteral("_")) + QStringLiteral(":tarih=") + gun;
}

void VeliDersController::onInit()
{
    joinRefresh(VeliPage::dersProgrami);
    own(tarih.listen([this](const QDateTime &) { spawn(yukle()); }));
    own(VeliAktifCocuk::listen([this] { reloadWhenShown(); }));
    spawn(yukle());
}

QCoro::Task<> VeliDersController::reload()
{
    co_await yukle(true);
}

void VeliDersController::gunSec(QDate gun)
{
    // An invalid date leaves the day as it is. The time is set to midnight because loading uses
    // only the date part.
    if (gun.isValid())
        tarih = QDateTime(gun, QTime(0, 0));
}

QCoro::Task<> VeliDersController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // Child and day are fixed before the await; the scope, the request, the cache key and the
    // check after the load must all speak of the same choice.
    const QString gun = tarihStr();
    // Another child or day: the lessons shown are not this choice's.
    _kapsam.enter({cocuk, gun}, dersler);
    // No child because the children could not be read: that failure, not the nursery's lessons.
    if (!cocuk && !VeliAktifCocuk::cocukYok(dersler))
        co_return;
    // Reached without a child only when there really is none; the request then carries no child
    // id.
    std::optional<int> id;
    if (cocuk)
        id = int(*cocuk);
    // The class is read together with the child id, so an answer that arrives after a change of
    // child is still filtered by the class it was asked for.
    LoadSource<QList<DersModel>> kaynak{
        .fetch = [gun, id] { return DersApiService::list(gun, {.cocukId = id}); },
        .decode = [sinif = VeliAktifCocuk::sinifId()](const boost::json::value &data) { return dersleriOku(data, sinif); },
        .cacheKey = cacheKey(cocuk, gun),
        .ttl = std::chrono::seconds(3600),
        .failMessage = QStringLiteral("Ders programı yüklenemedi"),
    };
    const bool geldi = co_await load(dersler, std::move(kaynak), forceRefresh);
    if (isClosed())
        co_return;
    // A toast is shown only when a forced load left an error and the same day and child are still
    // chosen; otherwise it would speak of lessons no longer on the page.
    if (geldi && forceRefresh && !dersler.error().isEmpty() && tarihStr() == gun && VeliAktifCocuk::id() == cocuk)
        AppToast::error(dersler.error(), {.title = QStringLiteral("Ders programı yenilenemedi")});
}

// Minutes since midnight, from characters 0-1 and 3-4: "09:30:00" gives 9 * 60 + 30 = 570. The
// hour needs two digits, so "9:30" is too short and gives none.
std::optional<int> VeliDersController::dakika(const std::optional<QString> &saat)
{
    if (!saat || saat->size() < 5)
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const int h = saat->left(2).toInt(&ok1);
    const int m = saat->mid(3, 2).toInt(&ok2);
    if (!ok1 || !ok2)
        return std::nullopt;
    return h * 60 + m;
}

bool VeliDersController::suAnMi(const DersModel &ders, const QDateTime &simdi)
{
    if (ders.tarih().date() != simdi.date())
        return false;
    const auto bas = dakika(ders.baslangic()), bit = dakika(ders.bitis());
    if (!bas || !bit)
        return false;
    // Seconds are dropped. A lesson from 09:00 to 09:45 covers minutes 540 to 584: at 09:44:59 it
    // still runs, at 09:45 it does not.
    const int su = simdi.time().hour() * 60 + simdi.time().minute();
    return su >= *bas && su < *bit;
}

// ---- Meals -----------------------------------------------------------------------------------

VeliYemekController::VeliYemekController()
    : menu([](const std::optional<YemekMenuModel> &m) { return !m || m->bosMu(); })
{
}

void VeliYemekController::onInit()
{
    joinRefresh(VeliPage::yemekProgrami);
    own(tarih.listen([this](const QDateTime &) { spawn(yukle()); }));
    spawn(yukle());
}

QCoro::Task<> VeliYemekController::reload()
{
    co_await yukle(true);
}

void VeliYemekController::gunSec(QDate gun)
{
    if (gun.isValid())
        tarih = QDateTime(gun, QTime(0, 0));
}

QCoro::Task<> VeliYemekController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    // Copied before the await, since tarih can move on while the menu loads.
    const QString gun = tarihStr();
    // Another day: the menu shown is not this day's.
    _kapsam.enter(gun, menu);
    LoadSource<std::optional<YemekMenuModel>> kaynak{
        .fetch = [gun] { return YemekApiService::get(gun); },
        .decode = &menuOku,
        .cacheKey = QStringLiteral("yemek:tarih=") + gun,
        .ttl = std::chrono::seconds(3600),
        .failMessage = QStringLiteral("Yemek menüsü yüklenemedi"),
    };
    const bool geldi = co_await load(menu, std::move(kaynak), forceRefresh);
    if (isClosed())
        co_return;
    // Follows the rule of the lessons, with the day as the whole scope: a plain load leaves its
    // error in menu without a toast.
    if (geldi && forceRefresh && !menu.error().isEmpty() && tarihStr() == gun)
        AppToast::error(menu.error(), {.title = QStringLiteral("Yemek menüsü yenilenemedi")});
}
