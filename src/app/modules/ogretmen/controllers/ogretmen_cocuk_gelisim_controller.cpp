/*
 * Lists, saves and deletes the development reports of one child and uploads PDF files for them.
 * After a successful write the cached "gelisim:" entries are dropped before the list is read
 * again, so no later reader gets the old reports from them. Saving, deleting and uploading each
 * have their own guard and can run side by side, but none of them twice at once.
 */
#include "app/modules/ogretmen/controllers/ogretmen_cocuk_gelisim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_kayit_yaz.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"

#include <boost/json.hpp>

QString OgretmenCocukGelisimController::tagOf(std::optional<int> cocukId)
{
    // Child 42 gives "gelisim_42"; without a child the tag is "gelisim_x", so such pages share one
    // tag.
    return QStringLiteral("gelisim_") + (cocukId ? QString::number(*cocukId) : QStringLiteral("x"));
}

QCoro::Task<> OgretmenCocukGelisimController::yukle()
{
    if (!cocukId) {
        // No child is an empty list and not an error.
        raporlar.setValue({});
        co_return;
    }
    const int id = *cocukId;
    LoadSource<QList<OgretmenGelisimRaporu>> source{
                                .fetch = [id] { return GelisimApiService::list(id); },
                                .decode = &OgretmenGelisimRaporu::listFromData,
                                .failMessage = QStringLiteral("Raporlar yüklenemedi"),
                            };
    co_await load(raporlar, std::move(source));
}

QCoro::Task<bool> OgretmenCocukGelisimController::kaydet(GelisimApiService::KaydetArgs args)
{
    auto self = keepAlive();
    if (!cocukId) {
        OgretmenKayitYaz::cocukEksik();
        co_return false;
    }
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // The controller's child replaces any id set by the caller.
    args.cocukId = *cocukId;
    // Has to be taken before `args` is moved away; an absent id means a new report.
    const bool yeni = !args.id;
    const ApiResponse r = co_await GelisimApiService::kaydet(std::move(args));
    const QString basari = yeni ? QStringLiteral("Yeni rapor eklendi") : QStringLiteral("Rapor güncellendi");
    // The closed check comes first, so the response is not handed on for a message once the page
    // is gone.
    if (isClosed() || !OgretmenKayitYaz::kaydedildi(r, basari)) co_return false;
    // The parents' and the management's pages read the same reports.
    CacheService::removePrefix(QStringLiteral("gelisim:"));
    // Spawned and not awaited: the caller gets its true at once and the list follows.
    spawn(yukle());
    co_return true;
}

QCoro::Task<bool> OgretmenCocukGelisimController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await GelisimApiService::sil(int(id));
    if (isClosed() || !OgretmenKayitYaz::sonuc(r, QStringLiteral("Silinemedi"), QStringLiteral("Rapor silindi"))) co_return false;
    CacheService::removePrefix(QStringLiteral("gelisim:"));
    // Ends the delete action before the reload, so the guard is not held while the list is being
    // read.
    running.finish();
    co_await yukle();
    co_return true;
}

QCoro::Task<std::optional<QString>> OgretmenCocukGelisimController::pdfYukle(QString dosya)
{
    auto self = keepAlive();
    auto running = pdfYukleme.begin();
    if (!running) co_return std::nullopt;
    // Only the file is sent here; no report changes until the caller passes the returned address
    // on in a save.
    const ApiResponse r = co_await ApiBase::upload(QStringLiteral("bulten/pdf_upload"), QStringLiteral("file"), dosya);
    if (isClosed()) co_return std::nullopt;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("PDF yüklenemedi")), {.title = QStringLiteral("Hata")});
        co_return std::nullopt;
    }
    const QString url = ModelOkuma::text(ModelOkuma::field(r.dataMap(), "url"));
    if (url.isEmpty()) co_return std::nullopt;
    AppToast::success(QStringLiteral("PDF eklendi"));
    co_return url;
}
