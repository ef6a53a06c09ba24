// The on-disk key-value boxes: values survive reopening with their exact JSON kinds, a
// damaged file is moved aside and replaced, and a failed or interrupted write never leaves
// a half value behind.
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "platform/storage/box_store.h"
#include "support/log_capture.h"

#include <sqlite3.h>

#include <QProcess>
#include <QTest>
#include <boost/json.hpp>

#include <limits>

namespace {

// Parses a literal of the test. Text that does not parse ends the whole program through qFatal, so
// a typo here cannot pass for a fault of the store.
boost::json::value json(const QByteArray &text)
{
    auto v = JsonReader::parse(text);
    if (!v)
        qFatal("bad JSON in test");
    return *v;
}

// Comparing written text is stricter than comparing numbers: 7 and 7.0 are equal in value but
// differ here.
QByteArray text(const boost::json::value &v)
{
    return JsonWriter::toBytes(v);
}

// The value the writer child stores on its n-th write: a long run of one letter that
// depends on n, so a value mixed from two writes is seen at once.
boost::json::value childValue(int n)
{
    boost::json::object o;
    o["n"] = n;
    // Neighbouring writes differ in each of their 307200 letters: n = 3 stores only b, n = 4 only
    // a. The length spreads a value over many database pages, which gives the kill a wide window
    // to land inside a write.
    o["s"] = std::string(300 * 1024, n % 2 ? 'b' : 'a');
    return o;
}

// Runs as a separate process: writes the same key again and again until it is killed.
int writerChild(const QString &folder)
{
    // The child uses the folder its parent passed, so the parent later opens the very file written
    // here.
    BoxStore::init(folder);
    auto box = BoxStore::open(QStringLiteral("crash"));
    if (!box)
        return 2;
    QFile out;
    // Unbuffered, so a line reaches the parent as soon as it is written; held back in a buffer,
    // the lines would not count as progress.
    out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    // The loop has no end of its own: it stops on a failed put, with exit code 3, or when the
    // parent kills the process.
    for (int n = 1;; ++n) {
        if (!box->put(QStringLiteral("k"), childValue(n)))
            return 3;
        // Reported only after put() has succeeded, so the number of lines the parent reads is
        // never larger than the number of finished writes.
        out.write("w\n");
    }
}

} // namespace

// Drives the static BoxStore interface on real files. Folder and open boxes are shared by the
// whole process, so init() and cleanup() give each test and each data row a folder of its own.
// Most tests follow one path: open a box, change it, close it through the store, open it again and
// compare, because only a box opened anew shows what reached the disk.
class tst_BoxStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void valuesSurviveReopen_data();
    void valuesSurviveReopen();
    void keysCountRemoveClear();
    void openGivesTheSameBoxWhileOpen();
    void closedBoxIsInert();
    void badNamesAreRefused_data();
    void badNamesAreRefused();
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void damageFoundWhileReadingReplacesTheFile();
    void failedPutKeepsTheOldValue_data();
    void failedPutKeepsTheOldValue();
    void killedWriterLeavesAWholeValue();
    void markIsKeptBesideTheValue();
    void earlierLayoutKeepsItsValues();

private:
    // Owns the folder of the running test; destroying it deletes the files in it.
    std::unique_ptr<QTemporaryDir> _dir;
    // Mirrors how the store names its files, which lets tests plant or damage a file behind its
    // back. openGivesTheSameBoxWhileOpen() checks that the files really appear under this path.
    QString boxFile(const QString &name) const { return _dir->filePath(name + QStringLiteral(".sqlite")); }
};

void tst_BoxStore::init()
{
    // A fresh directory for each run of a test, so no box file is left over from an earlier one.
    // It has to exist before the store is pointed at it.
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
    BoxStore::init(_dir->path());
    QCOMPARE(BoxStore::folder(), _dir->path());
}

