#pragma once
// The payment tracking page's surfaces, all working on its controller: taking a payment (with
// the cash-in receipt after it), the payment form (new or edited row), the payment plan, the
// reminder and online-payment settings, the transfer-receipt card with its refusal note and
// full-size view.
#include "app/modules/kres/controllers/finans/kres_odeme_takip_controller.h"
#include "app/modules/ortak/widgets/kart_listesi.h"

#include <memory>
#include <optional>

class QWidget;

namespace KresOdemeDialog {

using Ctl = std::shared_ptr<KresOdemeTakipController>;

// "Ödeme Al" for the row `id`: proposes what remains of its amount.
void odemeSheet(QWidget *context, Ctl c, qint64 id);
// "Yeni Ödeme", or "Ödemeyi Düzenle" with `mevcut`.
void odemeFormSheet(QWidget *context, Ctl c, std::optional<KresOdemeTakipController::Satir> mevcut = std::nullopt);
// "Yeni Ödeme Planı".
void planSheet(QWidget *context, Ctl c);
// "Hatırlatma Ayarları" and "Online Ödeme Ayarları": "Kaydet" stays off until this opening's
// load succeeded, so a failed load never sends the sheet's starting values over stored ones.
void hatirlatmaAyarSheet(QWidget *context, Ctl c);
void onlineOdemeAyarSheet(QWidget *context, Ctl c);
// The transfer receipt under a row, as its card shows it; none when the row has none. Its
// buttons ("Reddet", "Onayla") are inactive while `mesgul`.
std::optional<KartListe::Ek> dekontEki(const KresOdemeTakipController::Satir &row, bool mesgul);
// The receipt's picture at full size.
void dekontBuyut(QWidget *context, const KresOdemeTakipController::Satir &row);
void redNotDialog(QWidget *context, Ctl c, qint64 id);

// Provider labels of the online sheet.
QString saglayiciAd(const QString &code);

} // namespace KresOdemeDialog
