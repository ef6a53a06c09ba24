// User preferences of the installation: reading rules of the box "user_prefs", clamping of the
// font scale, the stop at a value of the wrong kind, and what a change stores.
#include "app/core/preferences/user_preferences.h"
#include "platform/reactive/di.h"
#include "platform/storage/box_store.h"
#include "support/platform/platform_sandbox.h"

#include <QTest>
#include <boost/json.hpp>

// QFETCH and addColumn carry their values through Qt's meta-type system, so the JSON object must
// be declared to it before it can be a column.
Q_DECLARE_METATYPE(boost::json::object)

namespace {

// Reads one key straight from the box, past the controller, so the tests see what was really
// written. A missing key yields the text "<absent>", which makes a failed comparison readable.
boost::json::value stored(const char *key)
{
    auto box = BoxStore::open(QStringLiteral("user_prefs"));
    return box->get(QString::fromLatin1(key)).value_or(boost::json::value("<absent>"));
}

} // namespace

// Checks the preferences controller against the box it reads from. fresh() prepares a box and
// returns a controller that has read it, the tests look at or change its fields, and stored()
// shows what the box holds afterwards. Each test has its own sandbox.
class tst_SessionPrefs : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformSandbox> m_sandbox;

    // The order matters: the old instance is dropped, the box is filled, and only then is the
    // controller requested, so that it starts from this content. The reference is good until the
    // next Di::reset().
    UserPreferencesController &fresh(const boost::json::object &content)
    {
        Di::reset();
        auto box = BoxStore::open(QStringLiteral("user_prefs"));
        box->clear();
        // The key is a view with a length, so the size is passed along and no terminating zero is
        // needed.
        for (const auto &member : content)
            box->put(QString::fromUtf8(member.key().data(), qsizetype(member.key().size())), member.value());
        return UserPreferencesController::instance();
    }

