/*
 * Holds the notification list, the unread counts and the delivery preferences in reactive fields,
 * and fills and changes them through BildirimApiService. A count poll runs from onInit on, while
 * list pages are loaded on request into `bildirimler`. Writes change the fields first and then
 * wait for the server, so a refusal has to undo the local change. After a wait, a closed
 * controller is left alone; the count poll and the notification writes also compare the logout
 * generation, so an answer from an ended session changes nothing.
 */
#include "app/modules/bildirim/controllers/bildirim_controller.h"

#include "app/modules/ortak/auth/session_hooks.h"
#include "app/records/ortak/model_okuma.h"
#include "app/services/api_services/api_base.h"
#include "app/services/api_services/bildirim_api_service.h"
#include "platform/log/dev_log.h"
#include "platform/reactive/di.h"

#include <chrono>
#include <exception>

namespace {

const QString kLog = QStringLiteral("BildirimController");

// Folds an exception into nullopt, so the caller handles a throwing request and an absent answer
// with one test. The task is taken by value, which keeps it owned by this coroutine while it is
// awaited.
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

// The temporary shared_ptr dies on return, so the reference relies on the permanent registration
// made in instanceShared().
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
    // The hook looks the controller up when it runs instead of capturing `this`, so it does
    // nothing if no controller is registered by then.
    LogoutHooks::add(
        LogoutHooks::Stage::SessionControllers, QStringLiteral("bildirim"),
        []() -> QCoro::Task<> {
            if (auto c = Di::findShared<BildirimController>())
                c->resetForLogout();
            // Makes the lambda a coroutine; it awaits nothing, but has to return a task.
            co_return;
        },
        LogoutHooks::kNotifications);
    spawn(sayimYenile());
    startTimer(std::chrono::milliseconds(kPollMs), [this] { spawn(sayimYenile()); });
}

