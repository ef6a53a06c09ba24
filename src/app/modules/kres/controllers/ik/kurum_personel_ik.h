#pragma once
// What the nursery's HR controllers share: the nursery of the signed-in management user, the
// list reader of the HR answers, value readers of the rows and the bodies they send, and the
// base of every HR controller: cache-first loads keyed by the nursery, the common shape of an
// action, and the emptying on a change of nursery.
#include "app/core/page/page_controller.h"
#include "app/core/page/save_action.h"
#include "app/records/api_response.h"

#include <QDate>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <functional>
#include <optional>
#include <string_view>

using IkKayit = boost::json::object;
using IkListe = QList<boost::json::object>;

namespace Ik {

// The nursery of the signed-in management user; 0 without one.
int kurumId();

// The records of an answer's data: the data itself when it is a list; in an object the list
// under "liste", "kayitlar", "belgeler" or "data" (first that holds one), else its first member
// that is a list; nothing otherwise. Items that are not objects are skipped.
IkListe liste(const boost::json::value &data);
// The same for a read's answer: data that is neither a list nor an object throws ModelHatasi,
// so the read fails instead of showing no records.
IkListe listeOku(const boost::json::value &data);
// The records of a read's answer, each built by T::fromJson (the first that fails fails the
// read).
template<class T>
QList<T> kayitlarOku(const boost::json::value &data)
{
    QList<T> out;
    for (const IkKayit &o : listeOku(data)) out.append(T::fromJson(o));
    return out;
}

// An id: a number (truncated) or a text of digits; absent otherwise.
std::optional<qint64> id(const IkKayit &o, std::string_view key = "id");
// An amount: a number, or a text holding one; 0 when missing or unreadable.
double tutar(const IkKayit &o, std::string_view key);
// The member's text; empty when missing or null.
QString metin(const IkKayit &o, std::string_view key);
// The first letter of a name upper-cased, "?" for no name.
QString basHarf(const QString &ad);

} // namespace Ik

// The base of the HR controllers. Every list is a LoadState cached under the nursery's id, so
// one nursery's lists never show under another; sifirla() empties them all and drops answers
// still under way (the module controller runs it on a change of nursery and on logout).
class KurumPersonelIkController : public PageController {
public:
    using PageController::load;
    // Cache-first: the cached copy is shown at once; the backend is asked when it is older
    // than a minute or when `force` is set.
    virtual QCoro::Task<> load(bool force = false) = 0;
    // The lists the module's warnings count; every list unless a controller has more than
    // those (its other lists are read only by the tab that shows them).
    virtual QCoro::Task<> uyariYukle(bool force) { return load(force); }
    // A tab showing the lists opened: a cache-first load, remembered so a refresh or a change of
    // nursery asks only what has been shown. Nothing is read before.
    void ac();
    // The dashboard's warnings opened: uyariYukle, remembered the same way.
    void uyarilariAc();
    virtual bool acik() const { return m_acik || m_uyariAcik; }
    // A refresh gesture or "Tekrar dene" always asks the backend, for what has been opened.
    QCoro::Task<> reload() override { return m_acik || !m_uyariAcik ? load(true) : uyariYukle(true); }
    // Every list back to its first load; answers under way for the former nursery are dropped.
    virtual void sifirla() = 0;

    static constexpr std::chrono::seconds kTaze{60};
    // The list cache's key of `ad` for `kurum`.
    static QString cacheKey(int kurum, const QString &ad);

protected:
    // Every list opened at once (ac), or the warnings' lists (uyarilariAc).
    bool tumuAcik() const { return m_acik; }
    bool uyarilarAcik() const { return m_uyariAcik; }

    // One list of the nursery, its records read by T::fromJson: cached under
    // "kkull_<nursery>_<name>".
    template<class T>
    QCoro::Task<bool> listeYukle(LoadState<QList<T>> &state, std::function<QCoro::Task<ApiResponse>(int)> istek,
                                 QString ad, bool force, QString hata, std::chrono::milliseconds taze = kTaze)
    {
        auto self = keepAlive();
        const int kurum = Ik::kurumId();
        if (kurum <= 0) {
            if (!state.hasValue()) kurumYok(state);
            co_return false;
        }
        LoadSource<QList<T>> source{
            .fetch = [istek = std::move(istek), kurum] { return istek(kurum); },
            .decode = &Ik::kayitlarOku<T>,
            .cacheKey = cacheKey(kurum, ad),
            .ttl = taze,
            .failMessage = std::move(hata),
        };
        co_return co_await load(state, std::move(source), force);
    }
    // An action of the common shape: the request, then on success the toast `basari` and a
    // forced load; on failure the backend's message. Runs under `islem`: a second press while
    // one runs sends nothing.
    // `basariMetni`, when given, makes the success toast from the answer.
    QCoro::Task<bool> eylem(SaveAction &islem, std::function<QCoro::Task<ApiResponse>(int)> istek, QString basari,
                            std::function<QString(const ApiResponse &)> basariMetni = {});
    // A press while `islem` runs: says so instead of ignoring it.
    static void mesgul();
    // A list read without a nursery: its failure.
    static void kurumYok(LoadStateBase &state);

private:
    bool m_acik = false;
    bool m_uyariAcik = false;
};
