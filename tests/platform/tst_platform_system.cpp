// System services: safe file names, the link allow-list, opening saved files and the
// system folders. Opening is replaced by a recording hook, so nothing is ever launched.
#include "platform/system/file_opener.h"
#include "platform/system/link_opener.h"
#include "platform/system/safe_file_name.h"
#include "platform/system/system_folders.h"

#include <QStandardPaths>
#include <QTest>

// Feeds tables of inputs to the file name function, the link opener and the file opener, and
// checks the system folders under a temporary root. The init and cleanup functions run around each
// data row, so the hooks, the two recording lists and the preset answer start fresh for every row.
// Opener tests compare both the returned result and the recorded list, which shows whether a
// request was stopped early or got as far as the system call.
class tst_PlatformSystem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void safeFileName_data();
    void safeFileName();
    void longNamesKeepTheirExtension_data();
    void longNamesKeepTheirExtension();
    void safeFileNameIsFinal_data();
    void safeFileNameIsFinal();
    void linkAllowList_data();
    void linkAllowList();
    void linkOpenFailureIsReported();
    void fileOpener_data();
    void fileOpener();
    void systemFoldersAreCreated();

private:
    QList<QUrl> _openedLinks;
    QStringList _openedFiles;
    // What both hooks return: true stands for a system that opened the item, false for one that
    // could not.
    bool _hookAnswer = true;
};

void tst_PlatformSystem::init()
{
    _openedLinks.clear();
    _openedFiles.clear();
    _hookAnswer = true;
    // The hooks capture this object, so they must not outlive it; cleanup takes them out again.
    LinkOpener::setHook([this](const QUrl &url) {
        _openedLinks << url;
        return _hookAnswer;
    });
    FileOpener::setHook([this](const QString &path) {
        _openedFiles << path;
        return _hookAnswer;
    });
}

void tst_PlatformSystem::cleanup()
{
    LinkOpener::setHook({});
    FileOpener::setHook({});
    // Repeated here because the folder test can stop at a failed check before it reaches its own
    // reset.
    SystemFolders::setRootForTests({});
}

void tst_PlatformSystem::safeFileName_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "rapor.pdf" << "rapor.pdf";
    QTest::newRow("Turkish kept") << "Gelişim Raporu Şubat İĞÜ ç.pdf" << "Gelişim Raporu Şubat İĞÜ ç.pdf";
    QTest::newRow("emoji kept") << "foto 😀.jpg" << "foto 😀.jpg";
    QTest::newRow("parent folders") << "../../etc/passwd" << "passwd";
    QTest::newRow("windows path") << "C:\\x\\y.pdf" << "y.pdf";
    QTest::newRow("mixed separators") << "a/b\\..\\c.txt" << "c.txt";
    QTest::newRow("trailing separator") << "klasor/alt/" << "alt";
    // When nothing usable is left of the name, the result is the fixed name "dosya".
    QTest::newRow("only separators") << "///" << "dosya";
    QTest::newRow("dot dot") << ".." << "dosya";
    QTest::newRow("dot") << "." << "dosya";
    QTest::newRow("path to dot dot") << "a/.." << "dosya";
    QTest::newRow("trailing dots") << "a.." << "a";
    // Dots and blanks are stripped together until neither is at the end: " a . . " loses four
    // trailing characters and one leading blank, which leaves "a".
    QTest::newRow("trailing dots and blanks") << " a . . " << "a";
    QTest::newRow("empty") << "" << "dosya";
    QTest::newRow("blanks") << "   " << "dosya";
    // The literals are split because a hex escape takes in every hex digit that follows: without
    // the gaps, the b after \x01 and the e after \x7f would become part of the escapes.
    QTest::newRow("control characters") << QString("a\x01" "b\nc\td\x7f" "e.txt") << "abcde.txt";
    QTest::newRow("only control characters") << QString("\x01\x02") << "dosya";
    // Each reserved character turns into one underscore, seven here, while the control characters
    // above vanish without a trace.
    QTest::newRow("reserved characters") << "a<b>c:d\"e|f?g*h.txt" << "a_b_c_d_e_f_g_h.txt";
    // With no separator there is no path to cut off, so the colon is treated as a reserved
    // character. In the windows path row the drive goes away with the folders.
    QTest::newRow("drive letter") << "C:" << "C_";
    // U+202E makes the text after it display right to left, so this name would look like
    // "faturaexe.pdf". It is dropped, and the real ending shows.
    QTest::newRow("direction override") << QString::fromUtf8("fatura\u202Efdp.exe") << "faturafdp.exe";
    // Windows reserves these device names in any letter case and with any extension. An underscore
    // in front makes an ordinary name of them.
    QTest::newRow("CON") << "CON" << "_CON";
    QTest::newRow("CON.txt") << "CON.txt" << "_CON.txt";
    QTest::newRow("con lower case") << "con.tar.gz" << "_con.tar.gz";
    QTest::newRow("nul with blank") << "NUL .txt" << "_NUL .txt";
    QTest::newRow("COM1") << "com1.log" << "_com1.log";
    QTest::newRow("LPT9") << "LPT9" << "_LPT9";
    QTest::newRow("COM0 is allowed") << "COM0.txt" << "COM0.txt";
    QTest::newRow("CONSOLE is allowed") << "CONSOLE.txt" << "CONSOLE.txt";
    QTest::newRow("AUX in a path") << "x/aux.pdf" << "_aux.pdf";
    QTest::newRow("hidden file") << ".env" << ".env";
    QTest::newRow("wide blank before a final dot") << QString::fromUtf8("rapor\u2003.") << "rapor";
    QTest::newRow("blanks and dots alternating") << QString::fromUtf8("rapor .\u00A0.\u2003") << "rapor";
    QTest::newRow("leading wide blank") << QString::fromUtf8("\u2003rapor.pdf") << "rapor.pdf";
    // The input has 308 characters. Shortening cuts into the blanks, trimming them leaves "CON"
    // before ".txt", and so the device check has to hold for the shortened name, not just for the
    // input.
    QTest::newRow("device name left by shortening") << "CON" + QString(300, ' ') + "x.txt" << "_CON.txt";
    // The tail after the dot has 41 characters, too long to be kept as an extension. The cut
    // therefore takes it away, and the blanks left behind are trimmed down to "aux".
    QTest::newRow("device name in a long name with a long tail")
        << "aux" + QString(300, ' ') + ".x" + QString(40, 'y') << "_aux";
}

