/*
 * Reads the two locales' JSON assets into static tables and passes them to the framework's
 * registry. load() has to run before registerTables(), because until then both tables are empty.
 */
#include "app/i18n/app_translations.h"

#include "app/records/json_parse.h"
#include "app/core/theme/app_assets.h"
#include "platform/i18n/translations.h"
#include "platform/json/json_reader.h"

#include <QFile>

#include <stdexcept>

QHash<QString, AppTranslations::Table> AppTranslations::_keys{
    {QStringLiteral("tr_TR"), {}},
    {QStringLiteral("en_US"), {}},
};

AppTranslations::Table AppTranslations::_readLocale(const QString &assetPath)
{
    QFile file(AppAssets::path(assetPath));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("translation asset missing: " + assetPath.toStdString());
    const QByteArray bytes = file.readAll();
    const auto doc = JsonReader::parse(bytes);
    // Text that does not parse and a top level that is not an object end the same way, so a table
    // is never returned half read.
    if (!doc || !doc->is_object())
        throw std::runtime_error("translation asset is not a JSON object: " + assetPath.toStdString());
    Table table;
    for (const auto &member : doc->as_object()) {
        const QString key = QString::fromUtf8(member.key().data(), qsizetype(member.key().size()));
        table.insert(key, JsonParse::textForm(member.value()));
    }
    return table;
}

QCoro::Task<> AppTranslations::load()
{
    // Each table is replaced only after its asset was read whole. If the English one throws, the
    // Turkish table is already the new one and the English one keeps its former content.
    _keys.insert(QStringLiteral("tr_TR"), _readLocale(QStringLiteral("assets/i18n/tr.json")));
    _keys.insert(QStringLiteral("en_US"), _readLocale(QStringLiteral("assets/i18n/en.json")));
    co_return;
}

void AppTranslations::registerTables()
{
    for (auto it = _keys.cbegin(); it != _keys.cend(); ++it)
        Translations::setTable(it.key(), it.value());
}

void AppTranslations::_resetForTests()
{
    _keys = {{QStringLiteral("tr_TR"), {}}, {QStringLiteral("en_US"), {}}};
}
