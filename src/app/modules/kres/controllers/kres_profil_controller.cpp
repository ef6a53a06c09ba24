/*
 * Runs the institution's own profile: loads its texts, feature switches, gallery and headline
 * counts, and sends edits back. One profile answer fills both the display values and the text
 * fields, while gallery and counts load on their own, so one failure leaves the others standing.
 * Both saves need a loaded profile and share one save action. A logo or cover upload goes to the
 * account first and to the gallery second. The coroutines hold the controller through keepAlive
 * and check for closing before they use an answer, because the page may go during a wait.
 */
#include "app/modules/kres/controllers/kres_profil_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/kres/controllers/kres_auth_controller.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/kres_istatistik_api_service.h"
#include "app/services/api_services/kres_profil_api_service.h"
#include "app/services/api_services/profil_api_service.h"
#include "app/services/cache_service.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/di.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <boost/json/object.hpp>

#include <cmath>
#include <exception>

namespace {

const QString kLog = QStringLiteral("kres.profil");

// The fallbacks are UTF-8 literals with Turkish letters, so they must be decoded as UTF-8; a
// Latin-1 conversion would garble them.
QString orElse(const ApiResponse &r, const char *fallback)
{
    return r.messageOr(QString::fromUtf8(fallback));
}

// Null when no auth controller is registered. Callers test for it and go on without a signed-in
// user, which costs only the photo, the phone and the logo entry.
std::shared_ptr<KresAuthController> auth()
{
    return Di::isRegistered<KresAuthController>() ? Di::findShared<KresAuthController>() : nullptr;
}

// Rethrows the exception to get its type back, then reads its text. The pointer must not be null,
// so call it from inside a catch block with std::current_exception().
QString describe(const std::exception_ptr &e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception &ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QStringLiteral("bilinmeyen hata");
    }
}

// A whole number written with digits only (after trimming); none otherwise.
std::optional<qint64> tamSayi(const QString &text)
{
    // At most nine digits, so the conversion below cannot overflow. Signs, decimals and inner
    // blanks fail: " 120 " gives 120, while "-5", "12.5" and "1 200" give none.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

// The gallery with the signed-in user's photo in front as the logo, unless one is listed.
QList<KresFotografModel> logoIleBirlestir(QList<KresFotografModel> list, const QString &logo)
{
    if (logo.isEmpty())
        return list;
    for (const KresFotografModel &f : list) {
        if (f.fotoTipi() == QLatin1String("logo"))
            return list;
    }
    list.prepend(KresFotografModel(KresFotografModel::kLogoId, KresDetayController::_absUrl(logo),
                                   QStringLiteral("logo"), 0));
    return list;
}

} // namespace

// One text field for each detail key, made before any load. yukle, the saves and the completeness
// count rely on this and use the fields without a null check.
KresDetayController::KresDetayController()
{
    for (const QString &key : KresProfilBilgi::detayKeys())
        _alanlar.insert(key, new TextEditingController());
}

KresDetayController::~KresDetayController()
{
    // The hash owns the fields; alan() only lends them out. They are emptied on close but deleted
    // here, so a pointer from alan() must not outlive the controller.
    qDeleteAll(_alanlar);
}

// Null for a key outside KresProfilBilgi::detayKeys(), so a new key has to join that list before
// any code here asks for its field.
TextEditingController *KresDetayController::alan(const QString &key) const
{
    return _alanlar.value(key);
}

void KresDetayController::onInit()
{
    // Three independent loads, each with its own state; none waits for another.
    spawn(yukle());
    galeriYenile();
    spawn(istatistikYukle());
}

void KresDetayController::onClose()
{
    // The fields go with the controller; views that still hold them read empty texts.
    for (TextEditingController *f : std::as_const(_alanlar))
        f->clear();
}

// Counts and gallery are started detached and only the profile is awaited, so the returned task
// ends with the profile and the other two may still be on their way.
QCoro::Task<> KresDetayController::reload()
{
    auto self = keepAlive();
    spawn(istatistikYukle());
    galeriYenile();
    co_await yukle();
}

bool KresDetayController::profilYuklendi() const
{
    return profil.hasValue();
}

// Empty when there is no auth controller, no signed-in user or no photo. An empty result also
// keeps logoIleBirlestir from adding a logo entry.
QString KresDetayController::kullaniciFotosu() const
{
    if (const auto a = auth()) {
        if (const auto u = a->user.peek())
            return u->fotoUrl().value_or(QString());
    }
    return {};
}

