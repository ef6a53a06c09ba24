/*
 * Keeps one child's health records of one kind, and separately the parents' instructions for the
 * child, in step with the backend. A write takes its guard before the request, stops without a
 * toast if the page closed meanwhile, and otherwise shows the outcome. After a success the list is
 * read again rather than edited in place. Deletes and given doses share one guard and saves have
 * another, so a save may run beside a delete, but two deletes may not overlap.
 */
#include "app/modules/ogretmen/controllers/ogretmen_saglik_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_kayit_yaz.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/saglik_api_service.h"

#include <boost/json.hpp>

// The tag keeps kinds and children apart: "ates" with child 12 gives "saglik_ates_12", and without
// a child "saglik_ates_kok".
QString OgretmenSaglikTabController::tagOf(const QString &tip, std::optional<int> cocukId)
{
    return QStringLiteral("saglik_") + tip + QLatin1Char('_') + (cocukId ? QString::number(*cocukId) : QStringLiteral("kok"));
}

QCoro::Task<> OgretmenSaglikTabController::yukle()
{
    // Without a child there is nothing to ask for, so the list is set to empty and no request is
    // made.
    if (!cocukId) {
        kayitlar.setValue({});
        co_return;
    }
    const int id = *cocukId;
    LoadSource<QList<OgretmenSaglikKaydi>> source{
                                .fetch = [id, tip = tip] { return SaglikApiService::list(id, tip); },
                                .decode = &OgretmenSaglikKaydi::listFromData,
                                .failMessage = QStringLiteral("Kayıtlar yüklenemedi"),
                            };
    co_await load(kayitlar, std::move(source));
}

QCoro::Task<bool> OgretmenSaglikTabController::kaydet(Kayit k)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running) co_return false;
    if (!cocukId) {
        OgretmenKayitYaz::cocukEksik();
        co_return false;
    }
    ApiResponse r;
    // The kind picks both the endpoint and the fields sent; values of `k` that belong to another
    // kind are dropped. Whatever is neither "ilac" nor "boy_kilo" is saved as a temperature, so a
    // new kind needs its own branch.
    if (tip == QLatin1String("ilac")) {
        const SaglikApiService::IlacArgs args{.id = k.id, .cocukId = *cocukId, .ilacAdi = k.ilacAdi, .tarih = k.tarih,
                                                   .saat = k.saat, .doz = k.doz, .aciklama = k.aciklama};
        r = co_await SaglikApiService::ilacKaydet(args);
    } else if (tip == QLatin1String("boy_kilo")) {
        const SaglikApiService::BoyKiloArgs args{.id = k.id, .cocukId = *cocukId, .tarih = k.tarih, .boyCm = k.boyCm,
                                                      .kiloKg = k.kiloKg, .basCevresi = k.basCevresi, .notMetni = k.notMetni};
        r = co_await SaglikApiService::boyKiloKaydet(args);
    } else {
        const SaglikApiService::AtesArgs args{.id = k.id, .cocukId = *cocukId, .tarih = k.tarih, .saat = k.saat,
                                                   .derece = k.derece.value_or(0), .notMetni = k.notMetni};
        r = co_await SaglikApiService::atesKaydet(args);
    }
    // An id means an existing record was changed; without one the text speaks of a new record.
    const QString basari = k.id ? QStringLiteral("Kayıt güncellendi") : QStringLiteral("Yeni kayıt eklendi");
    // isClosed() has to come first: kaydedildi() shows the toast as it is evaluated, and a closed
    // page must not show one.
    if (isClosed() || !OgretmenKayitYaz::kaydedildi(r, basari)) co_return false;
    // The reload is started but not awaited, so the caller learns of the success at once and need
    // not wait for the list.
    spawn(yukle());
    co_return true;
}

QCoro::Task<bool> OgretmenSaglikTabController::sil(std::optional<qint64> id)
{
    auto self = keepAlive();
    // A record without an id cannot be named to the backend; the list is fetched again before
    // giving false, and the guard is not taken.
    if (!id) {
        AppToast::error(QStringLiteral("Kayıt bilgisi eksik"), {.title = QStringLiteral("Hata")});
        co_await yukle();
        co_return false;
    }
    auto running = islem.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await SaglikApiService::sil(int(*id), tip);
    if (isClosed() || !OgretmenKayitYaz::sonuc(r, QStringLiteral("Silinemedi"), QStringLiteral("Kayıt silindi"))) co_return false;
    // The guard ends before the reload, so the next delete or dose need not wait for the list to
    // arrive.
    running.finish();
    co_await yukle();
    co_return true;
}

QCoro::Task<bool> OgretmenSaglikTabController::ilacVerildi(qint64 id)
{
    auto self = keepAlive();
    auto running = islem.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await SaglikApiService::ilacVerildi(int(id));
    if (isClosed() || !OgretmenKayitYaz::sonuc(r, QStringLiteral("İşaretlenemedi"), QStringLiteral("İlaç verildi olarak işaretlendi")))
        co_return false;
    // As in sil(), the action is over once the backend has answered; the reload runs outside the
    // guard.
    running.finish();
    co_await yukle();
    co_return true;
}

QString OgretmenSaglikTalimatController::tagOf(std::optional<int> cocukId)
{
    return QStringLiteral("saglik_talimat_") + (cocukId ? QString::number(*cocukId) : QStringLiteral("kok"));
}

QCoro::Task<> OgretmenSaglikTalimatController::yukle()
{
    // As with the records, no child means an empty list and no request.
    if (!cocukId) {
        talimatlar.setValue({});
        co_return;
    }
    const int id = *cocukId;
    LoadSource<QList<VeliSaglikTalimat>> source{
                                  .fetch = [id] { return SaglikApiService::talimatList(id); },
                                  .decode = [](const boost::json::value &data) -> QList<VeliSaglikTalimat> {
                                      return ModelOkuma::lenientRecordList<VeliSaglikTalimat>(ModelOkuma::dataObject(data), "talimatlar");
                                  },
                                  .failMessage = QStringLiteral("Talimatlar yüklenemedi"),
                              };
    co_await load(talimatlar, std::move(source));
}

QCoro::Task<bool> OgretmenSaglikTalimatController::durumGuncelle(QString durum, qint64 id, std::optional<QString> not_)
{
    auto self = keepAlive();
    auto running = karar.begin();
    if (!running) co_return false;
    // A note of spaces only is reset to unset before the request, so "  " is sent just as if no
    // note had been given.
    if (not_ && not_->trimmed().isEmpty()) not_.reset();
    const ApiResponse r = co_await SaglikApiService::talimatDurum(int(id), durum, not_);
    if (isClosed()) co_return false;
    // A failure returns before the reload, so the list stays as shown and the guard is released on
    // return.
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Güncellenemedi")), {.title = QStringLiteral("Talimat")});
        co_return false;
    }
    // A status other than the two known ones still counts as a success and gets the general text.
    AppToast::success(durum == QLatin1String("onaylandi")    ? QStringLiteral("Talimat onaylandı.")
                      : durum == QLatin1String("reddedildi") ? QStringLiteral("Talimat reddedildi.")
                                                             : QStringLiteral("Talimat güncellendi."));
    running.finish();
    co_await yukle();
    co_return true;
}
