// The preferences store: each value keeps its kind, a value of another kind or a damaged
// value reads as absent, and the file survives between instances.
#include "platform/storage/preferences.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <limits>

// The tests go through the static Preferences functions, pointed at an INI file of their own. The
// stored text itself carries the kind: strings keep their quotes, whole decimals keep ".0" and
// lists are written in brackets. A getter can therefore tell a value of another kind from its own
// and answer with an empty optional. Several tests also look at the file through a separate
// QSettings.
class tst_PlatformPreferences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void valuesRoundTrip();
    void otherKindReadsAsAbsent_data();
    void otherKindReadsAsAbsent();
    void handEditedValues_data();
    void handEditedValues();
    void nonFiniteDecimalIsRefused();
    void writeThatCannotReachTheDiskFails();
    void keysRemoveClear();
    void batchWritesItsChangesInOrder();
    void damagedFileStillTakesWrites_data();
    void damagedFileStillTakesWrites();
    void defaultFileIsInTheConfigFolder();

private:
    // For contents that the setters would never produce.
    void writeFile(const QByteArray &contents);
    std::unique_ptr<QTemporaryDir> _dir;
    // Only a path after init(): the file appears with the first write of a test.
    QString _file;
};

// The path is set before each test, so no test reads or changes the preferences of the user who
// runs it.
void tst_PlatformPreferences::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    _file = _dir->filePath(QStringLiteral("prefs.ini"));
    Preferences::setFilePath(_file);
}

// An empty path returns the store to its default file. This comes first, so the store no longer
// points into the directory when that is deleted.
void tst_PlatformPreferences::cleanup()
{
    Preferences::setFilePath({});
    _dir.reset();
}

// Replaces the whole file. The QFile closes on return, which flushes the bytes before the store
// reads them. A failed QVERIFY leaves only this helper; the calling test is marked as failed but
// runs on.
void tst_PlatformPreferences::writeFile(const QByteArray &contents)
{
    QFile f(_file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contents);
}

void tst_PlatformPreferences::valuesRoundTrip()
{
    QVERIFY(Preferences::setString(QStringLiteral("app_theme_mode"), QStringLiteral("dark")));
    QVERIFY(Preferences::setBool(QStringLiteral("onboarding_completed_v1"), true));
    QVERIFY(Preferences::setInt(QStringLiteral("veli_aktif_cocuk_id"), -42));
    // A whole number on purpose: written as plain "7" it could not be told from an int later.
    QVERIFY(Preferences::setDouble(QStringLiteral("oran"), 7.0));
    // The empty last entry has to survive, and "10" has to stay text.
    QVERIFY(Preferences::setStringList(QStringLiteral("galeri_favori"), {"3", "10", ""}));
    // The space and the Turkish letters test the key, the quotes inside the address test the
    // value: both need escaping in an INI file.
    const QString turkishKey = QStringLiteral("login_remember_user_Veli Girişi");
    QVERIFY(Preferences::setString(turkishKey, QStringLiteral("ayşe@örnek.com \"x\"")));
    // An empty text is still a stored value: it reads back as present and empty, while a key that
    // was never written reads as absent.
    QVERIFY(Preferences::setString(QStringLiteral("kres_bildirim:akis"), QString()));

    QCOMPARE(Preferences::getString(QStringLiteral("app_theme_mode")), std::optional<QString>(QStringLiteral("dark")));
    QCOMPARE(Preferences::getBool(QStringLiteral("onboarding_completed_v1")), std::optional<bool>(true));
    QCOMPARE(Preferences::getInt(QStringLiteral("veli_aktif_cocuk_id")), std::optional<int>(-42));
    QCOMPARE(Preferences::getDouble(QStringLiteral("oran")), std::optional<double>(7.0));
    QCOMPARE(Preferences::getStringList(QStringLiteral("galeri_favori")),
             std::optional<QStringList>(QStringList{"3", "10", ""}));
    QCOMPARE(Preferences::getString(turkishKey), std::optional<QString>(QStringLiteral("ayşe@örnek.com \"x\"")));
    QCOMPARE(Preferences::getString(QStringLiteral("kres_bildirim:akis")), std::optional<QString>(QString()));
    QCOMPARE(Preferences::getString(QStringLiteral("missing")), std::nullopt);

    // Another QSettings on the same file (a later run) reads the same text.
    QSettings raw(_file, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("oran")).toString(), QStringLiteral("7.0"));
    // The quotes are part of the stored text. Without them the string "true" and the flag true
    // would look the same.
    QCOMPARE(raw.value(QStringLiteral("app_theme_mode")).toString(), QStringLiteral("\"dark\""));
}

