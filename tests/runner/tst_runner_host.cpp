// The host parts that both the Linux and the Windows executable share, and the Linux host
// itself run against a probe in place of the application library.
#include "common/app_library.h"
#include "common/entry_arguments.h"
#include "common/host_config.h"
#include "common/plugin_registrant.h"
#include "common/window_geometry.h"

#include <QtTest/QtTest>

#include <string>
#include <vector>

// Makes the type known to QVariant, which addColumn() and QFETCH use to carry the rows of
// toUtf8(). The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(std::u16string)

namespace {

// The expected order, written out by hand so that it is independent of the host's own table. It
// also yields the plugin lines expected from the probe, so a plugin added or moved in the host has
// to be changed here as well.
const QStringList kPluginOrder{
    QStringLiteral("deep_link_reception"), QStringLiteral("audio_player"),
    QStringLiteral("connectivity_state"), QStringLiteral("file_picking"),
    QStringLiteral("push_messaging_core"), QStringLiteral("credential_store"),
    QStringLiteral("local_time_zone"), QStringLiteral("location_service"),
    QStringLiteral("system_hotkeys"), QStringLiteral("local_user_auth"),
    QStringLiteral("permission_requests"), QStringLiteral("printing_pdf"),
    QStringLiteral("audio_recording"), QStringLiteral("display_information"),
    QStringLiteral("share_sheet"), QStringLiteral("url_launching"),
    QStringLiteral("window_management"),
};

// Notes every registrar asked for and every service switched on.
class RecordingRegistry : public host::PluginRegistry {
public:
    // Writes back into the registry that made it, so `enabled` lists the names in the order in
    // which the services were switched on. The registry owns its registrars, which keeps the
    // reference valid.
    class Registrar : public host::PluginRegistrar {
    public:
        Registrar(RecordingRegistry &owner, QString name)
            : m_owner(owner)
            , m_name(std::move(name))
        {
        }
        void EnablePlatformService() override { m_owner.enabled.append(m_name); }

    private:
        RecordingRegistry &m_owner;
        QString m_name;
    };

    // The name is noted before the refusal is looked up, so a refused plugin still shows in
    // `asked`.
    host::PluginRegistrar *GetRegistrarForPlugin(const char *registrationName) override
    {
        const auto name = QString::fromLatin1(registrationName);
        asked.append(name);
        if (refused.contains(name))
            return nullptr;
        // Held by pointer, because the vector moves its elements as it grows and the caller may
        // still hold a registrar returned earlier.
        registrars.push_back(std::make_unique<Registrar>(*this, name));
        return registrars.back().get();
    }

    // To be filled before RegisterPlatformPlugins() runs; the names in it get a null registrar.
    QStringList refused;
    QStringList asked;
    QStringList enabled;
    std::vector<std::unique_ptr<Registrar>> registrars;
};

QString probeLibrary()
{
    return QString::fromUtf8(ZANDREL_HOST_PROBE);
}

// QFile::copy() neither creates folders nor overwrites a file, so the folder is made first and an
// existing target gives false. The owner's execute bit is added to whatever the source had.
bool copyExecutable(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::copy(from, to)
        && QFile::setPermissions(to, QFile::permissions(from) | QFileDevice::ExeOwner);
}

// A file that cannot be opened gives an empty list, so a marker that was never written fails the
// comparison with the expected lines. Skipping empty parts drops the piece after the final line
// break.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Has to match the probe's own format. Hex keeps spaces and other bytes readable in a failure and
// makes an empty argument visible as `arg []`.
QString hexArg(const QByteArray &utf8)
{
    return QStringLiteral("arg [") + QString::fromLatin1(utf8.toHex()) + u']';
}

} // namespace