void tst_BoxStore::cleanup()
{
    // The store is initialised without the test folder first and the folder deleted second; the
    // other order would pull files away from under the store.
    BoxStore::init();
    _dir.reset();
}

void tst_BoxStore::valuesSurviveReopen_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    // This row and the next are a pair: 7.0 and 7 have to come back as different JSON kinds, not
    // as one number.
    QTest::newRow("decimal stays decimal") << QStringLiteral("a") << QByteArray("7.0");
    QTest::newRow("integer stays integer") << QStringLiteral("b") << QByteArray("7");
    // Seventeen significant digits, as many as a double may need to be told from its neighbours;
    // rounding on the way in or out would change the text.
    QTest::newRow("exact decimal") << QStringLiteral("c") << QByteArray("471042.36186659697");
    // "z" stands before "a" on purpose: the order of writing has to survive, so a store that sorts
    // object keys fails here.
    QTest::newRow("object key order") << QStringLiteral("d")
                                      << QByteArray(R"({"v":{"z":1,"a":[1.5,null,true]},"fa":"2024-01-01","su":"x"})");
    QTest::newRow("text") << QStringLiteral("e") << QByteArray(R"("Çağrı \"tırnak\" \n")");
    QTest::newRow("null") << QStringLiteral("f") << QByteArray("null");
    QTest::newRow("Turkish key") << QStringLiteral("öğrenci:şube/1") << QByteArray("[1,2,3]");
    // An empty key is an ordinary key: it must be stored and found again, not refused or taken for
    // none.
    QTest::newRow("empty key") << QString() << QByteArray("false");
    // Pasted into an SQL statement, this key would end the string early and drop the table; it has
    // to be kept as plain text.
    QTest::newRow("quote in key") << QStringLiteral("a'; DROP TABLE kv; --") << QByteArray("1");
    QTest::newRow("one megabyte") << QStringLiteral("big")
                                  << QByteArray("\"" + QByteArray(1024 * 1024, 'x') + "\"");
}

void tst_BoxStore::valuesSurviveReopen()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    // Filled beforehand, so the empty check after open() proves that a successful open clears the
    // text instead of leaving it alone.
    QString error = QStringLiteral("not cleared");
    auto box = BoxStore::open(QStringLiteral("zd_cache"), &error);
    QVERIFY(box);
    QVERIFY(error.isEmpty());
    // A neighbour that must stay untouched while the key under test is written twice.
    QVERIFY(box->put(QStringLiteral("other"), json("1")));
    // The first value makes the next put() an overwrite, so the row covers replacing as well as
    // inserting.
    QVERIFY(box->put(key, json("\"old\"")));
    QVERIFY(box->put(key, json(value)));
    QCOMPARE(text(*box->get(key)), value);
    // The test lets go of its own handle before the store closes everything, so the next open has
    // to read from disk.
    box.reset();
    BoxStore::closeAll();
    QVERIFY(!BoxStore::isOpen(QStringLiteral("zd_cache")));

    box = BoxStore::open(QStringLiteral("zd_cache"), &error);
    QVERIFY(box);
    QVERIFY(error.isEmpty());
    const auto back = box->get(key);
    QVERIFY(back);
    QVERIFY(*back == json(value));   // Boost.JSON's equality compares kinds too
    QCOMPARE(text(*back), value);
    // The raw read gives the stored text itself, for parsing elsewhere.
    const auto raw = box->getText(key);
    QVERIFY(raw);
    QCOMPARE(QByteArray::fromStdString(*raw), value);
    // Two, not three: "other" and the key under test, whose second write replaced the first.
    QCOMPARE(box->count(), 2);
    QCOMPARE(text(*box->get(QStringLiteral("other"))), QByteArray("1"));
}

