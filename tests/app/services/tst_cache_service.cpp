// The general cache and the serve-from-cache-then-refresh loader, against the fake backend.
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "app/services/cached_loader.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/box_store.h"
#include "support/fake_backend.h"
#include "support/log_capture.h"

#include <QTemporaryDir>
#include <QTest>
#include <boost/json/monotonic_resource.hpp>

using namespace std::chrono;

namespace {

// What reached the developer log, as "name|message".
QStringList logged(const LogCapture &log)
{
    // Each captured line becomes one string, so a test can compare the whole log with an expected
    // list, including the order and the absence of other lines.
    QStringList out;
    for (const LogCapture::Line &line : log.lines())
        out << line.name + QLatin1Char('|') + line.message;
    return out;
}

// The result is unwrapped without a check, so this is for literals that do parse. A broken text
// here is a mistake in the test, not a case under test; the row with broken text wraps it in a
// valid JSON string.
boost::json::value jsonOf(const QByteArray &text)
{
    return JsonReader::parse(text).value();
}

// Comparing values as text makes key order and number form count: 7.0 must come back as 7.0 and
// not as 7, which a numeric comparison would let pass.
QString textOf(const boost::json::value &v)
{
    return QString::fromUtf8(JsonWriter::toBytes(v));
}

// The one "now" of the tests. Its last six digits, 123456, are a fraction of a second down to the
// microsecond, so a fetch time cut to seconds or milliseconds on its way through the box no longer
// equals it.
const FetchInstant kNow = FetchInstant(microseconds(1714550000123456LL));

} // namespace

