/*
 * Loads the active child's incident records and sends the parent's acknowledgement of one of them.
 * Opening the page, a change of child and a refresh all lead to yukle, which ties the list to the
 * current child before it loads. onayla works on that same list: it writes the acknowledged copy
 * before the request goes out, then either restores the earlier record or takes over the server's
 * time. A load can replace the list while the request is in flight, so a position found before the
 * await is not used after it.
 */
#include "app/modules/veli/controllers/veli_olay_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/olay_api_service.h"

#include <QDateTime>

QList<OlayKaydi> VeliOlayController::oku(const boost::json::value &data)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<OlayKaydi>(*o, "kayitlar") : QList<OlayKaydi>{};
}

void VeliOlayController::onInit()
{
    joinRefresh(VeliPage::olayKayitlari);
    // A page not shown loads for the new child once it is shown again.
    own(VeliAktifCocuk::listen([this] { reloadWhenShown(); }));
    spawn(yukle());
}

QCoro::Task<> VeliOlayController::yukle()
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // Another child: nothing of the previous one stays, and its late answer is dropped.
    _kapsam.enter(cocuk, kayitlar);
    // An empty list is set only when cocukYok confirms that there is no child, so a failure to
    // read the children does not look like a child without records.
    if (!cocuk) {
        if (VeliAktifCocuk::cocukYok(kayitlar))
            kayitlar.setValue({});
        co_return;
    }
    const int id = int(*cocuk);
    LoadSource<QList<OlayKaydi>> kaynak{
        .fetch = [id] { return OlayApiService::list(id); },
        .decode = &VeliOlayController::oku,
        .failMessage = QStringLiteral("Kayıtlar yüklenemedi"),
    };
    co_await load(kayitlar, std::move(kaynak), true);
}

QCoro::Task<bool> VeliOlayController::onayla(qint64 id)
{
    auto self = keepAlive();
    if (!kayitlar.hasValue())
        co_return false;
    const QList<OlayKaydi> liste = kayitlar.value();
    const auto bul = [](const QList<OlayKaydi> &l, qint64 id) -> qsizetype {
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i].id() == id)
                return i;
        return -1;
    };
    const qsizetype yer = bul(liste, id);
    // An unknown id or a record already acknowledged ends here with false, without a request or a
    // message.
    if (yer < 0 || liste[yer].veliOnayladi())
        co_return false;
    // Held until the coroutine ends, so a second click on the same record does nothing, while
    // other records can be acknowledged in parallel.
    auto running = onaylaniyor.begin(id);
    if (!running)
        co_return false;
    const OlayKaydi onceki = liste[yer];
    // Shown as acknowledged at once, with the local time until the server's arrives.
    {
        QList<OlayKaydi> yeni = liste;
        yeni[yer] = onceki.copyWith(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        kayitlar.setValue(std::move(yeni));
    }
    ApiResponse r;
    try {
        r = co_await OlayApiService::onayla(int(id));
    } catch (...) {
        // An exception counts as a refusal, so the undo below runs for it as well.
        r.success = false;
    }
    if (isClosed())
        co_return false;
    // The list may have been reloaded meanwhile: the record is looked up again.
    QList<OlayKaydi> simdi = kayitlar.hasValue() ? kayitlar.value() : QList<OlayKaydi>{};
    const qsizetype yeniYer = bul(simdi, id);
    if (!r.success) {
        if (yeniYer >= 0) {
            // Only this record is put back; what changed in the rest of the list during the
            // request stays.
            simdi[yeniYer] = onceki;
            kayitlar.setValue(std::move(simdi));
        }
        AppToast::error(r.messageOr(QStringLiteral("Onaylanamadı")), {.title = QStringLiteral("Olay onayı")});
        co_return false;
    }
    // Without a text in "veli_onay_tarihi" the local time stays, and the call still succeeds.
    if (yeniYer >= 0) {
        const auto *o = r.data.if_object();
        const auto *t = o ? o->if_contains("veli_onay_tarihi") : nullptr;
        if (t && t->is_string()) {
            simdi[yeniYer] = simdi[yeniYer].copyWith(QString::fromStdString(std::string(t->get_string())));
            kayitlar.setValue(std::move(simdi));
        }
    }
    AppToast::success(QStringLiteral("Olay kaydını onayladınız."));
    co_return true;
}
