#pragma once
// Named on-disk key-value boxes: one SQLite file per box in the app data folder, WAL
// journal, key -> value table, values kept as serialized JSON. A write is one transaction,
// so a crash mid-write leaves the previous value readable.
#include <QString>
#include <QStringList>
#include <boost/json/value.hpp>

#include <memory>
#include <optional>
#include <string>

class Box {
public:
    virtual ~Box() = default;
    virtual QString name() const = 0;
    virtual std::optional<boost::json::value> get(const QString &key) const = 0;
    // The stored JSON text as it is, unparsed: the caller parses it where it likes (a worker
    // thread for large values). Same thread as every other call on the box.
    virtual std::optional<std::string> getText(const QString &key) const = 0;
    virtual bool put(const QString &key, const boost::json::value &value) = 0;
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
