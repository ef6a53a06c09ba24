#include "app/modules/veli/controllers/veli_teslim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/teslim_izin_api_service.h"
#include "app/services/api_services/teslim_yetkili_api_service.h"

namespace {

const QString kYetkili = QStringLiteral("Teslim Yetkilisi");
const QString kIzin = QStringLiteral("Geçici İzin");

template<class T>
QList<T> listeOku(const boost::json::value &data, const char *anahtar)
{
    QList<T> out;
    const auto *o = data.if_object();
    const auto *liste = o ? o->if_contains(anahtar) : nullptr;
    if (!liste || !liste->is_array())
        return out;
    for (const auto &v : liste->get_array())
        if (const auto *n = v.if_object())
            out.append(T::fromJson(*n));
    return out;
}

std::optional<QString> verilirse(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

} // namespace

void VeliTeslimController::onInit()
{
    own(VeliAktifCocuk::listen([this] { spawn(yenile()); }));
    spawn(yenile());
}

QCoro::Task<> VeliTeslimController::yenile()
{
    auto self = keepAlive();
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
    auto izinTask = load(izinler, std::move(izin), true);
    co_await load(yetkililer, std::move(kisiler), true);
    co_await std::move(izinTask);
}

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
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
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
    ApiResponse r;
    try {
        r = co_await TeslimYetkiliApiService::kaydet(std::move(args));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")), {.title = kYetkili});
        co_return false;
    }
    AppToast::success(id ? QStringLiteral("Yetkili güncellendi.") : QStringLiteral("Yetkili eklendi."));
    running.finish();
    co_await yenile();
    co_return true;
}

QCoro::Task<bool> VeliTeslimController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await TeslimYetkiliApiService::sil(int(id));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")), {.title = kYetkili});
        co_return false;
    }
    AppToast::success(QStringLiteral("Yetkili silindi."));
    running.finish();
    co_await yenile();
    co_return true;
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
    if (bitis < baslangic)
        bitis = baslangic;
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
    TeslimIzinApiService::OlusturArgs args{.cocukId = int(*cocuk),
                                           .adSoyad = adSoyad,
                                           .yakinlik = verilirse(yakinlik),
                                           .telefon = verilirse(telefon),
                                           .baslangic = baslangic.toString(QStringLiteral("yyyy-MM-dd")),
                                           .bitis = bitis.toString(QStringLiteral("yyyy-MM-dd")),
                                           .aciklama = verilirse(aciklama)};
    ApiResponse r;
    try {
        r = co_await TeslimIzinApiService::olustur(std::move(args));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Kaydedilemedi")), {.title = kIzin});
        co_return false;
    }
    AppToast::success(QStringLiteral("Geçici teslim izni tanımlandı."));
    running.finish();
    co_await yenile();
    co_return true;
}

QCoro::Task<bool> VeliTeslimController::izinIptal(qint64 id)
{
    auto self = keepAlive();
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
    ApiResponse r;
    try {
        r = co_await TeslimIzinApiService::iptal(int(id));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("İptal edilemedi")), {.title = kIzin});
        co_return false;
    }
    AppToast::success(QStringLiteral("Geçici izin iptal edildi."));
    running.finish();
    co_await yenile();
    co_return true;
}
