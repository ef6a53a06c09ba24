#include "app/modules/bildirim/controllers/bildirim_controller.h"

#include "app/modules/ortak/auth/session_hooks.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/bildirim_api_service.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/di.h"

#include <chrono>
#include <exception>

namespace {

const QString kLog = QStringLiteral("BildirimController");

template<class T>
QCoro::Task<std::optional<T>> guarded(QCoro::Task<T> task)
{
    // A malformed count in an answer is a failed answer here, never a crash of the poll.
    try {
        co_return co_await std::move(task);
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("unreadable answer: ") + QString::fromUtf8(e.what()), kLog, 900);
    } catch (...) {
        DevLog::log(QStringLiteral("unreadable answer"), kLog, 900);
    }
    co_return std::nullopt;
}

} // namespace

BildirimController &BildirimController::instance()
{
    return *instanceShared();
}

std::shared_ptr<BildirimController> BildirimController::instanceShared()
{
    if (auto c = Di::findShared<BildirimController>())
        return c;
    auto c = std::make_shared<BildirimController>();
    Di::put(c, {.permanent = true});
    return c;
}

void BildirimController::onInit()
{
    LogoutHooks::add(
        LogoutHooks::Stage::SessionControllers, QStringLiteral("bildirim"),
        []() -> QCoro::Task<> {
            if (auto c = Di::findShared<BildirimController>())
                c->resetForLogout();
            co_return;
        },
        LogoutHooks::kNotifications);
    spawn(sayimYenile());
    startTimer(std::chrono::milliseconds(kPollMs), [this] { spawn(sayimYenile()); });
}

QCoro::Task<> BildirimController::sayimYenile()
{
    auto self = keepAlive();
    const std::optional<QString> token = co_await ApiBase::getToken();
    if (isClosed() || !token || token->isEmpty())
        co_return;
    const int oturum = ApiBase::logoutGeneration;
    const std::optional<BildirimSayimSonucu> s = co_await guarded(BildirimApiService::sayim());
    if (isClosed() || oturum != ApiBase::logoutGeneration)
        co_return;
    // A failed count keeps the last known counts: the badge never drops to 0 because the
    // server could not be reached.
    if (!s || !s->ok)
        co_return;
    okunmamis = s->toplam;
    kategoriSayilari.assign(s->kategoriler);
}

QCoro::Task<> BildirimController::ilkYukle()
{
    auto self = keepAlive();
    const int no = ++_liste;
    const std::optional<BildirimKategori> kategori = seciliKategori.peek();
    yukleniyor = true;
    const std::optional<BildirimListeSonucu> s = co_await guarded(BildirimApiService::liste(kategori));
    if (isClosed() || no != _liste)
        co_return;   // a newer first page (or another category) owns the list now
    if (!s || !s->ok) {
        bildirimler.clear();
        hasMore = false;
        hata = QStringLiteral("Bildirimler yüklenemedi");
        yukleniyor = false;
        co_return;
    }
    hata = QString();
    bildirimler.assign(s->liste);
    hasMore = s->hasMore;
    okunmamis = s->okunmamis;
    yukleniyor = false;
}

QCoro::Task<> BildirimController::dahaCokYukle()
{
    auto self = keepAlive();
    if (!hasMore.peek() || dahaYukleniyor.peek())
        co_return;
    const int no = _liste;
    dahaYukleniyor = true;
    std::optional<qint64> once;
    if (!bildirimler.peek().isEmpty())
        once = bildirimler.peek().last().id();
    const std::optional<BildirimListeSonucu> s =
        co_await guarded(BildirimApiService::liste(seciliKategori.peek(), once));
    if (isClosed())
        co_return;
    if (no != _liste) {
        // The list was reloaded or the category changed meanwhile: this page belongs to the
        // list that was shown then and is never appended to the current one.
        dahaYukleniyor = false;
        co_return;
    }
    if (!s || !s->ok) {
        hasMore = false;
    } else {
        bildirimler.appendAll(s->liste);
        hasMore = s->hasMore;
    }
    dahaYukleniyor = false;
}

QCoro::Task<> BildirimController::kategoriDegistir(std::optional<BildirimKategori> kategori)
{
    auto self = keepAlive();
    seciliKategori = kategori;
    co_await ilkYukle();
}

