// File uploads with progress: one request or 5 MiB pieces through the chunk endpoint,
// against the fake backend.
#include "app/services/network/upload_service.h"
#include "app/services/api_services/api_base.h"
#include "platform/secure/secure_store.h"
#include "support/fake_backend.h"

#include <QTemporaryDir>
#include <QTest>

using Reply = FakeBackend::Reply;

namespace {

// Sends files of known size and content through the upload service and checks the answer, the
// reported progress and the requests the fake backend recorded. A case writes a file, scripts the
// endpoint it expects, awaits the upload and reads the recorded requests back as a list of actions
// or as multipart fields. A chunked upload is an "init" that returns an id, numbered pieces that
// carry this id and a closing "complete"; the other way is one multipart request. The session
// token, the logout flag and the time limits are static and shared with the code under test, so
// they are set anew before each case.
const QString kChunk = QStringLiteral("ortak/chunk_upload");

// Gives an empty string if the request has no "action" part, which matches none of the scripted
// actions.
QString actionOf(const FakeBackend::Request &r)
{
    const auto part = r.part(QStringLiteral("action"));
    return part ? QString::fromUtf8(part->body) : QString();
}

QString fieldOf(const FakeBackend::Request &r, const QString &name)
{
    const auto part = r.part(name);
    return part ? QString::fromUtf8(part->body) : QStringLiteral("<none>");
}

} // namespace

