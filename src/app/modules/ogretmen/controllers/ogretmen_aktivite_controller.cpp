/*
 * Fetches the teacher's activities, checks and sends new ones, deletes them and reads the answer
 * counts of a single activity. A create is followed by a full reload of the list, while a delete
 * takes the row out of the list already held. Creating and deleting have separate guards, so a
 * second create is refused while one runs but a delete is not. Ownership is judged by the class
 * list of the shared class selection controller.
 */
#include "app/modules/ogretmen/controllers/ogretmen_aktivite_controller.h"

#include "app/core/format/app_input.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/aktiviteler_api_service.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A missing key or a value that is no number counts as 0. Going through double accepts every JSON
// number kind, and a fraction is cut: 3.9 becomes 3.
int sayi(const boost::json::object &o, std::string_view k)
{
    const auto *v = o.if_contains(k);
    if (!v || !v->is_number())
        return 0;
    return int(v->to_number<double>());
}

} // namespace

double ogretmen::AktiviteIstatistik::onayOrani() const
{
    // Avoids a division by zero when nobody was asked.
    if (hedef < 1)
        return 0;
    // 15 approvals of 20 give 0.75; 25 of 20 are held at 1.0, so the result stays a usable share.
    return std::clamp(double(onay) / hedef, 0.0, 1.0);
}

ogretmen::AktiviteIstatistik ogretmen::AktiviteIstatistik::fromJson(const boost::json::object &o)
{
    // The values are matched to the fields by position, so this order must follow the declaration
    // order in the struct.
    return {sayi(o, "hedef"), sayi(o, "onay"), sayi(o, "red"), sayi(o, "bekleme")};
}

QCoro::Task<> OgretmenAktiviteController::yukle()
{
    auto self = keepAlive();
    LoadSource<QList<AktiviteModel>> source{
        .fetch = [] { return AktivitelerApiService::list(); },
        .decode = [](const boost::json::value &veri) {
            QList<AktiviteModel> liste;
            const auto *data = &ModelOkuma::dataObject(veri);
            // An answer without the array decodes to an empty list and not to a failure; elements
            // that are no objects are skipped.
            if (const auto *a = data ? data->if_contains("aktiviteler") : nullptr; a && a->is_array()) {
                for (const auto &v : a->get_array())
                    if (const auto *o = v.if_object())
                        liste.append(AktiviteModel::fromJson(*o));
            }
            return liste;
        },
        .failMessage = QStringLiteral("Aktiviteler yüklenemedi"),
    };
    co_await load(aktiviteler, std::move(source));
}

// The checks run in order and the first failure is returned, so the user sees one message at a
// time. An empty fee passes, since the fee is optional, and a deadline on the day of the activity
// passes too.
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
    auto running = kaydetme.begin();
    if (!running)
        co_return false;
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
        AppToast::error(r.messageOr(QStringLiteral("Aktivite kaydedilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    // The messages and the result do not depend on the page still being open; closing it only
    // spares the reload.
    AppToast::success(QStringLiteral("Aktivite oluşturuldu"));
    if (!isClosed())
        co_await yukle();
    co_return true;
}

QCoro::Task<bool> OgretmenAktiviteController::sil(qint64 id)
{
    auto self = keepAlive();
    auto running = silme.begin();
    if (!running)
        co_return false;
    const ApiResponse r = co_await AktivitelerApiService::sil(int(id));
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Silinemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    // Edits a copy and sets it back as a new value. When the list has not been loaded there is
    // nothing to remove, and the delete still counts as done.
    if (!isClosed() && aktiviteler.hasValue()) {
        QList<AktiviteModel> kalan = aktiviteler.value();
        kalan.removeIf([id](const AktiviteModel &a) { return a.id() == id; });
        aktiviteler.setValue(std::move(kalan));
    }
    AppToast::success(QStringLiteral("Aktivite silindi"));
    co_return true;
}

QCoro::Task<> OgretmenAktiviteController::istatistikYukle(qint64 id)
{
    auto self = keepAlive();
    istatistik.reset();
    LoadSource<ogretmen::AktiviteIstatistik> source{
        .fetch = [id] { return AktivitelerApiService::istatistik(int(id)); },
        .decode = [](const boost::json::value &veri) {
            const auto *data = &ModelOkuma::dataObject(veri);
            const auto *liste = data ? data->if_contains("istatistikler") : nullptr;
            if (liste && liste->is_array()) {
                // Returns at the first object of the array; later ones are not looked at.
                for (const auto &v : liste->get_array())
                    if (const auto *o = v.if_object())
                        return ogretmen::AktiviteIstatistik::fromJson(*o);
            }
            // Thrown instead of returning zeros, which would read as an activity nobody was asked
            // about.
            throw std::runtime_error("no answer counts");
        },
        .failMessage = QStringLiteral("İstatistik alınamadı"),
    };
    co_await load(istatistik, std::move(source));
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
    // A missing class is never the teacher's own, and while the class list is empty no class is.
    return sinifId && sahipSinifIds().contains(*sinifId);
}