void tst_PlatformSystem::safeFileName()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // The leading :: is needed because the test function of the same name hides the free function.
    QCOMPARE(::safeFileName(input), expected);
}

void tst_PlatformSystem::longNamesKeepTheirExtension_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("extension");   // what the result must end with
    QTest::newRow("ascii") << QString(500, 'a') + ".pdf" << ".pdf";
    // The limit counts UTF-8 bytes, not characters: 300 letters of 2 bytes and a 5-byte extension
    // make 605 bytes from 305 characters.
    QTest::newRow("Turkish letters") << QString(300, QChar(0x015F)) + ".jpeg" << ".jpeg";   // ş, 2 bytes
    // Each emoji is 4 bytes in UTF-8 and two QChar units, so the cut has to fall between whole
    // pairs.
    QTest::newRow("emoji") << QString::fromUtf8("😀").repeated(120) + ".png" << ".png";
    QTest::newRow("no extension") << QString(300, 'b') << "b";
    QTest::newRow("long tail after a dot") << "a." + QString(300, 'c') << "c";
    QTest::newRow("blank before extension") << QString(195, 'd') + "     x.txt" << ".txt";
}

void tst_PlatformSystem::longNamesKeepTheirExtension()
{
    QFETCH(QString, input);
    QFETCH(QString, extension);
    const QString out = ::safeFileName(input);
    QVERIFY2(out.toUtf8().size() <= kMaxFileNameBytes, qPrintable(QString::number(out.toUtf8().size())));
    // Guards against cutting too much: the result may stay at most 7 bytes under the limit, which
    // leaves room for a character that did not fit whole or for trimmed blanks.
    QVERIFY(out.toUtf8().size() > kMaxFileNameBytes - 8);
    QVERIFY(out.endsWith(extension));
    // What stands before the extension must be an unchanged beginning of the input.
    QVERIFY(input.startsWith(out.left(out.size() - extension.size())));
    // No character was cut in half.
    QCOMPARE(QString::fromUtf8(out.toUtf8()), out);
    // The round trip above cannot notice a replacement character that is already in the result,
    // since that character survives it intact.
    QVERIFY(!out.contains(QChar(QChar::ReplacementCharacter)));
}

