/*
 * Loads an institution's summary counts and serves them by key. The institution's id comes from
 * the signed-in user, the answer is decoded into a map limited to a fixed set of keys, and lookups
 * read that map from `ozet`. Without a usable id no request is made.
 */
#include "app/modules/kres/controllers/kres_kullanici_hub_controller.h"

#include "app/records/json_parse.h"
#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/records/ortak/model_hatasi.h"
#include "app/services/api_services/kres_yonetim_api_service.h"
#include "platform/reactive/di.h"

#include <boost/json.hpp>

namespace {

// A whole number from a number or from text holding one ("12", "12.7"); absent otherwise.
std::optional<qint64> tamSayi(const boost::json::value &v)
{
    // Text takes its own path through a double, so "12.7" is cut to 12; text that holds no number
    // gives nothing.
    if (v.is_string()) {
        if (auto d = JsonParse::asDoubleOrNull(v)) return JsonParse::truncate(*d);
        return std::nullopt;
    }
    return JsonParse::numberAsInt(v);
}

} // namespace

const QStringList &KresKullaniciOzet::anahtarlar()
{
    static const QStringList keys{
        QStringLiteral("cocuk"),         QStringLiteral("veli"),           QStringLiteral("ogretmen"),
        QStringLiteral("sinif"),         QStringLiteral("bekleyen_basvuru"), QStringLiteral("bugun_devamsiz"),
        QStringLiteral("bugun_gorusme"), QStringLiteral("yaklasan_asi"),   QStringLiteral("doluluk_yuzde"),
    };
    return keys;
}

KresKullaniciOzet KresKullaniciOzet::fromJson(const boost::json::value &data)
{
    KresKullaniciOzet out;
    const auto *o = data.if_object();
    // A malformed answer has to fail the load; an empty summary would pass for real zeros.
    if (!o) throw ModelHatasi("data", "not an object");
    for (const QString &key : anahtarlar()) {
        const auto *v = o->if_contains(key.toStdString());
        // A key that is missing or holds no number is left out of the map and does not spoil the
        // others.
        if (!v) continue;
        if (auto n = tamSayi(*v)) out.degerler.insert(key, *n);
    }
    return out;
}

qint64 KresKullaniciHubController::kresId()
{
    // No auth controller, no user and a user without an institution all give 0, which load()
    // treats as nothing to ask about.
    auto auth = Di::findShared<KresAuthController>();
    if (!auth) return 0;
    const auto user = auth->user.peek();
    return user ? user->kresId().value_or(0) : 0;
}

qint64 KresKullaniciHubController::sayi(const QString &key) const
{
    // Zero also stands for "not loaded yet", so callers that must tell the two apart need to look
    // at `ozet`.
    return ozet.hasValue() ? ozet.value().sayi(key) : 0;
}

QCoro::Task<> KresKullaniciHubController::load()
{
    auto self = keepAlive();
    const qint64 id = kresId();
    if (id <= 0) {
        // No institution to ask about: say so rather than show zeros.
        if (!ozet.hasValue()) ozet.setError(QStringLiteral("Kurum bilgisi bulunamadı"));
        co_return;
    }
    // Noted before the load, since it decides afterwards whether a failure was a refresh over
    // existing figures, which gets a toast, or a first load, which does not.
    const bool hadValue = ozet.hasValue();
    LoadSource<KresKullaniciOzet> source{
        .fetch = [id] { return KresYonetimApiService::kullaniciOzet(int(id)); },
        .decode = &KresKullaniciOzet::fromJson,
        .failMessage = QString::fromUtf8(kHataMesaji),
    };
    const bool landed = co_await PageController::load(ozet, std::move(source));
    if (isClosed()) co_return;
    // A refresh that failed leaves the figures; the toast says they are not new. A load that
    // a newer one overtook says nothing (its error stays empty).
    if (!landed && hadValue && ozet.peekPhase() != LoadPhase::loading) {
        const QString hata = untracked([this] { return ozet.error(); });
        if (!hata.isEmpty()) AppToast::error(QString::fromUtf8(kHataMesaji) + QStringLiteral(": ") + hata);
    }
}
