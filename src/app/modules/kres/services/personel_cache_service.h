#pragma once
// The staff module's own cache box ("zandrel_personel_cache_v1"), apart from the general
// caches. Start-up opens it once; logout empties it. While the box is not open the cache is
// off: reads find nothing and writes are skipped.
//
// Every entry belongs to one institution and one dataset name. Besides the rows of a dataset
// it keeps their largest change stamp (sent back as `since` by the staff list) and the time of
// the last successful fetch; a copy fetched at most 60 s ago counts as fresh.
//
//   kkull_<kurumId>_<name>_data        JSON text of the rows (a list of objects)
//   kkull_<kurumId>_<name>_meta        the largest change stamp of those rows
//   kkull_<kurumId>_<name>_fetched_at  last successful fetch, ms since the epoch
//   kkull_<kurumId>_<name>_map         JSON text of one object
//
// Rows are matched by id as a number: a row held with id 5 and an item with id "5" (or 5.0)
// are the same row.
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

class Box;

class PersonelCacheService {
public:
    PersonelCacheService() = delete;
    using Rows = QList<boost::json::object>;

    static constexpr const char *kBoxName = "zandrel_personel_cache_v1";
    static constexpr qint64 kFreshMs = 60'000;

    // Opens the box unless it is open; a box that cannot be opened leaves the cache off for
    // the run (logged under "CACHE" at level 900).
    static QCoro::Task<> init();
    // Empties the box; nothing when it is not open.
    static QCoro::Task<> clearAll();

    static Rows getList(int kurumId, const QString &name);
    // Writes the rows and their largest stamp; an empty list drops the stamp, rows without
    // stamps keep the stored one.
    static void setList(int kurumId, const Rows &rows, const QString &name);
    // Merges the item into the row with its id (appends it when there is none); an inactive
    // item (`aktif` false, 0 or "0") removes the row instead, unless removeOnInactive is false.
    static void upsertItem(int kurumId, const boost::json::object &item, const QString &name,
                           bool removeOnInactive = true);
    // Drops the rows with that id; the fetch time stays.
    static void removeItem(int kurumId, qint64 id, const QString &name);
    static void markFetch(int kurumId, const QString &name);
    static std::optional<QDateTime> lastFetch(int kurumId, const QString &name);
    // Fetched at most 60 s ago (a clock set back counts as fresh) and holding rows.
    static bool isFresh(int kurumId, const QString &name);
    // The stored stamp of the institution's "personel" rows.
    static std::optional<QString> getLocalMaxUpdated(int kurumId);
    // Drops the rows, stamp and fetch time of "personel".
    static void invalidate(int kurumId);
    static std::optional<boost::json::object> getMap(int kurumId, const QString &name);
    static void setMap(int kurumId, const boost::json::object &map, const QString &name);
    // Every key of that institution (institution 12 leaves 123 alone).
    static void clearKurum(int kurumId);
    static std::optional<QString> getString(const QString &key);
    static void putString(const QString &key, const QString &value);
    static void remove(const QString &key);

    // The largest non-empty stamp (updated_at, else son_guncelleme, else kayit_tarihi) by
    // plain text comparison.
    static std::optional<QString> _calcMaxUpdated(const Rows &rows);
    // Whether two ids name the same row: equal as whole numbers, else equal JSON values.
    static bool sameId(const boost::json::value *a, const boost::json::value *b);
    static QString _listKey(int kurumId, const QString &name);
    static QString _metaKey(int kurumId, const QString &name);
    static QString _fetchKey(int kurumId, const QString &name);
    static QString _mapKey(int kurumId, const QString &name);

    static bool isOpen();
    static std::shared_ptr<Box> box();
    static void _resetForTests();
    // The clock freshness is measured with; empty restores the system clock.
    static void _setClockForTests(std::function<QDateTime()> now);
};