QString KresDetayController::_absUrl(const QString &address)
{
    return ModelOkuma::absoluteFotoUrl(address);
}

QCoro::Task<> KresDetayController::yukle()
{
    auto self = keepAlive();
    LoadSource<KresProfilBilgi> source{
        .fetch = [] { return KresProfilApiService::get(); },
        .decode = &KresProfilBilgi::fromJson,
        .failMessage = QStringLiteral("Kurum bilgileri yüklenemedi"),
    };
    const bool geldi = co_await load(profil, std::move(source));
    if (isClosed())
        co_return;
    // A successful load overwrites the text fields and the switches, so edits that were not saved
    // are replaced by the server's values.
    if (geldi) {
        const KresProfilBilgi &b = profil.value();
        ad = b.ad;
        telefon = b.telefon;
        email = b.email;
        adres = b.adres;
        il = b.il;
        ilce = b.ilce;
        hakkinda = b.hakkinda;
        kapasite = b.kapasite;
        acilisYili = b.acilisYili;
        for (const QString &key : KresProfilBilgi::detayKeys())
            _alanlar.value(key)->setText(b.detay.value(key));
        ozellikler = KresOzellikModel::katalogWith(b.ozellikler);
    } else if (!profil.isLoading()) {
        // Texts and switches keep what they held; with nothing loaded the saves stay refused.
        DevLog::log(QStringLiteral("kres profil yukle hata: ") + profil.error(), kLog, 900);
    }
    // Runs after the fields are filled, because it reads them and not the profile. It also runs
    // after a failed load, since the user's photo and phone count without one.
    _recomputeProfilTamamlanma();
}

QCoro::Task<> KresDetayController::istatistikYukle()
{
    auto self = keepAlive();
    // The ticket is taken before the request and tested after it, so an answer that comes once the
    // controller has closed is dropped.
    const LoadTicket ticket = istatistik.begin([this] { return !isClosed(); });
    istatistik.setLoading();
    // Stays empty when the request throws. That is how a failure is told from real counts of zero,
    // which arrive as a value.
    std::optional<KresIstatistikOzet> ozet;
    try {
        ozet = co_await KresIstatistikApiService::ozet();
    } catch (...) {
        DevLog::log(QStringLiteral("kres istatistik yukle hata: ") + describe(std::current_exception()), kLog, 900);
    }
    if (!ticket)
        co_return;
    if (ozet)
        istatistik.setValue(*ozet);
    else
        istatistik.setError(QStringLiteral("Sayılar yüklenemedi"));
}

// Repeats only what failed, so a loaded profile is not fetched again and the fields being edited
// keep their text.
void KresDetayController::bilgiYenile()
{
    if (profil.peekPhase() == LoadPhase::error)
        spawn(yukle());
    // The error text is tested besides the phase, to catch a failure recorded while the phase is
    // something other than error.
    if (istatistik.peekPhase() == LoadPhase::error || !istatistik.error().isEmpty())
        spawn(istatistikYukle());
}

std::optional<QString> KresDetayController::kurulusYiliHatasi(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<qint64> yil = tamSayi(text);
    // Both bounds are exclusive: 1900 and 3000 are refused, 1901 and 2999 pass. A text that is not
    // a plain number is refused with the same message.
    if (!yil || *yil <= 1900 || *yil >= 3000)
        return QStringLiteral("Kuruluş yılı 1901 ile 2999 arasında bir yıl olmalı");
    return std::nullopt;
}

std::optional<QString> KresDetayController::kapasiteHatasi(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<qint64> sayi = tamSayi(text);
    // Zero is refused here, yet alanHatasi lets a loaded zero through as long as it is unchanged.
    // The upper end is 999999999, from the nine digits of tamSayi.
    if (!sayi || *sayi <= 0)
        return QStringLiteral("Çocuk kapasitesi 0'dan büyük bir tam sayı olmalı");
    return std::nullopt;
}

std::optional<QString> KresDetayController::alanHatasi(const QString &key, const QString &text) const
{
    // Compared trimmed on both sides, so an added blank is no change. With a loaded capacity of
    // "0" the text "0 " passes, while changing "25" to "0" is refused by kapasiteHatasi.
    if (profil.hasValue() && profil.value().detay.value(key).trimmed() == text.trimmed())
        return std::nullopt;
    if (key == QLatin1String("kurulus_yili"))
        return kurulusYiliHatasi(text);
    if (key == QLatin1String("ogrenci_kapasitesi"))
        return kapasiteHatasi(text);
    return std::nullopt;
}