// The tests look at the cache from two sides: through CacheService, and through m_box, the same
// box the service stores into. Changes pass through a writer thread, so a test must call flush()
// before it looks into m_box for something the service wrote; CacheService::read() needs no flush.
// Qt Test runs init() before and cleanup() after each test and each data row, so entries, scripted
// answers and log lines don't carry over between rows.
class tst_CacheService : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    LogCapture m_log;
    // The shared instance of the fake, not owned here. It outlives a single test, which is why
    // init() clears its scripted answers and recorded requests.
    FakeBackend *m_fake = nullptr;
    std::shared_ptr<Box> m_box;

    // Stores an entry the way an earlier run would have left it.
    void seed(const QString &key, const QByteArray &v, seconds age, const QString &su = {})
    {
        // The entry goes straight into the box, past the service's queue, so it is there at once
        // and its age can be chosen freely. The clock is not moved for this.
        boost::json::object entry;
        entry["v"] = jsonOf(v);
        // The age is subtracted from kNow, so seconds(400) gives an old entry and a negative age,
        // such as -3600, one fetched an hour in the future.
        entry["fa"] = FetchTime::toLocalIso(kNow - age).toStdString();
        // An empty su leaves the key out altogether rather than storing an empty string; the
        // loader must then send no "since".
        if (!su.isEmpty())
            entry["su"] = su.toStdString();
        // QVERIFY returns from seed() only. The failure is recorded, but the calling test runs on.
        QVERIFY(m_box->put(key, entry));
    }

    // The loader calls the returned function with the su of the stored entry, or with nullopt when
    // there is none. It is passed on as the "since" query parameter, which load() later reads back
    // from the recorded request to see what the loader handed over.
    static CachedLoader::Fetch fetchDersler()
    {
        return [](std::optional<QString> since) {
            boost::json::object query;
            if (since)
                query["since"] = since->toStdString();
            return ApiBase::get(QStringLiteral("ders/liste"), std::move(query));
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before the first init(). The in-memory secure store and the temporary
        // directory have to be in place before any box is opened, so that the tests touch neither
        // the user's key store nor the user's files.
        m_fake = &FakeBackend::shared();
        m_fake->setWarnUnscripted(false);
        SecureStore::setInstance(std::make_unique<MemorySecureStore>());
        BoxStore::init(m_dir.path());
    }

    void init()
    {
        // The order matters: the static state of an earlier test goes first, then the service is
        // opened anew, and only then is the box fetched and emptied. A test may have set
        // loggingOut or left the service closed, and the next one relies on this reset.
        ApiBase::_resetForTests();
        ApiBase::_timeoutsForTests.request = milliseconds(3000);
        // The clock stands still at kNow. Fetch times can therefore be compared for equality, and
        // an entry's age doesn't grow while a test waits.
        FetchTime::_nowForTests = [] { return kNow; };
        CacheService::_resetForTests();
        CacheService::init();
        QVERIFY(CacheService::isOpen());
        m_box = BoxStore::open(QStringLiteral("zd_cache"));
        QVERIFY(m_box);
        m_box->clear();
        m_fake->clear();
        // Cleared last, so that lines logged while opening the cache don't count in a test that
        // compares the whole log.
        m_log.clear();
    }

    // Done here and not at the end of each test, because a failing QVERIFY or QCOMPARE leaves the
    // test early while cleanup() still runs.
    void cleanup() { FetchTime::_nowForTests = nullptr; }

    // ---- The store -------------------------------------------------------------------

    void read_data()
    {
        QTest::addColumn<QByteArray>("stored");   // the box value as JSON
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("v");
        QTest::addColumn<qint64>("faMicros");     // -1: the epoch
        QTest::addColumn<QString>("su");          // "<none>" when absent

        // Written by toLocalIso() and expected back as the exact microsecond count of kNow, so
        // these rows check the round trip through local time text as well.
        const QString fa = FetchTime::toLocalIso(kNow);
        QTest::newRow("full entry") << QByteArray("{\"v\":{\"a\":[1,2.5]},\"fa\":\"" + fa.toUtf8() + "\",\"su\":\"S1\"}")
                                    << true << R"({"a":[1,2.5]})" << qint64(kNow.time_since_epoch().count()) << "S1";
        QTest::newRow("no stamp") << QByteArray("{\"v\":3,\"fa\":\"" + fa.toUtf8() + "\"}") << true << "3"
                                  << qint64(kNow.time_since_epoch().count()) << "<none>";
        // A number in su is accepted and comes back as text, 17 as "17". The -2 in this row stands
        // for the fixed local time 2024-05-01 08:30, which read() compares as a QDateTime, so the
        // row holds in any time zone.
        QTest::newRow("numeric stamp") << QByteArray(R"({"v":3,"fa":"2024-05-01T08:30:00","su":17})") << true << "3"
                                       << qint64(-2) << "17";
        QTest::newRow("missing fa is the epoch") << QByteArray(R"({"v":[]})") << true << "[]" << qint64(-1) << "<none>";
        // A time that can't be read doesn't cost the entry its value. It counts as fetched at the
        // epoch, which makes it older than any usual time to live, so it can still be shown but
        // gets refreshed.
        QTest::newRow("unreadable fa is the epoch") << QByteArray(R"({"v":1,"fa":"dün"})") << true << "1" << qint64(-1)
                                                    << "<none>";
        // An object without v is still an entry, with null as its value. Only something that is
        // not an object counts as no entry.
        QTest::newRow("no v") << QByteArray(R"({"fa":"2024-05-01T08:30:00"})") << true << "null" << qint64(-2) << "<none>";
        QTest::newRow("not an object") << QByteArray("[1,2]") << false << "" << qint64(0) << "";
        // The box value is valid JSON here, a string whose content is {broken. That content fails
        // to parse, and the result is no entry rather than an exception.
        QTest::newRow("text that is not JSON") << QByteArray("\"{broken\"") << false << "" << qint64(0) << "";
        // The counterpart of the row above: a string whose content is itself an object is parsed a
        // second time, giving v = 5. It has no fa, so the time is the epoch.
        QTest::newRow("text holding an object") << QByteArray("\"{\\\"v\\\":5}\"") << true << "5" << qint64(-1) << "<none>";
    }

    void read()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, present);
        QFETCH(qint64, faMicros);
        QVERIFY(m_box->put(QStringLiteral("k"), jsonOf(stored)));
        // In one step, and in two (the box read, then the parse that may run on a worker).
        const std::optional<CachedText> text = CacheService::readText(QStringLiteral("k"));
        QVERIFY(text);
        // Both ways must give the same entry, since a caller may take either. parseEntry() gets
        // only the text read before and no key.
        for (const auto &entry : {CacheService::read(QStringLiteral("k")), CacheService::parseEntry(*text)}) {
            QCOMPARE(entry.has_value(), present);
            if (!present)
                continue;
            QTEST(textOf(entry->v), "v");
            if (faMicros == -1)
                QCOMPARE(entry->fa.time_since_epoch().count(), 0);
            else if (faMicros == -2)
                QCOMPARE(entry->fetchedAt(), QDateTime(QDate(2024, 5, 1), QTime(8, 30), Qt::LocalTime));
            else
                QCOMPARE(entry->fa.time_since_epoch().count(), faMicros);
            QTEST(entry->su.value_or(QStringLiteral("<none>")), "su");
        }
        // Parsed into the memory the caller gives, the value stays there (not copied out of it).
        const boost::json::storage_ptr storage = boost::json::make_shared_resource<boost::json::monotonic_resource>();
        const std::optional<CacheEntry> inStorage = CacheService::parseEntry(*text, storage);
        QCOMPARE(inStorage.has_value(), present);
        if (present) {
            QTEST(textOf(inStorage->v), "v");
            // The resources are compared by address, because a copy in the default memory would
            // have the same content and pass the text check. The value holds a counted reference
            // to its storage, so the storage lives as long as the value does.
            QVERIFY(inStorage->v.storage().get() == storage.get());
        }
        QVERIFY(!CacheService::readText(QStringLiteral("absent")));
    }

    void writeAndTouch()
    {
        QVERIFY(CacheService::write(QStringLiteral("a"), jsonOf(R"({"x":7.0})"), QStringLiteral("S9")));
        QVERIFY(CacheService::write(QStringLiteral("b"), jsonOf("[1]"), QString()));
        // write() has only queued the changes; without this wait the box might not hold them yet.
        CacheService::flush();
        const auto a = m_box->get(QStringLiteral("a"));
        QVERIFY(a);
        // The whole stored text is fixed here, with the keys in the order v, fa, su. A change of
        // this layout also concerns the entries that seed() builds by hand.
        QCOMPARE(textOf(*a), QStringLiteral("{\"v\":{\"x\":7.0},\"fa\":\"") + FetchTime::toLocalIso(kNow)
                                 + QStringLiteral("\",\"su\":\"S9\"}"));
        // A null su is left out of the entry, not stored as null or as an empty string.
        QVERIFY(!m_box->get(QStringLiteral("b"))->as_object().contains("su"));

        // Touch renews the fetch time only, keeping microseconds; the stored text stays as it was.
        const std::string before = m_box->getText(QStringLiteral("a")).value();
        // A step of 7 microseconds is far below a millisecond, so a renewal stored with less
        // precision would fail the comparison below.
        FetchTime::_nowForTests = [] { return kNow + microseconds(7); };
        CacheService::touch(QStringLiteral("a"));
        const auto touched = CacheService::read(QStringLiteral("a"));
        QCOMPARE(touched->fa, kNow + microseconds(7));
        QCOMPARE(touched->su, std::optional<QString>(QStringLiteral("S9")));
        QCOMPARE(textOf(touched->v), QStringLiteral(R"({"x":7.0})"));
        // The stored text still carries the old fa while read() reports the new one: the renewal
        // is kept apart from the entry and applied on reading. Touching a large list thus doesn't
        // rewrite it.
        QCOMPARE(m_box->getText(QStringLiteral("a")).value(), before);
        // Touching a key that has no entry must not create one.
        CacheService::touch(QStringLiteral("yok"));
        CacheService::flush();
        QVERIFY(!m_box->contains(QStringLiteral("yok")));

        // A new value forgets the old one's renewal, even when the clock went back meanwhile.
        FetchTime::_nowForTests = [] { return kNow - seconds(60); };
        // The renewal from above is at kNow + 7 µs, this write at kNow - 60 s. If read() took the
        // later of the two times, or if the renewal outlived the write, it would report kNow + 7
        // µs for a value fetched before that.
        QVERIFY(CacheService::write(QStringLiteral("a"), 8));
        QCOMPARE(CacheService::read(QStringLiteral("a"))->fa, kNow - seconds(60));
    }

    void writeRefusesWhatJsonCannotHold()
    {
        QVERIFY(CacheService::write(QStringLiteral("a"), 1));
        // JSON has no form for NaN. write() has to report this by its return value and leave the
        // earlier entry as it was, not store a half-written or altered value.
        boost::json::array bad{1, std::numeric_limits<double>::quiet_NaN()};
        QVERIFY(!CacheService::write(QStringLiteral("a"), bad));
        QCOMPARE(textOf(CacheService::read(QStringLiteral("a"))->v), QStringLiteral("1"));
    }

    void duringLogout_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("keysAfter");

        // While a logout is under way, whatever adds or renews data is refused and whatever
        // removes data still works; otherwise the cleanup of the logout itself would be blocked.
        QTest::newRow("write refused") << "write" << QStringList{"ders:1", "ders:2"};
        QTest::newRow("touch refused") << "touch" << QStringList{"ders:1", "ders:2"};
        QTest::newRow("remove works") << "remove" << QStringList{"ders:2"};
        QTest::newRow("removePrefix works") << "removePrefix" << QStringList{};
        QTest::newRow("clear works") << "clear" << QStringList{};
    }

    void duringLogout()
    {
        QFETCH(QString, operation);
        seed(QStringLiteral("ders:1"), "1", seconds(10));
        seed(QStringLiteral("ders:2"), "2", seconds(10));
        // Taken before the operation, because the list of keys alone can't show that the value of
        // an existing entry was replaced.
        const QString before = textOf(*m_box->get(QStringLiteral("ders:1")));
        ApiBase::loggingOut = true;
        FetchTime::_nowForTests = [] { return kNow + seconds(5); };
        if (operation == QLatin1String("write")) {
            // One write goes to an existing key and one to a new key. The first would show as a
            // changed text of ders:1, the second as an extra key ders:3.
            CacheService::write(QStringLiteral("ders:1"), 99);
            CacheService::write(QStringLiteral("ders:3"), 3);
        } else if (operation == QLatin1String("touch")) {
            CacheService::touch(QStringLiteral("ders:1"));
        } else if (operation == QLatin1String("remove")) {
            CacheService::remove(QStringLiteral("ders:1"));
        } else if (operation == QLatin1String("removePrefix")) {
            CacheService::removePrefix(QStringLiteral("ders:"));
        } else {
            CacheService::clear();
        }
        CacheService::flush();
        QStringList keys = m_box->keys();
        keys.sort();
        QTEST(keys, "keysAfter");
        // The rows that remove ders:1 have nothing left to compare; for the others the entry must
        // be the same to the letter.
        if (m_box->contains(QStringLiteral("ders:1")))
            QCOMPARE(textOf(*m_box->get(QStringLiteral("ders:1"))), before);
    }

    void removePrefix()
    {
        // The prefix is a plain beginning of the key, colon included. "ders:1" and "ders:sinif=3"
        // go; "dersler:1" and "dersx" differ at the fifth character, "ders" is too short, and
        // "yemek:ders:1" has the text but not at its start.
        for (const char *key : {"ders:1", "ders:sinif=3", "dersler:1", "dersx", "ders", "yemek:ders:1"})
            QVERIFY(CacheService::write(QString::fromLatin1(key), 1));
        CacheService::removePrefix(QStringLiteral("ders:"));
        CacheService::flush();
        QStringList keys = m_box->keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"ders", "dersler:1", "dersx", "yemek:ders:1"}));
    }

    // The writer thread stores the changes in the order they were asked for; a read waits for
    // the queued changes of its key, whatever the others do.
    void writesKeepTheirOrder()
    {
        // Slowing the writer lets the changes below pile up, so that their order in the queue is
        // put to the test and not just the speed of the thread.
        CacheService::_slowWritesForTests(milliseconds(5));
        // A list of 20000 objects takes noticeably longer to turn into text than the small
        // numbers. A small write that overtook the big one before it would leave the wrong value
        // behind.
        boost::json::array big;
        for (int i = 0; i < 20000; ++i)
            big.push_back(boost::json::object{{"id", i}, {"ad", "Çağla"}});
        const auto shared = std::make_shared<const boost::json::value>(big);
        // Followed per key, the calls are: a gets big, 2, big, 4 and ends at 4; b gets 1 and is
        // removed; c gets big, loses it to removePrefix, then gets 3. Any swap within one key can
        // change one of these results.
        CacheService::write(QStringLiteral("a"), shared);
        QVERIFY(CacheService::write(QStringLiteral("b"), 1));
        QVERIFY(CacheService::write(QStringLiteral("a"), 2));
        CacheService::write(QStringLiteral("c"), shared);
        CacheService::remove(QStringLiteral("b"));
        CacheService::removePrefix(QStringLiteral("c"));
        QVERIFY(CacheService::write(QStringLiteral("c"), 3));
        CacheService::write(QStringLiteral("a"), shared);
        QVERIFY(CacheService::write(QStringLiteral("a"), 4));

        // Read on purpose before flush(): the answer has to include the changes of a that are
        // still queued.
        QCOMPARE(textOf(CacheService::read(QStringLiteral("a"))->v), QStringLiteral("4"));
        QVERIFY(!CacheService::read(QStringLiteral("b")));
        const auto c = CacheService::read(QStringLiteral("c"));
        QVERIFY(c);
        QCOMPARE(textOf(c->v), QStringLiteral("3"));
        CacheService::flush();
        QStringList keys = m_box->keys();
        keys.sort();
        // Checked again in the box itself, since the reads above could be right without the stored
        // state being so.
        QCOMPARE(keys, (QStringList{"a", "c"}));
        QCOMPARE(textOf(m_box->get(QStringLiteral("a"))->at("v")), QStringLiteral("4"));

        // The value a caller changes after write() is not what gets stored.
        boost::json::value changing = boost::json::array{1};
        QVERIFY(CacheService::write(QStringLiteral("d"), changing));
        // The caller's array is now [1,2], while the write may still be waiting in the queue. The
        // read must give [1], the state at the moment of the call.
        changing.as_array().push_back(2);
        QCOMPARE(textOf(CacheService::read(QStringLiteral("d"))->v), QStringLiteral("[1]"));
    }

    // What is still queued when the program ends is on disk at the next start.
    void shutdownStoresWhatIsQueued()
    {
        // One seeded entry for each kind of change besides a write: eski, 400 s old, will be
        // touched, and silinecek will be removed.
        seed(QStringLiteral("eski"), "1", seconds(400));
        seed(QStringLiteral("silinecek"), "1", seconds(10));
        CacheService::_slowWritesForTests(milliseconds(20));
        QVERIFY(CacheService::write(QStringLiteral("liste"), jsonOf(R"([{"id":1},{"id":2}])"), QStringLiteral("S2")));
        CacheService::touch(QStringLiteral("eski"));
        CacheService::remove(QStringLiteral("silinecek"));
        // shutdown() has to come before closeAll(), because the queued changes still need an open
        // box to go into.
        CacheService::shutdown();
        // Changes after the end are stored at once.
        QVERIFY(CacheService::write(QStringLiteral("son"), 5));

        // This plays the next program start: with the boxes closed and the service's state
        // dropped, the reads below can only come from disk. The box is opened anew by name, as
        // m_box belongs to the run before.
        BoxStore::closeAll();
        CacheService::_resetForTests();
        CacheService::init();
        QStringList keys = BoxStore::open(QStringLiteral("zd_cache"))->keys();
        keys.sort();
        QCOMPARE(keys, (QStringList{"eski", "liste", "son"}));
        const auto liste = CacheService::read(QStringLiteral("liste"));
        QCOMPARE(textOf(liste->v), QStringLiteral(R"([{"id":1},{"id":2}])"));
        QCOMPARE(liste->su, std::optional<QString>(QStringLiteral("S2")));
        // The renewal survives the restart too: eski was stored as 400 s old and now reads as
        // fetched at kNow.
        QCOMPARE(CacheService::read(QStringLiteral("eski"))->fa, kNow);
        QCOMPARE(textOf(CacheService::read(QStringLiteral("son"))->v), QStringLiteral("5"));
    }

    void cacheOffWhenNotOpen()
    {
        // Only the service is closed; m_box stays open, so the test can see that nothing gets into
        // it.
        CacheService::_resetForTests();
        QVERIFY(!CacheService::isOpen());
        QVERIFY(!CacheService::read(QStringLiteral("x")));
        QVERIFY(!CacheService::readText(QStringLiteral("x")));
        // Without an open cache a write still returns true and the value is dropped. False is what
        // a refused value such as NaN gives, so true is no proof that something was stored.
        QVERIFY(CacheService::write(QStringLiteral("x"), 1));
        QVERIFY(!m_box->contains(QStringLiteral("x")));

        m_fake->on("GET", "ders/liste", FakeBackend::Reply::ok(boost::json::array{4}));
        QStringList events;
        // With the cache off the loader behaves as if there were no entry: one request, one fresh
        // delivery, no error.
        QCoro::waitFor(CachedLoader::load(
            fetchDersler(), [](const boost::json::value &raw) { return textOf(raw); }, QStringLiteral("x"),
            [&events](QString value, bool fromCache) { events << (fromCache ? "cache:" : "fresh:") + value; }));
        QCOMPARE(events, QStringList{"fresh:[4]"});
    }

    // ---- The loader ------------------------------------------------------------------

    void load_data()
    {
        QTest::addColumn<int>("entryAge");          // seconds; -1 no entry; negative: in the future
        QTest::addColumn<QString>("entrySu");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("status");            // the fake's answer
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("events");    // deliveries and error callbacks in order
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("since");         // "<none>" when not sent
        QTest::addColumn<QString>("storedV");       // "<none>" when no entry
        QTest::addColumn<QString>("storedSu");      // "<none>" when none
        QTest::addColumn<bool>("faRenewed");

        const QByteArray fresh = R"({"success":true,"data":[2]})";
        const QByteArray failed = R"({"success":false,"message":"Sunucu hatası"})";
        const QByteArray notModified = R"({"success":true,"data":{"not_modified":true}})";

        // Which callback gets the message depends on the entry: onError when there was nothing to
        // show, onRefreshError when a cached value had already been delivered.
        QTest::newRow("no entry, fetch fails") << -1 << "" << false << 200 << failed
                                               << QStringList{"error:Sunucu hatası"} << 1 << "<none>" << "<none>"
                                               << "<none>" << false;
        QTest::newRow("no entry, fetch succeeds") << -1 << "" << false << 200 << fresh << QStringList{"fresh:[2]"} << 1
                                                  << "<none>" << "[2]" << "<none>" << true;
        QTest::newRow("fresh entry, no request") << 100 << "" << false << 200 << fresh << QStringList{"cache:[1]"} << 0
                                                 << "<none>" << "[1]" << "<none>" << false;
        // The limit is inclusive. load() sets no time to live, so the default applies: 300 s is
        // still fresh and makes no request, while the rows with 400 s do.
        QTest::newRow("exactly ttl old is fresh") << 300 << "" << false << 200 << fresh << QStringList{"cache:[1]"} << 0
                                                  << "<none>" << "[1]" << "<none>" << false;
        QTest::newRow("fetch time in the future is fresh") << -3600 << "" << false << 200 << fresh
                                                           << QStringList{"cache:[1]"} << 0 << "<none>" << "[1]"
                                                           << "<none>" << false;
        // Forcing doesn't skip the cache: the cached value comes first, then the request goes out
        // although the entry is fresh. The answer carries no _su, so the old S1 is dropped and not
        // kept beside the new value.
        QTest::newRow("fresh entry, forced") << 100 << "S1" << true << 200 << fresh
                                             << QStringList{"cache:[1]", "fresh:[2]"} << 1 << "S1" << "[2]" << "<none>"
                                             << true;
        QTest::newRow("stale entry refreshed") << 400 << "" << false << 200 << fresh
                                               << QStringList{"cache:[1]", "fresh:[2]"} << 1 << "<none>" << "[2]"
                                               << "<none>" << true;
        // The server can say "not modified" in two ways, by this flag inside data or by status 304
        // in the next row. Both keep the value and its su, renew the fetch time and make no second
        // delivery.
        QTest::newRow("stale entry, not modified in data") << 400 << "S1" << false << 200 << notModified
                                                           << QStringList{"cache:[1]"} << 1 << "S1" << "[1]" << "S1"
                                                           << true;
        QTest::newRow("stale entry, 304") << 400 << "S1" << false << 304 << QByteArray() << QStringList{"cache:[1]"} << 1
                                          << "S1" << "[1]" << "S1" << true;
        // Nothing is stored and nothing is known to be wrong, so neither a delivery nor an error
        // follows, and no empty entry is created.
        QTest::newRow("no entry, not modified") << -1 << "" << false << 304 << QByteArray() << QStringList{} << 1
                                                << "<none>" << "<none>" << "<none>" << false;
        QTest::newRow("stale entry, fetch fails") << 400 << "" << false << 500 << failed
                                                  << QStringList{"cache:[1]", "refreshError:Sunucu hatası"} << 1
                                                  << "<none>" << "[1]" << "<none>" << false;
        // The body isn't JSON and holds no message for the user, so the callback gets an empty
        // string; the cached entry stays untouched, its time included.
        QTest::newRow("stale entry, garbage answer") << 400 << "" << false << 502 << QByteArray("<html>Bad Gateway</html>")
                                                     << QStringList{"cache:[1]", "refreshError:"} << 1 << "<none>"
                                                     << "[1]" << "<none>" << false;
        QTest::newRow("stamp from data _su") << -1 << "" << false << 200
                                             << QByteArray(R"({"success":true,"data":{"_su":"2024-05-01 10:00:00"}})")
                                             << QStringList{R"(fresh:{"_su":"2024-05-01 10:00:00"})"} << 1 << "<none>"
                                             << R"({"_su":"2024-05-01 10:00:00"})" << "2024-05-01 10:00:00" << true;
        // The number is kept as text because su is a string and goes back to the server as a query
        // value; the _su inside the delivered data stays a number.
        QTest::newRow("numeric _su kept as decimal text") << -1 << "" << false << 200
                                                          << QByteArray(R"({"success":true,"data":{"_su":1714550000}})")
                                                          << QStringList{R"(fresh:{"_su":1714550000})"} << 1 << "<none>"
                                                          << R"({"_su":1714550000})" << "1714550000" << true;
        QTest::newRow("empty _su stores no stamp") << 400 << "S1" << false << 200
                                                   << QByteArray(R"({"success":true,"data":{"_su":""}})")
                                                   << QStringList{"cache:[1]", R"(fresh:{"_su":""})"} << 1 << "S1"
                                                   << R"({"_su":""})" << "<none>" << true;
    }

    void load()
    {
        QFETCH(int, entryAge);
        QFETCH(QString, entrySu);
        QFETCH(bool, force);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const QString key = QStringLiteral("ders:sinif=3");
        // An age of -1 is taken as "no entry", so it can't be used for an entry one second in the
        // future.
        if (entryAge != -1)
            seed(key, "[1]", seconds(entryAge), entrySu);
        m_fake->on("GET", "ders/liste", status, body);

        QStringList events;
        CachedLoadOptions options;
        options.forceRefresh = force;
        options.onError = [&events](const QString &m) { events << "error:" + m; };
        options.onRefreshError = [&events](const QString &m) { events << "refreshError:" + m; };
        // waitFor() runs an event loop until the load is finished, so the deliveries and error
        // callbacks are complete when the checks below begin.
        QCoro::waitFor(CachedLoader::load(
            fetchDersler(), [](const boost::json::value &raw) { return textOf(raw); }, key,
            [&events](QString value, bool fromCache) { events << (fromCache ? "cache:" : "fresh:") + value; },
            options));

        QTEST(events, "events");
        const auto sent = m_fake->requests(QStringLiteral("ders/liste"));
        QTEST(int(sent.size()), "requests");
        // A row without a request has no query to look at, and last() on an empty list is not
        // allowed.
        if (!sent.isEmpty())
            QTEST(sent.last().hasQuery(QStringLiteral("since")) ? sent.last().queryValue(QStringLiteral("since"))
                                                                : QStringLiteral("<none>"),
                  "since");
        const auto entry = CacheService::read(key);
        QTEST(entry ? textOf(entry->v) : QStringLiteral("<none>"), "storedV");
        QTEST(entry ? entry->su.value_or(QStringLiteral("<none>")) : QStringLiteral("<none>"), "storedSu");
        // The seeded ages are never 0, so a time equal to kNow can only come from a write or a
        // touch during this load.
        QTEST(entry && entry->fa == kNow, "faRenewed");
    }

    void isValidFalseStillWrites()
    {
        seed(QStringLiteral("k"), "[1]", seconds(400));
        m_fake->on("GET", "ders/liste", FakeBackend::Reply::ok(boost::json::array{2}));
        int deliveries = 0;
        CachedLoadOptions options;
        // As when the page that asked has been closed: neither the cached nor the fresh value is
        // delivered, but the answer still goes into the cache for the next load.
        options.isValid = [] { return false; };
        QCoro::waitFor(CachedLoader::load(
            fetchDersler(), [](const boost::json::value &raw) { return textOf(raw); }, QStringLiteral("k"),
            [&deliveries](QString, bool) { ++deliveries; }, options));
        QCOMPARE(deliveries, 0);
        QCOMPARE(textOf(CacheService::read(QStringLiteral("k"))->v), QStringLiteral("[2]"));
    }

    void conversionFailures_data()
    {
        QTest::addColumn<bool>("failCached");
        QTest::addColumn<bool>("failFresh");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("log");

        // A cached value that no longer converts is passed over without a log line or an error
        // callback, as the request replaces it anyway. A fresh one that doesn't convert is logged.
        QTest::newRow("cached value does not convert") << true << false << QStringList{"fresh:[2]"} << QStringList{};
        QTest::newRow("fresh value does not convert")
            << false << true << QStringList{"cache:[1]"}
            << QStringList{"CachedLoader|fromJson error: eksik alan: id"};
    }

    void conversionFailures()
    {
        QFETCH(bool, failCached);
        QFETCH(bool, failFresh);
        seed(QStringLiteral("k"), "[1]", seconds(400));
        m_fake->on("GET", "ders/liste", FakeBackend::Reply::ok(boost::json::array{2}));
        QStringList events;
        int errors = 0;
        CachedLoadOptions options;
        options.onError = [&errors](const QString &) { ++errors; };
        options.onRefreshError = [&errors](const QString &) { ++errors; };
        QCoro::waitFor(CachedLoader::load(
            fetchDersler(),
            [&](const boost::json::value &raw) {
                const QString text = textOf(raw);
                // The text tells the two values apart: [1] is the seeded entry and [2] the
                // server's answer, so each row can let just one conversion throw.
                if ((text == QLatin1String("[1]") && failCached) || (text == QLatin1String("[2]") && failFresh))
                    throw std::runtime_error("eksik alan: id");
                return text;
            },
            QStringLiteral("k"),
            [&events](QString value, bool fromCache) { events << (fromCache ? "cache:" : "fresh:") + value; }, options));
        QTEST(events, "events");
        QTEST(logged(m_log), "log");
        QCOMPARE(errors, 0);
        // The cache holds the raw JSON and not the converted value, so [2] is stored even in the
        // row where its conversion throws.
        QCOMPARE(textOf(CacheService::read(QStringLiteral("k"))->v), QStringLiteral("[2]"));
    }

    void fetchThrowing_data()
    {
        QTest::addColumn<bool>("withEntry");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("no entry") << false << QStringList{"error:bağlantı koptu"};
        QTest::newRow("with entry") << true << QStringList{"cache:[1]", "refreshError:bağlantı koptu"};
    }

    void fetchThrowing()
    {
        QFETCH(bool, withEntry);
        if (withEntry)
            seed(QStringLiteral("k"), "[1]", seconds(400));
        QStringList events;
        CachedLoadOptions options;
        options.onError = [&events](const QString &m) { events << "error:" + m; };
        options.onRefreshError = [&events](const QString &m) { events << "refreshError:" + m; };
        QCoro::waitFor(CachedLoader::load(
            [](std::optional<QString>) -> QCoro::Task<ApiResponse> {
                throw std::runtime_error("bağlantı koptu");
                // Not reached, but needed: co_return makes the lambda a coroutine, so the
                // exception is kept in the task and thrown where the loader awaits it, not
                // straight out of the call.
                co_return ApiResponse{};
            },
            [](const boost::json::value &raw) { return textOf(raw); }, QStringLiteral("k"),
            [&events](QString value, bool fromCache) { events << (fromCache ? "cache:" : "fresh:") + value; }, options));
        QTEST(events, "events");
    }

    void logoutDropsLateAnswers_data()
    {
        QTest::addColumn<bool>("withEntry");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("no entry, success") << false << 200 << QStringList{};
        QTest::newRow("no entry, failure") << false << 500 << QStringList{};
        // The cached value was delivered before the logout and can't be taken back; what must not
        // follow is the fresh value or the error.
        QTest::newRow("entry, success") << true << 200 << QStringList{"cache:[1]"};
        QTest::newRow("entry, failure") << true << 500 << QStringList{"cache:[1]"};
    }

    void logoutDropsLateAnswers()
    {
        QFETCH(bool, withEntry);
        QFETCH(int, status);
        if (withEntry)
            seed(QStringLiteral("k"), "[1]", seconds(400));
        m_fake->on("GET", "ders/liste",
                   FakeBackend::Reply::json(status, QByteArray(R"({"success":)") + (status == 200 ? "true" : "false")
                                                        + R"(,"message":"m","data":[2]})").delayed(300));
        // A logout (and then a new login) happens while the request is under way.
        QTimer::singleShot(100, [] {
            // The logout comes at 100 ms and the answer at 300 ms, so the flag is false again when
            // the answer arrives. The flag alone can't tell the loader that it belongs to the
            // earlier session; the raised logoutGeneration can.
            ApiBase::loggingOut = true;
            ++ApiBase::logoutGeneration;
            CacheService::clear();
            ApiBase::loggingOut = false;
        });
        QStringList events;
        CachedLoadOptions options;
        options.onError = [&events](const QString &m) { events << "error:" + m; };
        options.onRefreshError = [&events](const QString &m) { events << "refreshError:" + m; };
        QCoro::waitFor(CachedLoader::load(
            fetchDersler(), [](const boost::json::value &raw) { return textOf(raw); }, QStringLiteral("k"),
            [&events](QString value, bool fromCache) { events << (fromCache ? "cache:" : "fresh:") + value; }, options));
        QTEST(events, "events");
        // A late write could still be queued, and the box would look empty only for that reason;
        // after the flush, empty means that nothing was written.
        CacheService::flush();
        QVERIFY(m_box->keys().isEmpty());
    }
};

// Supplies main() with an application object, which the timers and the event loop in waitFor()
// need. The include below is needed because a class with Q_OBJECT is defined in this .cpp and not
// in a header.
QTEST_MAIN(tst_CacheService)
#include "tst_cache_service.moc"
