/*
 * Shows the media of one child, day and kind, and keeps the parent's favourites. The day and kind
 * setters only assign tarih and tip; the listeners made in onInit turn those changes into a yukle,
 * which fills medyalar. gorunenler then derives the visible list from medyalar, favoriler and
 * sadeceFavoriler. Favourites take no part in loading: they are read from and written to
 * Preferences under a key per user.
 */
#include "app/modules/veli/controllers/veli_galeri_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/core/network/download_service.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/modules/veli/services/veli_dosya_adi.h"
#include "app/services/api_services/galeri_api_service.h"
#include "platform/reactive/di.h"
#include "platform/storage/preferences.h"

#include <chrono>

// All three parts of the choice are in the key, so one choice's cached answer cannot serve
// another. Child 12 on 2024-05-03 without a kind gives "galeri:cocuk=12:tarih=2024-05-03:tip=tum".
QString VeliGaleriController::cacheKey(qint64 cocukId, const QString &gun, const std::optional<QString> &tip)
{
    return QStringLiteral("galeri:cocuk=") + QString::number(cocukId) + QStringLiteral(":tarih=") + gun
        + QStringLiteral(":tip=") + tip.value_or(QStringLiteral("tum"));
}

QString VeliGaleriController::favoriAnahtari()
{
    auto auth = Di::findShared<VeliAuthController>();
    if (!auth)
        return {};
    const auto user = auth->user.peek();
    if (!user)
        return {};
    return QStringLiteral("galeri_favori:") + QString::number(user->id());
}

void VeliGaleriController::onInit()
{
    joinRefresh(VeliPage::fotoVideo);
    own(VeliAktifCocuk::listen([this] { reloadWhenShown(); }));
    // onceki, sonraki and gunSec rely on this listener to load the new day; they start no load
    // themselves.
    own(tarih.listen([this](const QDateTime &) { spawn(yukle()); }));
    own(tip.listen([this](const std::optional<QString> &) { spawn(yukle()); }));
    favorileriYukle();
    spawn(yukle());
}

QCoro::Task<> VeliGaleriController::reload()
{
    co_await yukle(true);
}

QCoro::Task<> VeliGaleriController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    // The choice is copied before the wait, so the request, the cache key and the check after it
    // speak of the same child, day and kind even if the user moves on meanwhile.
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    const QString gun = tarihStr();
    const std::optional<QString> t = tip.peek();
    // Another child, day or kind: the old media are not this choice's.
    _kapsam.enter({cocuk, gun, t}, medyalar);
    if (!cocuk) {
        // A missing child becomes an empty list only when cocukYok returns true; otherwise
        // medyalar gets no value here.
        if (!VeliAktifCocuk::cocukYok(medyalar))
            co_return;
        medyalar.setValue({});
        co_return;
    }
    LoadSource<QList<GaleriMedya>> kaynak{
        .fetch = [id = int(*cocuk), gun, t] { return GaleriApiService::gunMedyalari(id, gun, t); },
        .decode = &GaleriMedya::listFromData,
        .cacheKey = cacheKey(*cocuk, gun, t),
        .ttl = std::chrono::seconds(300),
        .failMessage = QStringLiteral("Galeri yüklenemedi"),
    };
    const bool geldi = co_await load(medyalar, std::move(kaynak), forceRefresh);
    if (isClosed())
        co_return;
    // A failure that arrives after a switch to another child is not announced.
    if (geldi && forceRefresh && !medyalar.error().isEmpty() && VeliAktifCocuk::id() == cocuk)
        AppToast::error(medyalar.error(), {.title = QStringLiteral("Galeri yenilenemedi")});
}

void VeliGaleriController::onceki()
{
    tarih = tarih.peek().addDays(-1);
}

void VeliGaleriController::sonraki()
{
    const QDateTime aday = tarih.peek().addDays(1);
    // Only dates are compared. At 14:00 on 3 May, stepping on from 2 May 16:00 gives 3 May 16:00,
    // which is later than now but still allowed; 4 May is refused.
    if (aday.date() > QDate::currentDate())
        return;
    tarih = aday;
}

void VeliGaleriController::gunSec(QDate gun)
{
    if (!gun.isValid() || gun > QDate::currentDate())
        return;
    tarih = QDateTime(gun, QTime(0, 0));
}

void VeliGaleriController::tipSec(std::optional<QString> t)
{
    tip = std::move(t);
}

void VeliGaleriController::favorileriYukle()
{
    const QString anahtar = favoriAnahtari();
    QSet<qint64> set;
    if (!anahtar.isEmpty()) {
        // Entries that are not whole numbers are skipped. Without a signed-in parent the loop does
        // not run and favoriler becomes empty, which drops the marks of whoever was there before.
        for (const QString &s : Preferences::getStringList(anahtar).value_or(QStringList())) {
            bool ok = false;
            const qint64 id = s.toLongLong(&ok);
            if (ok)
                set.insert(id);
        }
    }
    favoriler = set;
}

void VeliGaleriController::favoriToggle(qint64 id)
{
    QSet<qint64> set = favoriler.peek();
    // remove returns false when the id was not marked, and then it is added. The change shows at
    // once; without a key it is kept in memory only.
    if (!set.remove(id))
        set.insert(id);
    favoriler = set;
    const QString anahtar = favoriAnahtari();
    if (anahtar.isEmpty())
        return;
    QStringList liste;
    for (qint64 f : set)
        liste << QString::number(f);
    // A QSet has no fixed order, so sorting makes equal sets store equal lists. The order is that
    // of text: "10" comes before "9".
    liste.sort();
    Preferences::setStringList(anahtar, liste);
}

QList<GaleriMedya> VeliGaleriController::gorunenler() const
{
    if (!medyalar.hasValue())
        return {};
    if (!sadeceFavoriler())
        return medyalar.value();
    // Walking the media, not the set, keeps the day's order and leaves out favourites that belong
    // to other days.
    QList<GaleriMedya> out;
    const QSet<qint64> &f = favoriler();
    for (const GaleriMedya &m : medyalar.value())
        if (f.contains(m.id()))
            out.append(m);
    return out;
}

QCoro::Task<> VeliGaleriController::paylas(GaleriMedya medya, QString adres)
{
    auto self = keepAlive();
    // running lives until the coroutine returns, so it spans the whole download; a call that gets
    // none leaves without a message.
    auto running = paylasma.begin();
    if (!running)
        co_return;
    const QString ad = VeliDosyaAdi::medya(medya.url(), medya.id(), medya.isVideo());
    const QString tur = medya.isVideo() ? QStringLiteral("video") : QStringLiteral("resim");
    co_await DownloadService::indir(ad, tur, adres);
}