QCoro::Task<> KresDetayController::detayBilgileriKaydet()
{
    auto self = keepAlive();
    if (!profilYuklendi()) {
        AppToast::error(QStringLiteral("Kurum bilgileri yüklenmeden kaydedilemez"));
        co_return;
    }
    // Both texts are copied before the request, so the checks, the body and the values shown
    // afterwards come from the same input even if the fields change during the wait.
    const QString yilText = alan(QStringLiteral("kurulus_yili"))->text().trimmed();
    const QString kapasiteText = alan(QStringLiteral("ogrenci_kapasitesi"))->text().trimmed();
    if (const auto hata = alanHatasi(QStringLiteral("kurulus_yili"), yilText)) {
        AppToast::error(*hata);
        co_return;
    }
    if (const auto hata = alanHatasi(QStringLiteral("ogrenci_kapasitesi"), kapasiteText)) {
        AppToast::error(*hata);
        co_return;
    }
    // Begun only after the checks, so a refused input never marks a save as running. The feature
    // save uses the same action, so the two cannot overlap.
    auto running = kaydetme.begin();
    if (!running)
        co_return;

    boost::json::object detay;
    for (const QString &key : KresProfilBilgi::detayKeys())
        detay[key.toStdString()] = alan(key)->text().trimmed().toStdString();
    boost::json::object body;
    body["detay"] = std::move(detay);
    body["hakkinda"] = alan(QStringLiteral("kisa_aciklama"))->text().trimmed().toStdString();
    // The year and the capacity go out a second time as numbers, beside their texts in "detay". An
    // empty or non-numeric text leaves the number out of the body; it is not sent as zero.
    if (const auto yil = tamSayi(yilText))
        body["acilis_yili"] = *yil;
    if (const auto sayi = tamSayi(kapasiteText))
        body["kapasite"] = *sayi;

    const ApiResponse r = co_await KresProfilApiService::guncelle(std::move(body));
    running.finish();
    if (isClosed())
        co_return;
    if (r.success) {
        // The institution tab shows what was just saved, not what the last load brought.
        hakkinda = alan(QStringLiteral("kisa_aciklama"))->text().trimmed();
        if (const auto yil = tamSayi(yilText))
            acilisYili = QString::number(*yil);
        // An unchanged zero can get this far through alanHatasi. It is shown as an empty capacity,
        // not as "0".
        if (const auto sayi = tamSayi(kapasiteText))
            kapasite = *sayi > 0 ? QString::number(*sayi) : QString();
        _recomputeProfilTamamlanma();
        AppToast::success(QStringLiteral("Kreş bilgileri güncellendi"));
    } else {
        AppToast::error(orElse(r, "Kaydedilemedi"));
    }
}

// Walks the list once and looks each category up among the groups made so far. Features a1, b1, a2
// of categories A, B, A give A with a1 and a2, then B with b1.
QList<QPair<QString, QList<KresOzellikModel>>> KresDetayController::kategoriler() const
{
    QList<QPair<QString, QList<KresOzellikModel>>> out;
    for (const KresOzellikModel &o : ozellikler.peek()) {
        auto it = std::find_if(out.begin(), out.end(), [&o](const auto &p) { return p.first == o.kategori(); });
        if (it == out.end()) {
            out.append({o.kategori(), {}});
            // append may move the list's storage, so the iterator is taken again from the end
            // instead of reusing the old one.
            it = std::prev(out.end());
        }
        it->second.append(o);
    }
    return out;
}

// Changes the switch on the device only; ozelliklerTopluKaydet sends it. The edited copy is
// assigned back as a whole, because changing an element of a copy would not reach the reactive
// list. An unknown key changes nothing.
void KresDetayController::ozellikGuncelle(const QString &key, bool aktif)
{
    QList<KresOzellikModel> list = ozellikler.peek();
    for (KresOzellikModel &o : list) {
        if (o.key() == key) {
            o = o.withAktif(aktif);
            ozellikler = list;
            return;
        }
    }
}

