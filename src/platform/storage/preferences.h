#pragma once
// The simple preferences store (an INI file in the app config folder, through QSettings).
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
    static std::optional<double> getDouble(const QString &key);
    static bool setString(const QString &key, const QString &value);
    static bool setBool(const QString &key, bool value);
    static bool setInt(const QString &key, int value);
    static bool setDouble(const QString &key, double value);
    static bool contains(const QString &key);
    static bool remove(const QString &key);
    static QStringList keys();
    static void clear();
};