private Q_SLOTS:
    void init() { m_sandbox = std::make_unique<PlatformSandbox>(); }
    void cleanup()
    {
        // The container is emptied while the sandbox still exists, so objects that use the storage
        // are gone before it is.
        Di::reset();
        m_sandbox.reset();
    }

    void reading_data()
    {
        QTest::addColumn<boost::json::object>("box");
        QTest::addColumn<QString>("expected");   // themeMode|sidebar|pane|density|language|sound|motion|scale

        // This row states every default. The rows below differ from it only where a stored value
        // was accepted or clamped.
        QTest::newRow("empty box") << boost::json::object{} << "system|0|720|comfortable|tr|0|0|1";
        QTest::newRow("all stored") << boost::json::object{{"themeMode", 2}, {"sidebarCollapsed", true},
                                                           {"detailPaneWidth", 640.5}, {"density", 1},
                                                           {"language", "en"}, {"soundEnabled", true},
                                                           {"reduceMotion", true}, {"fontScale", 1.2}}
                                    << "dark|1|640.5|compact|en|1|1|1.2";
        // A scale out of range is moved to the nearest limit, 1.4 or 0.85, whereas an unknown
        // index in the rows after it falls back to the default.
        QTest::newRow("font scale 2 clamped") << boost::json::object{{"fontScale", 2}} << "system|0|720|comfortable|tr|0|0|1.4";
        QTest::newRow("font scale 0.5 clamped") << boost::json::object{{"fontScale", 0.5}} << "system|0|720|comfortable|tr|0|0|0.85";
        QTest::newRow("theme index 3") << boost::json::object{{"themeMode", 3}} << "system|0|720|comfortable|tr|0|0|1";
        QTest::newRow("density 7") << boost::json::object{{"density", 7}} << "system|0|720|comfortable|tr|0|0|1";
        // A whole number is accepted for the width although the field can hold fractions. Only a
        // different kind of value stops the reading.
        QTest::newRow("pane width integer") << boost::json::object{{"detailPaneWidth", 600}} << "system|0|600|comfortable|tr|0|0|1";
        // A text under "density" stops the reading: the later keys keep their defaults.
        QTest::newRow("density text stops") << boost::json::object{{"themeMode", 1}, {"sidebarCollapsed", true},
                                                                   {"density", "compact"}, {"language", "en"},
                                                                   {"soundEnabled", true}, {"fontScale", 1.3}}
                                            << "light|1|720|comfortable|tr|0|0|1";
        // The number 1 is not taken as true. It stops the reading at the flag, so the valid
        // language "en" behind it is not reached and "tr" remains.
        QTest::newRow("flag as number stops") << boost::json::object{{"sidebarCollapsed", 1}, {"language", "en"}}
                                              << "system|0|720|comfortable|tr|0|0|1";
    }

    void reading()
    {
        QFETCH(boost::json::object, box);
        QFETCH(QString, expected);
        auto &p = fresh(box);
        const QString mode = p.themeMode.peek() == ThemeMode::system ? QStringLiteral("system")
            : p.themeMode.peek() == ThemeMode::dark                 ? QStringLiteral("dark")
                                                                     : QStringLiteral("light");
        // Joins all eight preferences into one text, so a single comparison shows each deviation.
        // Flags become 0 or 1, and QString::number drops needless decimals: 1.0 reads "1" and
        // 640.5 stays "640.5".
        const QString got = QStringList{mode,
                                        QString::number(int(p.sidebarCollapsed.peek())),
                                        QString::number(p.detailPaneWidth.peek()),
                                        p.density.peek() == AppDensity::compact ? QStringLiteral("compact")
                                                                               : QStringLiteral("comfortable"),
                                        p.language.peek(),
                                        QString::number(int(p.soundEnabled.peek())),
                                        QString::number(int(p.reduceMotion.peek())),
                                        QString::number(p.fontScale.peek())}
                                .join(QLatin1Char('|'));
        QCOMPARE(got, expected);
        // Reading never writes back: a clamped or refused value stays as it was.
        for (const auto &member : box)
            QCOMPARE(stored(member.key().data()), member.value());
    }

    // Each change is looked up in the box directly after the assignment, without waiting, so
    // storing has to happen within the change itself.
    void changesAreStored()
    {
        auto &p = fresh({});
        // The setter returns the value it really applied. 1.6 is cut to 1.4, and the box receives
        // the clamped number, not the requested one.
        QCOMPARE(p.setFontScale(1.6), 1.4);
        QCOMPARE(stored("fontScale"), boost::json::value(1.4));
        QCOMPARE(p.setFontScale(0.2), 0.85);
        QCOMPARE(stored("fontScale"), boost::json::value(0.85));
        p.density = AppDensity::compact;
        // Enumerations are stored as their index: compact is 1 here, and dark is 2 below, the same
        // numbers the reading rows use.
        QCOMPARE(stored("density"), boost::json::value(1));
        p.themeMode = ThemeMode::dark;
        QCOMPARE(stored("themeMode"), boost::json::value(2));
        p.language = QStringLiteral("en");
        QCOMPARE(stored("language"), boost::json::value("en"));
        p.sidebarCollapsed = true;
        QCOMPARE(stored("sidebarCollapsed"), boost::json::value(true));

        // The next run reads what was stored.
        Di::reset();
        // The controller is requested again after the reset, and p is not used past it. The scale
        // read back is 0.85, the later of the two writes.
        auto &again = UserPreferencesController::instance();
        QCOMPARE(again.density.peek(), AppDensity::compact);
        QCOMPARE(again.fontScale.peek(), 0.85);
        QCOMPARE(again.themeMode.peek(), ThemeMode::dark);
    }

    void oneInstance()
    {
        auto &a = UserPreferencesController::instance();
        auto &b = UserPreferencesController::instance();
        // The addresses are compared, not the contents, since two equal copies would each keep
        // their own state.
        QCOMPARE(&a, &b);
        QVERIFY(a.hasBox());
    }
};

QTEST_MAIN(tst_SessionPrefs)
#include "tst_session_prefs.moc"
