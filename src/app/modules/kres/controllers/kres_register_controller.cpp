/*
 * Takes a nursery's application from the first field to the submit. Provinces load at the start
 * and districts after a province is chosen. The e-mail and the phone are each confirmed by a code
 * through one shared send and verify path, working on a channel that holds the flags, the
 * countdown and an address revision. An edit of an address raises its revision and withdraws its
 * confirmation, so late answers for the old text are ignored. tamamla sends the application only
 * when the form is valid and both channels are confirmed.
 */
#include "app/modules/kres/controllers/kres_register_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/routes/core/app_routes.h"
#include "app/services/api_services/kres_basvuru_api_service.h"
#include "app/widgets/phone_form_field.h"

#include <QObject>

using namespace std::chrono_literals;


QString KresRegisterController::kodMetni(bool telefonKanali) const
{
    return telefonKanali ? smsKod.text().trimmed() : mailKod.text().trimmed();
}

QString KresRegisterController::adresMetni(bool telefonKanali) const
{
    return telefonKanali ? telefon.text().trimmed() : email.text().trimmed();
}

// One second of the countdown. From 3 it goes to 2, 1 and 0 in three ticks, and the tick that
// reaches 0 also stops the timer.
void KresRegisterController::Kanal::tick()
{
    const int left = secondsLeft.peek();
    if (left > 1) {
        secondsLeft = left - 1;
        return;
    }
    secondsLeft = 0;
    stopTimer();
}

void KresRegisterController::Kanal::stopTimer()
{
    if (QTimer *t = timer.data()) {
        t->stop();
        // tick() calls this from the timer's own callback, so the timer must not be deleted on the
        // spot; deleteLater waits until the event loop is back. Without a timer the call does
        // nothing.
        t->deleteLater();
    }
    timer.clear();
}

KresRegisterController::KresRegisterController() = default;

void KresRegisterController::onInit()
{
    spawn(_illeriYukle());
    // textChanged fires for a new text only: a cursor move or a selection keeps a confirmed
    // address confirmed.
    _emailListener = QObject::connect(&email, &TextEditingController::textChanged, context(), [this] { _emailDegisti(); });
    _telefonListener = QObject::connect(&telefon, &TextEditingController::textChanged, context(), [this] { _telefonDegisti(); });
}

// The timer callbacks hold references to the channels, which are members of this controller, so
// the timers have to stop before it goes.
void KresRegisterController::onClose()
{
    mail.stopTimer();
    sms.stopTimer();
    QObject::disconnect(_emailListener);
    QObject::disconnect(_telefonListener);
}

QCoro::Task<> KresRegisterController::_illeriYukle()
{
    auto self = keepAlive();
    const LoadTicket ticket = iller.begin([this] { return !isClosed(); });
    iller.setLoading();
    QList<Sehir> liste;
    try {
        liste = co_await DiyanetApiService::iller();
    } catch (...) {
        // A thrown error ends as an empty list, so both kinds of failure reach the same error
        // state below.
        liste.clear();
    }
    if (!ticket)
        co_return;
    // The service gives no province only when the lookup failed.
    if (liste.isEmpty())
        iller.setError(QStringLiteral("İller yüklenemedi"));
    else
        iller.setValue(liste);
}

void KresRegisterController::ilSecildi(std::optional<Sehir> il)
{
    seciliIl = il;
    // The chosen district belongs to the province before, so it is dropped even when the new
    // choice is empty. With no province the district list stays reset and nothing is loaded.
    seciliIlce = std::nullopt;
    // An older province's districts never land on this choice.
    ilceler.reset();
    if (il)
        spawn(_ilceleriYukle(il->sehirId));
}

// Repeats the district load for the province still chosen; without one it does nothing.
void KresRegisterController::ilceleriYenile()
{
    if (const auto il = seciliIl.peek())
        spawn(_ilceleriYukle(il->sehirId));
}

void KresRegisterController::ilceSecildi(std::optional<Ilce> ilce)
{
    seciliIlce = std::move(ilce);
}

QCoro::Task<> KresRegisterController::_ilceleriYukle(int sehirId)
{
    auto self = keepAlive();
    // Tested again after the wait: the request may outlast the page, and its districts must not be
    // written then.
    const LoadTicket ticket = ilceler.begin([this] { return !isClosed(); });
    ilceler.setLoading();
    QList<Ilce> liste;
    try {
        liste = co_await DiyanetApiService::ilceler(sehirId);
    } catch (...) {
        liste.clear();
    }
    if (!ticket)
        co_return;
    if (liste.isEmpty())
        ilceler.setError(QStringLiteral("İlçeler yüklenemedi"));
    else
        ilceler.setValue(liste);
}

QCoro::Task<> KresRegisterController::mailKoduGonder()
{
    const QString adres = email.text().trimmed();
    // The same rule as emailKurali: the text needs both an "@" and a dot. It is checked again
    // because a code can be asked for before the form is validated.
    if (adres.isEmpty() || !adres.contains(QLatin1Char('@')) || !adres.contains(QLatin1Char('.'))) {
        AppToast::warning(QStringLiteral("Geçerli bir e-posta girin"));
        co_return;
    }
    co_await _kodGonder(mail, adres, false);
}