void tst_BoxStore::keysCountRemoveClear()
{
    auto box = BoxStore::open(QStringLiteral("user_prefs"));
    QVERIFY(box);
    QCOMPARE(box->name(), QStringLiteral("user_prefs"));
    QCOMPARE(box->count(), 0);
    QVERIFY(box->keys().isEmpty());
    QVERIFY(!box->get(QStringLiteral("missing")));
    QVERIFY(!box->getText(QStringLiteral("missing")));
    QVERIFY(!box->contains(QStringLiteral("missing")));

    // Neither sorted nor reversed, so a key list in alphabetical order would be noticed.
    for (const char *k : {"c", "a", "b"})
        QVERIFY(box->put(QString::fromLatin1(k), json("1")));
    QVERIFY(box->put(QStringLiteral("c"), json("2")));   // rewriting keeps the first place
    QCOMPARE(box->keys(), (QStringList{"c", "a", "b"}));
    QCOMPARE(box->count(), 3);
    QVERIFY(box->contains(QStringLiteral("a")));

    QVERIFY(box->remove(QStringLiteral("a")));
    // Removing a key that does not exist counts as success: the wanted state is already there.
    QVERIFY(box->remove(QStringLiteral("never there")));
    QVERIFY(!box->contains(QStringLiteral("a")));
    QCOMPARE(box->keys(), (QStringList{"c", "b"}));

    BoxStore::close(QStringLiteral("user_prefs"));
    box = BoxStore::open(QStringLiteral("user_prefs"));
    // The order of first insertion is kept on disk, not only in the open box.
    QCOMPARE(box->keys(), (QStringList{"c", "b"}));
    QCOMPARE(text(*box->get(QStringLiteral("c"))), QByteArray("2"));
    QVERIFY(box->clear());
    QCOMPARE(box->count(), 0);
    BoxStore::close(QStringLiteral("user_prefs"));
    // Clearing has to last as well; a box emptied only in memory would come back with its two
    // keys.
    QCOMPARE(BoxStore::open(QStringLiteral("user_prefs"))->count(), 0);
}

void tst_BoxStore::openGivesTheSameBoxWhileOpen()
{
    auto first = BoxStore::open(QStringLiteral("a"));
    auto second = BoxStore::open(QStringLiteral("a"));
    // Two opens of one name must share one object, so that both holders see the same state.
    QCOMPARE(first.get(), second.get());
    QVERIFY(BoxStore::isOpen(QStringLiteral("a")));
    QVERIFY(first.get() != BoxStore::open(QStringLiteral("b")).get());
    // Opening alone creates the file; nothing has been written to either box.
    QVERIFY(QFileInfo::exists(boxFile(QStringLiteral("a"))));
    QVERIFY(QFileInfo::exists(boxFile(QStringLiteral("b"))));
}

void tst_BoxStore::closedBoxIsInert()
{
    auto box = BoxStore::open(QStringLiteral("zd_rp_cache_v1"));
    QVERIFY(box->put(QStringLiteral("k"), json("1")));
    BoxStore::close(QStringLiteral("zd_rp_cache_v1"));
    QVERIFY(!BoxStore::isOpen(QStringLiteral("zd_rp_cache_v1")));
    // A holder that kept the box gets nothing, and its writes go nowhere.
    QVERIFY(!box->get(QStringLiteral("k")));
    QVERIFY(!box->getText(QStringLiteral("k")));
    // The refusal has to be reported: a silent success would let the holder believe that the value
    // was stored.
    QVERIFY(!box->put(QStringLiteral("k"), json("2")));
    QVERIFY(!box->remove(QStringLiteral("k")));
    QVERIFY(!box->clear());
    QCOMPARE(box->count(), 0);
    QVERIFY(box->keys().isEmpty());

    auto again = BoxStore::open(QStringLiteral("zd_rp_cache_v1"));
    // The old box is still held, so its address cannot be reused and different pointers really
    // mean a different object.
    QVERIFY(again.get() != box.get());
    // Still 1: neither the put of 2 nor the remove and clear on the closed box reached the file.
    QCOMPARE(text(*again->get(QStringLiteral("k"))), QByteArray("1"));
}