void tst_PlatformPreferences::otherKindReadsAsAbsent_data()
{
    QTest::addColumn<QString>("stored");   // kind written
    QTest::addColumn<QString>("read");     // kind asked for
    QTest::addColumn<bool>("present");
    const QStringList kinds{"string", "bool", "int", "double", "list"};
    // Each kind is read as each kind, 25 rows. Six are present: the five where both match, and an
    // int read as a double, which loses nothing. The reverse, a double read as an int, is absent
    // even for 12.0.
    for (const QString &stored : kinds)
        for (const QString &read : kinds)
            QTest::addRow("%s as %s", qPrintable(stored), qPrintable(read))
                << stored << read << (stored == read || (stored == "int" && read == "double"));
}

void tst_PlatformPreferences::otherKindReadsAsAbsent()
{
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QFETCH(bool, present);
    const QString key = QStringLiteral("k");
    // Apart from the flag, the values are all built from 12, so a getter that merely converts text
    // would wrongly find a number in the string.
    if (stored == "string")
        Preferences::setString(key, QStringLiteral("12"));
    else if (stored == "bool")
        Preferences::setBool(key, true);
    else if (stored == "int")
        Preferences::setInt(key, 12);
    else if (stored == "double")
        Preferences::setDouble(key, 12.0);
    else
        Preferences::setStringList(key, {"12"});

    bool got = false;
    if (read == "string")
        got = Preferences::getString(key).has_value();
    else if (read == "bool")
        got = Preferences::getBool(key).has_value();
    else if (read == "int")
        got = Preferences::getInt(key).has_value();
    else if (read == "double")
        got = Preferences::getDouble(key).has_value();
    else
        got = Preferences::getStringList(key).has_value();
    QCOMPARE(got, present);
    // Absent here means of another kind, not deleted: the refused read leaves the key in place.
    QVERIFY(Preferences::contains(key));
}

// The lines are raw INI text, so two layers of quoting meet. QSettings takes off the outer quotes
// and the backslashes, which turns the second row into "dark" with its quotes, and the string
// getter then removes those. The first row has no inner quotes and so is no string.
void tst_PlatformPreferences::handEditedValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("expected");   // invalid: absent
    QTest::newRow("plain word as text") << QByteArray("k=dark") << "string" << QVariant();
    QTest::newRow("quoted text") << QByteArray("k=\"\\\"dark\\\"\"") << "string" << QVariant(QStringLiteral("dark"));
    // Only the words count as a flag; a number is not converted.
    QTest::newRow("1 as flag") << QByteArray("k=1") << "bool" << QVariant();
    QTest::newRow("true as flag") << QByteArray("k=true") << "bool" << QVariant(true);
    QTest::newRow("decimal as int") << QByteArray("k=12.5") << "int" << QVariant();
    // Above 2147483647, the largest int, which the next row shows is still accepted. The value
    // must not wrap or be cut to fit.
    QTest::newRow("too large for int") << QByteArray("k=99999999999") << "int" << QVariant();
    QTest::newRow("int") << QByteArray("k=2147483647") << "int" << QVariant(2147483647);
    QTest::newRow("words as int") << QByteArray("k=abc") << "int" << QVariant();
    // An empty text is not zero.
    QTest::newRow("empty as double") << QByteArray("k=") << "double" << QVariant();
    // One entry that is not a string makes the whole list absent, instead of being skipped or
    // converted.
    QTest::newRow("list with a number") << QByteArray("k=\"[\\\"1\\\",2]\"") << "list" << QVariant();
    QTest::newRow("broken list") << QByteArray("k=\"[\\\"1\\\"\"") << "list" << QVariant();
}

