#include "app/modules/ogretmen/controllers/ogretmen_aktivite_controller.h"

#include "app/core/format/app_input.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/services/api_services/aktiviteler_api_service.h"

#include <algorithm>

namespace {

int sayi(const boost::json::object &o, std::string_view k)
{
    const auto *v = o.if_contains(k);
    if (!v || !v->is_number())
        return 0;
    return int(v->to_number<double>());
}

} // namespace

double AktiviteIstatistik::onayOrani() const
{
    if (hedef < 1)
        return 0;
    return std::clamp(double(onay) / hedef, 0.0, 1.0);
}

AktiviteIstatistik AktiviteIstatistik::fromJson(const boost::json::object &o)
{
    return {sayi(o, "hedef"), sayi(o, "onay"), sayi(o, "red"), sayi(o, "bekleme")};
}

QCoro::Task<> OgretmenAktiviteController::yukle()
{
    auto self = keepAlive();
    const int no = ++_yukleNo;
    yukleniyor = true;
    hata = std::nullopt;
    const ApiResponse r = co_await AktivitelerApiService::list();
    if (isClosed() || no != _yukleNo)
        co_return;
    if (r.success) {
        QList<AktiviteModel> liste;
        const boost::json::object data = r.dataMap();
        if (const auto *a = data.if_contains("aktiviteler"); a && a->is_array()) {
            for (const auto &v : a->get_array())
                if (const auto *o = v.if_object())
                    liste.append(AktiviteModel::fromJson(*o));
        }
        aktiviteler.assign(liste);
    } else if (r.statusCode != 0 || !r.message.isEmpty()) {
        hata = r.message.isEmpty() ? QStringLiteral("Aktiviteler yüklenemedi") : r.message;
    }
    yukleniyor = false;
}

std::optional<QString> OgretmenAktiviteController::formHatasi(const QString &ad, std::optional<int> sinifId,
                                                               const QString &ucretMetni, const QDate &tarih,
                                                               const std::optional<QDate> &sonOnay)
{
    if (ad.trimmed().isEmpty())
        return QStringLiteral("Aktivite adı zorunlu");
    if (!sinifId)
        return QStringLiteral("Sınıf seçin");
    if (!ucretMetni.trimmed().isEmpty() && !AppInput::money(ucretMetni.trimmed()).ok())
        return AppInput::money(ucretMetni.trimmed()).error;
    // Parents cannot be asked to answer after the activity has taken place.
    if (sonOnay && *sonOnay > tarih)
        return QStringLiteral("Son onay tarihi aktivite tarihinden sonra olamaz");
    return std::nullopt;
}

QCoro::Task<bool> OgretmenAktiviteController::kaydet(Yeni y)
{
    auto self = keepAlive();
    AktivitelerApiService::KaydetArgs a;
    a.ad = y.ad;
    a.aciklama = y.aciklama;
    a.tarih = y.tarih;
    a.saat = y.saat;
    a.konum = y.konum;
    a.ucret = y.ucret;
    a.sonOnayTarihi = y.sonOnay;
    a.sinifId = y.sinifId;
    const ApiResponse r = co_await AktivitelerApiService::kaydet(a);
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Aktivite kaydedilemedi") : r.message,
                        {.title = QStringLiteral("Hata")});
        co_return false;
    }
    AppToast::success(QStringLiteral("Aktivite oluşturuldu"));
    if (!isClosed())
        co_await yukle();
    co_return true;
}

QCoro::Task<bool> OgretmenAktiviteController::sil(qint64 id)
{
    auto self = keepAlive();
    const ApiResponse r = co_await AktivitelerApiService::sil(int(id));
    if (!r.success) {
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Silinemedi") : r.message, {.title = QStringLiteral("Hata")});
        co_return false;
    }
    if (!isClosed())
        aktiviteler.removeIf([id](const AktiviteModel &a) { return a.id() == id; });
    AppToast::success(QStringLiteral("Aktivite silindi"));
    co_return true;
}

QCoro::Task<std::optional<AktiviteIstatistik>> OgretmenAktiviteController::istatistikGetir(qint64 id)
{
    const ApiResponse r = co_await AktivitelerApiService::istatistik(int(id));
    if (!r.success)
        co_return std::nullopt;
    const boost::json::object data = r.dataMap();
    const auto *liste = data.if_contains("istatistikler");
    if (!liste || !liste->is_array())
        co_return std::nullopt;
    for (const auto &v : liste->get_array())
        if (const auto *o = v.if_object())
            co_return AktiviteIstatistik::fromJson(*o);
    co_return std::nullopt;
}

QSet<qint64> OgretmenAktiviteController::sahipSinifIds() const
{
    QSet<qint64> ids;
    for (const auto &s : OgretmenSinifSecimController::shared().siniflarListesi())
        ids.insert(s.id);
    return ids;
}

bool OgretmenAktiviteController::sahibiMi(std::optional<qint64> sinifId) const
{
    return sinifId && sahipSinifIds().contains(*sinifId);
}