QCoro::Task<> BildirimController::sayimYenile()
{
    // Members are used after each wait, so the coroutine holds its own reference to the controller
    // until it ends.
    auto self = keepAlive();
    const std::optional<QString> token = co_await ApiBase::getToken();
    if (isClosed() || !token || token->isEmpty())
        co_return;
    // Read after the token has arrived and before the request starts. If it is 4 here and 5 when
    // the answer comes, a logout lay in between and the counts are dropped.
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

namespace {

// One page of notifications; the unread total of a first page is kept in `okunmamis`.
QCoro::Task<ApiResponse> sayfaGetir(std::optional<BildirimKategori> kategori, std::optional<qint64> once,
                                    std::shared_ptr<std::optional<qint64>> okunmamis)
{
    ApiResponse r = co_await BildirimApiService::listeYanit(kategori, once);
    if (r.success && okunmamis) {
        try {
            *okunmamis = BildirimApiService::listeOf(r.data).okunmamis;
        } catch (const std::exception &) {
            // The page's own reading reports an unreadable answer.
        }
    }
    co_return r;
}

// The result of dataObject is not used; the call is there only for its check, which has to come
// before the list is read.
PageOf<Bildirim> sayfaOf(const boost::json::value &data)
{
    // A page without its object is a failed read, never "no notifications".
    ModelOkuma::dataObject(data);
    BildirimListeSonucu s = BildirimApiService::listeOf(data);
    return PageOf<Bildirim>{std::move(s.liste), s.hasMore};
}

// The signed-in session has not ended since the write began.
struct Oturum {
    // Taken when the object is constructed, so an Oturum must be created before the co_await it is
    // meant to span.
    int nesil = ApiBase::logoutGeneration;
    bool ayni() const { return nesil == ApiBase::logoutGeneration; }
};

} // namespace

QCoro::Task<> BildirimController::ilkYukle()
{
    auto self = keepAlive();
    const std::optional<BildirimKategori> kategori = seciliKategori.peek();
    // The decoder hands back only the page, so the unread total travels beside it in this box,
    // which the fetch lambda and this coroutine share.
    auto toplam = std::make_shared<std::optional<qint64>>();
    LoadSource<PageOf<Bildirim>> kaynak{
        .fetch = [kategori, toplam] { return sayfaGetir(kategori, std::nullopt, toplam); },
        .decode = &sayfaOf,
        .failMessage = QStringLiteral("Bildirimler yüklenemedi"),
    };
    const bool geldi = co_await load(bildirimler.first, std::move(kaynak));
    // The total is taken over only if the load reports success and the first page's total could be
    // read; otherwise the shown count stays.
    if (geldi && *toplam)
        okunmamis = **toplam;
}

QCoro::Task<> BildirimController::dahaCokYukle()
{
    if (!bildirimler.canLoadMore())
        co_return;
    auto self = keepAlive();
    const std::optional<BildirimKategori> kategori = seciliKategori.peek();
    // The id of the last row shown is the cursor: a list ending in id 40 asks with 40. An empty
    // list leaves it unset, as in a first load. The null box passed below means that a later page
    // does not touch the unread total.
    std::optional<qint64> once;
    if (!bildirimler.peekItems().isEmpty())
        once = bildirimler.peekItems().last().id();
    LoadSource<PageOf<Bildirim>> kaynak{
        .fetch = [kategori, once] { return sayfaGetir(kategori, once, nullptr); },
        .decode = &sayfaOf,
        .failMessage = QStringLiteral("Daha fazla bildirim yüklenemedi"),
    };
    // A page asked for a list that was reloaded or left for another category is dropped.
    co_await load(bildirimler.next, std::move(kaynak));
}

QCoro::Task<> BildirimController::kategoriDegistir(std::optional<BildirimKategori> kategori)
{
    auto self = keepAlive();
    // Another category starts from nothing, and every page asked for the old one is dropped;
    // the same category again reloads over the list shown.
    if (kategori != seciliKategori.peek())
        bildirimler.reset();
    // Must be set before ilkYukle(), which reads the category from this field.
    seciliKategori = kategori;
    co_await ilkYukle();
}

// Marks one row as read. An id that is not in the list, or is already read, counts as done and
// sends no request.
QCoro::Task<bool> BildirimController::oku(qint64 id)
{
    auto self = keepAlive();
    const qsizetype i = bildirimler.indexWhere([id](const Bildirim &b) { return b.id() == id; });
    if (i < 0 || bildirimler.peekItems()[i].okundu())
        co_return true;
    const Bildirim eski = bildirimler.peekItems()[i];
    const QString kodu = kod(eski.kategori());
    bildirimler.replace(i, eski.copyWith());
    // Remembers whether the count was really lowered. At 0 it stays 0, and a refusal must then not
    // raise it to 1.
    const bool toplamDustu = okunmamis.peek() > 0;
    if (toplamDustu)
        okunmamis = okunmamis.peek() - 1;
    const bool kategoriDustu = kategoriSayilari.peek().value(kodu, 0) > 0;
    if (kategoriDustu)
        kategoriSayilari.insert(kodu, kategoriSayilari.peek().value(kodu) - 1);
    // Taken after the local edit and before the wait, to tell later whether the list is still the
    // one that was edited.
    const LoadTicket liste = bildirimler.listTicket();
    const Oturum oturum;
    const bool ok = co_await BildirimApiService::oku(id);
    if (isClosed() || ok)
        co_return ok;
    // Refused: the notification is unread again, and so are the counts, unless the session ended.
    if (!oturum.ayni())
        co_return false;
    if (liste) {
        // The row is searched again by id, because the index from before the wait may have
        // shifted, for instance after another row was removed.
        const qsizetype j = bildirimler.indexWhere([id](const Bildirim &b) { return b.id() == id; });
        if (j >= 0)
            bildirimler.replace(j, eski);
    }
    // Adds to the present count instead of restoring a saved one, so other changes made meanwhile
    // survive: 5 becomes 4, another row read makes it 3, and the refusal gives 4.
    if (toplamDustu)
        okunmamis = okunmamis.peek() + 1;
    if (kategoriDustu)
        kategoriSayilari.insert(kodu, kategoriSayilari.peek().value(kodu, 0) + 1);
    co_return false;
}

// Removes the row at once and puts it back on refusal. The old index is capped at the present
// size: a row from index 6 returns at index 4, the end, if only four rows are left.
QCoro::Task<bool> BildirimController::sil(qint64 id)
{
    auto self = keepAlive();
    const qsizetype i = bildirimler.indexWhere([id](const Bildirim &b) { return b.id() == id; });
    if (i < 0)
        co_return true;
    const Bildirim eski = bildirimler.peekItems()[i];
    bildirimler.removeAt(i);
    // Only an unread row was part of the unread total, so removing a read one leaves it alone.
    const bool toplamDustu = !eski.okundu() && okunmamis.peek() > 0;
    if (toplamDustu)
        okunmamis = okunmamis.peek() - 1;
    const LoadTicket liste = bildirimler.listTicket();
    const Oturum oturum;
    const bool ok = co_await BildirimApiService::sil(id);
    if (isClosed() || ok)
        co_return ok;
    if (!oturum.ayni())
        co_return false;
    // Refused: the row comes back where it was (when the list is still the same one).
    if (liste)
        bildirimler.insert(std::min(i, bildirimler.peekItems().size()), eski);
    if (toplamDustu)
        okunmamis = okunmamis.peek() + 1;
    co_return false;
}

QCoro::Task<bool> BildirimController::hepsiniOku()
{
    auto self = keepAlive();
    // While an earlier call is still running, begin() yields nothing usable and this call returns
    // false without a request. The guard is held until the coroutine ends.
    auto running = hepsiniOkuma.begin();
    if (!running)
        co_return false;
    // List and counts are saved before the edit, because the counts also cover notifications on
    // pages not loaded and could not be rebuilt from the rows.
    const QList<Bildirim> onceki = bildirimler.peekItems();
    const qint64 oncekiToplam = okunmamis.peek();
    const QMap<QString, qint64> oncekiSayilar = kategoriSayilari.peek();
    for (qsizetype i = 0; i < bildirimler.peekItems().size(); ++i) {
        if (!bildirimler.peekItems()[i].okundu())
            bildirimler.replace(i, bildirimler.peekItems()[i].copyWith());
    }
    okunmamis = 0;
    kategoriSayilari.clear();
    const LoadTicket liste = bildirimler.listTicket();
    const Oturum oturum;
    const bool ok = co_await BildirimApiService::oku(std::nullopt, true);
    if (isClosed() || ok)
        co_return ok;
    if (!oturum.ayni())
        co_return false;
    // The rows return only to the same list, while the counts, which do not depend on the loaded
    // rows, are put back either way.
    if (liste)
        bildirimler.setItems(onceki);
    okunmamis = oncekiToplam;
    kategoriSayilari.assign(oncekiSayilar);
    co_return false;
}

// Works like hepsiniOku() with a guard of its own, but empties the list instead of marking its
// rows.
QCoro::Task<bool> BildirimController::hepsiniSil()
{
    auto self = keepAlive();
    auto running = hepsiniSilme.begin();
    if (!running)
        co_return false;
    const QList<Bildirim> onceki = bildirimler.peekItems();
    const qint64 oncekiToplam = okunmamis.peek();
    const QMap<QString, qint64> oncekiSayilar = kategoriSayilari.peek();
    bildirimler.setItems({});
    okunmamis = 0;
    kategoriSayilari.clear();
    const LoadTicket liste = bildirimler.listTicket();
    const Oturum oturum;
    const bool ok = co_await BildirimApiService::sil(std::nullopt, true);
    if (isClosed() || ok)
        co_return ok;
    if (!oturum.ayni())
        co_return false;
    if (liste)
        bildirimler.setItems(onceki);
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

// An unset argument keeps its present value locally and is passed on unset. With push and inApp
// both true, a call with only push = false stores false and true; the email setting is carried
// over.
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
    // Puts back the earlier preference; a category that had no entry is left with the default one.
    if (!ok)
        tercihler.insert(kodu, mevcut);
    co_return ok;
}

// Clears the selected category too, so the next first load asks for the list without a filter.
void BildirimController::resetForLogout()
{
    bildirimler.reset();
    okunmamis = 0;
    kategoriSayilari.clear();
    tercihler.clear();
    seciliKategori = std::nullopt;
}
