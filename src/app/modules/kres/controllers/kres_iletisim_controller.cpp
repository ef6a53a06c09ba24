/*
 * Loads an institution's contact card and sends its edits back. An answer is decoded into two
 * optional records held in `kart`, and typed coordinates are parsed by one shared helper with a
 * limit per axis. Save and picture upload follow the same path: take the shared save slot, send,
 * and on success drop the cached copies and force a reload, so the page is filled from the
 * backend's own answer and not from the form.
 */
#include "app/modules/kres/controllers/kres_iletisim_controller.h"

#include "app/records/ortak/model_okuma.h"
#include "app/core/ui/app_toast.h"
#include "app/services/api_services/iletisim_api_service.h"
#include "app/services/cache_service.h"

#include <QLocale>

#include <cmath>

namespace {

KoordinatOkuma koordinatOku(const QString &text, double limit, const QString &rangeMessage)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QString n = t;
    // Both separators end up as a point, so "41,0082" is read as 41.0082. A comma is therefore
    // never a thousands mark: "1,234" gives 1.234, while "1,234.5" becomes "1.234.5" and is
    // refused.
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(n, &ok);
    // The finite check is needed on its own: a NaN compares false against the limit below and
    // would pass as a coordinate.
    if (!ok || !std::isfinite(v)) return {.value = std::nullopt, .error = QStringLiteral("Geçerli bir sayı girin (ör. 41,0082)")};
    // The limit itself is accepted: with 90, both 90 and -90 pass and 90.5 gets the range message.
    if (std::abs(v) > limit) return {.value = std::nullopt, .error = rangeMessage};
    return {.value = v, .error = {}};
}

} // namespace

KresIletisimVerisi KresIletisimVerisi::oku(const boost::json::value &data)
{
    KresIletisimVerisi v;
    const auto *o = &ModelOkuma::dataObject(data);
    if (const auto *k = o->if_contains("kres"); k && k->is_object()) v.kres = KresIletisim::fromJson(k->get_object());
    if (const auto *d = o->if_contains("destek"); d && d->is_object()) v.destek = DestekBilgisi::fromJson(d->get_object());
    return v;
}

KoordinatOkuma KresIletisimController::enlemOku(const QString &text)
{
    return koordinatOku(text, 90, QStringLiteral("Enlem -90 ile 90 arasında olmalı"));
}

KoordinatOkuma KresIletisimController::boylamOku(const QString &text)
{
    return koordinatOku(text, 180, QStringLiteral("Boylam -180 ile 180 arasında olmalı"));
}

QString KresIletisimController::koordinatYazisi(double value)
{
    QString s = QString::number(value, 'g', 17);
    // The shortest text that reads back as the same number.
    for (int p = 1; p <= 17; ++p) {
        // One more significant digit is tried each round: 41.0082 fails at five digits (41.008)
        // and stops at six.
        const QString c = QString::number(value, 'g', p);
        if (c.toDouble() == value) {
            s = c;
            break;
        }
    }
    // Exponent notation is rewritten with six decimals: 0.00001, found as "1e-05", becomes
    // "0.000010".
    if (s.contains(QLatin1Char('e'))) s = QString::number(value, 'f', 6);
    if (!s.contains(QLatin1Char('.'))) s += QStringLiteral(".0");
    return s;
}

void KresIletisimController::cacheBust()
{
    CacheService::remove(kCacheKey);
    CacheService::remove(kOkuyanCacheKey);
}

QCoro::Task<> KresIletisimController::yukle(bool forceRefresh)
{
    LoadSource<KresIletisimVerisi> kaynak{
        .fetch = [] { return IletisimApiService::get(); },
        .decode = &KresIletisimVerisi::oku,
        .cacheKey = kCacheKey,
        .ttl = kOmur,
        .failMessage = QStringLiteral("İletişim bilgileri yüklenemedi"),
    };
    co_await load(kart, std::move(kaynak), forceRefresh);
}

QCoro::Task<bool> KresIletisimController::kaydet(Form form)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // The form is offered only over a loaded card: never an empty form over stored values.
    if (!kart.hasValue()) co_return false;
    IletisimApiService::UpdateArgs args{
        .ad = form.ad,
        .telefon = form.telefon,
        .email = form.email,
        .adres = form.adres,
        .il = form.il,
        .ilce = form.ilce,
        .hakkinda = form.hakkinda,
        .latitude = form.latitude,
        .longitude = form.longitude,
    };
    const ApiResponse r = co_await IletisimApiService::update(std::move(args));
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")));
        co_return false;
    }
    // The entries go before the reload, so if that reload fails, the old card is no longer there
    // for a later load to find.
    cacheBust();
    co_await yukle(true);
    // Still true on a closed page: the backend has taken the values and only the toast is left
    // out.
    if (isClosed()) co_return true;
    AppToast::success(QStringLiteral("Bilgiler güncellendi"));
    co_return true;
}

QCoro::Task<bool> KresIletisimController::logoYukle(QString path, QString tip)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await IletisimApiService::uploadLogo(path, tip);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Yüklenemedi")));
        co_return false;
    }
    cacheBust();
    co_await yukle(true);
    if (isClosed()) co_return true;
    AppToast::success(tip == QLatin1String("kapak") ? QStringLiteral("Kapak yüklendi") : QStringLiteral("Logo yüklendi"));
    co_return true;
}