QCoro::Task<bool> BildirimController::oku(qint64 id)
{
    auto self = keepAlive();
    const QList<Bildirim> &liste = bildirimler.peek();
    qsizetype i = 0;
    while (i < liste.size() && liste[i].id() != id)
        ++i;
    if (i == liste.size() || liste[i].okundu())
        co_return true;
    const Bildirim eski = liste[i];
    const QString kodu = kod(eski.kategori());
    bildirimler.replace(i, eski.copyWith());
    const bool toplamDustu = okunmamis.peek() > 0;
    if (toplamDustu)
        okunmamis = okunmamis.peek() - 1;
    const bool kategoriDustu = kategoriSayilari.peek().value(kodu, 0) > 0;
    if (kategoriDustu)
        kategoriSayilari.insert(kodu, kategoriSayilari.peek().value(kodu) - 1);
    const int no = _liste;
    const bool ok = co_await BildirimApiService::oku(id);
    if (isClosed() || ok)
        co_return ok;
    // Refused: the notification is unread again, and so are the counts.
    if (no == _liste) {
        const QList<Bildirim> &simdi = bildirimler.peek();
        for (qsizetype j = 0; j < simdi.size(); ++j) {
            if (simdi[j].id() == id) {
                bildirimler.replace(j, eski);
                break;
            }
        }
    }
    if (toplamDustu)
        okunmamis = okunmamis.peek() + 1;
    if (kategoriDustu)
        kategoriSayilari.insert(kodu, kategoriSayilari.peek().value(kodu, 0) + 1);
    co_return false;
}

QCoro::Task<bool> BildirimController::sil(qint64 id)
{
    auto self = keepAlive();
    const QList<Bildirim> &liste = bildirimler.peek();
    qsizetype i = 0;
    while (i < liste.size() && liste[i].id() != id)
        ++i;
    if (i == liste.size())
        co_return true;
    const Bildirim eski = liste[i];
    bildirimler.removeAt(i);
    const bool toplamDustu = !eski.okundu() && okunmamis.peek() > 0;
    if (toplamDustu)
        okunmamis = okunmamis.peek() - 1;
    const int no = _liste;
    const bool ok = co_await BildirimApiService::sil(id);
    if (isClosed() || ok)
        co_return ok;
    // Refused: the row comes back where it was (when the list is still the same one).
    if (no == _liste)
        bildirimler.insert(std::min(i, bildirimler.peek().size()), eski);
    if (toplamDustu)
        okunmamis = okunmamis.peek() + 1;
    co_return false;
}

QCoro::Task<bool> BildirimController::hepsiniOku()
{
    auto self = keepAlive();
    const QList<Bildirim> onceki = bildirimler.peek();
    const qint64 oncekiToplam = okunmamis.peek();
    const QMap<QString, qint64> oncekiSayilar = kategoriSayilari.peek();
    for (qsizetype i = 0; i < bildirimler.peek().size(); ++i) {
        if (!bildirimler.peek()[i].okundu())
            bildirimler.replace(i, bildirimler.peek()[i].copyWith());
    }
    okunmamis = 0;
    kategoriSayilari.clear();
    const int no = _liste;
    const bool ok = co_await BildirimApiService::oku(std::nullopt, true);
    if (isClosed() || ok)
        co_return ok;
    if (no == _liste)
        bildirimler.assign(onceki);
    okunmamis = oncekiToplam;
    kategoriSayilari.assign(oncekiSayilar);
    co_return false;
}

QCoro::Task<bool> BildirimController::hepsiniSil()
{
    auto self = keepAlive();
    const QList<Bildirim> onceki = bildirimler.peek();
    const qint64 oncekiToplam = okunmamis.peek();
    const QMap<QString, qint64> oncekiSayilar = kategoriSayilari.peek();
    bildirimler.clear();
    okunmamis = 0;
    kategoriSayilari.clear();
    const int no = _liste;
    const bool ok = co_await BildirimApiService::sil(std::nullopt, true);
    if (isClosed() || ok)
        co_return ok;
    if (no == _liste)
        bildirimler.assign(onceki);
    okunmamis = oncekiToplam;
    kategoriSayilari.assign(oncekiSayilar);
    co_return false;
}

QCoro::Task<> BildirimController::tercihleriYukle()
{
    auto self = keepAlive();
    const QMap<QString, BildirimTercih> t = co_await BildirimApiService::tercihGet();
    if (isClosed())
        co_return;
    tercihler.assign(t);
}

QCoro::Task<bool> BildirimController::tercihGuncelle(BildirimKategori kategori, std::optional<bool> push,
                                                     std::optional<bool> inApp)
{
    auto self = keepAlive();
    const QString kodu = kod(kategori);
    const BildirimTercih mevcut = tercihler.peek().value(kodu, BildirimTercih::varsayilan());
    tercihler.insert(kodu, BildirimTercih::of(push.value_or(mevcut.push()), inApp.value_or(mevcut.inApp()),
                                              mevcut.email()));
    const bool ok = co_await BildirimApiService::tercihSet(kategori, push, inApp);
    if (isClosed())
        co_return ok;
    if (!ok)
        tercihler.insert(kodu, mevcut);
    co_return ok;
}

void BildirimController::resetForLogout()
{
    ++_liste;
    bildirimler.clear();
    okunmamis = 0;
    kategoriSayilari.clear();
    tercihler.clear();
    seciliKategori = std::nullopt;
    hasMore = true;
    yukleniyor = false;
    dahaYukleniyor = false;
    hata = QString();
}