void tst_BoxStore::badNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("parent folder") << QStringLiteral("../outside");
    QTest::newRow("slash") << QStringLiteral("a/b");
    // Refused on each platform, also where a backslash is an ordinary character in file names, so
    // a name means the same everywhere.
    QTest::newRow("backslash") << QStringLiteral("a\\b");
    QTest::newRow("hidden") << QStringLiteral(".hidden");
    QTest::newRow("blank") << QStringLiteral("a b");
    QTest::newRow("too long") << QString(101, QLatin1Char('x'));
}

void tst_BoxStore::badNamesAreRefused()
{
    QFETCH(QString, name);
    QString error;
    QVERIFY(!BoxStore::open(name, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!BoxStore::isOpen(name));
    // If "../outside" were joined to the folder as it is, the file would appear one level up, so
    // that is where the test looks.
    QDir parent(_dir->path());
    parent.cdUp();
    QVERIFY(!QFileInfo::exists(parent.filePath(QStringLiteral("outside.sqlite"))));
}

void tst_BoxStore::damagedFileIsMovedAside_data()
{
    QTest::addColumn<QByteArray>("contents");   // empty: a folder takes the file's place
    QTest::newRow("text") << QByteArray("this is not a database\n").repeated(100);
    // The literal holds the 15 visible characters of the SQLite signature and the appended zero
    // byte completes its 16. The file thus starts like a database, and the damage shows only in
    // what follows.
    QByteArray header("SQLite format 3");
    header.append('\0');
    header.append(QByteArray(4096, '\xA5'));
    QTest::newRow("database header, garbage after") << header;
    QTest::newRow("unreadable: a folder") << QByteArray();
}

void tst_BoxStore::damagedFileIsMovedAside()
{
    QFETCH(QByteArray, contents);
    const QString file = boxFile(QStringLiteral("zd_cache"));
    if (contents.isEmpty()) {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    QString error;
    // Declared outside the block, so the box outlives the log capture.
    std::shared_ptr<Box> box;
    {
        LogCapture log;
        box = BoxStore::open(QStringLiteral("zd_cache"), &error);
        // The capture covers the open alone: the replacement has to be logged, and only once.
        QCOMPARE(log.messages(900).size(), 1);
    }
    QVERIFY(box);
    // A usable box and an error text come back together, so the caller can go on working and still
    // learn that the old contents are gone.
    QVERIFY2(error.contains(QStringLiteral("zd_cache")), qPrintable(error));
    QCOMPARE(box->count(), 0);
    QVERIFY(box->put(QStringLiteral("k"), json("12.5")));

    // The old file is kept aside for inspection, untouched.
    const QString aside = file + QStringLiteral(".corrupt");
    QVERIFY(QFileInfo::exists(aside));
    // In the folder row there are no bytes to compare; that it was moved is all that can be
    // checked.
    if (!contents.isEmpty()) {
        QFile f(aside);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), contents);
    }

    // The fresh box is a real file that survives reopening.
    BoxStore::closeAll();
    box = BoxStore::open(QStringLiteral("zd_cache"), &error);
    // The second open finds a sound file and reports nothing, so the earlier damage is not
    // announced again.
    QVERIFY(error.isEmpty());
    QCOMPARE(text(*box->get(QStringLiteral("k"))), QByteArray("12.5"));
}

