// Start-up: the window's size on each kind of display, the whole sequence against a host
// window (frameless, minimum size, first route, hand-over to a running instance), the
// translation tables, the staff cache box, screen visits and the text scale of the root view.
#include "support/page_fixture.h"

#include "app/core/deep_link/deep_link_source.h"
#include "app/core/preferences/user_preferences.h"
#include "app/core/theme/app_assets.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/ui/app_text.h"
#include "app/i18n/app_translations.h"
#include "app/modules/kres/services/personel_cache_service.h"
#include "app/services/aktivite_takip_service.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "main.h"
#include "platform/host/host_services.h"
#include "platform/i18n/translations.h"
#include "platform/overlay/dialog_host.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/box_store.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFontDatabase>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace PageFixture;

// Lets the optional geometry be a test data column, which addColumn() and QFETCH need.
Q_DECLARE_METATYPE(std::optional<DisplayGeometry>)

class tst_SessionStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { PageFixture::initSession(); }
    void init() { reset(); }

    // The expected size is 94 % of the visible area, with each side capped separately at 1280 and
    // 800. For 1920 x 1040 that would be 1804.8 x 977.6, so both caps apply; for 1280 x 680 it is
    // 1203.2 x 639.2, below both.
    void windowSize_data()
    {
        QTest::addColumn<std::optional<DisplayGeometry>>("display");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("1920 x 1040 visible") << std::optional(DisplayGeometry{{1920, 1080}, QSizeF(1920, 1040)})
                                             << QSizeF(1280, 800);
        QTest::newRow("1280 x 680 visible") << std::optional(DisplayGeometry{{1280, 720}, QSizeF(1280, 680)})
                                            << QSizeF(1203.2, 639.2);
        // The result may fall below the window's minimum of 400 x 600, since computeSize() does
        // not apply that limit.
        QTest::newRow("380 x 500 visible") << std::optional(DisplayGeometry{{380, 540}, QSizeF(380, 500)})
                                           << QSizeF(357.2, 470);
        // Without a visible area the full display size is used: 0.94 x 1000 = 940 and 0.94 x 700 =
        // 658.
        QTest::newRow("no visible area") << std::optional(DisplayGeometry{{1000, 700}, std::nullopt}) << QSizeF(940, 658);
        // With no display at all the size is the upper limit itself.
        QTest::newRow("display not asked") << std::optional<DisplayGeometry>() << QSizeF(1280, 800);
    }

    void windowSize()
    {
        QFETCH(std::optional<DisplayGeometry>, display);
        QFETCH(QSizeF, size);
        // The sizes are fractions that binary floating point cannot hold exactly, so they are
        // compared with a relative tolerance.
        const QSizeF got = WindowOptions::computeSize(display);
        QVERIFY2(qFuzzyCompare(got.width(), size.width()) && qFuzzyCompare(got.height(), size.height()),
                 qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
    }

    // Runs the real start in this process on a plain widget. Most checks come straight after
    // run(), before events are processed, so they cover what it sets up synchronously; the staff
    // cache box opens later and is polled.
    void startsOnTheHostWindow()
    {
        QWidget window;
        HostServices services;
        services.dataDir = AppAssets::dataDir();
        services.window = &window;
        QCOMPARE(AppStartup::run(services), 0);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window.minimumSize(), QSize(400, 600));
        QCOMPARE(window.windowTitle(), QStringLiteral("Zivezov Idar"));
        // The actual size depends on the display of the machine that runs the test, so only the
        // upper limit is checked.
        QVERIFY(window.width() <= 1280 && window.height() <= 800);
        auto *app = window.findChild<ZandrelApp *>();
        QVERIFY(app);
        QCOMPARE(app->navigator()->currentRoute(), QStringLiteral("/splash"));
        // target() gives a non-null pointer only if the std::function holds exactly a plain void
        // function pointer; an empty one or a lambda would give null.
        QCOMPARE(ApiBase::onSessionExpired.target<void (*)()>() != nullptr, true);
        QVERIFY(UserPreferencesController::registered());
        QCOMPARE(Translations::locale(), QStringLiteral("tr_TR"));
        window.show();
        shot(&window, QStringLiteral("startup_splash"));
        // After the first frame the staff cache box is open.
        QTRY_VERIFY(PersonelCacheService::isOpen());
        // The router is a singleton that outlives this test's window, so its source is taken away
        // before the locals go.
        DeepLinkRouter::instance().setSource(nullptr);
    }

    // This process plays the running instance and a child the second start. The link has to arrive
    // here, and the child has to end with the hand-over code instead of opening a window of its
    // own.
    void secondStartHandsItsLinkOver()
    {
        // The process id keeps test runs that overlap from reaching each other's channel.
        const QString name = QStringLiteral("zandrel-startup-") + QString::number(QCoreApplication::applicationPid());
        LocalLinkChannel::setServerNameForTests(name);
        LocalLinkChannel running(std::nullopt);
        QVERIFY(running.startServer());
        QList<QUrl> received;
        running.listen([&received](const QUrl &u) { received.append(u); });
        // The running instance answers from its own event loop; here a helper process plays the
        // second start, so that this one keeps answering.
        QProcess second;
        // Starts this same executable; main() recognises the flag and its two values and runs the
        // real entry instead of the suite.
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--second-start"), name, QStringLiteral("zandrel://app/kres/mesajlar")});
        QVERIFY(second.waitForStarted());
        // Polling keeps this process's event loop turning so that it can answer the child. A
        // blocking waitForFinished() would stop that loop.
        QTRY_COMPARE(second.state(), QProcess::NotRunning);
        QCOMPARE(second.exitCode(), kZandrelEntryHandedOver);
        QCOMPARE(received.size(), 1);
        // In this link "app" is the host part of the URL, so the path starts at "/kres".
        QCOMPARE(received.first().path(), QStringLiteral("/kres/mesajlar"));
        LocalLinkChannel::setServerNameForTests(QString());
    }

    // The bundled fonts and the caches wait for the splash's first frame (which draws no text
    // and reads no cache), or for the first other page if that comes sooner (a window started
    // minimised never paints the splash). Each case runs in a process of its own: this one
    // registered the fonts long ago.
    void firstFrameComesBeforeFontsAndCaches_data()
    {
        // The mode goes unchanged to the child, where main() reads it.
        QTest::addColumn<QString>("mode");
        QTest::newRow("after the splash's first frame") << QStringLiteral("frame");
        QTest::newRow("before a page that comes sooner") << QStringLiteral("route");
    }

    void firstFrameComesBeforeFontsAndCaches()
    {
        QFETCH(QString, mode);
        // Each row gets an empty home of its own, so the child finds no caches from an earlier run
        // and leaves the user's own data alone.
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        // Keeps the child's requests on this machine, so the result does not depend on a real
        // backend.
        env.insert(QStringLiteral("ZANDREL_API_BASE_URL"), QStringLiteral("http://127.0.0.1:9/api"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fonts"), mode});
        // Longer than the child's own 10 s limit, so the child can report its reason before this
        // wait gives up. Blocking is fine here because the child needs no answer from this
        // process.
        QVERIFY(child.waitForFinished(30000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    }

    // Works on tables in a temporary data directory first, then on the bundled ones. Values that
    // are not strings have to come out as text: numbers as written, lists and objects as compact
    // JSON.
    void translations()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("assets/i18n"));
        // The file closes when the lambda returns, which flushes it before the tables are read.
        const auto write = [&dir](const char *file, const QByteArray &text) {
            QFile f(QDir(dir.path()).filePath(QStringLiteral("assets/i18n/") + QString::fromLatin1(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write("tr.json", R"({"app.title": "Zivezov Idar", "sayi": 7, "oran": 7.5, "liste": [1, "a"], "nesne": {"a": 1}})");
        write("en.json", R"({"app.title": "Zivezov Idar EN"})");
        // The data directory is shared static state, so it is kept here and put back before the
        // bundled tables are loaded.
        const QString saved = AppAssets::dataDir();
        AppAssets::setDataDir(dir.path());
        AppTranslations::_resetForTests();
        // After the reset a table stays empty until load() has run.
        QVERIFY(AppTranslations::keys().value(QStringLiteral("tr_TR")).isEmpty());
        QVERIFY(AppTranslations::keys().value(QStringLiteral("en_US")).isEmpty());
        QCoro::waitFor(AppTranslations::load());
        const auto tr = AppTranslations::keys().value(QStringLiteral("tr_TR"));
        // One entry for each top-level key: "nesne" counts once and its inner key is not flattened
        // into the table.
        QCOMPARE(tr.size(), 5);
        QCOMPARE(tr.value(QStringLiteral("sayi")), QStringLiteral("7"));
        QCOMPARE(tr.value(QStringLiteral("oran")), QStringLiteral("7.5"));
        QCOMPARE(tr.value(QStringLiteral("liste")), QStringLiteral("[1,\"a\"]"));
        QCOMPARE(tr.value(QStringLiteral("nesne")), QStringLiteral("{\"a\":1}"));
        QCOMPARE(AppTranslations::keys().value(QStringLiteral("en_US")).value(QStringLiteral("app.title")),
                 QStringLiteral("Zivezov Idar EN"));
        // A table that is not an object fails the load.
        write("en.json", R"(["x"])");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, AppTranslations::_readLocale(QStringLiteral("assets/i18n/en.json")));
        // A missing file fails in the same way as a malformed one, not as an empty table.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, AppTranslations::_readLocale(QStringLiteral("assets/i18n/yok.json")));
        AppAssets::setDataDir(saved);
        // The bundled tables are objects.
        AppTranslations::_resetForTests();
        QCoro::waitFor(AppTranslations::load());
        QVERIFY(!AppTranslations::keys().value(QStringLiteral("tr_TR")).isEmpty());
    }

    void staffCacheBox()
    {
        PersonelCacheService::_resetForTests();
        // The log is emptied first, so the line looked for below can only come from this init().
        devLog().clear();
        QCoro::waitFor(PersonelCacheService::init());
        QVERIFY(PersonelCacheService::isOpen());
        QVERIFY(logged(QStringLiteral("CACHE|PersonelCache init OK (entries=0)")));
        // The value is a JSON string with the text "[]", not an array. This single entry is what
        // tells the same box from a new, empty one after the second init().
        PersonelCacheService::box()->put(QStringLiteral("kkull_1_personel_data"), boost::json::value("[]"));
        // Opening again keeps the same box.
        QCoro::waitFor(PersonelCacheService::init());
        QCOMPARE(PersonelCacheService::box()->count(), 1);
        QCoro::waitFor(PersonelCacheService::clearAll());
        QCOMPARE(PersonelCacheService::box()->count(), 0);
        // Off: clearing does nothing and fails nothing.
        PersonelCacheService::_resetForTests();
        // Clearing must not open the box as a side effect, which the next line checks.
        QCoro::waitFor(PersonelCacheService::clearAll());
        QVERIFY(!PersonelCacheService::isOpen());
    }

    // Tracking starts after the first page is open, so the visit to "/veli/login" is the first
    // navigation it sees.
    void screenVisits()
    {
        Shell shell;
        shell.open(QStringLiteral("/role-selection"));
        AktiviteTakip::instance().baslat();
        auto navigation = shell.navigator->toNamed(QStringLiteral("/veli/login"));
        Q_UNUSED(navigation)
        shell.settle();
        QCOMPARE(AktiviteTakip::instance().ekran(), QStringLiteral("/veli/login"));
        // Opening and closing a dialog is no screen visit.
        auto *content = new QWidget;
        content->resize(200, 100);
        auto dialog = DialogHost::show(content);
        // The screen is already right before the dialog opens, so polling would succeed at once. A
        // fixed wait gives a wrongly reported visit time to arrive; the one after closing does the
        // same.
        QTest::qWait(50);
        QCOMPARE(AktiviteTakip::instance().ekran(), QStringLiteral("/veli/login"));
        DialogHost::closeAll();
        QTest::qWait(300);
        QCOMPARE(AktiviteTakip::instance().ekran(), QStringLiteral("/veli/login"));
        // The tracker is a singleton, so it is stopped here and does not follow the navigations of
        // later tests.
        QCoro::waitFor(AktiviteTakip::instance().durdur());
    }

    // Changes the scale while a text already exists, so the new size must reach it without the
    // text being rebuilt.
    void fontScaleScalesEveryText()
    {
        auto *prefs = &UserPreferencesController::instance();
        prefs->setFontScale(1.0);
        QWidget window;
        window.resize(1280, 800);
        auto *layout = new QVBoxLayout(&window);
        auto *app = new ZandrelApp(&window);
        layout->addWidget(app);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A child of the app widget, because the scale under test belongs to that root view.
        auto *probe = new AppText(QStringLiteral("Örnek"), [](const AppThemeContext &t) { return t.text().bodyMedium; }, app);
        const double base = probe->resolvedStyle().size;
        prefs->setFontScale(1.4);
        QTRY_COMPARE(probe->resolvedStyle().size, base * 1.4);
        prefs->setFontScale(0.85);
        // Measured against the size at scale 1.0, so scales must replace each other and not
        // multiply: a base of 14 gives 19.6 at 1.4 and then 11.9 at 0.85, not 16.66.
        QTRY_COMPARE(probe->resolvedStyle().size, base * 0.85);
        // Deleted by hand ahead of the window, and the probe goes with it, so the events this
        // leaves behind can be delivered inside the test.
        delete app;
        // The navigation to the splash it opened ends with it and answers from the event loop.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The executable has three uses, told apart by argument count and flag: the second start, a font
// case, or the suite. The helper branches return before the suite's QApplication is made, as a
// process may hold only one at a time.
int main(int argc, char *argv[])
{
    // The second start of the hand-over test: runs the real entry with a link argument.
    if (argc == 4 && qstrcmp(argv[1], "--second-start") == 0) {
        QApplication app(argc, argv);
        // Has to come before run(), so that the entry looks for the parent's channel under this
        // name.
        LocalLinkChannel::setServerNameForTests(QString::fromLocal8Bit(argv[2]));
        QWidget window;
        HostServices services;
        services.window = &window;
        services.arguments = {QString::fromLocal8Bit(argv[3])};
        // The result becomes the exit code, which the parent compares with
        // kZandrelEntryHandedOver. No event loop is started, so the hand-over has to be complete
        // when run() returns.
        return AppStartup::run(services);
    }
    // The font cases: the real entry, then the fonts seen before and after.
    if (argc == 3 && qstrcmp(argv[1], "--fonts") == 0) {
        QApplication app(argc, argv);
        const bool byRoute = qstrcmp(argv[2], "route") == 0;
        // The icon font stands for the whole bundled set.
        const auto bundled = [] { return AppFonts::iconFontAvailable(); };
        QWidget window;
        HostServices services;
        services.dataDir = AppAssets::dataDir();
        services.window = &window;
        // Asked before any event is processed, so neither set-up may happen inside run() itself. A
        // failed start ends here too, with the same message.
        if (AppStartup::run(services) != 0 || bundled() || CacheService::isOpen()) {
            std::fprintf(stderr, "the fonts or the cache were set up before the first frame\n");
            return 1;
        }
        // In the route case the window is never shown, so no first frame can trigger the set-up
        // and only the navigation can.
        if (byRoute) {
            auto navigation = Router::offAllNamed(QStringLiteral("/role-selection"));
            Q_UNUSED(navigation)
        } else {
            window.show();
        }
        const auto ready = [&] { return bundled() && CacheService::isOpen(); };
        QDeadlineTimer deadline(10000);
        // Events are handled in passes of at most 20 ms, so both the condition and the deadline
        // are looked at again often.
        while (!ready() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Tests the condition and not the deadline, so a set-up that completes in the last pass
        // still counts.
        if (!ready()) {
            std::fprintf(stderr, "the fonts or the cache were never set up\n");
            return 1;
        }
        return 0;
    }
    QApplication app(argc, argv);
    tst_SessionStartup suite;
    // The arguments go on to Qt Test, so its usual options work, and the exit code is 0 only if no
    // test failed.
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_session_startup.moc"
