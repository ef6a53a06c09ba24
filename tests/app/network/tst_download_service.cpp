// Downloads into the user's folder: safe names, replacing, failures leaving no file, and
// which kinds are opened afterwards. Against the fake backend; nothing is really opened.
#include "app/core/network/download_service.h"
#include "app/core/ui/app_toast.h"
#include "app/services/api_services/api_base.h"
#include "platform/overlay/overlay_host.h"
#include "platform/overlay/snack_host.h"
#include "platform/secure/secure_store.h"
#include "platform/system/file_opener.h"
#include "support/fake_backend.h"

#include <QTemporaryDir>
#include <QTest>

using Reply = FakeBackend::Reply;

// Runs downloads against a scripted backend and checks three traces of each: the notice on screen,
// the files in a temporary folder and the names handed to the file opener. The one-time setup
// redirects the download folder and replaces the opener with a hook that only records, so a case
// scripts an answer, waits for the download and compares the traces. The folder, the time limits
// and the hook are static settings of the code under test; a case that changes one has to do so
// before its download starts. init() empties the folder and restores the limits, while the folder
// setting is restored by the case that changes it.
class tst_DownloadService : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Points to the shared backend, which this class does not own or delete.
    FakeBackend *m_fake = nullptr;
    // File names without their folder, in the order the opener was asked; empty means nothing was
    // opened.
    QStringList m_opened;
    std::unique_ptr<QWidget> m_window;

    // The toasts on screen as "severity|message|title".
    static QStringList notices()
    {
        QStringList out;
        for (ToastWidget *t : ToastWidget::shown()) {
            // Passing the three values in one arg() call fills the places in a single pass, so a
            // "%1" inside a message is not replaced again. A severity other than success is
            // written as "error".
            out << QStringLiteral("%1|%2|%3")
                       .arg(t->severity() == AppToast::Severity::success ? "success" : "error", t->message(),
                            t->title().value_or(QString()));
        }
        return out;
    }

    // Hidden files are listed too, so a leftover temporary file with a leading dot would be
    // noticed. QDir sorts by name, which puts "menu (1).pdf" before "menu.pdf", as a space sorts
    // before a dot.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

