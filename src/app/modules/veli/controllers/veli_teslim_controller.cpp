/*
 * Keeps two lists for the active child, the people allowed to collect it and the temporary
 * permits, and carries the parent's changes to both. yenile loads the lists side by side, without
 * a cache key, and empties them when the child changes. The four writes check their input, wrap
 * their service call in a function and hand it to yaz. There the call runs under the shared
 * kaydetme, the outcome is shown as a toast, and after a success both lists are loaded again.
 */
#include "app/modules/veli/controllers/veli_teslim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/teslim_izin_api_service.h"
#include "app/services/api_services/teslim_yetkili_api_service.h"

namespace {

const QString kYetkili = QStringLiteral("Teslim Yetkilisi");
const QString kIzin = QStringLiteral("Geçici İzin");

// Serves both lists, so the caller must name the record type and the key that belong together.
template<class T>
QList<T> listeOku(const boost::json::value &data, const char *anahtar)
{
    const auto *o = &ModelOkuma::dataObject(data);
    return o ? ModelOkuma::lenientRecordList<T>(*o, anahtar) : QList<T>{};
}

// Blanks alone count as not given: "  " becomes no value, and " Teyze " becomes "Teyze".
std::optional<QString> verilirse(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

} // namespace

void VeliTeslimController::onInit()
{
    // A page not shown loads for the new child once it is shown again.
    own(VeliAktifCocuk::listen([this] { reloadWhenShown(); }));
    spawn(yenile());
}

QCoro::Task<> VeliTeslimController::yenile()
{
    auto self = keepAlive();
    // The scope is entered before the test for a missing child, so the previous child's lists also
    // go when no child is active any more.
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    // Another child: nothing of the previous one stays, and its late answers are dropped.
    _kapsam.enter(cocuk, yetkililer, izinler);
    if (!cocuk) {
        if (VeliAktifCocuk::cocukYok(yetkililer, izinler)) {
            yetkililer.setValue({});
            izinler.setValue({});
        }
        co_return;
    }
    const int id = int(*cocuk);
    LoadSource<QList<TeslimYetkili>> kisiler{
        .fetch = [id] { return TeslimYetkiliApiService::list(id); },
        .decode = [](const boost::json::value &d) { return listeOku<TeslimYetkili>(d, "yetkililer"); },
        .failMessage = QStringLiteral("Teslim yetkilileri yüklenemedi"),
    };
    LoadSource<QList<TeslimIzin>> izin{
        .fetch = [id] { return TeslimIzinApiService::list(id); },
        .decode = [](const boost::json::value &d) { return listeOku<TeslimIzin>(d, "izinler"); },
        .failMessage = QStringLiteral("Geçici izinler yüklenemedi"),
    };
    // Started here and awaited last, so both requests run at once; the task is held until its end,
    // and yenile returns only when both lists are settled.
    auto izinTask = load(izinler, std::move(izin), true);
    co_await load(yetkililer, std::move(kisiler), true);
    co_await std::move(izinTask);
}

// Without an id this adds a person and with one it edits that person, through the same service
// call. The name is required either way, while kinship and phone may be blank.
QCoro::Task<bool> VeliTeslimController::kaydet(QString adSoyad, std::optional<qint64> id, QString telefon, QString yakinlik)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (!cocuk) {
        AppToast::error(QStringLiteral("Önce bir çocuk seçin"), {.title = kYetkili});
        co_return false;
    }
    adSoyad = adSoyad.trimmed();
    if (adSoyad.isEmpty()) {
        AppToast::error(QStringLiteral("Ad Soyad zorunlu"), {.title = kYetkili});
        co_return false;
    }
    // An edit sends a cleared field as empty, so the stored value goes; an addition leaves it out.
    const auto alan = [&id](const QString &s) -> std::optional<QString> {
        const auto v = verilirse(s);
        if (v || !id)
            return v;
        return QString(QLatin1String(""));
    };
    TeslimYetkiliApiService::KaydetArgs args{.id = id ? std::optional<int>(int(*id)) : std::nullopt,
                                             .cocukId = int(*cocuk),
                                             .adSoyad = adSoyad,
                                             .yakinlik = alan(yakinlik),
                                             .telefon = alan(telefon)};
    // The call is passed as a function and not as a task, because a QCoro task starts as soon as
    // it is made: the request would then leave before yaz had checked that no other write is
    // running. The arguments are captured by value, so the function does not depend on this
    // method's locals.
    const std::function<QCoro::Task<ApiResponse>()> cagri = [args] { return TeslimYetkiliApiService::kaydet(args); };
    const QString basari = id ? QStringLiteral("Yetkili güncellendi.") : QStringLiteral("Yetkili eklendi.");
    co_return co_await yaz(cagri, kYetkili, QStringLiteral("Kaydedilemedi"), basari);
}

