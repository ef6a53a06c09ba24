#pragma once
// Translation tables by locale ("tr_TR", "en_US"): key -> text, looked up in the current locale,
// then in the fallback locale, then the key itself. Switching the locale at run time also sets
// the default QLocale (dates and numbers) and Qt's own translations when they are installed.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QTranslator;

// Tells views that the locale changed (Translations itself is not a QObject, so that its `tr`
// is not confused with QObject::tr).
class TranslationsNotifier : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void localeChanged(const QString &locale);
};

class Translations {
public:
    Translations() = delete;
    static TranslationsNotifier &notifier();

    // Reads one JSON object and replaces the locale's table with it. Nested objects give dotted
    // keys ({"a": {"b": "x"}} -> "a.b"); numbers, booleans and lists become their text. False,
    // with a log line, when the file cannot be read or does not hold a JSON object.
    static bool load(const QString &locale, const QString &jsonFilePath);
    static bool loadJson(const QString &locale, const QByteArray &json);
    static void setTable(const QString &locale, const QHash<QString, QString> &table);
    static QHash<QString, QString> table(const QString &locale);
    static QStringList locales();

    static QString locale();
    static void setLocale(const QString &locale);
    static QString fallbackLocale();
    static void setFallbackLocale(const QString &locale);

    static QString tr(const QString &key);
    static bool contains(const QString &key);

private:
    static void applyQtTranslations();
};
