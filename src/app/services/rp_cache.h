#pragma once
// Incremental list cache: lists of rows (JSON objects with an "id") per namespace, role and
// user, merged with the changes the backend reports and stamped with their newest change.
// Static members only.
#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <string_view>

class RpCache {
public:
    RpCache() = delete;

    static constexpr const char *kBoxName = "zd_rp_cache_v1";

    // Opens the box unless it is open; on failure the cache behaves as empty.
    static void init();
    static bool isOpen();

    // The cached rows (objects only, in list order); empty when there are none.
    static boost::json::array getList(const QString &ns, const QString &role, qint64 userId);
    // The list's stored text, unparsed, for a caller that parses it elsewhere (listFromText on
    // a worker thread); nothing when there is no list. The box is read on the calling thread.
    static std::optional<std::string> getListText(const QString &ns, const QString &role, qint64 userId);
    // The rows of a stored list text, as getList gives them; touches no box, any thread.
    static boost::json::array listFromText(std::string_view text);
    // Replaces the list and its stamp; refused while logging out.
    static void setList(const QString &ns, const QString &role, qint64 userId,
                        const boost::json::array &rows);
    // Merges changed rows by "id" (deletions drop the row) and gives the resulting list.
    static boost::json::array upsertMany(const QString &ns, const QString &role, qint64 userId,
                                         const boost::json::array &changes);
    static boost::json::array upsert(const QString &ns, const QString &role, qint64 userId,
                                     const boost::json::object &row);
    // Deletes the list and its stamp; works also while logging out.
    static void clear(const QString &ns, const QString &role, qint64 userId);
    // Removes the chat `chatId` from the "sohbet" list.
    static void removeItem(const QString &role, qint64 userId, qint64 chatId);
    // The stamp of the "sohbet" list, sent back as `since`.
    static std::optional<QString> lastUpdatedAt(const QString &role, qint64 userId);
    static void clearAll();

    static QString _listKey(const QString &ns, const QString &role, qint64 userId);
    static QString _metaKey(const QString &ns, const QString &role, qint64 userId);
    static std::optional<QString> _maxUpdated(const boost::json::array &rows);
    // Ids are equal when of the same kind and value; numbers compare by value.
    static bool _sameId(const boost::json::value &a, const boost::json::value &b);
    static bool _isDeletion(const boost::json::object &row);
    static void _resetForTests();
};
