#include "app/modules/ogretmen/controllers/ogretmen_akis_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/ogretmen/controllers/ogretmen_sinif_secim_controller.h"
#include "app/services/api_services/akis_api_service.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"

#include <chrono>

void OgretmenAkisController::onInit()
{
    auto &secim = OgretmenSinifSecimController::shared();
    if (const auto s = secim.secili.peek())
        seciliSinifId = int(*s);
    own(ilkSayfa.listen([this] { uygula(); }));
    own(secim.secili.listen([this](const std::optional<qint64> &s) {
        const std::optional<int> yeni = s ? std::optional<int>(int(*s)) : std::nullopt;
        if (yeni != seciliSinifId.peek())
            seciliSinifId = yeni;
    }));
    spawn(yukle());
    own(seciliSinifId.listen([this](const std::optional<int> &) {
        // The posts of the class left behind go at once; the new class's page follows.
        ++_listeNo;
        ilkSayfa.reset();
        _uygulanan = 0;
        akislar.clear();
        dahaVar = false;
        spawn(yukle());
    }));
}

QString OgretmenAkisController::_cacheKey() const
{
    const auto s = seciliSinifId.peek();
    return QStringLiteral("akis:ogretmen:sinif=") + (s ? QString::number(*s) : QStringLiteral("tum")) + QStringLiteral(":p1");
}

void OgretmenAkisController::uygula()
{
    if (!ilkSayfa.hasValue() || ilkSayfa.valueVersion() == _uygulanan)
        return;
    _uygulanan = ilkSayfa.valueVersion();
    ++_listeNo;
    const AkisSayfasi &s = ilkSayfa.value();
    akislar.assign(s.posts);
    dahaVar = s.hasMore;
}

QCoro::Task<> OgretmenAkisController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const int no = ++_yukleNo;
    const std::optional<int> sinif = seciliSinifId.peek();
    yukleniyor = true;
    LoadSource<AkisSayfasi> kaynak{
        .fetch = [sinif] { return AkisApiService::list({.sinifId = sinif}); },
        .decode = &AkisSayfasi::oku,
        .cacheKey = _cacheKey(),
        .ttl = std::chrono::seconds(120),
        .failMessage = QStringLiteral("Akış yüklenemedi"),
    };
    // The newest load of the state wins: a page of a class left behind never lands.
    const bool geldi = co_await load(ilkSayfa, std::move(kaynak), forceRefresh);
    if (isClosed() || no != _yukleNo)
        co_return;
    if (!geldi && ilkSayfa.peekPhase() == LoadPhase::error && !ilkSayfa.hasValue())
        AppToast::error(ilkSayfa.error(), {.title = QStringLiteral("Hata")});
    yukleniyor = false;
}

QCoro::Task<> OgretmenAkisController::dahaFazlaYukle()
{
    if (dahaYukleniyor.peek() || !dahaVar.peek() || akislar.peek().isEmpty())
        co_return;
    auto self = keepAlive();
    const int liste = _listeNo;
    const std::optional<int> sinif = seciliSinifId.peek();
    const int nesil = ApiBase::logoutGeneration;
    dahaYukleniyor = true;
    ApiResponse r;
    try {
        AkisApiService::ListArgs args;
        args.sinifId = sinif;
        args.once = int(akislar.peek().last().id());
        r = co_await AkisApiService::list(args);
    } catch (const std::exception &e) {
        r.success = false;
        DevLog::log(QStringLiteral("next page: ") + QString::fromUtf8(e.what()), logName(), 900);
    }
    if (isClosed())
        co_return;
    // A page asked for a list that was replaced since (another class, a refresh) is dropped.
    if (r.success && liste == _listeNo && sinif == seciliSinifId.peek() && nesil == ApiBase::logoutGeneration) {
        try {
            const AkisSayfasi s = AkisSayfasi::oku(r.data);
            akislar.appendAll(s.posts);
            dahaVar = s.hasMore;
        } catch (const std::exception &e) {
            DevLog::log(QStringLiteral("next page: ") + QString::fromUtf8(e.what()), logName(), 900);
        }
    }
    dahaYukleniyor = false;
}