QCoro::Task<> KresDetayController::ozelliklerTopluKaydet()
{
    auto self = keepAlive();
    if (!profilYuklendi()) {
        AppToast::error(QStringLiteral("Kurum bilgileri yüklenmeden kaydedilemez"));
        co_return;
    }
    auto running = kaydetme.begin();
    if (!running)
        co_return;
    boost::json::array keys;
    // Only the keys of switched-on features are sent. With none on, the body carries an empty
    // array and not a missing key.
    for (const KresOzellikModel &o : ozellikler.peek()) {
        if (o.aktif())
            keys.emplace_back(o.key().toStdString());
    }
    boost::json::object body;
    body["ozellikler"] = std::move(keys);
    const ApiResponse r = co_await KresProfilApiService::guncelle(std::move(body));
    running.finish();
    if (isClosed())
        co_return;
    if (r.success)
        AppToast::success(QStringLiteral("Özellikler güncellendi"));
    else
        AppToast::error(orElse(r, "Kaydedilemedi"));
}

// Thirteen points: ten texts, one for the social links together, one for the user's photo and one
// for the phone. Seven points give 7 * 100 / 13 = 53.8, shown as 54. A new point must also change
// the divisor, or a full profile would no longer come out as 100.
void KresDetayController::_recomputeProfilTamamlanma()
{
    const auto dolu = [this](const char *key) { return !alan(QString::fromUtf8(key))->text().trimmed().isEmpty(); };
    int n = 0;
    for (const char *key : {"slogan", "kisa_aciklama", "tanitim_yazisi", "kurulus_yili", "egitim_dili",
                            "ogrenci_kapasitesi", "sinif_sayisi", "egitim_kadro_sayisi", "web_sitesi", "whatsapp"})
        n += dolu(key) ? 1 : 0;
    // Any one of the five links earns the point; further links add nothing.
    if (dolu("instagram") || dolu("facebook") || dolu("twitter") || dolu("youtube") || dolu("linkedin"))
        ++n;
    if (const auto a = auth()) {
        if (const auto u = a->user.peek()) {
            if (!u->fotoUrl().value_or(QString()).trimmed().isEmpty())
                ++n;
            if (!u->phone().value_or(QString()).trimmed().isEmpty())
                ++n;
        }
    }
    profilTamamlanma = std::clamp(int(std::round(n * 100.0 / 13.0)), 0, 100);
}

QCoro::Task<bool> KresDetayController::galeriYukle()
{
    auto self = keepAlive();
    // Read before the request and copied into the decoder. A caller that changes the user's photo
    // has to do so before this call, as fotografYukle does, or the gallery gets the old logo.
    const QString logo = kullaniciFotosu();
    LoadSource<QList<KresFotografModel>> source{
        .fetch = [] { return KresProfilApiService::galeriList(); },
        .decode = [logo](const boost::json::value &data) {
            return logoIleBirlestir(KresFotografModel::listFromJson(data), logo);
        },
        .failMessage = QStringLiteral("Galeri yüklenemedi"),
    };
    const bool geldi = co_await load(galeri, std::move(source));
    if (isClosed())
        co_return false;
    // A load that ended without data while the state still reads as loading is neither logged nor
    // announced.
    if (!geldi && !galeri.isLoading()) {
        DevLog::log(QStringLiteral("kres galeri yukle hata: ") + galeri.error(), kLog, 900);
        // The first failure is the tab's error view; a later one would go unseen under the
        // photos still shown.
        if (galeri.hasValue())
            AppToast::error(galeri.error());
    }
    co_return geldi;
}

