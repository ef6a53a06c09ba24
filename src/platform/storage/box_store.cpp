/*
 * Stores JSON text under string keys, one SQLite file per named box, and keeps working when a file
 * turns out damaged. open() returns the box already in the registry or makes one whose start()
 * connects, or falls back to a fresh file or to memory. Operations take the box's lock, bind a
 * statement prepared by connect(), step it, reset it and pass unexpected results to failed(),
 * which may replace the whole database underneath. So statement pointers must not be used after
 * failed(), and a closed box, having no statements, answers with empty or false results.
 */
#include "platform/storage/box_store.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "platform/log/dev_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sqlite3.h>

#include <array>
#include <mutex>

namespace {

const QString kLogName = QStringLiteral("BOX");
constexpr int kBusyTimeoutMs = 1000;

// Box names become file names; only plain names are accepted.
bool isValidBoxName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,99}$"));
    return pattern.match(name).hasMatch();
}

// A file that SQLite cannot read as a database, or whose contents are damaged.
bool isDamaged(int rc)
{
    // Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xFF is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

QString sqliteMessage(sqlite3 *db, int rc)
{
    // The handle's text describes its latest call, so this has to run before the handle is used
    // again or closed.
    const char *text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(text)).arg(rc);
}

class SqliteBox final : public Box {
public:
    SqliteBox(QString name, QString path) : _name(std::move(name)), _path(std::move(path)) {}
    ~SqliteBox() override { shut(); }

    // Opens the file, replacing it when it is damaged or unreadable. Returns false only
    // when not even an in-memory box could be made; `error` tells what went wrong.
    bool start(QString *error);
    // Takes no lock: replace() can get here with _lock already held, and a std::mutex must not be
    // locked twice by one thread.
    void shut() const;
    // shut() under the box's lock, for callers other than the box itself.
    void close() const
    {
        std::lock_guard guard(_lock);
        shut();
    }

    QString name() const override { return _name; }
    std::optional<boost::json::value> get(const QString &key) const override;
    std::optional<std::string> getText(const QString &key) const override;
    std::optional<Stored> getStored(const QString &key) const override;
    bool put(const QString &key, const boost::json::value &value) override;
    bool putText(const QString &key, std::string_view text) override;
    bool setMark(const QString &key, std::string_view mark) override;
    bool remove(const QString &key) override;
    bool clear() override;
    bool contains(const QString &key) const override;
    QStringList keys() const override;
    int count() const override;

private:
    // The order is that of the SQL array in connect(); a new statement needs its place in both,
    // before StatementCount.
    enum Statement { Get, Put, Remove, Clear, Contains, Keys, Count, Mark, StatementCount };

    // Opens `target` into _db and prepares every statement; an SQLite result code.
    int connect(const QString &target) const;
    // Moves the damaged file aside and opens a fresh one (or a memory box when that fails).
    bool replace(const QString &reason, QString *error) const;
    // After a failed step: logs it and, when the file turns out to be damaged, replaces it.
    void failed(int rc, const char *operation) const;
    sqlite3_stmt *statement(Statement which) const { return _statements[which]; }
    sqlite3_stmt *statement(Statement which, const QByteArray &key) const;
    bool connectInMemory() const;
    bool hasColumn(const char *column) const;
    bool store(const QString &key, std::string_view text);

    QString _name;
    QString _path;
    // Mutable because even a read may find the file damaged and swap the connection.
    mutable sqlite3 *_db = nullptr;
    mutable bool _inMemory = false;
    mutable std::array<sqlite3_stmt *, StatementCount> _statements{};
    // The connection is opened with SQLITE_OPEN_NOMUTEX, so this lock is what keeps threads from
    // using it together.
    mutable std::mutex _lock;
};

bool SqliteBox::hasColumn(const char *column) const
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(_db, "PRAGMA table_info(kv)", -1, &s, nullptr) != SQLITE_OK)
        return false;
    bool found = false;
    while (!found && sqlite3_step(s) == SQLITE_ROW) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
        found = name && std::string_view(name) == column;
    }
    sqlite3_finalize(s);
    return found;
}