QCoro::Task<> KresRegisterController::smsKoduGonder()
{
    const QString numara = telefon.text().trimmed();
    // Ten characters beginning with 5, without the leading zero: a number typed as 05XX and so on
    // has eleven and is refused.
    if (numara.size() != 10 || !numara.startsWith(QLatin1Char('5'))) {
        AppToast::warning(QStringLiteral("Geçerli bir cep numarası girin (5XXxxxxxxx)"));
        co_return;
    }
    co_await _kodGonder(sms, numara, true);
}

// The channel is a reference to a member, kept valid by self across the wait; the address is a
// copy, so edits during the wait do not change what is sent.
QCoro::Task<> KresRegisterController::_kodGonder(Kanal &kanal, QString adres, bool telefonKanali)
{
    auto self = keepAlive();
    if (kanal.sending.peek() || isClosed())
        co_return;
    // Remembered to recognise an edit during the wait. Sent at revision 4 and edited once, the
    // channel stands at 5 when the answer comes, and the answer is ignored.
    const int revizyon = kanal.addressRevision;
    kanal.sending = true;
    ApiResponse r;
    try {
        if (telefonKanali)
            r = co_await KresBasvuruApiService::kodGonderPhone(adres);
        else
            r = co_await KresBasvuruApiService::kodGonderEmail(adres);
    } catch (...) {
        r.success = false;
        r.message.clear();
    }
    if (isClosed())
        co_return;
    // Cleared before the revision is compared; otherwise an edit during the wait would leave the
    // channel sending forever and block the next code.
    kanal.sending = false;
    // The code went to the address as it was sent; an address edited since then is another one,
    // and its channel stays where the edit left it.
    if (revizyon != kanal.addressRevision)
        co_return;
    if (!r.success) {
        AppToast::error(r.messageOr(QString::fromUtf8(telefonKanali ? "SMS gönderilemedi" : "Kod gönderilemedi")));
        co_return;
    }
    kanal.sent = true;
    // A new code asks for a new confirmation, even if this address was confirmed before.
    kanal.verified = false;
    // The running timer is stopped first; otherwise two timers would count the same seconds down
    // at double speed after a resend.
    kanal.stopTimer();
    _baslatTimer(kanal);
    AppToast::success(QString::fromUtf8(telefonKanali ? "Telefonunuza gelen SMS kodunu girin."
                                                      : "E-postanıza gelen 4 haneli kodu girin."));
}

QCoro::Task<> KresRegisterController::mailKoduDogrula() { co_await _kodDogrula(mail, false); }

QCoro::Task<> KresRegisterController::smsKoduDogrula() { co_await _kodDogrula(sms, true); }

QCoro::Task<> KresRegisterController::_kodDogrula(Kanal &kanal, bool telefonKanali)
{
    auto self = keepAlive();
    if (kanal.verifying.peek() || isClosed())
        co_return;
    const QString kod = kodMetni(telefonKanali);
    if (kod.size() != kKodUzunlugu) {
        AppToast::warning(QStringLiteral("4 haneli kodu girin"));
        co_return;
    }
    const QString adres = adresMetni(telefonKanali);
    const int revizyon = kanal.addressRevision;
    kanal.verifying = true;
    ApiResponse r;
    try {
        // The two calls take their arguments in opposite order, code first for the phone and
        // address first for the e-mail. Both are strings, so the compiler would not notice a swap.
        if (telefonKanali)
            r = co_await KresBasvuruApiService::dogrulaPhone(kod, adres);
        else
            r = co_await KresBasvuruApiService::dogrulaEmail(adres, kod);
    } catch (...) {
        r.success = false;
        r.message.clear();
    }
    if (isClosed())
        co_return;
    kanal.verifying = false;
    // The answer confirms the address as it was sent; an address edited since then is not it.
    if (revizyon != kanal.addressRevision)
        co_return;
    if (!r.success) {
        AppToast::error(r.messageOr(QString::fromUtf8("Kod hatalı")));
        co_return;
    }
    kanal.verified = true;
    AppToast::success(QString::fromUtf8(telefonKanali ? "Telefonunuz onaylandı." : "E-posta adresiniz onaylandı."));
}

void KresRegisterController::_baslatTimer(Kanal &kanal)
{
    // Set before the timer starts, so the full waiting time shows at once and the first tick comes
    // a second later.
    kanal.secondsLeft = kBeklemeSn;
    kanal.timer = startTimer(1s, [&kanal] { kanal.tick(); });
}

void KresRegisterController::_adresDegisti(Kanal &kanal, TextEditingController &kod)
{
    // Raised before the early return on purpose: during a first send neither flag is set yet, and
    // the answer still has to find a changed revision.
    ++kanal.addressRevision;
    if (!kanal.sent.peek() && !kanal.verified.peek())
        return;
    kanal.sent = false;
    kanal.verified = false;
    // The typed code belonged to the old address. The countdown is cleared with it, so a code for
    // the new address need not wait.
    kod.clear();
    kanal.stopTimer();
    kanal.secondsLeft = 0;
}