QCoro::Task<bool> VeliTeslimController::sil(qint64 id)
{
    auto self = keepAlive();
    const std::function<QCoro::Task<ApiResponse>()> cagri = [id] { return TeslimYetkiliApiService::sil(int(id)); };
    co_return co_await yaz(cagri, kYetkili, QStringLiteral("Silinemedi"), QStringLiteral("Yetkili silindi."));
}

QCoro::Task<bool> VeliTeslimController::izinOlustur(QString aciklama, QString adSoyad, QDate baslangic, QDate bitis,
                                                    QString telefon, QString yakinlik)
{
    auto self = keepAlive();
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (!cocuk) {
        AppToast::error(QStringLiteral("Önce bir çocuk seçin"), {.title = kIzin});
        co_return false;
    }
    adSoyad = adSoyad.trimmed();
    if (adSoyad.isEmpty()) {
        AppToast::error(QStringLiteral("Ad Soyad zorunlu"), {.title = kIzin});
        co_return false;
    }
    // A reversed range is not refused but cut to one day: from 12 June to 10 June becomes 12 June
    // to 12 June.
    if (bitis < baslangic)
        bitis = baslangic;
    TeslimIzinApiService::OlusturArgs args{.cocukId = int(*cocuk),
                                           .adSoyad = adSoyad,
                                           .yakinlik = verilirse(yakinlik),
                                           .telefon = verilirse(telefon),
                                           .baslangic = baslangic.toString(QStringLiteral("yyyy-MM-dd")),
                                           .bitis = bitis.toString(QStringLiteral("yyyy-MM-dd")),
                                           .aciklama = verilirse(aciklama)};
    const std::function<QCoro::Task<ApiResponse>()> cagri = [args] { return TeslimIzinApiService::olustur(args); };
    co_return co_await yaz(cagri, kIzin, QStringLiteral("Kaydedilemedi"), QStringLiteral("Geçici teslim izni tanımlandı."));
}

// Needs no active child, unlike izinOlustur, since the permit's id alone names what is cancelled.
QCoro::Task<bool> VeliTeslimController::izinIptal(qint64 id)
{
    auto self = keepAlive();
    const std::function<QCoro::Task<ApiResponse>()> cagri = [id] { return TeslimIzinApiService::iptal(int(id)); };
    co_return co_await yaz(cagri, kIzin, QStringLiteral("İptal edilemedi"), QStringLiteral("Geçici izin iptal edildi."));
}

// The common path of the four writes. False without a toast means that another write was running
// or that the page closed during the wait; in the second case the server may still have stored the
// change. True speaks of the write and not of the reload that follows it. cagri is taken by value,
// so what it captured lives as long as this coroutine.
QCoro::Task<bool> VeliTeslimController::yaz(std::function<QCoro::Task<ApiResponse>()> cagri, QString baslik, QString hata,
                                            QString basari)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await cagri();
    } catch (...) {
        // An exception is treated like a refusal, so the parent sees the message or the fallback
        // text in hata.
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(hata), {.title = baslik});
        co_return false;
    }
    AppToast::success(basari);
    // Ends the write before the reload, so kaydetme is not held while the lists are read and the
    // next change can start.
    running.finish();
    co_await yenile();
    co_return true;
}
