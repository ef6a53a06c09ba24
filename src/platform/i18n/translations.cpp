/*
 * Keeps flat tables of key and text, one for each locale, in a single State shared by the whole
 * process, and answers lookups from them. A table comes from a file, from JSON text or ready made,
 * and replaces the one held for its locale. setLocale() brings the default QLocale and Qt's
 * translator up to date before it emits localeChanged, so a view that reacts already reads the new
 * texts. State has no lock, so calls must come from one thread.
 */
#include "platform/i18n/translations.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "platform/log/dev_log.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <boost/json.hpp>

namespace {

QString leafText(const boost::json::value &v)
{
    switch (v.kind()) {
    case boost::json::kind::string: {
        const auto &s = v.get_string();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case boost::json::kind::int64:
        return QString::number(v.get_int64());
    case boost::json::kind::uint64:
        return QString::number(v.get_uint64());
    case boost::json::kind::double_:
        return JsonWriter::number(v.get_double());   // "7.0", never "7E0"
    case boost::json::kind::bool_:
        return v.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::null:
        return QStringLiteral("null");
    // Only lists arrive here from flatten(), which descends into objects itself; a list is stored
    // as its JSON text.
    default:
        return QString::fromStdString(JsonWriter::serialize(v));
    }
}

// Goes depth first, with the dot already in the prefix: for {"a": {"b": 1}} the inner call gets
// "a." and stores "a.b" with the text "1". An empty object adds no key. When a nested key and a
// literal "a.b" meet, the one visited later stays.
void flatten(const boost::json::object &object, const QString &prefix, QHash<QString, QString> &out)
{
    for (const auto &member : object) {
        const QString key = prefix + QString::fromUtf8(member.key().data(), qsizetype(member.key().size()));
        if (member.value().is_object())
            flatten(member.value().get_object(), key + QLatin1Char('.'), out);
        else
            out.insert(key, leafText(member.value()));
    }
}

struct State {
    QHash<QString, QHash<QString, QString>> tables;
    QString locale = QStringLiteral("tr_TR");
    QString fallback = QStringLiteral("en_US");
    QTranslator *qtTranslator = nullptr;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

TranslationsNotifier &Translations::notifier()
{
    // Made at the first call and never deleted, so a late use during shutdown still finds it.
    static TranslationsNotifier *n = new TranslationsNotifier;
    return *n;
}

bool Translations::load(const QString &locale, const QString &jsonFilePath)
{
    QFile file(jsonFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        DevLog::log(QStringLiteral("cannot read translation table %1").arg(jsonFilePath), QStringLiteral("i18n"), 900);
        return false;
    }
    return loadJson(locale, file.readAll());
}

bool Translations::loadJson(const QString &locale, const QByteArray &json)
{
    const std::optional<boost::json::value> root = JsonReader::parse(json);
    if (!root || !root->is_object()) {
        DevLog::log(QStringLiteral("translation table of %1 is not a JSON object").arg(locale), QStringLiteral("i18n"), 900);
        return false;
    }
    // The table is filled aside and put in place only at the end, so input that fails above leaves
    // the locale's earlier table as it was.
    QHash<QString, QString> table;
    flatten(root->get_object(), QString(), table);
    setTable(locale, table);
    return true;
}

void Translations::setTable(const QString &locale, const QHash<QString, QString> &table)
{
    // Replaces the whole table without merging, and emits no localeChanged.
    state().tables.insert(locale, table);
}

QHash<QString, QString> Translations::table(const QString &locale) { return state().tables.value(locale); }

QStringList Translations::locales() { return state().tables.keys(); }

QString Translations::locale() { return state().locale; }

void Translations::setLocale(const QString &locale)
{
    State &t = state();
    if (locale.isEmpty())
        return;
    if (t.locale == locale) {
        // The start-up locale is the default one: Qt's own tables still have to be installed.
        if (!t.qtTranslator)
            applyQtTranslations();
        return;
    }
    // Set before applyQtTranslations(), which reads it, and before the signal, whose receivers
    // call tr().
    t.locale = locale;
    QLocale::setDefault(QLocale(locale));
    applyQtTranslations();
    Q_EMIT notifier().localeChanged(locale);
}

QString Translations::fallbackLocale() { return state().fallback; }

void Translations::setFallbackLocale(const QString &locale) { state().fallback = locale; }

QString Translations::tr(const QString &key)
{
    const State &t = state();
    // With tr_TR current and en_US as fallback, a key held only by en_US gives its English text.
    // An entry with an empty text counts as found and is returned as it is.
    for (const QString &loc : {t.locale, t.fallback}) {
        const auto table = t.tables.constFind(loc);
        if (table == t.tables.constEnd())
            continue;
        const auto text = table->constFind(key);
        if (text != table->constEnd())
            return *text;
    }
    return key;
}

// True exactly when tr() would return a text from a table; the result of tr() alone cannot tell
// that, since a text may equal its key.
bool Translations::contains(const QString &key)
{
    const State &t = state();
    for (const QString &loc : {t.locale, t.fallback}) {
        if (t.tables.value(loc).contains(key))
            return true;
    }
    return false;
}

void Translations::applyQtTranslations()
{
    auto *app = QCoreApplication::instance();
    // A translator can be installed only on an existing application. qtTranslator stays null here,
    // so a later setLocale() with the same locale tries again.
    if (!app)
        return;
    State &t = state();
    if (t.qtTranslator) {
        // The old translator goes first, so that texts of two locales are not mixed and at most
        // one from here is installed.
        QCoreApplication::removeTranslator(t.qtTranslator);
        delete t.qtTranslator;
        t.qtTranslator = nullptr;
    }
    // Qt's own texts (standard buttons, dialogs) follow the locale when its tables are installed.
    auto *translator = new QTranslator;
    if (translator->load(QLocale(t.locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        t.qtTranslator = translator;
    } else {
        delete translator;
    }
}
