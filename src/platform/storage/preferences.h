#pragma once
// The simple preferences store (an INI file in the app config folder, through QSettings).
// Each value is kept as its JSON text (a string "\"dark\"", a flag true, an integer 5, a
// decimal 5.0, a text list ["1","2"]), so a value keeps its kind across runs: reading it as
// another kind, or reading a value that does not parse, gives absent. Writes reach the disk
// before the call returns; a failed write gives false.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Preferences {
public:
    // Tests point the store at a file of their own; the default is the app config folder.
    static void setFilePath(const QString &path);
    static QString filePath();

    static std::optional<QString> getString(const QString &key);
    static std::optional<bool> getBool(const QString &key);
    static std::optional<int> getInt(const QString &key);
    static std::optional<double> getDouble(const QString &key);   // an integer reads as well
    static std::optional<QStringList> getStringList(const QString &key);
    static bool setString(const QString &key, const QString &value);
    static bool setBool(const QString &key, bool value);
    static bool setInt(const QString &key, int value);
    static bool setDouble(const QString &key, double value);      // false when not finite
    static bool setStringList(const QString &key, const QStringList &value);
    static bool contains(const QString &key);
    static bool remove(const QString &key);
    static QStringList keys();
    static void clear();

    // Changes that reach the disk together, in the order given, with one write (each call
    // above writes the file on its own).
    class Batch {
    public:
        Batch &setString(const QString &key, const QString &value);
        Batch &setBool(const QString &key, bool value);
        Batch &remove(const QString &key);
        // False when the write failed; nothing of it then holds.
        bool commit();

    private:
        // The stored text of each value, none for a removal.
        QList<std::pair<QString, std::optional<QString>>> m_changes;
    };
};
