#pragma once
// Incremental list cache: lists of rows (JSON objects with an "id") per namespace, role and
// user, merged with the changes the backend reports and stamped with their newest change.
// Static members only; called on the GUI thread (keep and listFromText excepted).
//
// The lists used last are kept in memory as their stored text with an index of their rows by
// id, so a merge touches the changed rows only; the stored text is written by the box writer
// thread, one queued write per list at a time (a newer state takes the place of a write that
// has not started). Reads see the newest state while its write waits.
#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct RpCacheKept;

class RpCache {
public:
    RpCache() = delete;

    static constexpr const char *kBoxName = "zd_rp_cache_v1";

    // Opens the box unless it is open; on failure the cache behaves as empty.
    static void init();
    static bool isOpen();

    // The cached rows (objects only, in list order); empty when there are none.
    static boost::json::array getList(const QString &ns, const QString &role, qint64 userId);
    // The list's text, unparsed, for a caller that parses it elsewhere (listFromText on a worker
    // thread); nothing when there is no list. `version` (when given) is 0 when the list is held
    // in memory already, else what adopt needs to hand the parsed rows back.
    static std::optional<std::string> getListText(const QString &ns, const QString &role, qint64 userId,
                                                  quint64 *version = nullptr);
    // The rows of a stored list text, as getList gives them; touches no box, any thread.
    static boost::json::array listFromText(std::string_view text);
    // Rows parsed from getListText's text, in the form the cache holds in memory; any thread.
    using Kept = std::shared_ptr<RpCacheKept>;
    // `sizeHint`: the size of the text they were parsed from, when known.
    static Kept keep(const boost::json::array &rows, std::size_t sizeHint = 0);
    // Holds `kept` in memory for the list, unless the list changed since getListText gave
    // `version` (then the rows are stale and dropped).
    static void adopt(const QString &ns, const QString &role, qint64 userId, quint64 version, Kept kept);
    // Replaces the list and its stamp; refused while logging out.
    static void setList(const QString &ns, const QString &role, qint64 userId,
                        const boost::json::array &rows);
    // Merges changed rows by "id" (deletions drop the row) and gives the resulting list.
    static boost::json::array upsertMany(const QString &ns, const QString &role, qint64 userId,
                                         const boost::json::array &changes);
    static boost::json::array upsert(const QString &ns, const QString &role, qint64 userId,
                                     const boost::json::object &row);
    // The same merges for a caller that does not use the resulting list (nothing is copied).
    static void upsertManyQuiet(const QString &ns, const QString &role, qint64 userId,
                                const boost::json::array &changes);
    static void upsertQuiet(const QString &ns, const QString &role, qint64 userId,
                            const boost::json::object &row);
    // Deletes the list and its stamp; works also while logging out.
    static void clear(const QString &ns, const QString &role, qint64 userId);
    // Removes the chat `chatId` from the "sohbet" list.
    static void removeItem(const QString &role, qint64 userId, qint64 chatId);
    // The stamp of the "sohbet" list, sent back as `since`.
    static std::optional<QString> lastUpdatedAt(const QString &role, qint64 userId);
    static void clearAll();
    // Until every queued write is stored.
    static void flush();

    static QString _listKey(const QString &ns, const QString &role, qint64 userId);
    static QString _metaKey(const QString &ns, const QString &role, qint64 userId);
    static std::optional<QString> _maxUpdated(const boost::json::array &rows);
    // Ids are equal when of the same kind and value; numbers compare by value.
    static bool _sameId(const boost::json::value &a, const boost::json::value &b);
    static bool _isDeletion(const boost::json::object &row);
    // Stores what is queued, forgets the lists in memory and the box.
    static void _resetForTests();
};