class tst_RunnerHost : public QObject {
    Q_OBJECT

private slots:
    // An unpaired surrogate is expected to empty the whole result, not to be replaced or left out:
    // `a`, 0xD83D, `b` gives no bytes at all, not even the `a`.
    void toUtf8_data()
    {
        QTest::addColumn<std::u16string>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << std::u16string() << QByteArray();
        QTest::newRow("plain") << std::u16string(u"--verbose") << QByteArray("--verbose");
        QTest::newRow("turkish") << std::u16string(u"Öğretmen Girişi") << QString::fromUtf16(u"Öğretmen Girişi").toUtf8();
        // U+1F600 is the pair D83D DE00 in UTF-16 and four bytes in UTF-8. The expected literal is
        // split before `b`, which is a hex digit and would otherwise be read as part of the last
        // escape.
        QTest::newRow("pair outside the first plane") << std::u16string(u"a\U0001F600b") << QByteArray("a\xF0\x9F\x98\x80" "b");
        QTest::newRow("lone high surrogate") << std::u16string{u'a', char16_t(0xD83D), u'b'} << QByteArray();
        QTest::newRow("lone high surrogate at the end") << std::u16string{u'a', char16_t(0xD83D)} << QByteArray();
        QTest::newRow("lone low surrogate") << std::u16string{char16_t(0xDE00), u'x'} << QByteArray();
        QTest::newRow("pair in the wrong order") << std::u16string{char16_t(0xDE00), char16_t(0xD83D)} << QByteArray();
    }

    void toUtf8()
    {
        QFETCH(std::u16string, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray::fromStdString(host::ToUtf8(text.c_str())), expected);
    }

    void toUtf8WithoutText()
    {
        QVERIFY(host::ToUtf8(static_cast<const char16_t *>(nullptr)).empty());
    }

    // The list always has one entry per argument after the program name.
    void entryArgumentsFromUtf16()
    {
        const std::u16string program = u"C:\\zandrel\\zandrel.exe";
        const std::u16string plain = u"--open";
        const std::u16string spaced = u"iki kelime";
        const std::u16string broken{u'x', char16_t(0xDC00)};
        const char16_t *onlyProgram[] = {program.c_str()};
        QVERIFY(host::EntryArgumentsFromUtf16(1, onlyProgram).empty());
        // With a count of zero the array must not be touched, since it is null here.
        QVERIFY(host::EntryArgumentsFromUtf16(0, nullptr).empty());
        // The third entry ends in a lone low surrogate and must come back as an empty string in
        // its own place, so that `iki kelime` stays the third argument instead of moving up.
        const char16_t *all[] = {program.c_str(), plain.c_str(), broken.c_str(), spaced.c_str()};
        const auto arguments = host::EntryArgumentsFromUtf16(4, all);
        // The parentheses keep the commas of the initializer list from being taken as macro
        // arguments.
        QCOMPARE(arguments, (std::vector<std::string>{"--open", "", "iki kelime"}));
    }