void tst_PlatformPreferences::handEditedValues()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, kind);
    QFETCH(QVariant, expected);
    // QSettings keeps keys without a group in the General section, so the line has to stand under
    // that heading to be found as "k".
    writeFile("[General]\n" + line + "\n");
    const QString key = QStringLiteral("k");
    // Stays invalid when the getter finds nothing, which is what the rows with an empty QVariant
    // expect.
    QVariant got;
    if (kind == "string") {
        if (auto v = Preferences::getString(key))
            got = *v;
    } else if (kind == "bool") {
        if (auto v = Preferences::getBool(key))
            got = *v;
    } else if (kind == "int") {
        if (auto v = Preferences::getInt(key))
            got = *v;
    } else if (kind == "double") {
        if (auto v = Preferences::getDouble(key))
            got = *v;
    } else if (auto v = Preferences::getStringList(key)) {
        got = *v;
    }
    QCOMPARE(got, expected);
}

void tst_PlatformPreferences::nonFiniteDecimalIsRefused()
{
    QVERIFY(Preferences::setDouble(QStringLiteral("d"), 1.5));
    QVERIFY(!Preferences::setDouble(QStringLiteral("d"), std::numeric_limits<double>::quiet_NaN()));
    QVERIFY(!Preferences::setDouble(QStringLiteral("d"), std::numeric_limits<double>::infinity()));
    // A refused write leaves the earlier value as it was.
    QCOMPARE(Preferences::getDouble(QStringLiteral("d")), std::optional<double>(1.5));
}

void tst_PlatformPreferences::writeThatCannotReachTheDiskFails()
{
    // The file's folder is a plain file: nothing can be written there.
    writeFile("[General]\n");
    // A path below an ordinary file cannot be created by any user, while a read-only folder would
    // not stop an administrator.
    Preferences::setFilePath(_file + QStringLiteral("/prefs.ini"));
    QVERIFY(!Preferences::setString(QStringLiteral("app_theme_mode"), QStringLiteral("dark")));
    // The failed value must not live on in memory, where it would seem saved until the next start.
    QCOMPARE(Preferences::getString(QStringLiteral("app_theme_mode")), std::nullopt);
}

void tst_PlatformPreferences::keysRemoveClear()
{
    Preferences::setBool(QStringLiteral("kres_bildirim:mesaj"), false);
    Preferences::setString(QStringLiteral("ai_active_provider"), QStringLiteral("groq"));
    QStringList keys = Preferences::keys();
    // Sorted because the test does not rely on the order in which keys are listed.
    keys.sort();
    QCOMPARE(keys, (QStringList{"ai_active_provider", "kres_bildirim:mesaj"}));
    // A stored false is a value and must not be taken for an absent one.
    QCOMPARE(Preferences::getBool(QStringLiteral("kres_bildirim:mesaj")), std::optional<bool>(false));

    QVERIFY(Preferences::remove(QStringLiteral("ai_active_provider")));
    QVERIFY(!Preferences::contains(QStringLiteral("ai_active_provider")));
    // Removing a key that is not there counts as success: the wanted state is already reached.
    QVERIFY(Preferences::remove(QStringLiteral("never there")));
    Preferences::clear();
    QVERIFY(Preferences::keys().isEmpty());
    QVERIFY(!QSettings(_file, QSettings::IniFormat).contains(QStringLiteral("kres_bildirim:mesaj")));
}

