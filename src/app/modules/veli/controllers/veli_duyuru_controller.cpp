/*
 * Loads announcements, bulletins and polls, marks the first two as read, and sends votes. yukle()
 * notes each kind a page asked for, and reload() repeats just those. A read mark is shown at once
 * and taken back if the backend refuses it, while a vote is recorded only after it is accepted.
 * The refused marks and accepted votes kept here bridge the time until the lists carry the
 * backend's own state.
 */
#include "app/modules/veli/controllers/veli_duyuru_controller.h"

#include "app/core/ui/app_toast.h"
#include "app/records/ortak/model_okuma.h"
#include "app/modules/veli/navigation/veli_page.h"
#include "app/services/api_services/duyuru_api_service.h"

namespace {
// A missing key or a value that is no array gives an empty list, and elements that are no objects
// are skipped.
template<class T>
QList<T> oku(const boost::json::value &data, const char *key)
{
    QList<T> out;
    const boost::json::value *v = ModelOkuma::dataObject(data).if_contains(key);
    if (!v || !v->is_array())
        return out;
    for (const auto &e : v->get_array())
        if (const auto *k = e.if_object())
            out.append(T::fromJson(*k));
    return out;
}

// Sets the read flag of one item; answers whether the item was there.
template<class T>
bool okunduYaz(LoadState<QList<T>> &state, qint64 id, bool okundu)
{
    if (!state.hasValue())
        return false;
    // The change is made on a copy and handed back through setValue, so the state itself learns of
    // it.
    QList<T> liste = state.value();
    for (T &x : liste)
        if (x.id() == id) {
            x = x.copyWith(okundu);
            state.setValue(std::move(liste));
            return true;
        }
    return false;
}

// Returns a copy, because a later setValue replaces the list a reference would point into. None
// means either not loaded or no such id.
template<class T>
std::optional<T> bul(const LoadState<QList<T>> &state, qint64 id)
{
    if (state.hasValue())
        for (const T &x : state.value())
            if (x.id() == id) return x;
    return std::nullopt;
}
} // namespace

QList<Duyuru> VeliDuyuruController::duyuruOku(const boost::json::value &d) { return oku<Duyuru>(d, "duyurular"); }
QList<Bulten> VeliDuyuruController::bultenOku(const boost::json::value &d) { return oku<Bulten>(d, "bultenler"); }
QList<Anket> VeliDuyuruController::anketOku(const boost::json::value &d) { return oku<Anket>(d, "anketler"); }

bool VeliDuyuruController::kapandi(const Anket &a, const QDateTime &simdi)
{
    if (!a.aktif()) return true;
    if (!a.sonOyTarihi()) return false;
    // The last voting day counts in full: with 10 May as the date, a vote at 23:59:59 that day is
    // still in time.
    return simdi > QDateTime(a.sonOyTarihi()->date(), QTime(23, 59, 59));
}

QList<qint64> VeliDuyuruController::oylar(const Anket &a) const
{
    // The backend's votes win as soon as the poll carries them. Otherwise the remembered vote is
    // used, and a poll without one gives an empty list.
    if (!a.kullaniciOylari().isEmpty()) return a.kullaniciOylari();
    return m_kabulEdilenOylar.value(a.id());
}

void VeliDuyuruController::onInit()
{
    joinRefresh(VeliPage::duyurularBulten);
    joinRefresh(VeliPage::bultenler);
    joinRefresh(VeliPage::anketler);
}

QCoro::Task<> VeliDuyuruController::yukle(Tur tur)
{
    auto self = keepAlive();
    // Kept once per kind, in the order the pages first asked.
    if (!m_istenen.contains(tur)) m_istenen.append(tur);
    // A reload forgets the refused marks of its own kind (bulletins are kept as -id-1).
    switch (tur) {
    case Tur::duyuru: {
        // Both kinds share one set, split by sign: announcement 7 is stored as 7, bulletin 7 as
        // -8. The extra -1 keeps bulletin 0 apart from announcement 0.
        m_reddedilenler.removeIf([](qint64 id) { return id >= 0; });
        LoadSource<QList<Duyuru>> d{.fetch = [] { return DuyuruApiService::list(); }, .decode = &duyuruOku,
                                    .failMessage = QStringLiteral("Duyurular yüklenemedi")};
        co_await load(duyurular, std::move(d), true);
        break;
    }
    case Tur::bulten: {
        m_reddedilenler.removeIf([](qint64 id) { return id < 0; });
        LoadSource<QList<Bulten>> b{.fetch = [] { return BultenApiService::list(); }, .decode = &bultenOku,
                                    .failMessage = QStringLiteral("Bültenler yüklenemedi")};
        co_await load(bultenler, std::move(b), true);
        break;
    }
    case Tur::anket: {
        LoadSource<QList<Anket>> a{.fetch = [] { return AnketApiService::list(); }, .decode = &anketOku,
                                   .failMessage = QStringLiteral("Anketler yüklenemedi")};
        co_await load(anketler, std::move(a), true);
        break;
    }
    }
}

