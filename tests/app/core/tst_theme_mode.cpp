/*
 * Checks how the theme mode is stored and read back, and what the light and dark base themes and
 * system bar styles contain. The controller takes its mode from preferences when it is registered,
 * so a test writes the preference first and registers afterwards. Changes then go the other way:
 * setMode() and toggle() write the word back. The controller, the platform's dark flag and the
 * preferences outlive a single test, so cleanup() resets all three after each data row.
 */
#include "app/core/theme/app_theme.h"
#include "app/core/theme/color_scale.h"
#include "app/core/theme/theme_controller.h"
#include "platform/reactive/di.h"
#include "platform/storage/preferences.h"
#include "support/page_fixture.h"

#include <QSignalSpy>
#include <QTest>

class tst_ThemeMode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { PageFixture::initCore(); }
    void cleanup()
    {
        // Dropping the registered controller makes the next registerPermanent() read the
        // preferences again; otherwise the mode of one row would leak into the next.
        Di::reset();
        ThemeController::platformDark() = false;
        Preferences::clear();
    }

    void storedMode_data()
    {
        QTest::addColumn<QString>("stored");  // empty: absent
        QTest::addColumn<int>("mode");
        QTest::newRow("absent") << QString() << int(ThemeMode::light);
        QTest::newRow("light") << QStringLiteral("light") << int(ThemeMode::light);
        QTest::newRow("dark") << QStringLiteral("dark") << int(ThemeMode::dark);
        QTest::newRow("system") << QStringLiteral("system") << int(ThemeMode::system);
        // Matching is case-sensitive: a word that is not recognised falls back to light, just as a
        // missing one does.
        QTest::newRow("other word") << QStringLiteral("Dark") << int(ThemeMode::light);
    }
    void storedMode()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        // The "absent" row leaves the key unset, so it covers a missing preference and not an
        // empty stored string.
        if (!stored.isEmpty()) Preferences::setString(QStringLiteral("app_theme_mode"), stored);
        QCOMPARE(int(ThemeController::registerPermanent().mode.peek()), mode);
    }

    void systemFollowsPlatform()
    {
        Preferences::setString(QStringLiteral("app_theme_mode"), QStringLiteral("system"));
        ThemeController::platformDark() = false;
        ThemeController &tc = ThemeController::registerPermanent();
        QVERIFY(!tc.isDark());
        // The flag changes after registration and nothing is called on the controller, so isDark()
        // has to take the platform's value at the time of the call while the mode is system.
        ThemeController::platformDark() = true;
        QVERIFY(tc.isDark());
        // toggle from system while the platform is dark goes light and stores it.
        tc.toggle();
        QCOMPARE(tc.mode.peek(), ThemeMode::light);
        QCOMPARE(Preferences::getString(QStringLiteral("app_theme_mode")).value_or(QString()),
                 QStringLiteral("light"));
    }

    void setModeStoresWord_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("word");
        QTest::newRow("dark") << int(ThemeMode::dark) << QStringLiteral("dark");
        QTest::newRow("system") << int(ThemeMode::system) << QStringLiteral("system");
        QTest::newRow("light") << int(ThemeMode::light) << QStringLiteral("light");
    }
    void setModeStoresWord()
    {
        QFETCH(int, mode);
        QFETCH(QString, word);
        ThemeController &tc = ThemeController::registerPermanent();
        int notified = 0;
        Subscription sub = tc.mode.listen([&notified](ThemeMode) { ++notified; });
        tc.setMode(ThemeMode(mode));
        // With no stored word the controller starts in light. Setting light therefore gives 0
        // notifications, dark or system gives 1, but the word must be stored in all three cases.
        QCOMPARE(notified, mode == int(ThemeMode::light) ? 0 : 1);  // equal values do not notify
        QCOMPARE(Preferences::getString(QStringLiteral("app_theme_mode")).value_or(QString()), word);
        // A new run reads it back.
        sub.cancel();
        Di::reset();
        QCOMPARE(int(ThemeController::registerPermanent().mode.peek()), mode);
    }

    void baseThemeBackgrounds_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("inputFill");
        // Moves the shade 85% of the way to white. For #FDF2F8 the green channel goes from 242 to
        // 242 + 0.85 × 13, about 253.
        const auto mixed = [](const char *shade) { return lerpColor(QColor(shade), Qt::white, 0.85); };
        QTest::newRow("misafir") << int(AppRole::misafir) << QColor("#FFF8F0") << QColor("#FFF8F0");
        QTest::newRow("kres") << int(AppRole::kres) << QColor("#FFF8F0") << QColor("#FFF8F0");
        QTest::newRow("veli") << int(AppRole::veli) << mixed("#FDF2F8") << QColor(Qt::white);
        QTest::newRow("ogretmen") << int(AppRole::ogretmen) << mixed("#F3EFFB") << QColor(Qt::white);
        QTest::newRow("yonetim") << int(AppRole::yonetim) << mixed("#E8F1FB") << QColor(Qt::white);
    }
    void baseThemeBackgrounds()
    {
        QFETCH(int, role);
        QFETCH(QColor, background);
        QFETCH(QColor, inputFill);
        const AppThemeData light = AppTheme::lightTheme(AppRole(role));
        QCOMPARE(light.scaffoldBackground, background);
        QCOMPARE(light.inputFill, inputFill);
        const AppThemeData dark = AppTheme::darkTheme(AppRole(role));
        // The dark background and input fill do not depend on the role, so they are fixed here and
        // not columns of the table.
        QCOMPARE(dark.scaffoldBackground, QColor("#1A1410"));
        QCOMPARE(dark.inputFill, QColor("#2E241C"));
        QCOMPARE(light.fontFamily, QStringLiteral("Quicksand"));
    }

    void baseThemeColours()
    {
        const AppThemeData guest = AppTheme::lightTheme(AppRole::misafir);
        QCOMPARE(guest.colorScheme.primary, QColor("#FF8C42"));  // the guest takes nursery colours
        const AppThemeData admin = AppTheme::darkTheme(AppRole::yonetim);
        QCOMPARE(admin.colorScheme.tertiary, QColor("#F6A461"));
        QCOMPARE(admin.colorScheme.surface, QColor("#241C16"));
        QCOMPARE(admin.colorScheme.error, QColor("#EF5350"));
        QCOMPARE(admin.extensions.size(), 1);  // the base palette alone
    }

    void barStyles()
    {
        QVERIFY(AppTheme::navBarStyle().navigationBarIconsLight);
        QVERIFY(AppTheme::darkBarStyle().navigationBarIconsLight);
        QVERIFY(!AppTheme::lightBarStyle().navigationBarIconsLight);
        QCOMPARE(AppTheme::lightBarStyle().navigationBarColor, QColor("#FFF8F0"));
        // Start-up applies the light style while the stored mode is still loading.
        QCOMPARE(AppTheme::setSystemUI().navigationBarColor, QColor("#FFF8F0"));
        // The controller is registered only after the first setSystemUI() check, so that call has
        // no mode set by this test to go by. From here the stored mode decides the bar colour.
        ThemeController::registerPermanent().setMode(ThemeMode::dark);
        QCOMPARE(AppTheme::setSystemUI().navigationBarColor, QColor("#1A1410"));
    }
};

QTEST_MAIN(tst_ThemeMode)
#include "tst_theme_mode.moc"