// Whatever comes in, the result is final: a second pass changes nothing, and every rule holds
// on the name that comes out.
void tst_PlatformSystem::safeFileNameIsFinal_data()
{
    QTest::addColumn<QString>("input");
    // U+2003 counts as a blank for QChar::isSpace but takes 3 bytes in UTF-8, so it tests trimming
    // and the byte limit at once.
    const QString wide = QString(QChar(0x2003));
    QTest::newRow("plain") << "rapor.pdf";
    QTest::newRow("wide blank then dot") << "rapor" + wide + ".";
    QTest::newRow("dot then wide blank") << "rapor." + wide;
    QTest::newRow("no-break blanks") << QString::fromUtf8("\u00A0a\u00A0.\u00A0");
    QTest::newRow("device after shortening") << "CON" + QString(300, ' ') + "x.txt";
    QTest::newRow("device with wide blanks") << "PRN" + QString(300, QChar(0x2003)) + "x.txt";
    QTest::newRow("device, dots and blanks") << "LPT1" + QString(250, '.') + " " + QString(50, 'a') + ".log";
    QTest::newRow("device without extension") << "NUL" + QString(300, ' ') + "x";
    QTest::newRow("long name ending in blanks") << QString(199, 'a') + wide + wide + "b";
    QTest::newRow("long stem of dots") << QString(300, '.') + "x.txt";
    QTest::newRow("long stem of blanks") << "a" + QString(300, ' ') + ".pdf";
    QTest::newRow("long Turkish name") << QString(150, QChar(0x011F)) + " " + QString(10, '.') + ".pdf";
    // The single x shifts the 4-byte emojis, so they end at bytes 1, 5, 9 and so on, and a limit
    // divisible by four falls inside one.
    QTest::newRow("emoji cut at the limit") << "x" + QString::fromUtf8("😀").repeated(100) + ".png";
    QTest::newRow("long extension-like tail") << "a." + QString(300, ' ') + "b";
    // Without the control characters this reads "a.. .", so trimming has to see the end of the
    // name as it is after their removal.
    QTest::newRow("control characters between dots") << QString("a.\x01.\x02 .");
    // Half of a surrogate pair has no UTF-8 form. If it were kept, the round trip at the end of
    // the test would not give the same name back.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "a.txt";
    QTest::newRow("only dots and blanks") << QString::fromUtf8(". .\u2003..");
    QTest::newRow("reserved characters at the end") << "a?*";
    QTest::newRow("device with blanks before the dot") << "COM3   .txt";
}

void tst_PlatformSystem::safeFileNameIsFinal()
{
    QFETCH(QString, input);
    const QString once = ::safeFileName(input);
    // One step can undo another: trimming may uncover a device name, and the underscore added for
    // it needs a byte that must still fit the limit.
    QCOMPARE(::safeFileName(once), once);

    QVERIFY(!once.isEmpty());
    QVERIFY2(once.toUtf8().size() <= kMaxFileNameBytes, qPrintable(QString::number(once.toUtf8().size())));
    QVERIFY2(!once.front().isSpace(), qPrintable(once));
    // Windows drops dots and blanks at the end of a name, so a file saved with them would end up
    // under a different one.
    QVERIFY2(!once.back().isSpace() && once.back() != QLatin1Char('.'), qPrintable(once));
    for (const QChar c : once)
        QVERIFY2(!QStringView(u"<>:\"/\\|?*").contains(c) && c.unicode() >= 0x20, qPrintable(once));
    // Matches a device name alone or followed by blanks and a dot, such as "NUL .txt". "COM0.txt",
    // "CONSOLE.txt" and the prefixed "_CON.txt" do not match.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])\\s*(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!device.match(once).hasMatch(), qPrintable(once));
    // No character was cut in half.
    QCOMPARE(QString::fromUtf8(once.toUtf8()), once);
}

void tst_PlatformSystem::linkAllowList_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << QUrl("https://example.org/odeme?id=5") << true;
    QTest::newRow("http") << QUrl("http://example.org") << true;
    // QUrl turns the scheme into lower case when parsing, so this arrives as https.
    QTest::newRow("upper-case scheme") << QUrl("HTTPS://example.org") << true;
    QTest::newRow("tel") << QUrl("tel:+905551112233") << true;
    QTest::newRow("mailto") << QUrl("mailto:info@example.org?subject=Merhaba") << true;
    QTest::newRow("map link") << QUrl("https://www.google.com/maps/search/?api=1&query=41.0,29.0") << true;
    QTest::newRow("file") << QUrl("file:///etc/passwd") << false;
    QTest::newRow("local file") << QUrl::fromLocalFile("/tmp/x.exe") << false;
    QTest::newRow("javascript") << QUrl("javascript:alert(1)") << false;
    QTest::newRow("data") << QUrl("data:text/html,<script>alert(1)</script>") << false;
    QTest::newRow("ftp") << QUrl("ftp://example.org/a") << false;
    QTest::newRow("custom scheme") << QUrl("zoommtg://join?x=1") << false;
    QTest::newRow("ms-settings") << QUrl("ms-settings:privacy") << false;
    QTest::newRow("smb share") << QUrl("smb://server/share") << false;
    QTest::newRow("empty") << QUrl() << false;
    // Without a scheme QUrl takes the whole text as a relative path, so "example.org" is not a
    // host here.
    QTest::newRow("relative") << QUrl("example.org/page") << false;
    // The scheme alone is not enough: a web link needs a host, and the tel link below needs a
    // number.
    QTest::newRow("https without host") << QUrl("https:///path") << false;
    QTest::newRow("empty tel") << QUrl("tel:") << false;
}

