/*
 * Fills a usage statistics page from separate requests: an overview followed by the screens list,
 * and one user list for each of two roles. Period and role drive only the first pair, so changing
 * either clears and reloads that pair and leaves the user lists alone. The user lists share one
 * loader and are remembered by a flag each, which a full refresh clears.
 */
#include "app/modules/kres/controllers/kres_istatistik_controller.h"

void KresIstatistiklerController::onInit()
{
    spawn(load());
    spawn(loadVeliler());
    spawn(loadOgretmenler());
}

int KresIstatistiklerController::gunPencere(const QString &period)
{
    return AktiviteIstatistikApiService::ekranGunu(period);
}

QCoro::Task<> KresIstatistiklerController::load()
{
    auto self = keepAlive();
    // The ticket stands for this run and also fails once the page is closed; it is tested between
    // the two requests.
    const LoadTicket run = _yukleme.begin([this] { return !isClosed(); });
    // The choice is read once, so the overview and the screens are asked for the same period and
    // role even if the user changes them during the first request.
    const QString p = period.peek();
    const QString r = rol.peek();

    LoadSource<AktiviteOzet> ozetKaynagi{
        .fetch = [p, r] { return AktiviteIstatistikApiService::ozetYaniti(p, r); },
        .decode = &AktiviteIstatistikApiService::ozetOku,
        .failMessage = QStringLiteral("İstatistik verisi yüklenemedi."),
    };
    co_await PageController::load(ozet, std::move(ozetKaynagi));
    // Only the ticket decides whether to go on; the overview's outcome is not looked at, so a
    // failed overview still lets the screens load.
    if (!run)
        co_return;

    // The screens request takes a number of days, where the overview takes the period's own name.
    const int gun = gunPencere(p);
    LoadSource<QList<AktiviteEkran>> ekranKaynagi{
        .fetch = [gun, r] { return AktiviteIstatistikApiService::ekranlarYaniti(gun, r); },
        .decode = &AktiviteIstatistikApiService::ekranlarOku,
        .failMessage = QStringLiteral("Ekran verisi yüklenemedi."),
    };
    co_await PageController::load(ekranlar, std::move(ekranKaynagi));
}

QCoro::Task<> KresIstatistiklerController::loadKullanicilar(QString rolAdi, LoadState<QList<AktiviteKullanici>> &state,
                                                            bool &yuklendi, bool force)
{
    auto self = keepAlive();
    // The flag marks a list that has arrived, not a request under way.
    if (yuklendi && !force)
        co_return;
    LoadSource<QList<AktiviteKullanici>> kaynak{
        .fetch = [rolAdi] { return AktiviteIstatistikApiService::kullanicilarYaniti(rolAdi); },
        .decode = &AktiviteIstatistikApiService::kullanicilarOku,
        .failMessage = QStringLiteral("Kullanıcı listesi yüklenemedi."),
    };
    // A failed load leaves the mark unset, so the next visit asks again.
    const auto sonuc = co_await PageController::load(state, std::move(kaynak));
    if (sonuc)
        yuklendi = true;
}

QCoro::Task<> KresIstatistiklerController::loadVeliler(bool force)
{
    co_await loadKullanicilar(QStringLiteral("veli"), veliler, _veliYuklendi, force);
}

QCoro::Task<> KresIstatistiklerController::loadOgretmenler(bool force)
{
    co_await loadKullanicilar(QStringLiteral("ogretmen"), ogretmenler, _ogretmenYuklendi, force);
}

QCoro::Task<> KresIstatistiklerController::refreshAll()
{
    auto self = keepAlive();
    // Cleared as well as forced: if a forced load fails, the flag stays false and the next
    // unforced call asks again.
    _veliYuklendi = false;
    _ogretmenYuklendi = false;
    // Tasks start at once: the three requests run side by side.
    QCoro::Task<> genel = load();
    QCoro::Task<> veli = loadVeliler(true);
    QCoro::Task<> ogretmen = loadOgretmenler(true);
    co_await std::move(genel);
    co_await std::move(veli);
    co_await std::move(ogretmen);
}

QCoro::Task<> KresIstatistiklerController::reload()
{
    co_await refreshAll();
}

QCoro::Task<> KresIstatistiklerController::setPeriod(QString value)
{
    auto self = keepAlive();
    if (value == period.peek())
        co_return;
    // The new value must be in place before load(), which reads it from `period`.
    period = value;
    // The old choice's figures and answers go: they never stand under the new choice.
    ozet.reset();
    ekranlar.reset();
    co_await load();
}

QCoro::Task<> KresIstatistiklerController::setRol(QString value)
{
    auto self = keepAlive();
    if (value == rol.peek())
        co_return;
    rol = value;
    ozet.reset();
    ekranlar.reset();
    co_await load();
}