void tst_BoxStore::damageFoundWhileReadingReplacesTheFile()
{
    // A file whose table pages are intact but whose long value's later pages are
    // overwritten: opening works, reading the value finds the damage.
    auto box = BoxStore::open(QStringLiteral("zd_cache"));
    QVERIFY(box->put(QStringLiteral("small"), json("1")));
    // 204800 letters need some fifty pages of 4096 bytes, so most of the file belongs to this one
    // value.
    QVERIFY(box->put(QStringLiteral("long"), json("\"" + QByteArray(200 * 1024, 'z') + "\"")));
    box.reset();
    // Closed before the file is touched, so the data is complete on disk and no open connection
    // can answer from pages it still remembers.
    BoxStore::closeAll();
    QFile f(boxFile(QStringLiteral("zd_cache")));
    QVERIFY(f.size() > 100 * 1024);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Skips the first 32768 bytes, which keeps the start of the file readable, and then overwrites
    // 131072 bytes, up to offset 163840, inside the run of the long value.
    QVERIFY(f.seek(8 * 4096));
    f.write(QByteArray(32 * 4096, '\xFF'));
    f.close();

    QString error;
    box = BoxStore::open(QStringLiteral("zd_cache"), &error);
    QVERIFY(box);
    QVERIFY2(error.isEmpty(), "the damage was meant to be found on reading, not at open");
    // This read meets the damage: it returns no value, and the file is moved aside during the same
    // call.
    QVERIFY(!box->get(QStringLiteral("long")));
    QVERIFY(QFileInfo::exists(boxFile(QStringLiteral("zd_cache")) + QStringLiteral(".corrupt")));
    // The same box object now works on a fresh file.
    QCOMPARE(box->count(), 0);
    QVERIFY(box->put(QStringLiteral("k"), json("2.0")));
    BoxStore::closeAll();
    // Opened anew under the same name, so the fresh file really took the place of the damaged one.
    QCOMPARE(text(*BoxStore::open(QStringLiteral("zd_cache"))->get(QStringLiteral("k"))),
             QByteArray("2.0"));
}

void tst_BoxStore::failedPutKeepsTheOldValue_data()
{
    QTest::addColumn<double>("number");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
}

void tst_BoxStore::failedPutKeepsTheOldValue()
{
    QFETCH(double, number);
    auto box = BoxStore::open(QStringLiteral("zd_cache"));
    const QByteArray old(R"({"v":[1,2.5],"fa":"t"})");
    QVERIFY(box->put(QStringLiteral("k"), json(old)));

    // A value that has no JSON form deep inside: nothing of it is written.
    boost::json::object bad;
    // The bad number sits two levels down, behind a valid 1, so a writer has already produced part
    // of the text when it meets it.
    bad["v"] = boost::json::array{1, boost::json::object{{"x", number}}};
    bad["fa"] = "u";
    QVERIFY(!box->put(QStringLiteral("k"), bad));
    // A key that never existed must not appear either, not even with an empty value.
    QVERIFY(!box->put(QStringLiteral("new"), bad));
    QCOMPARE(text(*box->get(QStringLiteral("k"))), old);
    QVERIFY(!box->contains(QStringLiteral("new")));

    BoxStore::closeAll();
    box = BoxStore::open(QStringLiteral("zd_cache"));
    QCOMPARE(text(*box->get(QStringLiteral("k"))), old);
    // Only "k" is on disk; the refused put of "new" left no row behind.
    QCOMPARE(box->count(), 1);
}

void tst_BoxStore::killedWriterLeavesAWholeValue()
{
    // Another process writes the key over and over and is killed in the middle of it.
    QProcess child;
    // Built on the inherited environment, so the child can start like its parent; the added
    // variable is what main() looks for.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TST_BOX_STORE_WRITER"), _dir->path());
    child.setProcessEnvironment(env);
    // Starts this very program again; main() sees the variable and runs writerChild() instead of
    // the tests.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    int writes = 0;
    // One read may bring several lines, so newlines are counted, not reads, and the total can pass
    // 8. The loop also ends when the child exits or stays silent for a minute, which the next
    // check turns into a failure.
    while (writes < 8 && child.waitForReadyRead(60000))
        writes += child.readAllStandardOutput().count('\n');
    QVERIFY2(writes >= 8, qPrintable(child.readAllStandardError()));
    child.kill();
    // Waits until the process is really gone, so it can neither write nor hold a lock while the
    // box is opened.
    QVERIFY(child.waitForFinished());

    QString error;
    auto box = BoxStore::open(QStringLiteral("crash"), &error);
    QVERIFY(box);
    // An interrupted write has to be recovered quietly; reporting the file as damaged would cost
    // the user a good value.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(box->count(), 1);
    const auto value = box->get(QStringLiteral("k"));
    QVERIFY(value);
    const int n = static_cast<int>(value->at("n").as_int64());
    // The child reports after each write and goes on until it is killed: after 8 lines read, n may
    // be 8 or 11, but 7 would mean that a finished write was lost.
    QVERIFY(n >= writes);
    // The value is computed again from the stored n, so a wrong letter or a shortened run anywhere
    // in it fails.
    QVERIFY(*value == childValue(n));
}

