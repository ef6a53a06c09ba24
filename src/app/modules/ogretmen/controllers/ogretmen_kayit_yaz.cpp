/*
 * Turns the answer of a record write into a toast and a bool, so a caller can report the outcome
 * and decide whether to go on in one condition.
 */
#include "app/modules/ogretmen/controllers/ogretmen_kayit_yaz.h"

namespace OgretmenKayitYaz {

bool sonuc(const ApiResponse &r, const QString &hata, const QString &basari, const ToastOptions &basariSecenek)
{
    if (!r.success) {
        AppToast::error(r.messageOr(hata), {.title = QStringLiteral("Hata")});
        return false;
    }
    AppToast::success(basari, basariSecenek);
    return true;
}

bool kaydedildi(const ApiResponse &r, const QString &basari)
{
    // Only the success title is set here; the "Hata" title comes from sonuc().
    return sonuc(r, QStringLiteral("Kaydedilemedi"), basari, {.title = QStringLiteral("Kaydedildi")});
}

void cocukEksik()
{
    AppToast::error(QStringLiteral("Çocuk bilgisi eksik"), {.title = QStringLiteral("Hata")});
}

} // namespace OgretmenKayitYaz