int SqliteBox::connect(const QString &target) const
{
    // Releases what an earlier attempt left. When a step below fails, the handle stays open so
    // that the caller can still read the error text from it; the next connect() or shut() closes
    // it.
    shut();
    _inMemory = false;
    const QByteArray file = target.toUtf8();
    int rc = sqlite3_open_v2(file.constData(), &_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // WAL with NORMAL sync: a crash can lose the last commit but never leaves a half write.
    rc = sqlite3_exec(_db,
                      "PRAGMA journal_mode=WAL;"
                      "PRAGMA synchronous=NORMAL;"
                      "PRAGMA cache_size=-256;"
                      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL, mark TEXT);",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    // Files of earlier versions have no mark column; their values stay as they are.
    if (hasColumn("value") && !hasColumn("mark")) {
        // A kv table without a value column does not get here; preparing the SELECT then fails
        // with SQLITE_ERROR, which makes start() move the file aside as one with another layout.
        rc = sqlite3_exec(_db, "ALTER TABLE kv ADD COLUMN mark TEXT;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    // Indexed by Statement. The Put upsert clears the mark, so a mark does not outlive the value
    // it was set for, and it keeps the row's rowid, so an overwritten key keeps its place in
    // keys().
    static constexpr std::array<const char *, StatementCount> sql = {
        "SELECT value, mark FROM kv WHERE key = ?1",
        "INSERT INTO kv(key, value, mark) VALUES(?1, ?2, NULL) ON CONFLICT(key) DO UPDATE SET value = excluded.value, mark = NULL",
        "DELETE FROM kv WHERE key = ?1",
        "DELETE FROM kv",
        "SELECT 1 FROM kv WHERE key = ?1",
        "SELECT key FROM kv ORDER BY rowid",
        "SELECT count(*) FROM kv",
        "UPDATE kv SET mark = ?2 WHERE key = ?1",
    };
    for (std::size_t i = 0; i < sql.size(); ++i) {
        rc = sqlite3_prepare_v3(_db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &_statements[i], nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    // Reads the table's pages once, so a file damaged inside is caught at open time.
    sqlite3_stmt *probe = _statements[Count];
    // count(*) gives one row even for an empty table, so SQLITE_ROW is the success here; the reset
    // ends the read.
    rc = sqlite3_step(probe);
    sqlite3_reset(probe);
    return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

bool SqliteBox::connectInMemory() const
{
    if (connect(QStringLiteral(":memory:")) != SQLITE_OK) {
        shut();
        return false;
    }
    _inMemory = true;
    return true;
}

void SqliteBox::shut() const
{
    // Finalized before closing, because sqlite3_close() refuses while statements exist. Null
    // entries are harmless, so this also works after a half-finished connect() and when called
    // twice.
    for (auto &s : _statements) {
        sqlite3_finalize(s);
        s = nullptr;
    }
    if (_db) {
        sqlite3_close(_db);
        _db = nullptr;
    }
}

bool SqliteBox::start(QString *error)
{
    const QFileInfo before(_path);
    // Asked before connect(), which creates a missing file; otherwise a file made just now could
    // pass for an old one.
    const bool existed = before.exists();
    const int rc = connect(_path);
    if (rc == SQLITE_OK)
        return true;
    const QString reason = sqliteMessage(_db, rc);
    const int primary = rc & 0xFF;
    // A file that is there but cannot be used as a box (damaged, not a database, another
    // table layout, not a readable file) is moved aside. A busy or full disk, or a
    // readable file that could not be opened this time, is not the file's fault: it stays
    // untouched and the run gets a box in memory.
    const bool unreadable = primary == SQLITE_CANTOPEN && !(before.isFile() && before.isReadable());
    if (existed && (isDamaged(rc) || primary == SQLITE_ERROR || unreadable))
        return replace(reason, error);
    // A box in memory counts as success but still fills `error`, so callers must go by the return
    // value.
    if (connectInMemory()) {
        if (error)
            *error = QStringLiteral("box \"%1\" could not be opened (%2); kept in memory for this run")
                         .arg(_name, reason);
        DevLog::log(QStringLiteral("\"%1\" kept in memory: %2").arg(_name, reason), kLogName, 900);
        return true;
    }
    if (error)
        *error = QStringLiteral("box \"%1\" could not be opened: %2").arg(_name, reason);
    return false;
}

bool SqliteBox::replace(const QString &reason, QString *error) const
{
    // The file has to be released before it is renamed. The statements prepared so far are gone
    // from here on.
    shut();
    // The first damaged copy gets ".corrupt"; later ones add a UTC time, as QFile::rename() does
    // not overwrite an existing file.
    QString aside = _path + QStringLiteral(".corrupt");
    if (QFileInfo::exists(aside))
        aside = _path + QLatin1Char('.')
                + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz"))
                + QStringLiteral(".corrupt");
    // Never deleted: when it cannot be moved, the run works in memory and the file stays.
    const bool moved = QFile::rename(_path, aside);
    // The journal files belong to the damaged file; a fresh file must not replay them.
    if (moved) {
        // Renamed to match the moved file, as SQLite looks for the journal at the database name
        // plus "-wal"; commits not yet copied into the database stay with it.
        const QString wal = _path + QStringLiteral("-wal");
        if (QFileInfo::exists(wal) && !QFile::rename(wal, aside + QStringLiteral("-wal")))
            QFile::remove(wal);
        QFile::remove(_path + QStringLiteral("-shm"));
    }

    QString message = QStringLiteral("box \"%1\" was unreadable (%2); ").arg(_name, reason);
    bool ok = false;
    // Without a successful move, connecting to _path would open the damaged file again, so that
    // case goes straight to memory.
    if (moved && connect(_path) == SQLITE_OK) {
        message += QStringLiteral("the file was moved to %1 and an empty box started")
                       .arg(QFileInfo(aside).fileName());
        ok = true;
    } else if (connectInMemory()) {
        message += QStringLiteral("the file could not be replaced; kept in memory for this run");
        ok = true;
    } else {
        message += QStringLiteral("no box could be made");
    }
    DevLog::log(message, kLogName, 900);
    if (error)
        *error = message;
    return ok;
}

// Called with _lock held. Replacing the file does not repeat the operation that failed; only
// store() tries again.
void SqliteBox::failed(int rc, const char *operation) const
{
    DevLog::log(QStringLiteral("\"%1\" %2 failed: %3")
                    .arg(_name, QLatin1String(operation), sqliteMessage(_db, rc)),
                kLogName, 900);
    if (isDamaged(rc) && !_inMemory)
        replace(sqliteMessage(_db, rc), nullptr);
}

sqlite3_stmt *SqliteBox::statement(Statement which, const QByteArray &key) const
{
    // Null once the box is closed or could not be replaced. Binding works only on a reset
    // statement, which is why the operations reset right after their last step.
    sqlite3_stmt *s = _statements[which];
    // SQLite keeps its own copy: callers pass temporaries.
    if (s)
        sqlite3_bind_text(s, 1, key.constData(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return s;
}

// No value can mean a missing key, unreadable JSON, a database error or a closed box; unreadable
// text stays stored and getText() still returns it.
std::optional<boost::json::value> SqliteBox::get(const QString &key) const
{
    std::lock_guard guard(_lock);
    const QByteArray k = key.toUtf8();
    sqlite3_stmt *s = statement(Get, k);
    if (!s)
        return std::nullopt;
    std::optional<boost::json::value> result;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        // Asked after sqlite3_column_text(), which may convert the value; the byte count also
        // keeps text with embedded zeros whole.
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
        result = JsonReader::parse(std::string_view(text ? text : "", size));
        if (!result)
            DevLog::log(QStringLiteral("\"%1\" holds unreadable JSON under \"%2\"").arg(_name, key),
                        kLogName, 900);
    }
    sqlite3_reset(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failed(rc, "get");
    return result;
}

std::optional<std::string> SqliteBox::getText(const QString &key) const
{
    // getStored() takes the lock, so taking it here too would deadlock.
    std::optional<Stored> stored = getStored(key);
    if (!stored)
        return std::nullopt;
    return std::move(stored->text);
}

std::optional<Box::Stored> SqliteBox::getStored(const QString &key) const
{
    std::lock_guard guard(_lock);
    const QByteArray k = key.toUtf8();
    sqlite3_stmt *s = statement(Get, k);
    if (!s)
        return std::nullopt;
    std::optional<Stored> result;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
        // An entry without a mark holds NULL and reads as an empty string.
        const auto *mark = reinterpret_cast<const char *>(sqlite3_column_text(s, 1));
        const auto markSize = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
        result.emplace(Stored{std::string(text ? text : "", size), std::string(mark ? mark : "", markSize)});
    }
    sqlite3_reset(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failed(rc, "get");
    return result;
}

bool SqliteBox::put(const QString &key, const boost::json::value &value)
{
    bool finite = true;
    // Serialized before the lock is taken, so a large value does not hold up other threads
    // meanwhile, and a refused one leaves the old entry as it was.
    const std::string text = JsonWriter::serialize(value, &finite);
    if (!finite) {
        DevLog::log(QStringLiteral("\"%1\" refused a value for \"%2\": a number is not finite")
                        .arg(_name, key),
                    kLogName, 900);
        return false;
    }
    std::lock_guard guard(_lock);
    return store(key, text);
}

bool SqliteBox::putText(const QString &key, std::string_view text)
{
    std::lock_guard guard(_lock);
    return store(key, text);
}

bool SqliteBox::store(const QString &key, std::string_view text)
{
    const QByteArray k = key.toUtf8();
    // One retry, for damage only: SQLITE_CORRUPT makes failed() swap in a fresh database and the
    // second pass writes there, while SQLITE_BUSY returns false at once. The statement is fetched
    // again each time because the swap prepared new ones.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_stmt *s = statement(Put, k);
        if (!s)
            return false;
        // SQLITE_STATIC avoids a copy: the caller's text outlives the step, and each pass binds
        // anew.
        sqlite3_bind_text64(s, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc == SQLITE_DONE)
            return true;
        failed(rc, "put");
        if (!isDamaged(rc))
            return false;
        // The file was replaced by a fresh one; the write goes there once.
    }
    return false;
}

bool SqliteBox::setMark(const QString &key, std::string_view mark)
{
    std::lock_guard guard(_lock);
    sqlite3_stmt *s = statement(Mark, key.toUtf8());
    if (!s)
        return false;
    sqlite3_bind_text64(s, 2, mark.data(), mark.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) {
        failed(rc, "mark");
        return false;
    }
    // An UPDATE that matches no row still ends in SQLITE_DONE, so the change count tells a missing
    // key apart. It is read under the lock, before another statement changes it.
    return sqlite3_changes(_db) > 0;
}

bool SqliteBox::remove(const QString &key)
{
    std::lock_guard guard(_lock);
    sqlite3_stmt *s = statement(Remove, key.toUtf8());
    if (!s)
        return false;
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        failed(rc, "remove");
    // True also when the key was not there, since a DELETE without matches ends in SQLITE_DONE.
    return rc == SQLITE_DONE;
}

bool SqliteBox::clear()
{
    std::lock_guard guard(_lock);
    sqlite3_stmt *s = statement(Clear);
    if (!s)
        return false;
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        failed(rc, "clear");
    return rc == SQLITE_DONE;
}

bool SqliteBox::contains(const QString &key) const
{
    std::lock_guard guard(_lock);
    sqlite3_stmt *s = statement(Contains, key.toUtf8());
    if (!s)
        return false;
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failed(rc, "contains");
    return rc == SQLITE_ROW;
}

QStringList SqliteBox::keys() const
{
    std::lock_guard guard(_lock);
    QStringList result;
    sqlite3_stmt *s = statement(Keys);
    if (!s)
        return result;
    int rc;
    // Rows come in rowid order. If a step fails partway, the keys read so far are returned.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, 0));
        result.append(QString::fromUtf8(text, sqlite3_column_bytes(s, 0)));
    }
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        failed(rc, "keys");
    return result;
}

int SqliteBox::count() const
{
    std::lock_guard guard(_lock);
    sqlite3_stmt *s = statement(Count);
    if (!s)
        return 0;
    const int rc = sqlite3_step(s);
    const int n = rc == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_reset(s);
    if (rc != SQLITE_ROW)
        failed(rc, "count");
    return n;
}

struct Registry {
    QString folder;   // empty: the app data folder
    QHash<QString, std::shared_ptr<SqliteBox>> boxes;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

void BoxStore::init(const QString &folder)
{
    closeAll();
    registry().folder = folder;
}

QString BoxStore::folder()
{
    const QString &chosen = registry().folder;
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            : chosen;
}

std::shared_ptr<Box> BoxStore::open(const QString &name, QString *error)
{
    if (error)
        error->clear();
    auto &boxes = registry().boxes;
    if (auto it = boxes.constFind(name); it != boxes.cend())
        return *it;
    if (!isValidBoxName(name)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a valid box name").arg(name);
        return nullptr;
    }
    const QString dir = folder();
    // The result can be ignored: without the folder the file fails to open and start() falls back
    // to memory.
    QDir().mkpath(dir);
    auto box = std::make_shared<SqliteBox>(name, QDir(dir).filePath(name + QStringLiteral(".sqlite")));
    if (!box->start(error))
        return nullptr;
    // Registered only after a successful start, so a failed name is tried afresh next time.
    boxes.insert(name, box);
    return box;
}

bool BoxStore::isOpen(const QString &name)
{
    return registry().boxes.contains(name);
}

void BoxStore::close(const QString &name)
{
    // Callers still holding the box get empty or false results from it, while open() makes a new
    // one.
    if (auto box = registry().boxes.take(name))
        box->close();
}

void BoxStore::closeAll()
{
    auto boxes = std::exchange(registry().boxes, {});
    for (auto &box : boxes)
        box->close();
}