// Files are written into one temporary folder that lasts for the whole run, and a later case may
// overwrite a file of the same name. Recorded requests and scripted answers are cleared in init(),
// so the counts in a case cover its own traffic.
class tst_UploadService : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeBackend *m_fake = nullptr;

    // Writes a file of exactly this size and returns its path, or an empty path if it cannot be
    // created. Size 0 skips the loop and leaves an empty file.
    QString fileOfSize(qint64 size, const QString &name = QStringLiteral("video.mp4"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // Names repeat between rows with different sizes. Truncating keeps the tail of a longer
        // earlier file out of a shorter one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        // Each byte tells its offset modulo 251, so that pieces can be checked.
        QByteArray block;
        const qint64 blockSize = 1 << 20;
        for (qint64 written = 0; written < size;) {
            // The last block is cut to what is left: 5242881 bytes are five blocks of 1 MiB and
            // one of a single byte.
            const qint64 n = std::min(blockSize, size - written);
            block.resize(n);
            // 251 does not divide the piece size, so pieces start with different bytes: piece 0
            // with 0 and piece 1, at offset 5242880, with 243. A piece read from the wrong place
            // is noticed.
            for (qint64 i = 0; i < n; ++i)
                block[i] = char((written + i) % 251);
            file.write(block);
            written += n;
        }
        return path;
    }

    // The chunk endpoint: init gives "u1", pieces succeed unless `failPiece` says otherwise.
    void scriptChunkEndpoint(std::function<Reply(const FakeBackend::Request &)> onPiece = {},
                             Reply onComplete = Reply::ok(boost::json::object{{"dosya_url", "/u/video.mp4"}}))
    {
        // The backend calls this handler after the function has returned, so both answers are
        // captured by value.
        m_fake->on("POST", kChunk, [onPiece, onComplete](const FakeBackend::Request &r) {
            const QString action = actionOf(r);
            // The three steps share one path, and only the "action" field tells them apart.
            if (action == QLatin1String("init"))
                return Reply::ok(boost::json::object{{"upload_id", "u1"}});
            if (action == QLatin1String("chunk"))
                return onPiece ? onPiece(r) : Reply::ok();
            // Reached by "complete", and by any request whose action is neither "init" nor
            // "chunk".
            return onComplete;
        });
    }

    QStringList actions() const
    {
        QStringList out;
        for (const auto &r : m_fake->requests(kChunk)) {
            QString a = actionOf(r);
            // Adds the index, so a repeated piece can be seen: a retry of piece 1 reads "chunk1",
            // "chunk1".
            if (a == QLatin1String("chunk"))
                a += fieldOf(r, QStringLiteral("index"));
            out << a;
        }
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_fake = &FakeBackend::shared();
        m_fake->setWarnUnscripted(false);
        SecureStore::setInstance(std::make_unique<MemorySecureStore>());
    }

    void init()
    {
        ApiBase::_resetForTests();
        // Comes after the reset, so that the requests of the case carry "Bearer tok".
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("tok")));
        m_fake->clear();
        // transferFailures() shortens one of these limits, and later cases need the long ones for
        // their large files.
        UploadService::_limitsForTests = {.connect = std::chrono::seconds(30),
                                          .sendIdle = std::chrono::seconds(120),
                                          .receiveIdle = std::chrono::seconds(300)};
    }

    // ---- Which way, and the pieces ---------------------------------------------------

    void messagingChoosesTheWay_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QStringList>("chunkActions");   // empty: one request
        // 20971520 is four times 5242880, so four full pieces and no empty fifth. The limit itself
        // already goes in pieces; one byte less does not.
        QTest::newRow("exactly 20 MiB goes in 4 pieces") << qint64(20971520)
                                                         << QStringList{"init", "chunk0", "chunk1", "chunk2", "chunk3", "complete"};
        QTest::newRow("one byte less goes in one request") << qint64(20971519) << QStringList{};
        QTest::newRow("empty file goes in one request") << qint64(0) << QStringList{};
    }

    void messagingChoosesTheWay()
    {
        QFETCH(qint64, size);
        QFETCH(QStringList, chunkActions);
        const QString path = fileOfSize(size);
        // Both endpoints are scripted in each row, so taking the wrong way shows up in the
        // recorded requests and not as an unanswered call.
        scriptChunkEndpoint();
        m_fake->on("POST", "ortak/mesajlasma_upload.php", Reply::ok(boost::json::object{{"dosya_url", "/u/1"}}));
        boost::json::object fields{{"rol", "veli"}, {"kullanici_id", 5}, {"sohbet_id", 9}, {"mesaj_tipi", "video"}};
        const ApiResponse r = QCoro::waitFor(UploadService::yukle(path, QStringLiteral("video"), {}, 9, fields));
        QVERIFY2(r.success, qPrintable(r.message));
        QCOMPARE(actions(), chunkActions);
        const auto single = m_fake->requests(QStringLiteral("ortak/mesajlasma_upload.php"));
        // Exactly one of the two ways may be used, so the single request must be absent when
        // pieces were sent.
        QCOMPARE(single.size(), chunkActions.isEmpty() ? 1 : 0);
        if (!single.isEmpty()) {
            const auto parts = single.first().multipart();
            QStringList names;
            for (const auto &p : parts)
                names << p.name;
            // The fields keep the order of the JSON object and the file part comes last.
            QCOMPARE(names, (QStringList{"rol", "kullanici_id", "sohbet_id", "mesaj_tipi", "file"}));
            QCOMPARE(parts.last().fileName, QStringLiteral("video.mp4"));
            QCOMPARE(parts.last().body.size(), size);
        } else {
            // In pieces, the target and the conversation travel with "init"; the value 9 is also
            // the number passed to yukle().
            const auto init = m_fake->requests(kChunk).first();
            QCOMPARE(fieldOf(init, QStringLiteral("hedef")), QStringLiteral("mesajlasma"));
            QCOMPARE(fieldOf(init, QStringLiteral("sohbet_id")), QStringLiteral("9"));
        }
    }

    void piecesAndProgress_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<qint64>>("pieceSizes");
        QTest::addColumn<QList<double>>("progress");

        // Progress counts the pieces and the closing step. Two pieces make three steps, reported
        // as 1/3, 2/3 and 1.
        QTest::newRow("one byte over 5 MiB") << qint64(5242881) << QList<qint64>{5242880, 1}
                                             << QList<double>{1.0 / 3, 2.0 / 3, 1.0};
        // An empty file still sends one piece of zero bytes, so the steps are that piece and the
        // closing one: 0.5 and 1.
        QTest::newRow("empty file: one empty piece") << qint64(0) << QList<qint64>{0} << QList<double>{0.5, 1.0};
        // A size that fills the piece exactly must not add an empty second one.
        QTest::newRow("exactly one piece") << qint64(5242880) << QList<qint64>{5242880} << QList<double>{0.5, 1.0};
    }

    void piecesAndProgress()
    {
        QFETCH(qint64, size);
        QFETCH(QList<qint64>, pieceSizes);
        const QString path = fileOfSize(size, QStringLiteral("rapor.pdf"));
        scriptChunkEndpoint();
        QList<double> progress;
        const ApiResponse r = QCoro::waitFor(UploadService::chunkedKoy(
            path, QStringLiteral("bulten"), QStringLiteral("pdf"), [&progress](double p) { progress << p; }));
        QVERIFY2(r.success, qPrintable(r.message));
        QCOMPARE(r.dataMap().at("dosya_url").as_string(), "/u/video.mp4");
        QTEST(progress, "progress");

        const auto sent = m_fake->requests(kChunk);
        // The two extra requests are "init" and "complete".
        QCOMPARE(sent.size(), pieceSizes.size() + 2);
        const auto &init = sent.first();
        QCOMPARE(fieldOf(init, QStringLiteral("hedef")), QStringLiteral("bulten"));
        QCOMPARE(fieldOf(init, QStringLiteral("kategori")), QStringLiteral("pdf"));
        QCOMPARE(fieldOf(init, QStringLiteral("toplam_boyut")), QString::number(size));
        // The number of pieces is announced before the first one is sent, so it has to agree with
        // what follows, including 1 for an empty file.
        QCOMPARE(fieldOf(init, QStringLiteral("parca_sayisi")), QString::number(pieceSizes.size()));
        QCOMPARE(fieldOf(init, QStringLiteral("orijinal_ad")), QStringLiteral("rapor.pdf"));
        QCOMPARE(fieldOf(init, QStringLiteral("sohbet_id")), QStringLiteral("<none>"));
        qint64 offset = 0;
        for (int i = 0; i < pieceSizes.size(); ++i) {
            // Request 0 is "init", so piece i is request i + 1.
            const auto &piece = sent[i + 1];
            QCOMPARE(fieldOf(piece, QStringLiteral("upload_id")), QStringLiteral("u1"));
            QCOMPARE(fieldOf(piece, QStringLiteral("index")), QString::number(i));
            const auto part = piece.part(QStringLiteral("chunk"));
            QVERIFY(part);
            QCOMPARE(part->fileName, QString::number(i) + QStringLiteral(".part"));
            QCOMPARE(qint64(part->body.size()), pieceSizes[i]);
            // front() on an empty body is undefined, and the empty file's piece has no first byte
            // to compare.
            if (!part->body.isEmpty())
                QCOMPARE(int(uchar(part->body.front())), int(offset % 251));
            offset += pieceSizes[i];
            QCOMPARE(piece.header("Authorization"), QByteArray("Bearer tok"));
        }
        QCOMPARE(actionOf(sent.last()), QStringLiteral("complete"));
        QCOMPARE(fieldOf(sent.last(), QStringLiteral("upload_id")), QStringLiteral("u1"));
    }

    // ---- Failures ----------------------------------------------------------------------

    void pieceFailures_data()
    {
        QTest::addColumn<int>("failuresOfPiece1");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");

        // A failed piece is sent once more with the same index, and the upload goes on as if
        // nothing had happened.
        QTest::newRow("fails once, then goes on") << 1 << QStringList{"init", "chunk0", "chunk1", "chunk1", "complete"}
                                                  << true << "";
        // After the second failure of one piece there is neither a third try nor a "complete". The
        // message is that of the last failure.
        QTest::newRow("fails twice: abandoned") << 2 << QStringList{"init", "chunk0", "chunk1", "chunk1"} << false
                                                << "parça 2";
    }

    void pieceFailures()
    {
        QFETCH(int, failuresOfPiece1);
        const QString path = fileOfSize(5242881);
        // The handler may be copied as it is stored, so the count lives behind a shared pointer
        // and the copies count together.
        auto failures = std::make_shared<int>(0);
        scriptChunkEndpoint([failures, failuresOfPiece1](const FakeBackend::Request &r) {
            // Only piece 1 fails, and only while failures are left. With the limit at 1, its
            // second try gets past this test.
            if (fieldOf(r, QStringLiteral("index")) == QLatin1String("1") && *failures < failuresOfPiece1) {
                ++*failures;
                return Reply::fail(QStringLiteral("parça %1").arg(*failures), 500);
            }
            return Reply::ok();
        });
        QList<double> progress;
        const ApiResponse r = QCoro::waitFor(UploadService::chunkedKoy(
            path, QStringLiteral("akis"), QStringLiteral("video"), [&progress](double p) { progress << p; }));
        QTEST(actions(), "actions");
        QTEST(r.success, "success");
        if (!r.success) {
            QTEST(r.message, "message");
            QCOMPARE(r.statusCode, 500);
            // Only piece 0 of the three steps was done. A failed try reports no progress.
            QCOMPARE(progress, QList<double>{1.0 / 3});
        }
    }

    void finishFailureStillReportsDone()
    {
        const QString path = fileOfSize(10);
        scriptChunkEndpoint({}, Reply::fail(QStringLiteral("birleştirilemedi"), 500));
        QList<double> progress;
        const ApiResponse r = QCoro::waitFor(UploadService::chunkedKoy(
            path, QStringLiteral("akis"), QStringLiteral("resim"), [&progress](double p) { progress << p; }));
        QVERIFY(!r.success);
        QCOMPARE(r.message, QStringLiteral("birleştirilemedi"));
        // 1.0 is reported although joining the pieces failed, so a caller has to take success from
        // the answer and not from the progress.
        QCOMPARE(progress, (QList<double>{0.5, 1.0}));
    }

    void startFailures_data()
    {
        QTest::addColumn<QByteArray>("initAnswer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // An answer marked as success but without a usable id still ends the upload, since the
        // pieces could not name what they belong to.
        QTest::newRow("no upload_id") << QByteArray(R"({"success":true,"data":{}})") << 200 << "Yükleme başlatılamadı";
        QTest::newRow("empty upload_id") << QByteArray(R"({"success":true,"data":{"upload_id":""}})") << 200
                                         << "Yükleme başlatılamadı";
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"Kota doldu"})") << 200 << "Kota doldu";
        QTest::newRow("error status with message") << QByteArray(R"({"message":"Geçersiz istek"})") << 400
                                                    << "Geçersiz istek";
        // The body is not JSON and holds no message, so the general connection message is used.
        QTest::newRow("error status, html") << QByteArray("<h1>502</h1>") << 502 << "Bağlantı hatası";
    }

    void startFailures()
    {
        QFETCH(QByteArray, initAnswer);
        QFETCH(int, status);
        const QString path = fileOfSize(10);
        m_fake->on("POST", kChunk, status, initAnswer);
        const ApiResponse r = QCoro::waitFor(UploadService::chunkedKoy(path, QStringLiteral("akis"), QStringLiteral("resim")));
        QVERIFY(!r.success);
        QTEST(r.message, "message");
        // Nothing follows a failed start, and "init" itself is not repeated.
        QCOMPARE(actions(), QStringList{"init"});
    }

    void answerRules_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("statusCode");

        // The number 1 counts as success like true does, while the text "1" two rows below does
        // not.
        QTest::newRow("200, success 1") << 200 << QByteArray(R"({"success":1,"message":"ok"})") << true << "ok" << 200;
        QTest::newRow("201, success true") << 201 << QByteArray(R"({"success":true})") << true << "" << 201;
        QTest::newRow("200, success text") << 200 << QByteArray(R"({"success":"1"})") << false << "" << 200;
        // JSON with other text around it is not searched for. The status stays 200, so success
        // cannot be read from the status alone.
        QTest::newRow("200, text around JSON is not recovered") << 200 << QByteArray("x{\"success\":true}") << false << ""
                                                                << 200;
        QTest::newRow("400 with a message") << 400 << QByteArray(R"({"success":false,"message":"Dosya çok büyük"})")
                                            << false << "Dosya çok büyük" << 400;
        QTest::newRow("413 without a message") << 413 << QByteArray("Request Entity Too Large") << false
                                               << "Bağlantı hatası" << 413;
        // The server's message and status reach the caller, but an upload does not announce the
        // end of the session.
        QTest::newRow("401 does not signal") << 401 << QByteArray(R"({"message":"Yetkisiz"})") << false << "Yetkisiz"
                                             << 401;
    }

    void answerRules()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const QString path = fileOfSize(100, QStringLiteral("foto.jpg"));
        // The trailing underscore is needed because "signals" is a Qt macro.
        int signals_ = 0;
        ApiBase::onSessionExpired = [&signals_] { ++signals_; };
        m_fake->on("POST", "kres/galeri/ekle", status, body);
        const ApiResponse r = QCoro::waitFor(
            UploadService::tekPostMultipart(QStringLiteral("kres/galeri/ekle"), QStringLiteral("file"), path));
        QTEST(r.success, "success");
        QTEST(r.message, "message");
        QTEST(r.statusCode, "statusCode");
        QCOMPARE(signals_, 0);
    }

    void transferFailures_data()
    {
        QTest::addColumn<int>("kind");   // 0 drop, 1 hang, 2 complete envelope, longer length, then closed,
                                         // 3 half an envelope, then closed
        QTest::addColumn<QString>("message");
        QTest::newRow("connection closed") << 0 << "Bağlantı hatası";
        QTest::newRow("no answer") << 1 << "Sunucu zaman aşımı";
        QTest::newRow("complete envelope cut short") << 2 << "Bağlantı hatası";
        QTest::newRow("half an envelope") << 3 << "Bağlantı hatası";
    }

    void transferFailures()
    {
        QFETCH(int, kind);
        // Only the wait for an answer is shortened, because the silent server takes the request
        // and then says nothing.
        UploadService::_limitsForTests.receiveIdle = std::chrono::milliseconds(400);
        const QString path = fileOfSize(100, QStringLiteral("foto.jpg"));
        // A valid success answer on purpose: if it were accepted from a broken transfer, success
        // and data would show it.
        const QByteArray envelope = R"({"success":true,"message":"tamam","data":{"url":"/u/1.jpg"}})";
        // Kind 2 delivers the whole envelope but announces 1000 bytes, so only the missing rest
        // marks it as broken. Kind 3 stops in the middle of the JSON.
        if (kind == 0)
            m_fake->drop("POST", "profil/foto");
        else if (kind == 1)
            m_fake->hang("POST", "profil/foto");
        else if (kind == 2)
            m_fake->on("POST", "profil/foto",
                       Reply::json(200, envelope).withHeader("Content-Length", "1000").cutShort(envelope.size()));
        else
            m_fake->on("POST", "profil/foto", Reply::json(200, envelope).cutShort(envelope.size() / 2));
        const ApiResponse r = QCoro::waitFor(
            UploadService::tekPostMultipart(QStringLiteral("profil/foto"), QStringLiteral("file"), path));
        QVERIFY(!r.success);
        // A broken transfer gives status 0, even where the server had already sent 200.
        QCOMPARE(r.statusCode, 0);
        QTEST(r.message, "message");
        QVERIFY(!r.hasData());
    }

    void unreadableFile()
    {
        const QString missing = m_dir.filePath(QStringLiteral("yok.bin"));
        const ApiResponse chunked = QCoro::waitFor(UploadService::chunkedKoy(missing, QStringLiteral("akis"), QStringLiteral("video")));
        QCOMPARE(chunked.message, QStringLiteral("Dosya okunamadı"));
        const ApiResponse messaging = QCoro::waitFor(UploadService::yukle(missing, QStringLiteral("video"), {}, 1));
        QCOMPARE(messaging.message, QStringLiteral("Dosya okunamadı"));
        const ApiResponse single = QCoro::waitFor(
            UploadService::tekPostMultipart(QStringLiteral("profil/foto"), QStringLiteral("file"), missing));
        // Only the fixed beginning is compared, since the rest is a detail of the failure.
        QVERIFY(single.message.startsWith(QStringLiteral("Yükleme hatası: ")));
        // The file is tested before anything is sent, so not even an "init" goes out for it.
        QVERIFY(m_fake->requests().isEmpty());
    }

    void singleRequestProgressAndFields()
    {
        const QString path = fileOfSize(3 * 1024 * 1024, QStringLiteral("akis.jpg"));
        m_fake->on("POST", "akis/medya_ekle", Reply::ok(boost::json::object{{"id", 4}}));
        QList<double> progress;
        // The values cover a number, a text, a zero and a null, to tell a value that is merely 0
        // from one that is absent.
        const ApiResponse r = QCoro::waitFor(UploadService::tekPostMultipart(
            QStringLiteral("akis/medya_ekle"), QStringLiteral("dosya"), path, [&progress](double p) { progress << p; },
            boost::json::object{{"akis_id", 3}, {"tip", "resim"}, {"sira", 0}, {"bos", nullptr}}));
        QVERIFY2(r.success, qPrintable(r.message));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), 1.0);
        // How often progress is reported depends on how the data goes out, so only its order and
        // its last value are fixed.
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        const auto sent = m_fake->lastRequest(QStringLiteral("akis/medya_ekle"));
        QStringList names;
        for (const auto &p : sent->multipart())
            names << p.name;
        // "bos" is null and is left out, whereas "sira" with 0 is sent as "0".
        QCOMPARE(names, (QStringList{"akis_id", "tip", "sira", "dosya"}));
        QCOMPARE(fieldOf(*sent, QStringLiteral("sira")), QStringLiteral("0"));
        QCOMPARE(sent->header("Authorization"), QByteArray("Bearer tok"));
    }

    // A quote or a backslash in a file name reaches the server as it was, by either upload path.
    void fileNamesArriveIntact_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("throughApiBase");
        // A quote would end the quoted file name in the part's header and a backslash would escape
        // what follows it. The third name has both and letters outside ASCII.
        const QList<QString> names{QStringLiteral("rapor \"son\".pdf"), QStringLiteral("yedek\\eski.pdf"),
                                   QStringLiteral("\\\"ışık\".pdf")};
        for (const QString &n : names) {
            QTest::addRow("upload service: %s", qPrintable(n)) << n << false;
            QTest::addRow("api base: %s", qPrintable(n)) << n << true;
        }
    }

    void fileNamesArriveIntact()
    {
        QFETCH(QString, name);
        QFETCH(bool, throughApiBase);
        const QString path = fileOfSize(16, name);
        // An empty path means the file system refused the name, which would otherwise look like an
        // upload failure.
        QVERIFY(!path.isEmpty());
        m_fake->on("POST", "ortak/dosya", Reply::ok(boost::json::object{{"id", 1}}));
        // The same name goes through both upload functions, so a change to how one writes the
        // header cannot pass unnoticed.
        const ApiResponse r = throughApiBase
            ? QCoro::waitFor(ApiBase::upload(QStringLiteral("ortak/dosya"), QStringLiteral("file"), path, {}))
            : QCoro::waitFor(UploadService::tekPostMultipart(QStringLiteral("ortak/dosya"), QStringLiteral("file"), path));
        QVERIFY2(r.success, qPrintable(r.message));
        const auto sent = m_fake->lastRequest(QStringLiteral("ortak/dosya"));
        QVERIFY(sent);
        const auto parts = sent->multipart();
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.first().fileName, name);
        QCOMPARE(parts.first().body.size(), 16);
    }

    void loggingOut_data()
    {
        QTest::addColumn<int>("when");   // 0 before start, 1 after the first piece
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("before the start") << 0 << QStringList{};
        // The logout begins while piece 0 is being answered. Piece 1 still goes out, but the
        // upload ends before "complete", so the server is not asked to join the pieces.
        QTest::newRow("during the pieces") << 1 << QStringList{"init", "chunk0", "chunk1"};
    }

    void loggingOut()
    {
        QFETCH(int, when);
        const QString path = fileOfSize(5242881);
        scriptChunkEndpoint([](const FakeBackend::Request &r) {
            // The backend runs in the test's own process, so its handler can set the flag at an
            // exact point of the upload.
            if (fieldOf(r, QStringLiteral("index")) == QLatin1String("0"))
                ApiBase::loggingOut = true;   // a logout begins while the pieces go out
            return Reply::ok();
        });
        if (when == 0)
            ApiBase::loggingOut = true;
        const ApiResponse r = QCoro::waitFor(UploadService::chunkedKoy(path, QStringLiteral("akis"), QStringLiteral("video")));
        QVERIFY(!r.success);
        QCOMPARE(r.message, QStringLiteral("Oturum kapanıyor"));
        // Status 0 marks an end decided on this side and not an answer from the server.
        QCOMPARE(r.statusCode, 0);
        QTEST(actions(), "actions");

        // From here the single request is tested in both rows: it is refused with the same
        // message.
        ApiBase::loggingOut = true;
        const ApiResponse single = QCoro::waitFor(
            UploadService::tekPostMultipart(QStringLiteral("profil/foto"), QStringLiteral("file"), path));
        QCOMPARE(single.message, QStringLiteral("Oturum kapanıyor"));
    }
};

QTEST_MAIN(tst_UploadService)
#include "tst_upload_service.moc"
