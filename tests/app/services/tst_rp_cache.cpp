// The incremental list cache: merging changes by id, deletions, stamps and the logout guard;
// the lists held in memory while their writes wait for the writer thread.
#include "app/services/api_services/api_base.h"
#include "app/services/rp_cache.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "platform/storage/box_store.h"
#include "platform/storage/box_writer.h"
#include "support/log_capture.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Takes the parsed value without checking it, so it is meant for literals that are well-formed
// JSON. Tests that need broken text wrap it in a JSON string or store it with putText().
boost::json::value jsonOf(const QByteArray &text)
{
    return JsonReader::parse(text).value();
}

// Lists are compared as text, so the order of members and the way numbers are written count too,
// not just equal values.
QByteArray textOf(const boost::json::value &v)
{
    return JsonWriter::toBytes(v);
}

// The merge written plainly, row by row, as the reference for the cache's own.
boost::json::array mergedPlainly(boost::json::array rows, const boost::json::array &changes)
{
    // Rows that are not objects are dropped before any change is looked at, so they vanish even
    // when every change is skipped. It also makes the get_object() calls below valid.
    boost::json::array objects;
    for (auto &r : rows)
        if (r.is_object())
            objects.push_back(std::move(r));
    for (const auto &item : changes) {
        // if_object() gives null for a number or text, and if_contains() gives null for a missing
        // member, so one test on id covers both, and a null id is skipped as well.
        const auto *change = item.if_object();
        const auto *id = change ? change->if_contains("id") : nullptr;
        if (!id || id->is_null())
            continue;
        // Stops at the first row with this id. When a list holds an id twice, the later row stays
        // untouched until the first one is deleted.
        auto it = std::find_if(objects.begin(), objects.end(), [&](const boost::json::value &r) {
            const auto *rowId = r.get_object().if_contains("id");
            return rowId && RpCache::_sameId(*rowId, *id);
        });
        // A deletion whose id is not in the list ends here without effect; it must not fall
        // through to the branch that appends.
        if (RpCache::_isDeletion(*change)) {
            if (it != objects.end())
                objects.erase(it);
        } else if (it == objects.end()) {
            objects.push_back(*change);
        } else {
            // Member by member, so what the change does not mention keeps its value. A member
            // already there keeps its place and a new one goes last, which matters because the
            // results are compared as text.
            for (const auto &member : *change)
                it->get_object()[member.key()] = member.value();
        }
    }
    return objects;
}

const QString kNs = QStringLiteral("mesaj_7");
const QString kRole = QStringLiteral("veli");
constexpr qint64 kUser = 12;

} // namespace