std::optional<QString> KresRegisterController::zorunlu(const QString &value)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("Bu alan zorunlu");
    return std::nullopt;
}

std::optional<QString> KresRegisterController::emailKurali(const QString &value)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return QStringLiteral("Bu alan zorunlu");
    if (!v.contains(QLatin1Char('@')) || !v.contains(QLatin1Char('.')))
        return QStringLiteral("Geçerli e-posta girin");
    return std::nullopt;
}

std::optional<QString> KresRegisterController::sifreKurali(const QString &value)
{
    // Not trimmed: blanks are part of a password.
    if (value.isEmpty())
        return QStringLiteral("Bu alan zorunlu");
    // The length counts UTF-16 units as typed, blanks included: five are refused, six pass.
    if (value.size() < 6)
        return QStringLiteral("En az 6 karakter");
    return std::nullopt;
}

std::optional<QString> KresRegisterController::sifreTekrarKurali(const QString &value, const QString &sifreMetni)
{
    if (value.isEmpty())
        return QStringLiteral("Bu alan zorunlu");
    if (value != sifreMetni)
        return QStringLiteral("Şifreler aynı değil");
    return std::nullopt;
}

// Applies the field rules without the page's form, and tamamla falls back to it when no formKey is
// set. The two confirmations are not part of it; tamamla checks them itself.
bool KresRegisterController::kurallarGecer() const
{
    return !zorunlu(kresAdi.text()) && seciliIl.peek() && seciliIlce.peek() && !zorunlu(adres.text())
        && !zorunlu(yetkiliAdi.text()) && !emailKurali(email.text()) && !PhoneFormField::validate(telefon.text(), true)
        && !sifreKurali(sifre.text()) && !sifreTekrarKurali(sifreTekrar.text(), sifre.text());
}

void KresRegisterController::_hatirlat()
{
    AppToast::warning(QStringLiteral("Başvuruyu tamamlamadan önce e-posta ve telefon kodlarını onaylayın."),
                      {.title = QStringLiteral("Doğrulama gerekli")});
}

QCoro::Task<bool> KresRegisterController::tamamla()
{
    auto self = keepAlive();
    // A second press while the application is on its way does nothing.
    if (submitting.peekBusy() || isClosed())
        co_return false;
    // The page's own validation decides when it is set. It may cover less than kurallarGecer, so
    // the province, the district and the password match are checked again below, each with its own
    // message.
    const bool formGecerli = formKey ? formKey() : kurallarGecer();
    if (!formGecerli)
        co_return false;
    if (!seciliIl.peek()) {
        AppToast::warning(QStringLiteral("Lütfen il seçin"));
        co_return false;
    }
    if (!seciliIlce.peek()) {
        AppToast::warning(QStringLiteral("Lütfen ilçe seçin"));
        co_return false;
    }
    if (sifre.text() != sifreTekrar.text()) {
        AppToast::error(QStringLiteral("Şifreler aynı değil"));
        co_return false;
    }
    // The flag speaks for the text now in the field, because _adresDegisti drops it on any edit.
    // So the address read for the application below is the confirmed one.
    if (!mail.verified.peek()) {
        AppToast::warning(QStringLiteral("E-posta doğrulanmadı"));
        co_return false;
    }
    if (!sms.verified.peek()) {
        AppToast::warning(QStringLiteral("Telefon doğrulanmadı"));
        co_return false;
    }
    // Begun after all the checks, so a refused form does not leave the submit marked as running.
    auto running = submitting.begin();
    if (!running)
        co_return false;
    // The province and the district are dereferenced without a test: both were checked above, and
    // there is no wait in between in which they could change.
    KresBasvuruApiService::Basvuru basvuru{
        .kresAdi = kresAdi.text().trimmed(),
        .yetkiliAdi = yetkiliAdi.text().trimmed(),
        .email = email.text().trimmed(),
        .telefon = telefon.text().trimmed(),
        .sehir = seciliIl.peek()->sehirAdi,
        .ilce = seciliIlce.peek()->ilceAdi,
        .adres = adres.text().trimmed(),
        .password = sifre.text(),   // exactly as typed
    };
    ApiResponse r;
    try {
        r = co_await KresBasvuruApiService::create(std::move(basvuru));
    } catch (...) {
        r.success = false;
        r.message.clear();
    }
    if (isClosed())
        co_return false;
    // Ended before the result is handled, so after a refusal the applicant can press again.
    running.finish();
    if (!r.success) {
        // Every input stays as typed, so the applicant can try again.
        ErrorToastOptions secenek;
        secenek.title = QStringLiteral("Başvuru gönderilemedi");
        AppToast::error(r.messageOr(QString::fromUtf8("Bilinmeyen hata")), secenek);
        co_return false;
    }
    AppToast::success(QStringLiteral("Başvurunuz admin onayı bekliyor. Mail ve SMS ile bilgilendirileceksiniz."));
    // Clears the page stack, so going back does not return to the form that was sent.
    AppRoutes::go(AppRoutes::roleSelection, {}, AppRoutes::Go::clearAll);
    co_return true;
}
