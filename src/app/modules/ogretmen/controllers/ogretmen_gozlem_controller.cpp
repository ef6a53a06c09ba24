/*
 * Two controllers of the same shape, one for observation notes and one for incident records. The
 * child id is fixed at construction; yukle sends it, and kaydet refuses to write without it. After
 * a good save the reload is spawned and kaydet returns at once, while sil releases its SaveAction
 * and waits for the reload before it returns. Saving and deleting hold separate SaveActions, so
 * one does not block the other.
 */
#include "app/modules/ogretmen/controllers/ogretmen_gozlem_controller.h"

#include "app/modules/ogretmen/controllers/ogretmen_kayit_yaz.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/gozlem_api_service.h"

#include <boost/json.hpp>

namespace {
// Both record types are read from the same "kayitlar" key, so one template serves as the decoder
// of both loads.
template<class T>
QList<T> kayitlarOf(const boost::json::value &data)
{
    return ModelOkuma::lenientRecordList<T>(ModelOkuma::dataObject(data), "kayitlar");
}

// Gives "gozlem_12" for child 12 and "gozlem_x" without a child; the prefix keeps the tags of the
// two controllers apart for the same child.
QString etiket(const char *prefix, std::optional<int> id)
{
    return QString::fromLatin1(prefix) + (id ? QString::number(*id) : QStringLiteral("x"));
}
} // namespace

QString OgretmenGozlemController::tagOf(std::optional<int> cocukId) { return etiket("gozlem_", cocukId); }

QCoro::Task<> OgretmenGozlemController::yukle()
{
    // Without a child there is nothing to request, so the list becomes an empty value.
    if (!cocukId) {
        notlar.setValue({});
        co_return;
    }
    const int id = *cocukId;
    LoadSource<QList<GozlemNotu>> source{.fetch = [id] { return GozlemApiService::list(id); },
                                                         .decode = &kayitlarOf<GozlemNotu>,
                                                         .failMessage = QStringLiteral("Gözlemler yüklenemedi")};
    co_await load(notlar, std::move(source));
}

QCoro::Task<bool> OgretmenGozlemController::kaydet(std::optional<int> id, QString kategori, QString not_, QString tarih)
{
    auto self = keepAlive();
    // Checked before the action is taken, so a refusal for a missing child never marks the page as
    // saving.
    if (!cocukId) {
        OgretmenKayitYaz::cocukEksik();
        co_return false;
    }
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await GozlemApiService::kaydet(id, *cocukId, not_, tarih, kategori);
    const QString basari = id ? QStringLiteral("Gözlem güncellendi") : QStringLiteral("Gözlem eklendi");
    // isClosed() comes first: on a closed page the outcome is not passed on to be reported, though
    // the request has already been sent.
    if (isClosed() || !OgretmenKayitYaz::kaydedildi(r, basari)) co_return false;
    spawn(yukle());
    co_return true;
}

QCoro::Task<bool> OgretmenGozlemController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await GozlemApiService::sil(int(id));
    if (isClosed() || !OgretmenKayitYaz::sonuc(r, QStringLiteral("Silinemedi"), QStringLiteral("Gözlem silindi"))) co_return false;
    // Released before the reload, so another delete can start while the list is still being read.
    running.finish();
    co_await yukle();
    co_return true;
}

QString OgretmenOlayController::tagOf(std::optional<int> cocukId) { return etiket("olay_", cocukId); }

QCoro::Task<> OgretmenOlayController::yukle()
{
    if (!cocukId) {
        kayitlar.setValue({});
        co_return;
    }
    const int id = *cocukId;
    LoadSource<QList<OlayKaydi>> source{.fetch = [id] { return OlayApiService::list(id); },
                                                          .decode = &kayitlarOf<OlayKaydi>,
                                                          .failMessage = QStringLiteral("Kayıtlar yüklenemedi")};
    co_await load(kayitlar, std::move(source));
}

QCoro::Task<bool> OgretmenOlayController::kaydet(OlayApiService::KaydetArgs args)
{
    auto self = keepAlive();
    if (!cocukId) {
        OgretmenKayitYaz::cocukEksik();
        co_return false;
    }
    auto running = kaydetme.begin();
    if (!running) co_return false;
    // Replaces whatever child the caller put in `args`, so a record cannot be filed under another
    // child from here.
    args.cocukId = *cocukId;
    // Read before `args` is moved away; a set id means an existing record is being updated.
    const bool yeni = !args.id;
    const ApiResponse r = co_await OlayApiService::kaydet(std::move(args));
    const QString basari = yeni ? QStringLiteral("Olay kaydı eklendi") : QStringLiteral("Kayıt güncellendi");
    if (isClosed() || !OgretmenKayitYaz::kaydedildi(r, basari)) co_return false;
    spawn(yukle());
    co_return true;
}

QCoro::Task<bool> OgretmenOlayController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await OlayApiService::sil(int(id));
    // A failed delete returns here without a reload, which leaves the shown records as they were.
    if (isClosed() || !OgretmenKayitYaz::sonuc(r, QStringLiteral("Silinemedi"), QStringLiteral("Olay kaydı silindi"))) co_return false;
    running.finish();
    co_await yukle();
    co_return true;
}
