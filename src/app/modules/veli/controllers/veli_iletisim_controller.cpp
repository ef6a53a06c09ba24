/*
 * Loads the contact data for the page and starts a chat with the nursery. A load runs from yukle()
 * through a cached source to VeliIletisimVerisi::oku, which builds the value the page shows.
 * kurumaMesaj() goes in order through sign-in, directory search, chat start and setup of the
 * messaging controller, checking after each wait whether the page was closed. Its result stays at
 * Yon::hicbiri unless one of the last steps is reached.
 */
#include "app/modules/veli/controllers/veli_iletisim_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/mesajlasma/bindings/mesajlasma_binding.h"
#include "app/modules/mesajlasma/controllers/mesajlasma_controller.h"
#include "app/modules/mesajlasma/services/mesajlasma_api_service.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/controllers/veli_auth_controller.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/services/api_services/iletisim_api_service.h"
#include "platform/reactive/di.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kBaslik = QStringLiteral("İletişim");

// A coordinate as the shortest decimal that reads back, with at least one fraction digit.
QString koordinat(double v)
{
    // Seventeen significant digits are enough to read a double back unchanged, so this is the
    // fallback if the loop finds nothing shorter. For 41.25 the loop stops at four digits with
    // "41.25".
    QString s = QString::number(v, 'g', 17);
    for (int p = 1; p <= 17; ++p) {
        const QString aday = QString::number(v, 'g', p);
        if (aday.toDouble() == v) {
            s = aday;
            break;
        }
    }
    // A short precision can come out in exponent form: 40 already matches at one digit, as
    // "4e+01". It is rewritten as "40.0000000000", loses its trailing zeros to become "40." and
    // gets one digit back below, giving "40.0".
    if (s.contains(QLatin1Char('e')))
        s = QString::number(v, 'f', 10).remove(QRegularExpression(QStringLiteral("0+$")));
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    else if (s.endsWith(QLatin1Char('.')))
        s += QLatin1Char('0');
    return s;
}

// Whom the directory search asks for: the nursery's management accounts.
QStringList yonetimRolleri()
{
    return {QStringLiteral("kres")};
}

} // namespace

VeliIletisimVerisi VeliIletisimVerisi::oku(const boost::json::value &data)
{
    VeliIletisimVerisi v;
    const auto *o = &ModelOkuma::dataObject(data);
    if (!o)
        return v;
    if (const auto *k = o->if_contains("kres"); k && k->is_object())
        v.kres = KresIletisim::fromJson(k->get_object());
    if (const auto *d = o->if_contains("destek"); d && d->is_object())
        v.destek = DestekBilgisi::fromJson(d->get_object());
    return v;
}

void VeliIletisimController::onInit()
{
    joinRefresh(VeliPage::iletisim);
    spawn(yukle());
}

QCoro::Task<> VeliIletisimController::reload()
{
    co_await yukle(true);
}

QCoro::Task<> VeliIletisimController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    LoadSource<VeliIletisimVerisi> kaynak{
        .fetch = [] { return IletisimApiService::get(); },
        .decode = &VeliIletisimVerisi::oku,
        .cacheKey = QString::fromLatin1(kCacheKey),
        .ttl = std::chrono::hours(6),
        .failMessage = QStringLiteral("İletişim bilgileri yüklenemedi"),
    };
    co_await load(veri, std::move(kaynak), forceRefresh);
}

QCoro::Task<KurumaMesaj> VeliIletisimController::kurumaMesaj()
{
    auto self = keepAlive();
    KurumaMesaj sonuc;
    // Asked before the sign-in check, so a second press during a running search raises no warning
    // either.
    if (mesajBaslatma.peekBusy())
        co_return sonuc;
    auto auth = Di::findShared<VeliAuthController>();
    if (!auth)
        co_return sonuc;
    const auto user = auth->user.peek();
    if (!user) {
        AppToast::warning(QStringLiteral("Mesaj göndermek için giriş yapın"), {.title = kBaslik});
        co_return sonuc;
    }
    // Taken only once a user is known, and held across both the directory search and the chat
    // start.
    auto running = mesajBaslatma.begin();
    if (!running)
        co_return sonuc;
    const qint64 kullaniciId = user->id();
    const QString rol = QStringLiteral("veli");
    const QStringList roller = yonetimRolleri();
    // No search text: the directory's management accounts of the parent's own nursery.
    const QString sorgu;
    const std::optional<qint64> kurum;
    const QList<MesajKullanici> kisiler = co_await MesajlasmaApiService::kisiAra(kullaniciId, rol, sorgu, kurum, roller);
    if (isClosed())
        co_return sonuc;
    // Stays empty both when nobody was found and when no chat could be started, so one branch
    // below serves both cases.
    std::optional<qint64> sohbetId;
    MesajKullanici hedef;
    if (!kisiler.isEmpty()) {
        // The backend ranks the directory; its first answer is the nursery's account.
        hedef = kisiler.first();
        sohbetId = co_await MesajlasmaApiService::sohbetBaslat(hedef.id, hedef.rol, kullaniciId, rol);
        if (isClosed())
            co_return sonuc;
    }
    if (!sohbetId) {
        AppToast::info(QStringLiteral("Mesajlar ekranından kurumla iletişime geçebilirsiniz"), {.title = kBaslik});
        sonuc.yon = KurumaMesaj::Yon::mesajlar;
        co_return sonuc;
    }
    auto mesajlasma = MesajlasmaBinding::sohbetler(rol, kullaniciId);
    // The messaging controller is set up for this user before the result hands it over.
    mesajlasma->init(kullaniciId, user->kresId(), rol);
    sonuc.yon = KurumaMesaj::Yon::sohbet;
    sonuc.sohbetId = *sohbetId;
    // A name made only of spaces gives "Kurum"; any other name is used as it came, untrimmed.
    sonuc.baslik = hedef.ad_soyad.trimmed().isEmpty() ? QStringLiteral("Kurum") : hedef.ad_soyad;
    sonuc.mesajlasma = std::move(mesajlasma);
    co_return sonuc;
}

QUrl VeliIletisimController::haritaAdresi(double latitude, double longitude)
{
    QString servis = qEnvironmentVariable("ZANDREL_HARITA_URL").trimmed();
    if (servis.isEmpty())
        servis = QStringLiteral("https://www.google.com");
    // The path below brings its own slash, so one left at the end of the setting would be doubled.
    while (servis.endsWith(QLatin1Char('/')))
        servis.chop(1);
    return QUrl(servis + QStringLiteral("/maps/search/?api=1&query=") + koordinat(latitude) + QLatin1Char(',') + koordinat(longitude));
}

QString VeliIletisimController::adresSatiri(const KresIletisim &k)
{
    QStringList parcalar;
    // Missing parts leave no stray comma: without adres, "Kadıköy" and "İstanbul" give "Kadıköy,
    // İstanbul".
    for (const auto &p : {k.adres(), k.ilce(), k.il()})
        if (p && !p->isEmpty())
            parcalar << *p;
    return parcalar.join(QStringLiteral(", "));
}