QCoro::Task<> VeliDuyuruController::reload()
{
    auto self = keepAlive();
    // Loops over a copy, because a page may ask for a new kind during an await and append to
    // m_istenen. The kinds are loaded one after the other.
    for (const Tur tur : QList<Tur>(m_istenen)) {
        if (isClosed()) co_return;
        co_await yukle(tur);
    }
}

QCoro::Task<> VeliDuyuruController::duyuruOkunduIsaretle(qint64 id)
{
    auto self = keepAlive();
    const auto d = bul(duyurular, id);
    if (!d || d->okundu()) co_return;
    // A refused item is unread again, so without this check its card would send the mark again
    // each time it is shown.
    if (m_reddedilenler.contains(id)) co_return;
    auto running = duyuruIsaretleme.begin(id);
    if (!running) co_return;
    // Shown as read before the answer arrives; the failure branch below undoes it.
    okunduYaz(duyurular, id, true);
    const ApiResponse r = co_await DuyuruApiService::okundu(int(id), QStringLiteral("duyuru"));
    if (isClosed()) co_return;
    // A refused mark is rolled back: the item is marked again when next shown.
    if (!r.success) {
        // Entered before the flag is taken back, since that change can make the card ask for the
        // mark again at once.
        m_reddedilenler.insert(id);
        okunduYaz(duyurular, id, false);
    }
}

QCoro::Task<> VeliDuyuruController::bultenOkunduIsaretle(qint64 id)
{
    auto self = keepAlive();
    const auto b = bul(bultenler, id);
    if (!b || b->okundu()) co_return;
    // The same steps as for an announcement, with the bulletin's negative key in the shared set.
    if (m_reddedilenler.contains(-id - 1)) co_return;
    auto running = bultenIsaretleme.begin(id);
    if (!running) co_return;
    okunduYaz(bultenler, id, true);
    const ApiResponse r = co_await DuyuruApiService::okundu(int(id), QStringLiteral("bulten"));
    if (isClosed()) co_return;
    if (!r.success) {
        m_reddedilenler.insert(-id - 1);
        okunduYaz(bultenler, id, false);
    }
}

// Sends one vote at a time, whichever poll it is for, and refuses an empty choice without a
// request. True means the backend accepted the vote; once the controller is closed the answer is
// false in either case.
QCoro::Task<bool> VeliDuyuruController::oyVer(qint64 anketId, QList<qint64> secenekIds, QString yorum)
{
    auto self = keepAlive();
    if (secenekIds.isEmpty()) co_return false;
    auto running = oylama.begin();
    if (!running) co_return false;
    QList<int> ids;
    for (qint64 i : secenekIds) ids << int(i);
    const QString metin = yorum.trimmed();
    const std::optional<QString> yorumMetni = metin.isEmpty() ? std::nullopt : std::optional(metin);
    const ApiResponse r = co_await AnketApiService::oyVer(int(anketId), ids, yorumMetni);
    if (isClosed()) co_return false;
    if (!r.success) {
        AppToast::error(r.messageOr(QStringLiteral("Oy kaydedilemedi")), {.title = QStringLiteral("Hata")});
        co_return false;
    }
    // Accepted: the ballot closes now, whatever the reload below brings.
    m_kabulEdilenOylar.insert(anketId, secenekIds);
    // Ends the saving state here, so the page does not wait for the reload as well.
    running.finish();
    AppToast::success(QStringLiteral("Oyunuz kaydedildi"));
    LoadSource<QList<Anket>> a{.fetch = [] { return AnketApiService::list(); }, .decode = &anketOku,
                               .failMessage = QStringLiteral("Anketler yüklenemedi")};
    // The result tells whether fresh polls arrived. It only decides about the repeat below, not
    // about the vote.
    const bool yenilendi = co_await load(anketler, std::move(a), true);
    if (isClosed()) co_return false;
    // A failed reload keeps the polls it had: shown again, they carry the vote remembered above.
    if (!yenilendi && anketler.hasValue()) anketler.setValue(anketler.value());
    co_return true;
}
