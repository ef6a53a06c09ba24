/*
 * Keeps the notification switches in the device's preferences and carries out the password change.
 * The category list drives the switches: oku reads one stored value for each entry, and ayarla
 * updates the shown map and the store under the same key. The password change checks its input
 * locally first, so a request is sent only for input that passed.
 */
#include "app/modules/kres/controllers/kres_ayarlar_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/services/api_services/profil_api_service.h"
#include "platform/storage/preferences.h"

namespace {
namespace Glyph {
inline constexpr char32_t akis = 0xE34B;          // newspaper
inline constexpr char32_t mesaj = 0xE119;         // message-circle
inline constexpr char32_t odeme = 0xE203;         // wallet
inline constexpr char32_t basvuru = 0xE1A1;       // user-plus
inline constexpr char32_t izinPersonel = 0xE066;  // briefcase
inline constexpr char32_t aktivite = 0xE0C5;      // file-check
} // namespace Glyph
} // namespace

const QList<KresBildirimAyarlari::Kategori> &KresBildirimAyarlari::kategoriler()
{
    // The first value is part of the stored preference name, such as "kres_bildirim:odeme".
    // Renaming it loses the user's stored choice, and the switch reads as on again.
    static const QList<Kategori> list{
        {QStringLiteral("akis"), QStringLiteral("Günlük Akış"), Glyph::akis},
        {QStringLiteral("mesaj"), QStringLiteral("Mesajlar"), Glyph::mesaj},
        {QStringLiteral("odeme"), QStringLiteral("Ödemeler"), Glyph::odeme},
        {QStringLiteral("basvuru"), QStringLiteral("Yeni Başvurular"), Glyph::basvuru},
        {QStringLiteral("izin_personel"), QStringLiteral("Personel İzinleri"), Glyph::izinPersonel},
        {QStringLiteral("aktivite"), QStringLiteral("Aktivite İzinleri"), Glyph::aktivite},
    };
    return list;
}

void KresBildirimAyarlari::oku()
{
    QHash<QString, bool> okunan;
    for (const Kategori &k : kategoriler())
        okunan.insert(k.key, Preferences::getBool(tercihAnahtari(k.key)).value_or(true));
    // The map is filled completely before it is set, so the page does not see a partly read one.
    degerler.setValue(okunan);
}

void KresBildirimAyarlari::ayarla(const QString &key, bool acik)
{
    // Changes a copy and sets it whole. If nothing was read yet the map starts empty, and acik
    // treats the keys it lacks as on.
    QHash<QString, bool> yeni = degerler.valueOr().value_or(QHash<QString, bool>());
    yeni.insert(key, acik);
    degerler.setValue(yeni);
    Preferences::setBool(tercihAnahtari(key), acik);
}

std::optional<QString> KresSifreDegistirController::denetle(const QString &yeni, const QString &tekrar)
{
    // The length comes first, so a new password of 5 characters gets this message even when the
    // repeat differs too; 6 characters pass.
    if (yeni.size() < kEnAz) return QStringLiteral("En az 6 karakter");
    if (tekrar != yeni) return QStringLiteral("Yeni şifreler eşleşmiyor");
    return std::nullopt;
}

QCoro::Task<bool> KresSifreDegistirController::kaydet(QString mevcut, QString yeni, QString tekrar)
{
    auto self = keepAlive();
    if (const auto hata = denetle(yeni, tekrar)) {
        AppToast::error(*hata);
        co_return false;
    }
    auto running = kaydetme.begin();
    if (!running) co_return false;
    const ApiResponse r = co_await ProfilApiService::sifreDegistir(mevcut, yeni);
    if (isClosed()) co_return false;
    // Ended by hand once the answer is in, so the action is over before the toast appears.
    running.finish();
    if (r.success) {
        AppToast::success(QStringLiteral("Şifreniz güncellendi"));
        co_return true;
    }
    AppToast::error(r.messageOr(QStringLiteral("Başarısız")));
    co_return false;
}