// Works on the cache from two sides: through its own calls, and through a second handle on the box
// it writes to. Qt Test runs init() before and cleanup() after every test row, so each row starts
// with an empty box and a freshly opened cache. Functions ending in _data supply the rows for the
// test of the same name.
class tst_RpCache : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Emptied at the end of init(), so a test can compare the number of lines with an exact count.
    LogCapture m_log;
    // The box the cache stores into, opened under the same name. Looking here bypasses the lists
    // held in memory; the handle has to be opened again after BoxStore::closeAll().
    std::shared_ptr<Box> m_box;

    // What the box holds once the queued writes are stored.
    QByteArray stored(const QString &key) const
    {
        // Writes wait for the writer thread, so without the flush this could still read the value
        // from before the last merge.
        RpCache::flush();
        const auto v = m_box->get(key);
        return v ? textOf(*v) : QByteArray("<none>");
    }

    // The stored text byte for byte, as a later run reads it.
    QByteArray storedText(const QString &key) const
    {
        // Reads the raw text instead of a parsed value, so a difference in how the list was
        // written out shows up and is not evened out by parsing.
        RpCache::flush();
        const auto t = m_box->getText(key);
        return t ? QByteArray::fromStdString(*t) : QByteArray("<none>");
    }

    // Sorted, so that two snapshots of the keys can be compared whatever order the box lists them
    // in.
    QStringList storedKeys() const
    {
        RpCache::flush();
        QStringList keys = m_box->keys();
        keys.sort();
        return keys;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Once for the whole run and before any box is opened. All tests share this temporary
        // directory, which is why init() has to empty the box.
        BoxStore::init(m_dir.path());
    }

    void init()
    {
        // The order matters: both resets drop what the previous test left behind, RpCache::init()
        // then opens the cache, and only after that is the box emptied and the log cleared, so
        // nothing from the set-up counts in a test.
        ApiBase::_resetForTests();
        RpCache::_resetForTests();
        RpCache::init();
        QVERIFY(RpCache::isOpen());
        // Opened anew for each test, since restartReadsTheMergedText() closes all boxes on its
        // way.
        m_box = BoxStore::open(QStringLiteral("zd_rp_cache_v1"));
        m_box->clear();
        m_log.clear();
    }

    void cleanup()
    {
        // A failing QCOMPARE or QVERIFY leaves the test function at once and skips its own release
        // of the writer. Undoing the hold, the delay and the logout flag here keeps one failure
        // from spreading to the tests that follow.
        BoxWriter::_holdForTests(false);
        BoxWriter::_slowWritesForTests(std::chrono::milliseconds(0));
        ApiBase::loggingOut = false;
    }

    void keys()
    {
        QCOMPARE(RpCache::_listKey(QStringLiteral("sohbet"), kRole, kUser), QStringLiteral("sohbet:veli:12"));
        QCOMPARE(RpCache::_metaKey(QStringLiteral("sohbet"), kRole, kUser), QStringLiteral("sohbet:veli:12:meta"));
    }

    // Each row gives a starting list, a batch of changes and the list that must come out, both as
    // the return value and on the next read.
    void upsertMany_data()
    {
        QTest::addColumn<QByteArray>("cached");
        QTest::addColumn<QByteArray>("changes");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("silindi text 1 removes") << QByteArray(R"([{"id":1,"a":1},{"id":2}])")
                                                << QByteArray(R"([{"id":1,"silindi":"1"}])") << QByteArray(R"([{"id":2}])");
        QTest::newRow("deleting an uncached row adds nothing") << QByteArray(R"([{"id":2}])")
                                                               << QByteArray(R"([{"id":9,"silindi":"1"}])")
                                                               << QByteArray(R"([{"id":2}])");
        QTest::newRow("silindi true removes") << QByteArray(R"([{"id":1}])") << QByteArray(R"([{"id":1,"silindi":true}])")
                                              << QByteArray("[]");
        QTest::newRow("silindi number 1 removes") << QByteArray(R"([{"id":1}])") << QByteArray(R"([{"id":1,"silindi":1}])")
                                                  << QByteArray("[]");
        // Having the member is not enough for a deletion, its value decides: 0 is merged into the
        // row like any other member.
        QTest::newRow("silindi 0 merges") << QByteArray(R"([{"id":1,"a":1}])") << QByteArray(R"([{"id":1,"silindi":0}])")
                                          << QByteArray(R"([{"id":1,"a":1,"silindi":0}])");
        QTest::newRow("empty deleted_at is no deletion") << QByteArray(R"([{"id":1,"a":1}])")
                                                         << QByteArray(R"([{"id":1,"deleted_at":""}])")
                                                         << QByteArray(R"([{"id":1,"a":1,"deleted_at":""}])");
        QTest::newRow("null deleted_at is no deletion") << QByteArray(R"([{"id":1}])")
                                                        << QByteArray(R"([{"id":1,"deleted_at":null}])")
                                                        << QByteArray(R"([{"id":1,"deleted_at":null}])");
        QTest::newRow("deleted_at set removes") << QByteArray(R"([{"id":1},{"id":2}])")
                                                << QByteArray(R"([{"id":2,"deleted_at":"2024-05-01 10:00:00"}])")
                                                << QByteArray(R"([{"id":1}])");
        QTest::newRow("missing member keeps its value") << QByteArray(R"([{"id":1,"a":1,"b":2}])")
                                                        << QByteArray(R"([{"id":1,"b":3,"c":4}])")
                                                        << QByteArray(R"([{"id":1,"a":1,"b":3,"c":4}])");
        QTest::newRow("new row goes last") << QByteArray(R"([{"id":1}])") << QByteArray(R"([{"id":3,"x":1}])")
                                           << QByteArray(R"([{"id":1},{"id":3,"x":1}])");
        // Ids match by kind as well as by value: the number 5 and the text "5" are two rows, so
        // the change is appended.
        QTest::newRow("number and text ids differ") << QByteArray(R"([{"id":5}])") << QByteArray(R"([{"id":"5","x":1}])")
                                                    << QByteArray(R"([{"id":5},{"id":"5","x":1}])");
        QTest::newRow("rows without id are skipped") << QByteArray(R"([{"id":1}])")
                                                     << QByteArray(R"([{"x":1},{"id":null},7,"s"])")
                                                     << QByteArray(R"([{"id":1}])");
        QTest::newRow("first match replaced") << QByteArray(R"([{"id":1,"n":1},{"id":1,"n":2}])")
                                              << QByteArray(R"([{"id":1,"n":3}])")
                                              << QByteArray(R"([{"id":1,"n":3},{"id":1,"n":2}])");
        // Changes run one after another on the current list. Deleting id 1 removes the row with n
        // 1, so the next change finds the row with n 2 and adds m 3 to it. The text id "1" is
        // deleted and then comes back as a new last row that has only k.
        QTest::newRow("a deletion uncovers the next row of the id")
            << QByteArray(R"([{"id":1,"n":1},{"id":1,"n":2},{"id":"1"}])")
            << QByteArray(R"([{"id":1,"silindi":1},{"id":1,"m":3},{"id":"1","silindi":1},{"id":"1","k":0}])")
            << QByteArray(R"([{"id":1,"n":2,"m":3},{"id":"1","k":0}])");
        // Row 1 is added, gains b, then row 2 is added and row 1 is removed, all in one batch: a
        // change sees the effect of those before it.
        QTest::newRow("changes apply in order") << QByteArray("[]")
                                                << QByteArray(R"([{"id":1,"a":1},{"id":1,"b":2},{"id":2},{"id":1,"silindi":"1"}])")
                                                << QByteArray(R"([{"id":2}])");
    }

    void upsertMany()
    {
        QFETCH(QByteArray, cached);
        QFETCH(QByteArray, changes);
        RpCache::setList(kNs, kRole, kUser, jsonOf(cached).as_array());
        const boost::json::array result = RpCache::upsertMany(kNs, kRole, kUser, jsonOf(changes).as_array());
        QTEST(textOf(result), "expected");
        // The returned list and the one kept for later reads are checked separately, as a merge
        // could return the right rows and keep others.
        QTEST(textOf(RpCache::getList(kNs, kRole, kUser)), "expected");
    }

    void maxUpdated_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("stamp");   // "<none>" when absent

        // Each row contributes one time, and the newest over all rows wins. Here that is row 2
        // with its created_at, 2 May 09:00 against 1 May 10:00.
        QTest::newRow("created_at of another row is newer")
            << QByteArray(R"([{"id":1,"updated_at":"2024-05-01 10:00:00"},{"id":2,"created_at":"2024-05-02 09:00:00"}])")
            << "2024-05-02 09:00:00";
        // created_at is a fallback within its own row. The June value is ignored because the row
        // has an updated_at.
        QTest::newRow("updated_at wins over created_at of the same row")
            << QByteArray(R"([{"id":1,"updated_at":"2024-05-01 10:00:00","created_at":"2024-06-01 10:00:00"}])")
            << "2024-05-01 10:00:00";
        QTest::newRow("null updated_at falls back")
            << QByteArray(R"([{"id":1,"updated_at":null,"created_at":"2024-06-01 10:00:00"}])") << "2024-06-01 10:00:00";
        // A space or a T before the time makes no difference to the comparison. On a tie the
        // earlier row's text is returned as it was written, not brought into a common form.
        QTest::newRow("equal times: the earlier row")
            << QByteArray(R"([{"updated_at":"2024-05-01 10:00:00"},{"updated_at":"2024-05-01T10:00:00"}])")
            << "2024-05-01 10:00:00";
        // The digits after the point count as a fraction: .5 is later than .25, although 25 is the
        // larger whole number.
        QTest::newRow("fractions and T") << QByteArray(R"([{"updated_at":"2024-05-01T10:00:00.5"},{"updated_at":"2024-05-01T10:00:00.25"}])")
                                         << "2024-05-01T10:00:00.5";
        QTest::newRow("unreadable stamps") << QByteArray(R"([{"updated_at":"dün"},{"created_at":""},{"id":1}])") << "<none>";
        QTest::newRow("no rows") << QByteArray("[]") << "<none>";
    }

    void maxUpdated()
    {
        QFETCH(QByteArray, rows);
        QTEST(RpCache::_maxUpdated(jsonOf(rows).as_array()).value_or(QStringLiteral("<none>")), "stamp");
    }

    void setListStamp_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QByteArray>("meta");   // stored meta value after

        QTest::newRow("empty list deletes the stamp") << QByteArray("[]") << QByteArray("<none>");
        // A list without any readable time gives no new stamp, yet the rows are still there, so
        // the earlier stamp stays. Only the empty list removes it.
        QTest::newRow("rows without stamps keep the old one") << QByteArray(R"([{"id":1}])")
                                                              << QByteArray(R"("2024-01-01 00:00:00")");
        QTest::newRow("newest row's stamp") << QByteArray(R"([{"id":1,"updated_at":"2024-05-01 10:00:00"}])")
                                            << QByteArray(R"("2024-05-01 10:00:00")");
    }

    void setListStamp()
    {
        QFETCH(QByteArray, rows);
        const QString chats = QStringLiteral("sohbet");
        // Puts a January stamp in place first. Without it, a stamp that was kept and one that was
        // deleted could not be told apart.
        RpCache::setList(chats, kRole, kUser, jsonOf(R"([{"id":9,"updated_at":"2024-01-01 00:00:00"}])").as_array());
        RpCache::setList(chats, kRole, kUser, jsonOf(rows).as_array());
        QTEST(stored(RpCache::_metaKey(chats, kRole, kUser)), "meta");
        // lastUpdatedAt() takes no namespace. It is checked here against the stamp stored for
        // "sohbet", which is why the tests that ask for it store their lists under that name.
        QCOMPARE(RpCache::lastUpdatedAt(kRole, kUser).has_value(), stored(RpCache::_metaKey(chats, kRole, kUser)) != "<none>");
    }

    void getList_data()
    {
        QTest::addColumn<QByteArray>("value");   // the box value as JSON
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<bool>("logged");

        QTest::newRow("objects only") << QByteArray(R"([{"id":1},5,"x",null,[1],{"id":2}])")
                                      << QByteArray(R"([{"id":1},{"id":2}])") << false;
        // The box value may also be a text that itself holds a JSON list. It is parsed a second
        // time and gives the same rows as a real list.
        QTest::newRow("JSON text of a list") << QByteArray("\"[{\\\"id\\\":1}]\"") << QByteArray(R"([{"id":1}])") << false;
        QTest::newRow("empty text") << QByteArray(R"("")") << QByteArray("[]") << false;
        QTest::newRow("text that is not JSON") << QByteArray("\"[{\\\"id\\\":1\"") << QByteArray("[]") << true;
        // Valid JSON of the wrong shape reads as an empty list without a log line; the line is
        // kept for text that fails to parse.
        QTest::newRow("not a list") << QByteArray(R"({"id":1})") << QByteArray("[]") << false;
    }

    void getList()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, logged);
        // Written past the cache, straight into the box. This works because init() left the cache
        // with no list in memory for this key, so the read below has to go to the box.
        QVERIFY(m_box->put(RpCache::_listKey(kNs, kRole, kUser), jsonOf(value)));
        QTEST(textOf(RpCache::getList(kNs, kRole, kUser)), "rows");
        QCOMPARE(m_log.lines().size(), logged ? 1 : 0);
        if (logged) {
            QCOMPARE(m_log.lines()[0].name, QStringLiteral("RP_CACHE"));
            QVERIFY(m_log.lines()[0].message.startsWith(QStringLiteral("RpCache parse err: ")));
        }
        // A broken list is replaced by the next merge.
        RpCache::upsert(kNs, kRole, kUser, jsonOf(R"({"id":3})").as_object());
        // Compares just the end, since the rows before it depend on the data row: "objects only"
        // keeps ids 1 and 2 in front, while the unreadable values leave id 3 alone in the list.
        QVERIFY(textOf(RpCache::getList(kNs, kRole, kUser)).endsWith(R"({"id":3}])"));
    }

    // The three lists differ from one another in user or role under one namespace, so a key that
    // left out either part would make them overwrite each other.
    void listsOfUsersStayApart()
    {
        RpCache::setList(kNs, kRole, kUser, jsonOf(R"([{"id":1}])").as_array());
        RpCache::setList(kNs, kRole, 13, jsonOf(R"([{"id":2}])").as_array());
        RpCache::setList(kNs, QStringLiteral("ogretmen"), kUser, jsonOf(R"([{"id":3}])").as_array());
        QCOMPARE(textOf(RpCache::getList(kNs, kRole, kUser)), QByteArray(R"([{"id":1}])"));
        QCOMPARE(textOf(RpCache::getList(kNs, kRole, 13)), QByteArray(R"([{"id":2}])"));
        RpCache::clear(kNs, kRole, kUser);
        QCOMPARE(textOf(RpCache::getList(kNs, kRole, kUser)), QByteArray("[]"));
        QCOMPARE(textOf(RpCache::getList(kNs, QStringLiteral("ogretmen"), kUser)), QByteArray(R"([{"id":3}])"));
    }

    void removeItem()
    {
        const QString chats = QStringLiteral("sohbet");
        RpCache::setList(chats, kRole, kUser,
                         jsonOf(R"([{"id":5,"updated_at":"2024-05-02 10:00:00"},{"id":"5"},{"id":6,"updated_at":"2024-05-01 10:00:00"}])").as_array());
        // The id is a number here, so the row with the text id "5" stays.
        RpCache::removeItem(kRole, kUser, 5);
        QCOMPARE(textOf(RpCache::getList(chats, kRole, kUser)),
                 QByteArray(R"([{"id":"5"},{"id":6,"updated_at":"2024-05-01 10:00:00"}])"));
        // The removed row held the newest time, so the stamp has to go back from 2 May to 1 May:
        // it is worked out again from the rows that remain, not just moved forward.
        QCOMPARE(RpCache::lastUpdatedAt(kRole, kUser), std::optional<QString>(QStringLiteral("2024-05-01 10:00:00")));
    }

    // During a logout, calls that would store something must leave the box as it was, while the
    // two that clear must still work.
    void duringLogout_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("changes");

        QTest::newRow("setList") << "setList" << false;
        QTest::newRow("upsertMany") << "upsertMany" << false;
        QTest::newRow("upsert") << "upsert" << false;
        QTest::newRow("removeItem") << "removeItem" << false;
        QTest::newRow("clear") << "clear" << true;
        QTest::newRow("clearAll") << "clearAll" << true;
    }

    void duringLogout()
    {
        QFETCH(QString, operation);
        QFETCH(bool, changes);
        const QString chats = QStringLiteral("sohbet");
        // Stored before the flag is raised, because setList() keeps nothing during a logout.
        // storedKeys() then flushes, so the snapshot below shows what is really in the box.
        RpCache::setList(chats, kRole, kUser, jsonOf(R"([{"id":1,"updated_at":"2024-05-01 10:00:00"}])").as_array());
        const QStringList keysBefore = storedKeys();
        const QByteArray before = stored(RpCache::_listKey(chats, kRole, kUser));

        ApiBase::loggingOut = true;
        // Has another id and a later time than the stored row, so a write that slipped through
        // would change both the list and the stamp.
        const auto changed = jsonOf(R"([{"id":2,"updated_at":"2024-06-01 10:00:00"}])").as_array();
        if (operation == QLatin1String("setList"))
            RpCache::setList(chats, kRole, kUser, changed);
        else if (operation == QLatin1String("upsertMany"))
            QCOMPARE(textOf(RpCache::upsertMany(chats, kRole, kUser, changed)), before);
        else if (operation == QLatin1String("upsert"))
            RpCache::upsert(chats, kRole, kUser, changed[0].as_object());
        else if (operation == QLatin1String("removeItem"))
            RpCache::removeItem(kRole, kUser, 1);
        else if (operation == QLatin1String("clear"))
            RpCache::clear(chats, kRole, kUser);
        else
            RpCache::clearAll();

        if (changes) {
            // The stamp lives under its own key. An empty key list shows that clear() removes it
            // together with the list.
            QVERIFY(storedKeys().isEmpty());
        } else {
            QCOMPARE(storedKeys(), keysBefore);
            QCOMPARE(stored(RpCache::_listKey(chats, kRole, kUser)), before);
            QCOMPARE(RpCache::lastUpdatedAt(kRole, kUser), std::optional<QString>(QStringLiteral("2024-05-01 10:00:00")));
        }
    }

    void closedCacheIsEmpty()
    {
        // Reset without the init() that normally follows leaves the cache closed. Calls must still
        // return something usable but keep nothing.
        RpCache::_resetForTests();
        RpCache::setList(kNs, kRole, kUser, jsonOf(R"([{"id":1}])").as_array());
        // The merge starts from an empty list, so the result has id 2 alone: the setList() just
        // before left nothing behind.
        QCOMPARE(textOf(RpCache::upsert(kNs, kRole, kUser, jsonOf(R"({"id":2})").as_object())), QByteArray(R"([{"id":2}])"));
        QCOMPARE(textOf(RpCache::getList(kNs, kRole, kUser)), QByteArray("[]"));
        QVERIFY(!RpCache::lastUpdatedAt(kRole, kUser));
        QVERIFY(storedKeys().isEmpty());
    }

    // While the writer has not stored a merge yet, every read gives the merged list and stamp.
    void readsSeeQueuedMerges()
    {
        const QString chats = QStringLiteral("sohbet");
        const QString key = RpCache::_listKey(chats, kRole, kUser);
        // With the writer held, nothing queued reaches the box, so the reads below can be right
        // only if they come from memory. stored() and storedText() flush, so they are not used
        // until the hold is released.
        BoxWriter::_holdForTests(true);
        RpCache::setList(chats, kRole, kUser, jsonOf(R"([{"id":1,"n":"a","updated_at":"2024-05-01 10:00:00"},{"id":2}])").as_array());
        RpCache::upsertManyQuiet(chats, kRole, kUser, jsonOf(R"([{"id":3,"created_at":"2024-05-03 10:00:00"}])").as_array());
        // Row 1 gets the new n and keeps its updated_at, row 2 is deleted, and row 3 from the
        // quiet merge moves up behind row 1. The three calls have to build on one another although
        // none has been stored.
        const auto result = RpCache::upsertMany(chats, kRole, kUser, jsonOf(R"([{"id":1,"n":"b"},{"id":2,"silindi":1}])").as_array());
        const QByteArray merged(R"([{"id":1,"n":"b","updated_at":"2024-05-01 10:00:00"},{"id":3,"created_at":"2024-05-03 10:00:00"}])");
        // Asks the box directly, as a proof that the hold works. Going through stored() would
        // flush first and spoil the check.
        QVERIFY(!m_box->contains(key));
        QCOMPARE(textOf(result), merged);
        QCOMPARE(textOf(RpCache::getList(chats, kRole, kUser)), merged);
        QCOMPARE(QByteArray::fromStdString(RpCache::getListText(chats, kRole, kUser).value_or("")), merged);
        // Comes from row 3, whose created_at of 3 May is later than the updated_at of row 1.
        QCOMPARE(RpCache::lastUpdatedAt(kRole, kUser), std::optional<QString>(QStringLiteral("2024-05-03 10:00:00")));
        BoxWriter::_holdForTests(false);
        QCOMPARE(storedText(key), merged);
        QCOMPARE(storedText(RpCache::_metaKey(chats, kRole, kUser)), QByteArray(R"("2024-05-03 10:00:00")"));
    }

    // A merge queued before a clear, a clear of everything or a logout never lands after it.
    void clearDropsQueuedMerges_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("clear") << "clear";
        QTest::newRow("clearAll") << "clearAll";
        QTest::newRow("logout") << "logout";
    }

    void clearDropsQueuedMerges()
    {
        QFETCH(QString, operation);
        const QString chats = QStringLiteral("sohbet");
        RpCache::setList(chats, kRole, kUser, jsonOf(R"([{"id":1,"updated_at":"2024-05-01 10:00:00"}])").as_array());
        // One key for the list and one for its stamp. They are in the box before the writer is
        // held, so the clear has to deal with stored keys as well as with queued writes.
        QCOMPARE(storedKeys().size(), 2);
        BoxWriter::_holdForTests(true);
        RpCache::upsertQuiet(chats, kRole, kUser, jsonOf(R"({"id":2,"updated_at":"2024-06-01 10:00:00"})").as_object());
        RpCache::upsertQuiet(kNs, kRole, kUser, jsonOf(R"({"id":7})").as_object());
        if (operation == QLatin1String("clear")) {
            RpCache::clear(chats, kRole, kUser);
            RpCache::clear(kNs, kRole, kUser);
        } else if (operation == QLatin1String("clearAll")) {
            RpCache::clearAll();
        } else {
            // Raised before the clear, so that the late answer below meets the flag and cannot
            // start a new list.
            ApiBase::loggingOut = true;
            RpCache::clearAll();
            // Answers that arrive during the logout store nothing.
            RpCache::upsertQuiet(chats, kRole, kUser, jsonOf(R"({"id":3})").as_object());
        }
        // Let go before looking, so that any write which survived the clear gets its chance to
        // land and be seen.
        BoxWriter::_holdForTests(false);
        QCOMPARE(storedKeys(), QStringList());
        QVERIFY(RpCache::getList(chats, kRole, kUser).empty());
        QVERIFY(RpCache::getList(kNs, kRole, kUser).empty());
        QVERIFY(!RpCache::lastUpdatedAt(kRole, kUser));
    }

    // What was queued when the program ended is on disk at the next start, in the stored form.
    void restartReadsTheMergedText()
    {
        // Held so that both calls are still waiting when the writer is shut down; shutdown() has
        // to store them in spite of the hold.
        BoxWriter::_holdForTests(true);
        RpCache::setList(kNs, kRole, kUser,
                         jsonOf(R"([{"id":1,"n":"a"},{"id":2,"n":"b","updated_at":"2024-05-01 10:00:00"},{"id":"3"}])").as_array());
        RpCache::upsertManyQuiet(kNs, kRole, kUser,
                                 jsonOf(R"([{"id":1,"silindi":"1"},{"id":2,"x":1.5},{"id":4,"updated_at":"2024-05-02T08:00:00"},{"id":"3","n":"ç d"}])").as_array());
        // The writer goes first, since its queue still needs the open boxes. It is started again
        // before the cache opens, and m_box is fetched anew because the old handle belongs to a
        // closed box.
        BoxWriter::shutdown();
        BoxStore::closeAll();
        BoxWriter::_restartForTests();
        RpCache::_resetForTests();
        RpCache::init();
        m_box = BoxStore::open(QStringLiteral("zd_rp_cache_v1"));
        // Row 1 is deleted, row 2 gains x behind its old members, "3" gains n in its place, and 4
        // is appended. The stamp follows row 4 and keeps the T of its text.
        const QByteArray merged(R"([{"id":2,"n":"b","updated_at":"2024-05-01 10:00:00","x":1.5},{"id":"3","n":"ç d"},{"id":4,"updated_at":"2024-05-02T08:00:00"}])");
        QCOMPARE(storedText(RpCache::_listKey(kNs, kRole, kUser)), merged);
        QCOMPARE(storedText(RpCache::_metaKey(kNs, kRole, kUser)), QByteArray(R"("2024-05-02T08:00:00")"));
        QCOMPARE(textOf(RpCache::getList(kNs, kRole, kUser)), merged);
    }

    // Rows parsed elsewhere from a text read earlier are taken only while the list is unchanged.
    void adoptedRowsAreTheListsOwn_data()
    {
        QTest::addColumn<QString>("between");   // what happens between the read and the hand-back
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("nothing") << "" << QByteArray(R"([{"id":1},{"id":2},{"id":5}])");
        QTest::newRow("a merge") << "upsert" << QByteArray(R"([{"id":1},{"id":2},{"id":9},{"id":5}])");
        QTest::newRow("a clear") << "clear" << QByteArray(R"([{"id":5}])");
        QTest::newRow("everything cleared") << "clearAll" << QByteArray(R"([{"id":5}])");
    }

    void adoptedRowsAreTheListsOwn()
    {
        QFETCH(QString, between);
        QFETCH(QByteArray, expected);
        RpCache::setList(kNs, kRole, kUser, jsonOf(R"([{"id":1},{"id":2}])").as_array());
        // Must come before the reset: a write still in the queue would leave the test without its
        // list on disk.
        RpCache::flush();
        RpCache::_resetForTests();   // a new run: the list is on disk only
        RpCache::init();
        quint64 version = 0;
        // The version is the ticket for handing rows back: not zero means the list is not held in
        // memory yet and parsed rows may be offered through adopt().
        const auto text = RpCache::getListText(kNs, kRole, kUser, &version);
        QVERIFY(text);
        QVERIFY(version != 0);
        // Parsed now but handed over later, so the call in between can make these rows out of
        // date.
        RpCache::Kept kept = RpCache::keep(RpCache::listFromText(*text));
        if (between == QLatin1String("upsert"))
            RpCache::upsertQuiet(kNs, kRole, kUser, jsonOf(R"({"id":9})").as_object());
        else if (between == QLatin1String("clear"))
            RpCache::clear(kNs, kRole, kUser);
        else if (between == QLatin1String("clearAll"))
            RpCache::clearAll();
        // Offered in every case, with the version from the earlier read. After a clear that
        // version no longer fits, and taking the rows would bring ids 1 and 2 back.
        RpCache::adopt(kNs, kRole, kUser, version, std::move(kept));
        // One more merge on top shows which list the cache is working on. With a merge of id 9 in
        // between the result is 1, 2, 9, 5; losing the 9 would mean that the older rows were
        // taken.
        RpCache::upsertQuiet(kNs, kRole, kUser, jsonOf(R"({"id":5})").as_object());
        QCOMPARE(textOf(RpCache::getList(kNs, kRole, kUser)), expected);
        QCOMPARE(storedText(RpCache::_listKey(kNs, kRole, kUser)), expected);
        // Held already: nothing to hand back.
        RpCache::getListText(kNs, kRole, kUser, &version);
        // The list is in memory by now, so the version is set back to zero and there is nothing to
        // parse or adopt.
        QCOMPARE(version, quint64(0));
    }

    // A stored text that is not JSON, read for a worker, is logged, read as empty and replaced.
    void corruptTextForWorker()
    {
        // The member name has no quotes, so this is not JSON. putText() stores it as it stands,
        // which jsonOf() could not do.
        QVERIFY(m_box->putText(RpCache::_listKey(kNs, kRole, kUser), R"([{id:1}])"));
        quint64 version = 0;
        const auto text = RpCache::getListText(kNs, kRole, kUser, &version);
        QVERIFY(text);
        // The text itself is handed out unchecked; the failure is noticed here, where it is
        // parsed, and gives one log line and an empty list.
        const boost::json::array rows = RpCache::listFromText(*text);
        QVERIFY(rows.empty());
        QCOMPARE(m_log.lines().size(), 1);
        QCOMPARE(m_log.lines()[0].name, QStringLiteral("RP_CACHE"));
        QVERIFY(m_log.lines()[0].message.startsWith(QStringLiteral("RpCache parse err: ")));
        RpCache::adopt(kNs, kRole, kUser, version, RpCache::keep(rows));
        QVERIFY(RpCache::getList(kNs, kRole, kUser).empty());
        RpCache::upsertQuiet(kNs, kRole, kUser, jsonOf(R"({"id":3})").as_object());
        QCOMPARE(storedText(RpCache::_listKey(kNs, kRole, kUser)), QByteArray(R"([{"id":3}])"));
    }

    // Random lists and changes (fixed seed): ids of every kind, twice-held ids, rows that are no
    // objects, deletions, merges and stamps; the cache, its stored text and its stamp always
    // agree with the plain merge.
    void agreesWithThePlainMerge()
    {
        // With a fixed seed every run makes the same lists, so a failure can be repeated.
        QRandomGenerator random(29);
        const QString chats = QStringLiteral("sohbet");
        // Just eight numbers in several kinds, so that ids collide often. Whether 3, 3.0 and "3"
        // are the same is left to RpCache::_sameId(), which the plain merge uses too; the tables
        // above check that rule, not this test.
        const auto anId = [&]() -> boost::json::value {
            const int n = int(random.bounded(8));
            switch (random.bounded(6)) {
            case 0:
                return boost::json::value(double(n));
            case 1:
                return boost::json::value(std::to_string(n));
            case 2:
                return boost::json::value(std::uint64_t(n));
            case 3:
                return boost::json::value(n + 0.5);
            default:
                return boost::json::value(std::int64_t(n));
            }
        };
        const auto aRow = [&]() {
            boost::json::object row{{"id", anId()}};
            if (random.bounded(3) == 0)
                row["v"] = random.bounded(100);
            // Times run from 1 to 9 May and from 10 to 19 o'clock, so newer and older stamps mix
            // and ties can occur. A day draw of 3 and an hour draw of 7 give "2024-05-04
            // 17:00:00".
            if (random.bounded(3) == 0)
                row[random.bounded(2) ? "updated_at" : "created_at"] =
                    QStringLiteral("2024-05-%1 1%2:00:00").arg(1 + random.bounded(9), 2, 10, QLatin1Char('0')).arg(random.bounded(10)).toStdString();
            // One row in eight gets silindi, one gets deleted_at, half of those empty, and one
            // loses its id. Rows given to setList() can carry these marks too; they stay in the
            // list until a change deletes them.
            switch (random.bounded(8)) {
            case 0:
                row["silindi"] = random.bounded(2) ? boost::json::value(true) : boost::json::value("1");
                break;
            case 1:
                row["deleted_at"] = random.bounded(2) ? "2024-05-01" : "";
                break;
            case 2:
                row.erase("id");
                break;
            default:
                break;
            }
            return row;
        };
        boost::json::array plain;
        std::optional<QString> stamp;
        // The expected stamp, by the rule of setListStamp(): the newest time in the rows if there
        // is one, none for an empty list, otherwise the value from before. It has to run after
        // every step that stores a list, because a kept stamp depends on the steps before.
        const auto stored = [&](const boost::json::array &rows) {
            if (const auto s = RpCache::_maxUpdated(rows))
                stamp = s;
            else if (rows.empty())
                stamp.reset();
        };
        // A fresh list comes every tenth round; in between, the merges pile up on the result of
        // the round before, so an early difference is carried on and noticed.
        for (int round = 0; round < 600; ++round) {
            if (round % 10 == 0) {
                plain.clear();
                // Up to seven rows, about one in five a bare number. setList() gets them as they
                // are, and the next merge drops the numbers on both sides.
                for (int i = int(random.bounded(8)); i > 0; --i)
                    plain.push_back(random.bounded(5) ? boost::json::value(aRow()) : boost::json::value(7));
                RpCache::setList(chats, kRole, kUser, plain);
                stored(plain);
            }
            boost::json::array changes;
            for (int i = 1 + int(random.bounded(6)); i > 0; --i)
                changes.push_back(aRow());
            plain = mergedPlainly(std::move(plain), changes);
            stored(plain);
            // About half the merges use the quiet form, which is checked through the getList()
            // below; the others have their returned list compared too.
            if (random.bounded(2))
                RpCache::upsertManyQuiet(chats, kRole, kUser, changes);
            else
                QCOMPARE(textOf(RpCache::upsertMany(chats, kRole, kUser, changes)), textOf(plain));
            QCOMPARE(textOf(RpCache::getList(chats, kRole, kUser)), textOf(plain));
            QCOMPARE(RpCache::lastUpdatedAt(kRole, kUser), stamp);
            // Rounds 49, 99 and so on up to 599. storedText() flushes before the reset, so the new
            // run finds the last merge on disk.
            if (round % 50 == 49) {
                QCOMPARE(storedText(RpCache::_listKey(chats, kRole, kUser)), textOf(plain));
                // A new run reads the same list from disk.
                RpCache::_resetForTests();
                RpCache::init();
                QCOMPARE(textOf(RpCache::getList(chats, kRole, kUser)), textOf(plain));
                QCOMPARE(RpCache::lastUpdatedAt(kRole, kUser), stamp);
            }
        }
    }

    // More lists than memory holds: a list let go while its write waits reads what was merged.
    void listsLetGoKeepTheirWrites()
    {
        // Slows each write down, so that writes are still waiting when the later lists push
        // earlier ones out of memory.
        BoxWriter::_slowWritesForTests(std::chrono::milliseconds(2));
        for (int i = 0; i < 8; ++i)
            RpCache::setList(kNs, kRole, 100 + i, jsonOf(QByteArray("[{\"id\":") + QByteArray::number(i) + "}]").as_array());
        // A second pass over all eight users, so a list that was let go has to be picked up again
        // with its first row, whether or not that row has been stored.
        for (int i = 0; i < 8; ++i)
            RpCache::upsertQuiet(kNs, kRole, 100 + i, jsonOf(R"({"id":"x"})").as_object());
        for (int i = 0; i < 8; ++i) {
            const QByteArray expected = QByteArray("[{\"id\":") + QByteArray::number(i) + "},{\"id\":\"x\"}]";
            // Read through the cache first, because storedText() flushes and would put the waiting
            // writes in the box before the read.
            QCOMPARE(textOf(RpCache::getList(kNs, kRole, 100 + i)), expected);
            QCOMPARE(storedText(RpCache::_listKey(kNs, kRole, 100 + i)), expected);
        }
    }
};

QTEST_MAIN(tst_RpCache)
#include "tst_rp_cache.moc"