void tst_PlatformPreferences::batchWritesItsChangesInOrder()
{
    Preferences::setString(QStringLiteral("login_remember_pass_Veli Girişi"), QStringLiteral("eski"));
    Preferences::setString(QStringLiteral("login_remember_user_Veli Girişi"), QStringLiteral("eski@x"));
    Preferences::Batch batch;
    // The user key is removed and then set, so the set has to win; the password key is only
    // removed and has to be gone. Running the removals after the writes would lose the new
    // address.
    batch.setBool(QStringLiteral("login_remember_flag_Veli Girişi"), true)
        .remove(QStringLiteral("login_remember_pass_Veli Girişi"))
        .remove(QStringLiteral("login_remember_user_Veli Girişi"))
        .setString(QStringLiteral("login_remember_user_Veli Girişi"), QStringLiteral("veli@örnek.com"));
    QVERIFY(batch.commit());
    // What another reader of the file finds: every change, the later one winning.
    QSettings raw(_file, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("login_remember_flag_Veli Girişi")).toString(), QStringLiteral("true"));
    QVERIFY(!raw.contains(QStringLiteral("login_remember_pass_Veli Girişi")));
    QCOMPARE(Preferences::getString(QStringLiteral("login_remember_user_Veli Girişi")),
             std::optional<QString>(QStringLiteral("veli@örnek.com")));

    // A write that cannot reach the disk fails as a whole.
    writeFile("[General]\n");
    Preferences::setFilePath(_file + QStringLiteral("/prefs.ini"));
    // The batch is a temporary that lives to the end of the statement, long enough for the chained
    // commit.
    QVERIFY(!Preferences::Batch().setBool(QStringLiteral("a"), true).commit());
    QCOMPARE(Preferences::getBool(QStringLiteral("a")), std::nullopt);
}

void tst_PlatformPreferences::damagedFileStillTakesWrites_data()
{
    // Files QSettings reads with a format error.
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("line without a value") << QByteArray("k\n");
    QTest::newRow("unclosed section") << QByteArray("[General\nk=1\n");
    // The length is given because a QByteArray made from the literal alone would end at the first
    // zero and be empty.
    QTest::newRow("zero bytes") << QByteArray("\0\0\0", 3);
}

void tst_PlatformPreferences::damagedFileStillTakesWrites()
{
    QFETCH(QByteArray, contents);
    writeFile(contents);
    QVERIFY(Preferences::setBool(QStringLiteral("onboarding_completed_v1"), true));
    QCOMPARE(Preferences::getBool(QStringLiteral("onboarding_completed_v1")), std::optional<bool>(true));
    // A second write after the first shows that the repaired file can be extended without losing
    // the earlier value.
    QVERIFY(Preferences::setInt(QStringLiteral("veli_aktif_cocuk_id"), 5));
    // The file was rewritten in good form and a later run reads both values.
    QSettings later(_file, QSettings::IniFormat);
    QCOMPARE(later.status(), QSettings::NoError);
    QCOMPARE(later.value(QStringLiteral("onboarding_completed_v1")).toString(), QStringLiteral("true"));
    QCOMPARE(later.value(QStringLiteral("veli_aktif_cocuk_id")).toString(), QStringLiteral("5"));
}

void tst_PlatformPreferences::defaultFileIsInTheConfigFolder()
{
    Preferences::setFilePath({});
    // Test mode moves the standard folders elsewhere while the path is worked out. It is switched
    // off again before the checks, so the path may lie under the test folder and not under the
    // location asked for below; hence the second condition.
    QStandardPaths::setTestModeEnabled(true);
    const QString path = Preferences::filePath();
    QStandardPaths::setTestModeEnabled(false);
    QVERIFY(path.endsWith(QStringLiteral(".ini")));
    QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) ||
            path.contains(QStringLiteral("qttest")));
}

// Nothing here needs a window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_PlatformPreferences)
#include "tst_platform_preferences.moc"