void tst_PlatformSystem::linkAllowList()
{
    QFETCH(QUrl, url);
    QFETCH(bool, allowed);
    // The query and the actual opening must agree on every row.
    QCOMPARE(LinkOpener::isAllowed(url), allowed);
    const OpenResult result = LinkOpener::open(url);
    QCOMPARE(result.ok, allowed);
    if (allowed) {
        QCOMPARE(_openedLinks, QList<QUrl>{url});
        QVERIFY(result.message.isEmpty());
    } else {
        QVERIFY(_openedLinks.isEmpty());   // never handed to the system
        QCOMPARE(result.message, QStringLiteral("Bu bağlantı açılamaz."));
    }
}

void tst_PlatformSystem::linkOpenFailureIsReported()
{
    // The link itself is allowed, so the failure comes from the system's side. It gets its own
    // message instead of the refusal text, and the single record shows that there is no second
    // try.
    _hookAnswer = false;
    const OpenResult result = LinkOpener::open(QUrl("https://example.org"));
    QVERIFY(!result.ok);
    QCOMPARE(result.message, LinkOpener::kFailed);
    QCOMPARE(_openedLinks.size(), 1);
}

void tst_PlatformSystem::fileOpener_data()
{
    QTest::addColumn<QString>("name");      // file created in a temporary folder; empty: none
    QTest::addColumn<bool>("executable");   // given the executable bit
    QTest::addColumn<bool>("answer");       // what the system's opener says
    QTest::addColumn<QString>("message");   // empty: opened
    QTest::newRow("pdf") << "rapor.pdf" << false << true << QString();
    QTest::newRow("photo") << "foto.JPG" << false << true << QString();
    // The only row where the hook says no. The missing and refused rows keep the answer true, so
    // their failure has to come from the opener's own checks.
    QTest::newRow("system cannot open") << "rapor.pdf" << false << false << FileOpener::kFailed;
    QTest::newRow("missing") << QString() << false << true << FileOpener::kMissing;
    QTest::newRow("windows program") << "kurulum.exe" << false << true << FileOpener::kRefused;
    // The upper-case ending shows that the refusal ignores letter case.
    QTest::newRow("batch file") << "a.BAT" << false << true << FileOpener::kRefused;
    QTest::newRow("launcher") << "app.desktop" << false << true << FileOpener::kRefused;
    QTest::newRow("shortcut") << "x.lnk" << false << true << FileOpener::kRefused;
#ifndef Q_OS_WIN
    // The name has no extension, so only the permission bit can cause the refusal. Windows has no
    // such bit to set, hence the guard.
    QTest::newRow("executable bit") << "belge" << true << true << FileOpener::kRefused;
#endif
}

void tst_PlatformSystem::fileOpener()
{
    QFETCH(QString, name);
    QFETCH(bool, executable);
    QFETCH(bool, answer);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // For the missing row the path is never created, and its harmless pdf ending keeps a refusal
    // by type out of the picture.
    QString path = dir.filePath(name.isEmpty() ? QStringLiteral("yok.pdf") : name);
    if (!name.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        if (executable)
            QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
    }
    _hookAnswer = answer;
    const OpenResult result = FileOpener::openWithDefaultApp(path);
    QCOMPARE(result.ok, message.isEmpty());
    QCOMPARE(result.message, message);
    // An empty message and kFailed both mean that the hook was asked. A missing or refused file
    // must stop before it, with nothing recorded.
    const bool reachedSystem = message.isEmpty() || message == FileOpener::kFailed;
    QCOMPARE(_openedFiles, reachedSystem ? QStringList{QFileInfo(path).absoluteFilePath()} : QStringList{});
}

void tst_PlatformSystem::systemFoldersAreCreated()
{
    QTemporaryDir dir;
    SystemFolders::setRootForTests(dir.path());
    // Nothing creates these folders beforehand, so the calls in this list must do it for the isDir
    // check to pass.
    for (const QString &folder : {SystemFolders::temp(), SystemFolders::documents(), SystemFolders::appData()}) {
        QVERIFY(folder.startsWith(dir.path()));
        QVERIFY(QFileInfo(folder).isDir());
    }
    QVERIFY(SystemFolders::temp() != SystemFolders::documents());
    // Not left to cleanup, because the next checks need the real temporary folder back within this
    // test.
    SystemFolders::setRootForTests({});
    QCOMPARE(SystemFolders::temp(), QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    QVERIFY(QFileInfo(SystemFolders::temp()).isDir());
}

QTEST_GUILESS_MAIN(tst_PlatformSystem)
#include "tst_platform_system.moc"
