#include "app/modules/veli/controllers/veli_akis_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/modules/veli/services/veli_aktif_cocuk.h"
#include "app/services/api_services/akis_api_service.h"
#include "app/services/api_services/api_base.h"
#include "platform/log/dev_log.h"

#include <algorithm>
#include <chrono>

QString VeliAkisController::cacheKey(std::optional<qint64> cocukId)
{
    return QStringLiteral("akis:veli:cocuk=") + (cocukId ? QString::number(*cocukId) : QStringLiteral("_"))
        + QStringLiteral(":p1");
}

void VeliAkisController::onInit()
{
    joinRefresh(VeliPage::gunlukAkis);
    own(ilkSayfa.listen([this] { uygula(); }));
    own(VeliAktifCocuk::listen([this] { spawn(yukle()); }));
    spawn(yukle());
}

QCoro::Task<> VeliAkisController::reload()
{
    co_await yukle();
}

void VeliAkisController::uygula()
{
    if (!ilkSayfa.hasValue() || ilkSayfa.valueVersion() == _uygulanan)
        return;
    _uygulanan = ilkSayfa.valueVersion();
    ++_listeNo;
    const AkisSayfasi &s = ilkSayfa.value();
    akislar.assign(s.posts);
    hasMore = s.hasMore;
}

QCoro::Task<> VeliAkisController::yukle(bool forceRefresh)
{
    auto self = keepAlive();
    const int no = ++_yukleNo;
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (!_cocukBelli || cocuk != _cocuk) {
        // Another child: nothing of the previous one stays, not even while the new one loads.
        _cocukBelli = true;
        _cocuk = cocuk;
        ++_listeNo;
        ilkSayfa.reset();
        _uygulanan = ilkSayfa.valueVersion();
        akislar.assign({});
        hasMore = false;
    }
    if (!cocuk) {
        ilkSayfa.setValue({});
        yukleniyor = false;
        co_return;
    }
    yukleniyor = true;
    LoadSource<AkisSayfasi> kaynak{
        .fetch = [id = int(*cocuk)] { return AkisApiService::list({.cocukId = id, .limit = 20}); },
        .decode = &AkisSayfasi::oku,
        .cacheKey = cacheKey(cocuk),
        .ttl = std::chrono::seconds(120),
        .failMessage = QStringLiteral("Akış yüklenemedi"),
    };
    const bool geldi = co_await load(ilkSayfa, std::move(kaynak), forceRefresh);
    if (isClosed() || no != _yukleNo)
        co_return;
    yukleniyor = false;
    if (geldi && forceRefresh && !ilkSayfa.error().isEmpty())
        AppToast::error(ilkSayfa.error(), {.title = QStringLiteral("Akış yenilenemedi")});
}

QCoro::Task<> VeliAkisController::dahaFazlaYukle()
{
    const std::optional<qint64> cocuk = VeliAktifCocuk::id();
    if (dahaYukleniyor.peek() || !hasMore.peek() || akislar.peek().isEmpty() || !cocuk)
        co_return;
    auto self = keepAlive();
    const int liste = _listeNo;
    const int nesil = ApiBase::logoutGeneration;
    dahaYukleniyor = true;
    ApiResponse r;
    try {
        AkisApiService::ListArgs args{.cocukId = int(*cocuk), .limit = 20, .once = int(akislar.peek().last().id())};
        r = co_await AkisApiService::list(std::move(args));
    } catch (const std::exception &e) {
        r.success = false;
        DevLog::log(QStringLiteral("older posts: ") + QString::fromUtf8(e.what()), logName(), 900);
    }
    if (isClosed())
        co_return;
    // A page asked for another child's list, or for a list a new first page replaced, is dropped.
    if (liste == _listeNo && nesil == ApiBase::logoutGeneration && VeliAktifCocuk::id() == cocuk) {
        if (r.success) {
            try {
                AkisSayfasi s = AkisSayfasi::oku(r.data);
                akislar.appendAll(s.posts);
                hasMore = s.hasMore;
            } catch (const std::exception &e) {
                AppToast::error(QStringLiteral("Paylaşımlar okunamadı"), {.title = QStringLiteral("Daha fazla yüklenemedi")});
                DevLog::log(QStringLiteral("older posts: ") + QString::fromUtf8(e.what()), logName(), 900);
            }
        } else {
            AppToast::error(r.message.isEmpty() ? QStringLiteral("Bağlantı kurulamadı") : r.message,
                            {.title = QStringLiteral("Daha fazla yüklenemedi")});
        }
    }
    dahaYukleniyor = false;
}

qsizetype VeliAkisController::indexOf(qint64 akisId) const
{
    const QList<AkisModel> &l = akislar.peek();
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (l[i].id() == akisId)
            return i;
    }
    return -1;
}

QCoro::Task<> VeliAkisController::begeniToggle(qint64 akisId)
{
    auto self = keepAlive();
    const qsizetype i = indexOf(akisId);
    if (i < 0)
        co_return;
    const AkisModel eski = akislar.peek()[i];
    const bool simdi = !eski.begendim();
    const qint64 sayi = std::clamp<qint64>(eski.begeniSayisi() + (simdi ? 1 : -1), 0, qint64(1) << 30);
    akislar.replace(i, eski.copyWith({.begendim = simdi, .begeniSayisi = sayi}));
    ApiResponse r;
    try {
        r = co_await AkisApiService::begen(int(akisId));
    } catch (...) {
        r.success = false;
    }
    if (isClosed())
        co_return;
    const qsizetype j = indexOf(akisId);
    if (j < 0)
        co_return;
    const AkisModel &simdiki = akislar.peek()[j];
    if (!r.success) {
        akislar.replace(j, simdiki.copyWith({.begendim = eski.begendim(), .begeniSayisi = eski.begeniSayisi()}));
        AppToast::error(r.message.isEmpty() ? QStringLiteral("Beğeni kaydedilemedi") : r.message,
                        {.title = QStringLiteral("Beğeni")});
        co_return;
    }
    AkisModel::Changes degisim;
    const auto *o = r.data.if_object();
    const auto *b = o ? o->if_contains("begendim") : nullptr;
    degisim.begendim = b && b->is_bool() && b->get_bool();
    if (const auto *n = o ? o->if_contains("begeni_sayisi") : nullptr; n && n->is_number())
        degisim.begeniSayisi = std::max<qint64>(0, qint64(n->to_number<double>()));
    akislar.replace(j, simdiki.copyWith(degisim));
}

void VeliAkisController::yorumSayisiArttir(qint64 akisId)
{
    const qsizetype i = indexOf(akisId);
    if (i < 0)
        return;
    const AkisModel &p = akislar.peek()[i];
    akislar.replace(i, p.copyWith({.yorumSayisi = p.yorumSayisi() + 1}));
}