QCoro::Task<> KresDetayController::fotografYukle(QString path, QString fotoTipi)
{
    auto self = keepAlive();
    auto running = fotoYukleme.begin();
    if (!running)
        co_return;
    yuklemeIlerleme = 0.0;
    // Puts the progress back to zero on every way out, early returns and exceptions included. It
    // is declared after self, so it is destroyed first and its raw pointer still points to a
    // living controller.
    struct Sifirla {
        KresDetayController *c;
        ~Sifirla() { c->yuklemeIlerleme = 0.0; }
    } sifirla{this};

    if (!QFileInfo::exists(path)) {
        AppToast::error(QStringLiteral("Seçilen dosya bulunamadı"));
        co_return;
    }
    try {
        // A logo or a cover is uploaded twice: to the account here, then to the gallery below.
        // Other kinds skip straight to the gallery.
        if (fotoTipi == QLatin1String("logo") || fotoTipi == QLatin1String("kapak")) {
            const ApiResponse hesap = co_await ProfilApiService::fotoYukle(path);
            if (isClosed())
                co_return;
            if (!hesap.success) {
                // The gallery would otherwise show a logo the account does not have.
                AppToast::error(orElse(hesap, fotoTipi == QLatin1String("logo") ? "Logo yüklenemedi"
                                                                                         : "Kapak fotoğrafı yüklenemedi"));
                co_return;
            }
            if (const auto a = auth()) {
                const boost::json::object data = hesap.dataMap();
                // The new address is looked for in three places, in this order: "foto_url", "url",
                // then "foto_url" inside "user". If all are empty, the user and the cache stay as
                // they were.
                QString adres = ModelOkuma::text(ModelOkuma::field(data, "foto_url"));
                if (adres.isEmpty())
                    adres = ModelOkuma::text(ModelOkuma::field(data, "url"));
                if (adres.isEmpty()) {
                    if (const auto *u = data.if_contains("user"); u && u->is_object())
                        adres = ModelOkuma::text(ModelOkuma::field(u->get_object(), "foto_url"));
                }
                if (!adres.isEmpty()) {
                    // The user model is shared and const, so a changed copy replaces it. It gets
                    // the resolved address, while the cache entry below keeps the address as the
                    // answer gave it.
                    if (const auto u = a->user.peek())
                        a->user = std::make_shared<const UserModel>(u->copyWith({.fotoUrl = _absUrl(adres)}));
                    if (std::optional<CacheEntry> me = CacheService::read(QString::fromUtf8(BaseAuthController::kMeCacheKey))) {
                        if (auto *o = me->v.if_object()) {
                            if (auto *u = o->if_contains("user"); u && u->is_object()) {
                                u->get_object()["foto_url"] = adres.toStdString();
                                CacheService::write(QString::fromUtf8(BaseAuthController::kMeCacheKey), me->v);
                            }
                        }
                    }
                }
            }
        }

        const auto ilerleme = [weak = std::weak_ptr<Controller>(self)](double f) {
                // The upload may report after the controller went; it must not keep it alive.
                if (const auto c = std::static_pointer_cast<KresDetayController>(weak.lock()); c && !c->isClosed())
                    c->yuklemeIlerleme = f;
            };
        const ApiResponse r = co_await KresProfilApiService::galeriEkleDosya(
            path, fotoTipi, ilerleme);
        if (isClosed())
            co_return;
        if (!r.success) {
            AppToast::error(orElse(r, "Yüklenemedi"));
            co_return;
        }
        // Fetches the gallery again instead of adding the photo locally. The returned flag is not
        // needed, since galeriYukle reports its own failure.
        co_await galeriYukle();
        if (isClosed())
            co_return;
        // The logo may have changed the user's photo, which is one of the thirteen points.
        if (fotoTipi == QLatin1String("logo"))
            _recomputeProfilTamamlanma();
        AppToast::success(QStringLiteral("Fotoğraf eklendi"));
    } catch (...) {
        AppToast::error(QStringLiteral("Yükleme hatası: ") + describe(std::current_exception()));
    }
}

QCoro::Task<> KresDetayController::fotografSil(qint64 id)
{
    auto self = keepAlive();
    // Works on a copy and sets it back, so the state announces the change. Without a loaded
    // gallery there is nothing to take out.
    const auto cikar = [this, id] {
        if (!galeri.hasValue())
            return;
        QList<KresFotografModel> list = galeri.value();
        list.removeIf([id](const KresFotografModel &f) { return f.id() == id; });
        galeri.setValue(std::move(list));
    };
    // No request is made for an id of zero or less. The entry only leaves the list on the device,
    // and the next gallery load builds that list anew.
    if (id <= 0) {
        cikar();
        co_return;
    }
    const ApiResponse r = co_await KresProfilApiService::galeriSil(int(id));
    if (isClosed())
        co_return;
    if (r.success) {
        cikar();
        AppToast::success(QStringLiteral("Silindi"));
    } else {
        AppToast::error(orElse(r, "Silinemedi"));
    }
}

QCoro::Task<> KresDetayController::kapakFotoAyarla(qint64 id)
{
    auto self = keepAlive();
    if (id <= 0) {
        AppToast::error(QStringLiteral("Bu fotoğraf kapak yapılamaz"));
        co_return;
    }
    const ApiResponse r = co_await KresProfilApiService::galeriKapakAyarla(int(id));
    if (isClosed())
        co_return;
    if (r.success) {
        // The whole gallery is loaded again, so the cover marks come from the server and are not
        // guessed on the device.
        co_await galeriYukle();
        if (isClosed())
            co_return;
        AppToast::success(QStringLiteral("Kapak fotoğrafı olarak ayarlandı"));
    } else {
        AppToast::error(orElse(r, "Kapak ayarlanamadı"));
    }
}
