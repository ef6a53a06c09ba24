// Translation tables: reading flat and nested JSON, refusing what is not a table, lookup with
// fallback to the other locale and to the key, and switching the locale at run time.
#include "platform/i18n/translations.h"

#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Checks table loading, lookup and locale switching through the static interface of Translations,
// whose tables, current locale and fallback are process-wide and outlive each test. init() resets
// that state before each test function and each data row, so no row depends on what ran before it.
// The load rows go through real files in one temporary directory shared by the whole run,
// lookupAndSwitch() hands JSON over directly, and bundledTables() reads the files of the source
// tree when an environment variable names it.
class tst_Translations : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

    // Returns the full path, or an empty string when the file cannot be opened. WriteOnly
    // truncates, so reusing one name leaves no tail of a longer earlier content, and the QFile
    // closes as the function returns, so the loader finds the bytes on disk.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return path;
    }

private Q_SLOTS:
    void init()
    {
        // Both tables are emptied, so a key is found only if the running test put it there.
        Translations::setTable(QStringLiteral("tr_TR"), {});
        Translations::setTable(QStringLiteral("en_US"), {});
        Translations::setFallbackLocale(QStringLiteral("en_US"));
        // Starting from Turkish makes the later switch to en_US a real change, which the signal
        // counts in lookupAndSwitch() rely on.
        Translations::setLocale(QStringLiteral("tr_TR"));
    }

    // Qt's own texts (standard buttons, file and print dialogs) follow the locale, from the
    // start-up locale on.
    void qtStandardTextsFollowTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Turkish") << QStringLiteral("tr_TR") << QStringLiteral("İptal");
        QTest::newRow("English") << QStringLiteral("en_US") << QStringLiteral("Cancel");
    }
    void qtStandardTextsFollowTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        Translations::setLocale(locale);
        // Built after the switch, so the button takes its text under the locale just set.
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        // A button text may carry an ampersand that marks its shortcut key; it is not part of the
        // word compared.
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), cancel);
    }

    void load_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVariantMap>("table");
        QTest::newRow("flat") << QByteArray(R"({"kaydet": "Kaydet", "sil": "Sil"})") << true
                              << QVariantMap{{"kaydet", "Kaydet"}, {"sil", "Sil"}};
        // Nested keys are joined with dots: "dil" inside "alt" inside "menu" is expected as
        // "menu.alt.dil", while the top-level "x" keeps its plain name.
        QTest::newRow("nested") << QByteArray(R"({"menu": {"ayarlar": "Ayarlar", "alt": {"dil": "Dil"}}, "x": "y"})")
                                << true
                                << QVariantMap{{"menu.ayarlar", "Ayarlar"}, {"menu.alt.dil", "Dil"}, {"x", "y"}};
        // Values keep their JSON spelling: 7.0 does not shrink to 7, null becomes the word "null"
        // instead of dropping the key, and the list is written compactly, so [1, "a"] loses its
        // blank.
        QTest::newRow("other values as text")
            << QByteArray(R"({"n": 7, "d": 7.0, "h": 12.5, "b": true, "z": null, "l": [1, "a"]})") << true
            << QVariantMap{{"n", "7"}, {"d", "7.0"}, {"h", "12.5"}, {"b", "true"}, {"z", "null"}, {"l", R"([1,"a"])"}};
        QTest::newRow("Turkish text") << QByteArray(R"({"dil": "Uygulama dili güncellendi"})") << true
                                      << QVariantMap{{"dil", QStringLiteral("Uygulama dili güncellendi")}};
        // An object without entries is still a table: it loads and replaces the seeded entry with
        // nothing.
        QTest::newRow("empty object") << QByteArray("{}") << true << QVariantMap{};
        QTest::newRow("a list") << QByteArray(R"(["a"])") << false << QVariantMap{{"onceki", "önceki"}};
        QTest::newRow("broken JSON") << QByteArray(R"({"a": )") << false << QVariantMap{{"onceki", "önceki"}};
        // A default QByteArray is null, which load() tells apart from content and takes as a sign
        // to write no file.
        QTest::newRow("missing file") << QByteArray() << false << QVariantMap{{"onceki", "önceki"}};
    }

    void load()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        QFETCH(QVariantMap, table);
        // The seeded entry makes both outcomes visible: a successful load has to drop "onceki", a
        // refused one has to keep it.
        Translations::setTable(QStringLiteral("en_US"), {{QStringLiteral("onceki"), QStringLiteral("önceki")}});
        const QString path = json.isNull() ? dir.filePath(QStringLiteral("yok.json"))
                                           : write(QStringLiteral("t.json"), json);
        QCOMPARE(Translations::load(QStringLiteral("en_US"), path), ok);

        QHash<QString, QString> expected;
        for (auto it = table.cbegin(); it != table.cend(); ++it)
            expected.insert(it.key(), it.value().toString());
        // A failed load leaves the table it would have replaced as it was.
        QCOMPARE(Translations::table(QStringLiteral("en_US")), expected);
    }

    void lookupAndSwitch()
    {
        // One key is in both tables and one in each alone, so a lookup shows which table answered.
        QVERIFY(Translations::loadJson(QStringLiteral("tr_TR"), R"({"selam": "Merhaba", "yalniz_tr": "Sadece"})"));
        QVERIFY(Translations::loadJson(QStringLiteral("en_US"), R"({"selam": "Hello", "only_en": "Only"})"));
        // Attached after the tables are loaded, so the counts below cover the locale switches
        // alone.
        QSignalSpy changed(&Translations::notifier(), &TranslationsNotifier::localeChanged);

        QCOMPARE(Translations::tr(QStringLiteral("selam")), QStringLiteral("Merhaba"));
        QCOMPARE(Translations::tr(QStringLiteral("only_en")), QStringLiteral("Only"));     // fallback locale
        QCOMPARE(Translations::tr(QStringLiteral("hic_yok")), QStringLiteral("hic_yok"));  // the key itself
        // tr() returns the key itself for an unknown entry, so its result alone cannot tell an
        // absent entry from a text that equals its key.
        QVERIFY(!Translations::contains(QStringLiteral("hic_yok")));

        Translations::setLocale(QStringLiteral("en_US"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("en_US"));
        QCOMPARE(Translations::locale(), QStringLiteral("en_US"));
        QCOMPARE(Translations::tr(QStringLiteral("selam")), QStringLiteral("Hello"));
        // Current and fallback locale are now both en_US, so the Turkish table is not consulted
        // and the key comes back.
        QCOMPARE(Translations::tr(QStringLiteral("yalniz_tr")), QStringLiteral("yalniz_tr"));
        // A default-constructed QLocale is the process default, so formatting of numbers and dates
        // follows the switch too.
        QCOMPARE(QLocale().language(), QLocale::English);

        Translations::setLocale(QStringLiteral("en_US"));   // no change, no signal
        QCOMPARE(changed.count(), 1);
        Translations::setLocale(QStringLiteral("tr_TR"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(QLocale().language(), QLocale::Turkish);
        QCOMPARE(Translations::tr(QStringLiteral("selam")), QStringLiteral("Merhaba"));
    }

    void bundledTables()
    {
        // The JSON files are found through the source tree, so without this variable the test is
        // skipped, not failed.
        const QString root = qEnvironmentVariable("ZANDREL_SOURCE_DIR");
        if (root.isEmpty())
            QSKIP("ZANDREL_SOURCE_DIR is not set");
        QVERIFY(Translations::load(QStringLiteral("tr_TR"), root + QStringLiteral("/assets/i18n/tr.json")));
        QVERIFY(Translations::load(QStringLiteral("en_US"), root + QStringLiteral("/assets/i18n/en.json")));
        QVERIFY(Translations::locales().contains(QStringLiteral("tr_TR")));
        QVERIFY(Translations::locales().contains(QStringLiteral("en_US")));
    }
};

QTEST_MAIN(tst_Translations)
#include "tst_translations.moc"
