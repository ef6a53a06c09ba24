#pragma once
// Named on-disk key-value boxes: one SQLite file per box in the app data folder, WAL
// journal, key -> value table, values kept as serialized JSON. A write is one transaction,
// so a crash mid-write leaves the previous value readable. Every call takes the box's own
// lock, so a worker thread may write while the GUI thread reads.
#include <QString>
#include <QStringList>
#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Box {
public:
    // A value's text as stored, and the short mark kept beside it (empty when none).
    struct Stored {
        std::string text;
        std::string mark;
    };

    virtual ~Box() = default;
    virtual QString name() const = 0;
    virtual std::optional<boost::json::value> get(const QString &key) const = 0;
    // The stored JSON text as it is, unparsed: the caller parses it where it likes (a worker
    // thread for large values). Same thread as every other call on the box.
    virtual std::optional<std::string> getText(const QString &key) const = 0;
    virtual std::optional<Stored> getStored(const QString &key) const = 0;
    virtual bool put(const QString &key, const boost::json::value &value) = 0;
    // Stores `text`, which the caller has serialised (it must be JSON), as the key's value.
    virtual bool putText(const QString &key, std::string_view text) = 0;
    // Sets the mark of an existing key without rewriting its value; a put clears it again.
    // False when the key is absent.
    virtual bool setMark(const QString &key, std::string_view mark) = 0;
    virtual bool remove(const QString &key) = 0;
    virtual bool clear() = 0;
    virtual bool contains(const QString &key) const = 0;
    virtual QStringList keys() const = 0;
    virtual int count() const = 0;
};

class BoxStore {
public:
    // The folder that holds the box files; defaults to the app data folder. Tests point it
    // at a temporary folder. Closes every open box.
    static void init(const QString &folder = {});
    static QString folder();
    // Opens (or returns the already open) box. A corrupt file is reported through `error`,
    // moved aside and replaced by an empty box; nullptr only when no box can be had at all.
    static std::shared_ptr<Box> open(const QString &name, QString *error = nullptr);
    static bool isOpen(const QString &name);
    static void close(const QString &name);
    static void closeAll();
};