void tst_BoxStore::markIsKeptBesideTheValue()
{
    auto box = BoxStore::open(QStringLiteral("zd_cache"));
    // A mark belongs to a stored value: without one, setting it fails and must not create the key.
    QVERIFY(!box->setMark(QStringLiteral("k"), "t1"));
    QVERIFY(!box->contains(QStringLiteral("k")));
    QVERIFY(box->putText(QStringLiteral("k"), R"({"v":[1,2.5]})"));
    // An empty mark stands for none, which is how a value starts out.
    QCOMPARE(box->getStored(QStringLiteral("k"))->mark, std::string());
    QVERIFY(box->setMark(QStringLiteral("k"), "t2"));
    BoxStore::closeAll();
    box = BoxStore::open(QStringLiteral("zd_cache"));
    const auto stored = box->getStored(QStringLiteral("k"));
    QVERIFY(stored);
    QCOMPARE(stored->text, std::string(R"({"v":[1,2.5]})"));
    QCOMPARE(stored->mark, std::string("t2"));
    // A new value drops the mark of the old one.
    QVERIFY(box->put(QStringLiteral("k"), json("3")));
    QCOMPARE(box->getStored(QStringLiteral("k"))->mark, std::string());
    QCOMPARE(box->getText(QStringLiteral("k")), std::optional<std::string>("3"));
}

void tst_BoxStore::earlierLayoutKeepsItsValues()
{
    // A file as earlier versions wrote it: no mark column.
    sqlite3 *db = nullptr;
    // Written with SQLite directly, before the store opens the box, so the store meets a table it
    // did not create.
    QCOMPARE(sqlite3_open(boxFile(QStringLiteral("zd_cache")).toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db,
                          "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                          "INSERT INTO kv VALUES('k', '{\"v\":1}');",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // Closed first, so the test's own connection cannot block the store.
    sqlite3_close(db);

    QString error;
    auto box = BoxStore::open(QStringLiteral("zd_cache"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A table without the column is old, not damaged, so nothing may be moved aside.
    QVERIFY(!QFileInfo::exists(boxFile(QStringLiteral("zd_cache")) + QStringLiteral(".corrupt")));
    QCOMPARE(text(*box->get(QStringLiteral("k"))), QByteArray(R"({"v":1})"));
    // Setting a mark on a row that was written before marks existed shows that the old table can
    // now hold one; the reopening below shows that it lasts.
    QVERIFY(box->setMark(QStringLiteral("k"), "t"));
    BoxStore::closeAll();
    box = BoxStore::open(QStringLiteral("zd_cache"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(box->getStored(QStringLiteral("k"))->mark, std::string("t"));
    QCOMPARE(box->count(), 1);
}


// Written out instead of using a Qt Test macro because the program has two roles: the test run,
// and the writer process that killedWriterLeavesAWholeValue() starts.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Has to be asked before the tests run; otherwise the child would run the suite itself and
    // start further children.
    const QString writerFolder = qEnvironmentVariable("TST_BOX_STORE_WRITER");
    if (!writerFolder.isEmpty())
        return writerChild(writerFolder);
    tst_BoxStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_box_store.moc"