    // Each row is used twice by validUtf8(): once for the check itself and once as the middle one
    // of three arguments.
    void validUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("abc") << true;
        QTest::newRow("two-byte") << QByteArray("\xC5\x9F") << true;
        QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80") << true;
        // These bytes encode U+10FFFF, the highest code point. The row `past the last plane` is
        // the very next value, U+110000.
        QTest::newRow("last code point") << QByteArray("\xF4\x8F\xBF\xBF") << true;
        QTest::newRow("stray continuation") << QByteArray("\x80") << false;
        // Decoded carelessly, C0 AF gives 0x2F, the slash, which has to be written as one byte.
        // The next row spells the same character in three.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three-byte") << QByteArray("\xE0\x80\xAF") << false;
        // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 may not carry.
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("past the last plane") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("cut short") << QByteArray("a\xE2\x82") << false;
        QTest::newRow("latin-1") << QByteArray("\xFE") << false;
    }

    void validUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(host::IsValidUtf8(std::string_view(bytes.constData(), size_t(bytes.size()))), valid);
        const char *argv[] = {"zandrel", "before", bytes.constData(), "after"};
        const auto arguments = host::EntryArgumentsFromUtf8(4, argv);
        QCOMPARE(arguments.size(), size_t(3));
        QCOMPARE(arguments[0], std::string("before"));
        // Bytes that are not UTF-8 turn into an empty argument; the neighbours checked around it
        // show that nothing shifts.
        QCOMPARE(arguments[1], valid ? bytes.toStdString() : std::string());
        QCOMPARE(arguments[2], std::string("after"));
    }

    // Sizes and positions scale by dpi / 96, so the row for 96 shows the unscaled values.
    void scaledWindowRect_data()
    {
        QTest::addColumn<unsigned>("dpi");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("96") << 96u << QRect(10, 10, 1280, 720);
        // The factor is 1.25: 10 becomes 12.5 and is cut to 12, while 1280 and 720 give exactly
        // 1600 and 900.
        QTest::newRow("120 truncates 12.5") << 120u << QRect(12, 12, 1600, 900);
        QTest::newRow("144") << 144u << QRect(15, 15, 1920, 1080);
        QTest::newRow("192") << 192u << QRect(20, 20, 2560, 1440);
        // The factor is 1.125: 10 becomes 11.25 and is cut to 11, while the width and height come
        // out whole at 1440 and 810.
        QTest::newRow("108 truncates every side") << 108u << QRect(11, 11, 1440, 810);
    }

    void scaledWindowRect()
    {
        QFETCH(unsigned, dpi);
        QFETCH(QRect, expected);
        const auto rect = host::ScaledWindowRect(host::kWindowOrigin, host::kWindowSize, dpi);
        QCOMPARE(QRect(rect.x, rect.y, rect.width, rect.height), expected);
        // Negative origins (a monitor left of the primary one) truncate toward zero too.
        const auto left = host::ScaledWindowRect({-5, -3}, {1, 1}, 120);
        // -5 * 1.25 is -6.25 and -3 * 1.25 is -3.75. Rounding down would give -7 and -4 instead.
        QCOMPARE(QPoint(left.x, left.y), QPoint(-6, -3));
    }

    void pluginsRegisterInOrderEachOnce()
    {
        RecordingRegistry registry;
        host::RegisterPlatformPlugins(registry);
        // Comparing the whole list checks the order, the completeness and that no name is asked
        // for twice.
        QCOMPARE(registry.asked, kPluginOrder);
        // The push-messaging core keeps its place but switches nothing on.
        QStringList expectedEnabled = kPluginOrder;
        expectedEnabled.removeAll(QStringLiteral("push_messaging_core"));
        QCOMPARE(registry.enabled, expectedEnabled);
    }

    void pluginWithoutRegistrarIsSkipped()
    {
        RecordingRegistry registry;
        // The push-messaging core never shows in `enabled`, but refusing it checks that its null
        // registrar is tolerated too.
        registry.refused = {QStringLiteral("system_hotkeys"), QStringLiteral("push_messaging_core")};
        host::RegisterPlatformPlugins(registry);
        QCOMPARE(registry.asked, kPluginOrder);
        QVERIFY(!registry.enabled.contains(QStringLiteral("system_hotkeys")));
        // Two are missing: the refused hotkeys and the core, which switches nothing on in any
        // case. That leaves 15 of 17, so the plugins after a refused one still register.
        QCOMPARE(registry.enabled.size(), kPluginOrder.size() - 2);
    }

    // An empty expected path means that the request was refused.
    void resolveInside_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected");
        QTest::newRow("data folder") << "/opt/zandrel" << "data" << "/opt/zandrel/data";
        QTest::newRow("nested") << "/opt/zandrel" << "data/libapp.so" << "/opt/zandrel/data/libapp.so";
        QTest::newRow("dot segments") << "/opt/zandrel" << "./data/./libapp.so" << "/opt/zandrel/data/libapp.so";
        QTest::newRow("relative folder") << "opt/zandrel" << "data" << "";
        QTest::newRow("empty folder, as when the executable is unknown") << "" << "data" << "";
        // `data` goes down one level and the two `..` go up two, which ends in /opt, outside the
        // folder.
        QTest::newRow("climbs out") << "/opt/zandrel" << "data/../../libapp.so" << "";
        QTest::newRow("absolute part") << "/opt/zandrel" << "/tmp/libapp.so" << "";
        QTest::newRow("nothing") << "/opt/zandrel" << "" << "";
    }

    void resolveInside()
    {
        QFETCH(QString, folder);
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        const auto path = host::ResolveInside(folder.toStdString(), relative.toStdString());
        QCOMPARE(QString::fromStdString(path.string()), expected);
    }

    void executableDirectoryIsTheProgramsOwn()
    {
        QCOMPARE(QString::fromStdString(host::ExecutableDirectory().string()), QCoreApplication::applicationDirPath());
        QCOMPARE(QString::fromStdString(host::AppLibraryPath().string()),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/data/libapp.so"));
    }

    // A library planted in the current directory or on the search path never loads; only an
    // absolute path does.
    void loadsOnlyByAbsolutePath()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString planted = temp.filePath(QStringLiteral("cwd/data/libapp.so"));
        QVERIFY(QDir().mkpath(temp.filePath(QStringLiteral("cwd/data"))));
        QVERIFY(QFile::copy(probeLibrary(), planted));
        const QString marker = temp.filePath(QStringLiteral("marker"));
        // Load() brings the probe into this very process, so the variable is set here and before
        // the first attempt; the probe's constructor reads it while loading.
        qputenv("ZANDREL_PROBE_MARKER", marker.toLocal8Bit());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(temp.filePath(QStringLiteral("cwd"))));
        // From the directory just entered this relative path does name an existing library, so
        // only a refusal by Load() keeps it out.
        const auto relative = host::LoadedLibrary::Load("data/libapp.so");
        const auto bare = host::LoadedLibrary::Load("libapp.so");
        // The folder `empty` is never created: the path is absolute and well formed, but no file
        // is there.
        const auto elsewhere = host::LoadedLibrary::Load(host::ResolveInside(temp.filePath(QStringLiteral("empty")).toStdString(), "data/libapp.so"));
        // Restored before the checks, because a failing QVERIFY returns at once and would leave
        // the process in a folder that is about to be deleted.
        QDir::setCurrent(previous);
        QVERIFY(!relative.IsLoaded());
        QVERIFY(!bare.IsLoaded());
        QVERIFY(!elsewhere.IsLoaded());
        QVERIFY(!relative.Error().empty());
        // The probe's constructor would have created the marker, so its absence shows that none of
        // the three attempts ran any code of the library.
        QVERIFY(!QFile::exists(marker));

        const auto absolute = host::LoadedLibrary::Load(planted.toStdString());
        QVERIFY2(absolute.IsLoaded(), absolute.Error().c_str());
        QVERIFY(absolute.Symbol("zandrel_app_entry"));
        QVERIFY(!absolute.Symbol("no_such_symbol"));
        // A single line: the library was loaded once, and looking up its entry did not call it.
        QCOMPARE(readLines(marker), QStringList{QStringLiteral("loaded")});
        qunsetenv("ZANDREL_PROBE_MARKER");
    }

    // The host itself: a copy of it in a folder without data/ must not pick up a library from
    // where it was started, nor from the library search path.
    void hostIgnoresPlantedLibrary()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString executable = temp.filePath(QStringLiteral("host/zandrel"));
        QVERIFY(copyExecutable(QString::fromUtf8(ZANDREL_HOST_EXECUTABLE), executable));
        QVERIFY(QDir().mkpath(temp.filePath(QStringLiteral("cwd/data"))));
        // Two copies, one for each way of going wrong: `data/libapp.so` taken relative to the
        // working directory, and the bare name found on the search path.
        QVERIFY(QFile::copy(probeLibrary(), temp.filePath(QStringLiteral("cwd/data/libapp.so"))));
        QVERIFY(QFile::copy(probeLibrary(), temp.filePath(QStringLiteral("cwd/libapp.so"))));

        QProcess host;
        auto environment = QProcessEnvironment::systemEnvironment();
        const QString marker = temp.filePath(QStringLiteral("marker"));
        environment.insert(QStringLiteral("ZANDREL_PROBE_MARKER"), marker);
        // Should the planted probe load after all, it ends the host at once.
        environment.insert(QStringLiteral("ZANDREL_PROBE_EXIT"), QStringLiteral("75"));
        // Both folders are listed, so the bare name could be found in either.
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), temp.filePath(QStringLiteral("cwd")) + u':' + temp.filePath(QStringLiteral("cwd/data")));
        host.setProcessEnvironment(environment);
        host.setWorkingDirectory(temp.filePath(QStringLiteral("cwd")));
        host.start(executable, {});
        QVERIFY(host.waitForFinished(60000));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        // Had the probe run, its exit code 75 would have made the host end with kExitOk, as the
        // row `handed over` below shows, so the two outcomes cannot be confused.
        QCOMPARE(host.exitCode(), host::kExitWindowFailed);
        QVERIFY(host.readAllStandardError().contains("cannot load the application library"));
        QVERIFY(!QFile::exists(marker));
    }

    void hostRunsEntryFromItsOwnFolder_data()
    {
        QTest::addColumn<int>("entryCode");
        QTest::addColumn<int>("exitCode");
        // The entry handed its start over to a running instance: nothing to show.
        QTest::newRow("handed over") << 75 << host::kExitOk;
        QTest::newRow("entry failed") << 1 << host::kExitWindowFailed;
    }

    void hostRunsEntryFromItsOwnFolder()
    {
        QFETCH(int, entryCode);
        QFETCH(int, exitCode);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString executable = temp.filePath(QStringLiteral("host/zandrel"));
        QVERIFY(copyExecutable(QString::fromUtf8(ZANDREL_HOST_EXECUTABLE), executable));
        QVERIFY(QDir().mkpath(temp.filePath(QStringLiteral("host/data"))));
        QVERIFY(QFile::copy(probeLibrary(), temp.filePath(QStringLiteral("host/data/libapp.so"))));

        QProcess host;
        auto environment = QProcessEnvironment::systemEnvironment();
        const QString marker = temp.filePath(QStringLiteral("marker"));
        environment.insert(QStringLiteral("ZANDREL_PROBE_MARKER"), marker);
        environment.insert(QStringLiteral("ZANDREL_PROBE_EXIT"), QString::number(entryCode));
        // The script reads the path from a variable, so it needs no quoting there. Its `exec`
        // replaces the shell, which makes the exit code below the host's own.
        environment.insert(QStringLiteral("HOST"), executable);
        host.setProcessEnvironment(environment);
        // The working directory has no data/ of its own, so the library can only be found through
        // the folder of the executable.
        host.setWorkingDirectory(temp.path());
        // Through the shell, so one argument can carry bytes that are not UTF-8.
        host.start(QStringLiteral("/bin/sh"),
                   {QStringLiteral("-c"), QStringLiteral("exec \"$HOST\" plain 'iki kelime' \"$(printf 'a\\377b')\" 'ş'")});
        QVERIFY(host.waitForFinished(60000));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), exitCode);

        // The order is the probe's: loaded, data folder, arguments, plugins. The third argument
        // holds the byte 0xFF, which is not UTF-8, and arrives empty. The path is canonical
        // because the temporary folder may be reached through a symbolic link.
        QStringList expected{QStringLiteral("loaded"), QStringLiteral("data ") + QDir(temp.filePath(QStringLiteral("host/data"))).canonicalPath(),
                             hexArg("plain"), hexArg("iki kelime"), hexArg(""), hexArg("\xc5\x9f")};
        // The probe sorts the plugins by their `order` property and prints `on` or `off` from
        // `enabled`, so the core appears in its place but switched off.
        for (const auto &name : kPluginOrder)
            expected.append(QStringLiteral("plugin ") + name + (name == u"push_messaging_core" ? u" off" : u" on"));
        QCOMPARE(readLines(marker), expected);
    }
};

// Creates a QCoreApplication, which applicationDirPath() needs, without requiring a display.
QTEST_GUILESS_MAIN(tst_RunnerHost)
#include "tst_runner_host.moc"