private Q_SLOTS:
    void initTestCase()
    {
        // path() is empty if the folder could not be created, and init() deletes files in it. A
        // failure here keeps the cases from running at all.
        QVERIFY(m_dir.isValid());
        m_fake = &FakeBackend::shared();
        m_fake->setWarnUnscripted(false);
        SecureStore::setInstance(std::make_unique<MemorySecureStore>());
        DownloadService::_folderForTests = m_dir.path();
        m_window = std::make_unique<QWidget>();
        OverlayHost::install(m_window.get());
        m_window->resize(1280, 800);
        m_window->show();
        AppToast::setContextProvider([this] { return m_window.get(); });
        // Returning true tells the caller that the file was opened. The hook captures this, so
        // cleanupTestCase() takes it away again.
        FileOpener::setHook([this](const QString &path) {
            m_opened << QFileInfo(path).fileName();
            return true;
        });
    }

    void cleanupTestCase()
    {
        FileOpener::setHook({});
        SnackHost::closeAll();
        AppToast::setContextProvider({});
    }

    void init()
    {
        ApiBase::_resetForTests();
        m_fake->clear();
        SnackHost::closeAll();
        QCoreApplication::processEvents();
        m_opened.clear();
        for (const QString &f : files())
            QFile::remove(QDir(m_dir.path()).filePath(f));
        // failuresLeaveNoFile() shortens both limits to 400 ms. Left like that, they could end a
        // slower download in a later case.
        DownloadService::_connectLimit = std::chrono::seconds(30);
        DownloadService::_receiveLimit = std::chrono::seconds(600);
    }

    void safeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");

        // With an empty name, the last part of the URL path is used.
        QTest::newRow("name from the URL path") << "" << "https://x.org/uploads/rapor.pdf" << "rapor.pdf";
        QTest::newRow("URL without a path") << "" << "https://x.org" << "dosya";
        // A name of blanks counts as empty, and a path ending in a slash has no last part either,
        // so the fixed name "dosya" remains.
        QTest::newRow("URL path ends in a slash") << "  " << "https://x.org/files/" << "dosya";
        QTest::newRow("query is not part of the name") << "" << "https://x.org/indir?id=3" << "indir";
        QTest::newRow("reserved characters") << "rapor:mayis?.pdf" << "" << "rapor_mayis_.pdf";
        // Each of the nine reserved characters becomes one underscore, so the ten letters stay
        // apart.
        QTest::newRow("every reserved character") << "a/b\\c:d*e?f\"g<h>i|j.txt" << "" << "a_b_c_d_e_f_g_h_i_j.txt";
        // Only the two slashes are replaced and the dots stay. Without separators the result is a
        // single file name and cannot lead out of the folder.
        QTest::newRow("path climbing is flattened") << "../../.bashrc" << "" << ".._.._.bashrc";
        QTest::newRow("trimmed") << "  Gelişim Raporu Şubat.pdf " << "" << "Gelişim Raporu Şubat.pdf";
        // Windows reserves CON with an extension as well, so the name gets an underscore in front.
        QTest::newRow("device name") << "CON.txt" << "" << "_CON.txt";
        // U+202E reverses the direction of the text after it, so this name would be displayed as
        // "faturaexe.pdf". The character is removed, not replaced by an underscore.
        QTest::newRow("control characters dropped") << QStringLiteral("fatura\u202Efdp.exe") << "" << "faturafdp.exe";
        // ".." means the parent folder and is no file name, so the fixed name is used.
        QTest::newRow("only dots") << ".." << "" << "dosya";
    }

    void safeName()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QTEST(DownloadService::_guvenliAd(name, url), "expected");
    }

    void savesAndOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");          // relative to the server
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("savedAs");
        QTest::addColumn<bool>("opened");

        // The bodies start with the signatures of their formats, because the decision to open
        // looks at the content too.
        const QByteArray pdf("%PDF-1.4\n%...");
        const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(1000, 'x');
        // The length is given because the literal starts with zero bytes, at which a plain char
        // pointer would end. The literal is split after \x18 because the "f" of "ftyp" would
        // otherwise be read as another hex digit.
        const QByteArray mp4 = QByteArray("\0\0\0\x18" "ftypmp42", 12) + QByteArray(1000, '\0');
        const QByteArray m4a = QByteArray("\0\0\0\x18" "ftypM4A ", 12) + QByteArray(1000, '\0');
        const QByteArray program = QByteArray("MZ\x90\0", 4) + QByteArray(70000, 'x');
        QTest::newRow("pdf, relative URL") << "" << "uploads/bulten.pdf" << QByteArray("application/pdf") << pdf
                                           << "bulten.pdf" << true;
        QTest::newRow("image, leading slash") << "foto 1.jpg" << "/uploads/a.jpg" << QByteArray("image/jpeg") << jpeg
                                              << "foto 1.jpg" << true;
        QTest::newRow("video") << "tören.mp4" << "uploads/v.mp4" << QByteArray("video/mp4") << mp4 << "tören.mp4" << true;
        QTest::newRow("audio") << "ses.m4a" << "uploads/s.m4a" << QByteArray("audio/mp4") << m4a << "ses.m4a" << true;
        // Being saved and being opened are separate decisions: the file arrives whole and the
        // success notice is the same, but the opener is not called.
        QTest::newRow("program is saved, not opened") << "kurulum.exe" << "uploads/k.exe"
                                                      << QByteArray("application/octet-stream") << program
                                                      << "kurulum.exe" << false;
        QTest::newRow("web page is saved, not opened") << "sayfa.html" << "uploads/s.html" << QByteArray("text/html")
                                                       << QByteArray("<html><body>x</body></html>") << "sayfa.html"
                                                       << false;
        // Name and content decide together.
        QTest::newRow("program named as a pdf") << "fatura.pdf" << "uploads/f.pdf" << QByteArray("application/pdf")
                                                << program << "fatura.pdf" << false;
        // The content alone is not enough: without a matching extension the file stays closed.
        QTest::newRow("pdf content without a pdf name") << "fatura" << "uploads/f" << QByteArray("application/pdf")
                                                        << pdf << "fatura" << false;
        QTest::newRow("pdf content under a script name") << "fatura.sh" << "uploads/f.sh"
                                                         << QByteArray("application/pdf") << pdf << "fatura.sh" << false;
    }

    void savesAndOpens()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, savedAs);
        QFETCH(bool, opened);
        // Gives the session a token, so that the missing Authorization header checked at the end
        // means it was left out on purpose.
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("tok")));
        // Strips a leading slash and adds one, so "uploads/a.jpg" and "/uploads/a.jpg" are
        // scripted under one path. remove() changes its string, hence the copy: indir() must get
        // the URL as the row gives it.
        m_fake->on("GET", QLatin1Char('/') + QString(url).remove(QRegularExpression("^/")), Reply::bytes(body, contentType));

        QCoro::waitFor(DownloadService::indir(name, QStringLiteral("dosya"), url));
        QTRY_COMPARE(notices(), QStringList{"success|İndirildi|Tamam"});
        QCOMPARE(files(), QStringList{savedAs});
        QFile saved(QDir(m_dir.path()).filePath(savedAs));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), body);
        QCOMPARE(m_opened, opened ? QStringList{savedAs} : QStringList{});
        const auto sent = m_fake->requests();
        QCOMPARE(sent.size(), 1);
        // The token stays out of the request even though the file comes from the app's own server.
        QVERIFY(!sent.first().hasHeader("Authorization"));
    }

    // A file already in the folder is the user's: downloads of the same name take the next
    // free name and the old file stays as it was.
    void keepsAnExistingFile()
    {
        QFile old(QDir(m_dir.path()).filePath(QStringLiteral("menu.pdf")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("eski");
        // Closing writes the content out before the downloads look at the folder, and lets the
        // same object be opened for reading later.
        old.close();
        m_fake->on("GET", "/uploads/menu.pdf", Reply::bytes("%PDF-yeni", "application/pdf"));
        // The first round finds "menu.pdf" taken and uses (1). The second has to pass over both
        // and use (2).
        for (int i = 0; i < 2; ++i)
            QCoro::waitFor(DownloadService::indir(QString(), QStringLiteral("pdf"), m_fake->origin() + "/uploads/menu.pdf"));
        QCOMPARE(files(), (QStringList{"menu (1).pdf", "menu (2).pdf", "menu.pdf"}));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("eski"));
        QFile fresh(QDir(m_dir.path()).filePath(QStringLiteral("menu (2).pdf")));
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QCOMPARE(fresh.readAll(), QByteArray("%PDF-yeni"));
        QCOMPARE(m_opened, (QStringList{"menu (1).pdf", "menu (2).pdf"}));
    }

    // Two downloads of one name at once: the later one takes the next free name as well, so
    // neither replaces the other's file when it completes.
    void simultaneousDownloadsOfOneName()
    {
        // The delay makes the download that starts first finish last, the order in which a name
        // chosen only at the end would collide.
        m_fake->on("GET", "/uploads/a/rapor.pdf", Reply::bytes("%PDF-bir", "application/pdf").delayed(200));
        m_fake->on("GET", "/uploads/b/rapor.pdf", Reply::bytes("%PDF-iki", "application/pdf"));
        // A QCoro task starts running when it is created, so this download is under way before the
        // next line begins the second.
        QCoro::Task<> first = DownloadService::indir(QString(), QStringLiteral("pdf"), m_fake->origin() + "/uploads/a/rapor.pdf");
        QCoro::Task<> second = DownloadService::indir(QString(), QStringLiteral("pdf"), m_fake->origin() + "/uploads/b/rapor.pdf");
        QCoro::waitFor(std::move(second));
        QCoro::waitFor(std::move(first));
        QCOMPARE(files(), (QStringList{"rapor (1).pdf", "rapor.pdf"}));
        // The plain name belongs to the download that started first, although it finished last.
        // Comparing the contents shows that neither file was overwritten.
        for (const auto &[name, body] : {std::pair{QStringLiteral("rapor.pdf"), QByteArray("%PDF-bir")},
                                         std::pair{QStringLiteral("rapor (1).pdf"), QByteArray("%PDF-iki")}}) {
            QFile f(QDir(m_dir.path()).filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), body);
        }
    }

    void failuresLeaveNoFile_data()
    {
        QTest::addColumn<int>("kind");   // 0 error status, 1 connection closed, 2 no answer, 3 body cut short,
                                         // 4 long error page
        QTest::addColumn<QString>("notice");

        QTest::newRow("404") << 0 << "error|Bağlantı hatası|İndirilemedi";
        QTest::newRow("connection closed") << 1 << "error|Bağlantı hatası|İndirilemedi";
        QTest::newRow("no answer") << 2 << "error|Sunucu zaman aşımı|İndirilemedi";
        QTest::newRow("body cut short") << 3 << "error|Bağlantı hatası|İndirilemedi";
        QTest::newRow("long error page") << 4 << "error|Bağlantı hatası|İndirilemedi";
    }

    void failuresLeaveNoFile()
    {
        QFETCH(int, kind);
        // Both limits are cut so that the server that does not answer fails after 400 ms.
        DownloadService::_connectLimit = std::chrono::milliseconds(400);
        DownloadService::_receiveLimit = std::chrono::milliseconds(400);
        // Kind 3 announces 5000 bytes and closes after 14, so only the announced length shows that
        // the file is incomplete. Kind 4 sends 3 MiB with status 500, a body large enough to
        // arrive in many parts, none of which may end up in the folder.
        if (kind == 0)
            m_fake->on("GET", "/uploads/yok.pdf", Reply::json(404, QByteArray("{\"success\":false}")));
        else if (kind == 1)
            m_fake->drop("GET", "/uploads/yok.pdf");
        else if (kind == 2)
            m_fake->hang("GET", "/uploads/yok.pdf");
        else if (kind == 3)
            m_fake->on("GET", "/uploads/yok.pdf",
                       Reply::bytes("%PDF-1.4 yarim", "application/pdf").withHeader("Content-Length", "5000").cutShort(14));
        else
            m_fake->on("GET", "/uploads/yok.pdf", Reply::bytes(QByteArray(3 * 1024 * 1024, 'e'), "text/html", 500));
        QCoro::waitFor(DownloadService::indir(QStringLiteral("yok.pdf"), QStringLiteral("pdf"), QStringLiteral("uploads/yok.pdf")));
        QTRY_COMPARE(notices().size(), 1);
        QTEST(notices().value(0), "notice");
        // The listing includes hidden files, so a partial file under a temporary name would fail
        // here as well.
        QCOMPARE(files(), QStringList{});
        QVERIFY(m_opened.isEmpty());
    }

    void unwritableFolder()
    {
        // Nothing can be created under /proc on Linux, whatever rights the test runs with.
        DownloadService::_folderForTests = QStringLiteral("/proc/yazilamaz");
        m_fake->on("GET", "/uploads/a.pdf", Reply::bytes("%PDF", "application/pdf"));
        QCoro::waitFor(DownloadService::indir(QStringLiteral("a.pdf"), QStringLiteral("pdf"), QStringLiteral("uploads/a.pdf")));
        // Put back before the comparisons, because a failing one returns from the function and the
        // later cases would inherit the unusable folder.
        DownloadService::_folderForTests = m_dir.path();
        QTRY_COMPARE(notices(), QStringList{"error|İndirme başarısız|Hata"});
        QVERIFY(m_opened.isEmpty());
    }
};

QTEST_MAIN(tst_DownloadService)
#include "tst_download_service.moc"
