#pragma once
// The translation tables of the two locales, read from the asset bundle at start-up and
// handed to the framework's translation registry. Pages write their texts in Turkish
// directly; the tables serve the framework's own lookups.
#include <QCoroTask>
#include <QHash>
#include <QString>

class AppTranslations {
public:
    AppTranslations() = delete;

    using Table = QHash<QString, QString>;

    // Fills "tr_TR" from assets/i18n/tr.json, then "en_US" from assets/i18n/en.json. Throws
    // std::runtime_error when an asset is missing or does not hold a JSON object.
    static QCoro::Task<> load();
    // Reads one asset (a path under the bundle's data folder) into a table.
    static Table _readLocale(const QString &assetPath);

    static const QHash<QString, Table> &keys() { return _keys; }
    // Gives the tables to the framework's registry (Translations).
    static void registerTables();

    static void _resetForTests();

private:
    static QHash<QString, Table> _keys;
};
