// The staff module's cache box: keys per institution and dataset, the change stamp, freshness
// over 60 s, merging and removing rows by id (whatever form the id arrives in), and a box that
// is not open.
#include "support/page_fixture.h"

#include "app/modules/kres/services/personel_cache_service.h"
#include "platform/storage/box_store.h"

#include <QCoroTask>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
namespace json = boost::json;
using Cache = PersonelCacheService;

namespace {
// Part of each key these cases build, and the dataset whose rows Cache::invalidate() drops in the
// last but one case.
const QString kP = QStringLiteral("personel");

// Builds a row from an id in whatever JSON form the case needs; `more` is applied after the id, so
// a repeated name overwrites the earlier value.
json::object row(json::value id, std::initializer_list<std::pair<json::string_view, json::value>> more = {})
{
    json::object o{{"id", id}};
    for (const auto &[k, v] : more) o[k] = v;
    return o;
}
} // namespace

// The cases share one static cache, so each starts from an emptied box. The cache reads its time
// through a lambda over m_now, and a case moves time by assigning that field instead of waiting.
class tst_KresPersonelCache : public QObject {
    Q_OBJECT

    QDateTime m_now = QDateTime(QDate(2025, 3, 10), QTime(9, 0));

private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initSession();
        QCoro::waitFor(Cache::init());
        QVERIFY(Cache::isOpen());
    }
    void init()
    {
        QCoro::waitFor(Cache::clearAll());
        Cache::_setClockForTests([this] { return m_now; });
    }
    // The clock lambda holds `this`, so it is taken out of the static cache before the test object
    // can go away.
    void cleanup() { Cache::_setClockForTests({}); }

    // Institution 12 is a leading part of 123. Clearing 12 by a prefix without the closing
    // underscore, "kkull_12", would also take the rows and fetch time of "kkull_123_".
    void keysAreBuiltPerInstitutionAndDataset()
    {
        QCOMPARE(Cache::_listKey(12, kP), QStringLiteral("kkull_12_personel_data"));
        Cache::setList(12, {row(1)}, kP);
        Cache::setList(123, {row(2)}, kP);
        Cache::markFetch(123, kP);
        Cache::clearKurum(12);
        QVERIFY(Cache::getList(12, kP).isEmpty());
        QCOMPARE(Cache::getList(123, kP).size(), 1);
        QVERIFY(Cache::lastFetch(123, kP).has_value());
    }

    // The limit is inclusive: 60,000 ms is fresh and 60,001 ms is not. An empty list is stale even
    // 10 s after its fetch, and a fetch time 5 s ahead of the clock still counts as fresh.
    void freshness_data()
    {
        QTest::addColumn<qint64>("agoMs");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("fresh");
        QTest::newRow("exactly 60 s") << qint64(60'000) << true << true;
        QTest::newRow("60 s and 1 ms") << qint64(60'001) << true << false;
        QTest::newRow("10 s, stored empty") << qint64(10'000) << false << false;
        QTest::newRow("clock set back") << qint64(-5'000) << true << true;
    }
    void freshness()
    {
        QFETCH(qint64, agoMs);
        QFETCH(bool, rows);
        QFETCH(bool, fresh);
        Cache::setList(1, rows ? Cache::Rows{row(1)} : Cache::Rows{}, kP);
        const QDateTime then = m_now;
        // The clock is moved only while markFetch() stores its time, then put back before
        // isFresh() reads it. With agoMs = -5000 the stored time lies 5 s after m_now.
        m_now = then.addMSecs(-agoMs);
        Cache::markFetch(1, kP);
        m_now = then;
        QCOMPARE(Cache::isFresh(1, kP), fresh);
    }

    void aFetchTimeThatIsNoNumberIsStale()
    {
        // The row has to be there: an empty list would be stale anyway, and the unreadable time
        // would prove nothing.
        Cache::setList(1, {row(1)}, kP);
        Cache::putString(Cache::_fetchKey(1, kP), QStringLiteral("dün"));
        QVERIFY(!Cache::lastFetch(1, kP));
        QVERIFY(!Cache::isFresh(1, kP));
    }

    void stampOfTheList()
    {
        // The newest stamp sits in the first row, so taking the last row's stamp would give
        // 2024-04-30 and fail.
        Cache::setList(1, {row(1, {{"updated_at", "2024-05-01 10:00:00"}}), row(2, {{"updated_at", "2024-04-30 23:59:59"}})}, kP);
        QCOMPARE(Cache::getLocalMaxUpdated(1), QStringLiteral("2024-05-01 10:00:00"));
        // A null updated_at does not end the search: son_guncelleme of the same row supplies the
        // stamp.
        Cache::setList(1, {row(1, {{"updated_at", nullptr}, {"son_guncelleme", "2024-06-01"}})}, kP);
        QCOMPARE(Cache::getLocalMaxUpdated(1), QStringLiteral("2024-06-01"));
        // Rows without stamps keep the stored one; an empty list drops it.
        Cache::setList(1, {row(3)}, kP);
        QCOMPARE(Cache::getLocalMaxUpdated(1), QStringLiteral("2024-06-01"));
        Cache::setList(1, {}, kP);
        QVERIFY(!Cache::getLocalMaxUpdated(1));
    }

    // The id may be a number, a text or a double on either side, and each pair must still name the
    // same row.
    void upsertMatchesIdsAsNumbers_data()
    {
        QTest::addColumn<json::value>("held");
        QTest::addColumn<json::value>("item");
        QTest::newRow("5 and 5") << json::value(5) << json::value(5);
        QTest::newRow("5 and \"5\"") << json::value(5) << json::value("5");
        QTest::newRow("\"5\" and 5") << json::value("5") << json::value(5);
        QTest::newRow("5 and 5.0") << json::value(5) << json::value(5.0);
    }
    void upsertMatchesIdsAsNumbers()
    {
        QFETCH(json::value, held);
        QFETCH(json::value, item);
        // Only the held row has ad_soyad, and both have telefon. One remaining row with the old
        // name and the new number shows a merge, neither a replacement nor a second row.
        Cache::setList(1, {row(held, {{"ad_soyad", "Elif Kaya"}, {"telefon", "1"}})}, kP);
        Cache::upsertItem(1, row(item, {{"telefon", "5551112233"}}), kP);
        const auto rows = Cache::getList(1, kP);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].at("ad_soyad"), json::value("Elif Kaya"));
        QCOMPARE(rows[0].at("telefon"), json::value("5551112233"));
    }

    // Two rows are held, 1 and either 7 or 8, and the item is always an inactive 7. With removal
    // on, 2 becomes 1 or stays 2; with removal off, the item merges into row 7 (2) or is appended
    // (3).
    void upsertOfAnInactiveItem_data()
    {
        QTest::addColumn<bool>("removeOnInactive");
        QTest::addColumn<bool>("rowSeven");
        QTest::addColumn<int>("rows");
        QTest::newRow("removes row 7") << true << true << 1;
        QTest::newRow("nothing to remove, nothing added") << true << false << 2;
        QTest::newRow("kept: merged") << false << true << 2;
        QTest::newRow("kept: appended") << false << false << 3;
    }
    void upsertOfAnInactiveItem()
    {
        QFETCH(bool, removeOnInactive);
        QFETCH(bool, rowSeven);
        QFETCH(int, rows);
        Cache::setList(1, {row(1), row(rowSeven ? 7 : 8)}, kP);
        // The text "0" must count as inactive, just as a number would.
        Cache::upsertItem(1, row(7, {{"aktif", "0"}}), kP, removeOnInactive);
        const auto out = Cache::getList(1, kP);
        QCOMPARE(out.size(), rows);
        const bool hasSeven = std::any_of(out.begin(), out.end(), [](const json::object &o) { return o.at("id") == json::value(7); });
        QCOMPARE(hasSeven, !removeOnInactive);
    }

    // Row 7 is held under a text id and removed by number. The fetch time survives, so removing
    // one row does not by itself force a new load.
    void removeItemDropsTheRowWhateverItsIdForm()
    {
        Cache::setList(1, {row("7"), row(8)}, kP);
        Cache::markFetch(1, kP);
        Cache::removeItem(1, 7, kP);
        const auto out = Cache::getList(1, kP);
        QCOMPARE(out.size(), 1);
        QCOMPARE(out[0].at("id"), json::value(8));
        QVERIFY(Cache::lastFetch(1, kP).has_value());
    }

    void wrongKindsReadAsNothing()
    {
        Cache::putString(Cache::_listKey(1, kP), QStringLiteral("{\"a\":1}"));
        QVERIFY(Cache::getList(1, kP).isEmpty());
        // Elements that are not objects are skipped one by one: of the three, only {"id": 2} is
        // returned.
        Cache::putString(Cache::_listKey(1, kP), QStringLiteral("[1, {\"id\": 2}, \"x\"]"));
        QCOMPARE(Cache::getList(1, kP).size(), 1);
        Cache::putString(Cache::_mapKey(1, kP), QStringLiteral("[1]"));
        QVERIFY(!Cache::getMap(1, kP));
        Cache::setMap(1, json::object{{"dakika", 30}}, kP);
        QCOMPARE(Cache::getMap(1, kP)->at("dakika"), json::value(30));
        // Text that does not parse as JSON reads as an empty list, without an exception reaching
        // the caller.
        Cache::putString(Cache::_listKey(1, kP), QStringLiteral("[bozuk"));
        QVERIFY(Cache::getList(1, kP).isEmpty());
    }

    // Rows, stamp and fetch time of the staff list go together; the leave rows of the same
    // institution stay.
    void invalidateDropsTheStaffListOnly()
    {
        Cache::setList(1, {row(1, {{"updated_at", "2024"}})}, kP);
        Cache::markFetch(1, kP);
        Cache::setList(1, {row(2)}, QStringLiteral("personel_izin"));
        Cache::invalidate(1);
        QVERIFY(Cache::getList(1, kP).isEmpty());
        QVERIFY(!Cache::getLocalMaxUpdated(1));
        QVERIFY(!Cache::lastFetch(1, kP));
        QCOMPARE(Cache::getList(1, QStringLiteral("personel_izin")).size(), 1);
    }

    void aClosedBoxDoesNothing()
    {
        // From here the box is closed: the writes below must pass without effect, and the reads
        // must give empty results instead of failing.
        Cache::_resetForTests();
        Cache::setList(1, {row(1)}, kP);
        Cache::markFetch(1, kP);
        Cache::upsertItem(1, row(2), kP);
        Cache::clearKurum(1);
        QVERIFY(Cache::getList(1, kP).isEmpty());
        QVERIFY(!Cache::getMap(1, kP));
        QVERIFY(!Cache::getString(Cache::_listKey(1, kP)));
        QVERIFY(!Cache::lastFetch(1, kP));
        QVERIFY(!Cache::getLocalMaxUpdated(1));
        QVERIFY(!Cache::isFresh(1, kP));
        // Opening again after the reset has to work, and it leaves the box usable for whatever
        // case runs next.
        QCoro::waitFor(Cache::init());
        QVERIFY(Cache::isOpen());
    }
};

QTEST_MAIN(tst_KresPersonelCache)
#include "tst_kres_personel_cache.moc"
