// The three uploads with progress that choose between one request and pieces by size: the
// nursery gallery photo, the feed medium and the bulletin PDF.
#include "api_table.h"

#include "app/services/api_services/akis_api_service.h"
#include "app/services/api_services/duyuru_api_service.h"
#include "app/services/api_services/kres_profil_api_service.h"
#include "app/services/api_services/upload_routing.h"

using namespace ApiTable;

namespace {

using Yukleme = std::function<QCoro::Task<ApiResponse>(QString)>;

// How the chunk endpoint answers the finish step.
enum class Bitis { Adresli, Adressiz, Hatali };

// Gives the text of one multipart field, or an empty string when the request has no such part. A
// chunk request without an action therefore shows up with a blank step in the recorded list, and
// the comparison fails.
QString parca(const FakeBackend::Request &r, const QString &ad)
{
    const auto p = r.part(ad);
    return p ? QString::fromUtf8(p->body) : QString();
}

} // namespace

// Lets the data table carry the upload function itself as a column, so one test body can drive the
// three services. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Yukleme)

class tst_YuklemeApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { FakeBackend::shared(); }
    void yollar_data();
    void yollar();
    void sinir_data();
    void sinir();
};

void tst_YuklemeApi::yollar_data()
{
    QTest::addColumn<Yukleme>("yukle");
    // An empty array means a file of 0 bytes that does exist, which is not the same case as "-".
    QTest::addColumn<QByteArray>("icerik");     // the file's bytes; "-" for a missing file
    QTest::addColumn<int>("bitis");
    // The list is joined with "; " before comparing, so one element may hold several requests, as
    // parcali does with three.
    QTest::addColumn<QStringList>("istekler");  // method, path and keys of every request, in order
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");

    const Yukleme galeri = [](QString p) { return KresProfilApiService::galeriEkleDosya(p, QStringLiteral("galeri")); };
    // 40 comes out as akis_id, "video" as tip and 1 as sira. The empty argument between them
    // leaves no field in the expected bodies.
    const Yukleme medya = [](QString p) { return AkisApiService::medyaEkle(40, p, QStringLiteral("video"), {}, 1); };
    const Yukleme pdf = [](QString p) { return BultenApiService::uploadPdf(p); };
    // Even a file of 0 bytes is expected to send one chunk between init and complete.
    const QString parcali = QStringLiteral("POST ortak/chunk_upload init; POST ortak/chunk_upload chunk; POST ortak/chunk_upload complete");

    QTest::newRow("gallery, small file: one request") << galeri << QByteArray("x") << int(Bitis::Adresli)
        << QStringList{"POST kres/galeri/ekle multipart:foto_tipi=galeri&sira=0&file=@dosya"} << true << "tamam";
    // An empty file takes the piece path just as one of 20 MiB does, so these rows reach it
    // without writing a large file. The second request is then JSON with the address in place of
    // the file.
    QTest::newRow("gallery, empty file: pieces, then the address") << galeri << QByteArray() << int(Bitis::Adresli)
        << QStringList{parcali + "; POST kres/galeri/ekle {\"foto_url\":\"/u/f.bin\",\"foto_tipi\":\"galeri\",\"sira\":0}"}
        << true << "tamam";
    // The finish step answers with success but an empty dosya_url. The service must turn that into
    // its own failure and not send the gallery request with a blank address.
    QTest::newRow("gallery, no address after the pieces") << galeri << QByteArray() << int(Bitis::Adressiz)
        << QStringList{parcali} << false << "Yükleme başarısız";
    // Here the text comes from the server's 500 answer, so the general message must not replace
    // it.
    QTest::newRow("gallery, finish failed: passed on") << galeri << QByteArray() << int(Bitis::Hatali)
        << QStringList{parcali} << false << "Birleştirilemedi";

    QTest::newRow("feed, small file: one request") << medya << QByteArray("x") << int(Bitis::Adresli)
        << QStringList{"POST akis/medya_ekle multipart:akis_id=40&tip=video&sira=1&dosya=@dosya"} << true << "tamam";
    QTest::newRow("feed, empty file: pieces, then the address") << medya << QByteArray() << int(Bitis::Adresli)
        << QStringList{parcali + "; POST akis/medya_ekle {\"akis_id\":40,\"tip\":\"video\",\"sira\":1,\"dosya_url\":\"/u/f.bin\"}"}
        << true << "tamam";
    QTest::newRow("feed, no address: no second request") << medya << QByteArray() << int(Bitis::Adressiz)
        << QStringList{parcali} << false << "Yükleme başarısız";
    // No file is made, so the size rule picks the piece path, which gives up before its init step.
    // The expected list is empty, and the Bitis value plays no part.
    QTest::newRow("feed, missing file: the piece path refuses it") << medya << QByteArray("-") << int(Bitis::Adresli)
        << QStringList{} << false << "Dosya okunamadı";

    QTest::newRow("bulletin, small file: one request, no other field") << pdf << QByteArray("%PDF") << int(Bitis::Adresli)
        << QStringList{"POST bulten/pdf_upload multipart:file=@dosya"} << true << "tamam";
    QTest::newRow("bulletin, empty file: pieces, then the address") << pdf << QByteArray() << int(Bitis::Adresli)
        << QStringList{parcali + "; POST bulten/pdf_upload {\"dosya_url\":\"/u/f.bin\"}"} << true << "tamam";
    QTest::newRow("bulletin, no address") << pdf << QByteArray() << int(Bitis::Adressiz) << QStringList{parcali} << false
        << "Yükleme başarısız";
}

void tst_YuklemeApi::yollar()
{
    QFETCH(Yukleme, yukle);
    QFETCH(QByteArray, icerik);
    QFETCH(int, bitis);
    QFETCH(QStringList, istekler);
    QFETCH(bool, success);
    QFETCH(QString, message);

    auto &fake = FakeBackend::shared();
    // The backend is shared by all rows, so the routes and recorded requests of the row before
    // must go first.
    fake.clear();
    // The newest route wins, so the catch-all goes first.
    fake.on("POST", QStringLiteral("*"), FakeBackend::Reply::ok(nullptr, QStringLiteral("tamam")));
    // One route serves the three steps and tells them apart by the action field. Only the finish
    // step depends on the row; init and chunk succeed in each of them.
    fake.on("POST", QStringLiteral("ortak/chunk_upload"), [bitis](const FakeBackend::Request &r) {
        const QString action = parca(r, QStringLiteral("action"));
        if (action == QLatin1String("init"))
            return FakeBackend::Reply::ok(boost::json::parse(R"({"upload_id":"u1"})"));
        if (action == QLatin1String("chunk"))
            return FakeBackend::Reply::ok();
        if (Bitis(bitis) == Bitis::Hatali)
            return FakeBackend::Reply::fail(QStringLiteral("Birleştirilemedi"), 500);
        return FakeBackend::Reply::ok(boost::json::parse(Bitis(bitis) == Bitis::Adresli ? R"({"dosya_url":"/u/f.bin"})"
                                                                                         : R"({"dosya_url":""})"));
    });

    // The directory outlives a single row and the file name stays the same, so the removal below
    // is what makes the "-" row find no file after an earlier row wrote one.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dosya"));
    QFile::remove(path);
    if (icerik != "-") {
        // The inner scope closes the file before the upload starts. Without that, the single byte
        // "x" could still sit in the buffer and the size rule would see 0 bytes.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(icerik);
    }

    const ApiResponse r = QCoro::waitFor(yukle(path));

    QStringList gorulen;
    for (const auto &q : fake.requests()) {
        // Cuts the first five characters of the path, so that what is left matches the route names
        // in the table.
        QString satir = QString::fromLatin1(q.method) + QLatin1Char(' ') + q.path.mid(5);
        // Chunk requests are listed by their step instead of their body; the others show the whole
        // body, so field names and values are checked too.
        if (q.path.endsWith(QLatin1String("chunk_upload")))
            satir += QLatin1Char(' ') + parca(q, QStringLiteral("action"));
        else
            satir += QLatin1Char(' ') + QString::fromUtf8(bodyOf(q));
        gorulen << satir;
    }
    // On a mismatch this prints the response message and the requests seen, which a plain
    // comparison of flags would hide.
    QVERIFY2(gorulen.join(QStringLiteral("; ")) == istekler.join(QStringLiteral("; ")), qPrintable(r.message + QLatin1String(" / ") + gorulen.join(QStringLiteral("; "))));
    QCOMPARE(r.success, success);
    QCOMPARE(r.message, message);
    // The finish request itself succeeded in these rows, so 0 shows that the failure was made on
    // the client and carries no HTTP status.
    if (!success && message == QStringLiteral("Yükleme başarısız"))
        QCOMPARE(r.statusCode, 0);
}

// The size rule itself, on sparse files: one request from 1 byte to just under 20 MiB.
void tst_YuklemeApi::sinir_data()
{
    QTest::addColumn<qint64>("boyut");
    QTest::addColumn<bool>("tekIstek");
    QTest::newRow("empty") << qint64(0) << false;
    QTest::newRow("1 byte") << qint64(1) << true;
    QTest::newRow("1 MB") << qint64(1000000) << true;
    QTest::newRow("20,971,519 bytes") << qint64(20971519) << true;
    // The limit is 20 * 1024 * 1024 = 20,971,520 bytes and is itself outside the single-request
    // range; one byte less is still inside.
    QTest::newRow("20,971,520 bytes") << qint64(20971520) << false;
    QTest::newRow("25 MB") << qint64(25000000) << false;
    // -1 means that no file is created. The rule answers false for it, as for an empty file, which
    // leaves the refusal to the piece path.
    QTest::newRow("missing") << qint64(-1) << false;
}

void tst_YuklemeApi::sinir()
{
    QFETCH(qint64, boyut);
    QFETCH(bool, tekIstek);
    // A fresh directory for each row, so the missing-file row cannot meet a file left by another.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    if (boyut >= 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Sets the length without writing the content, so the 25 MB row costs little time.
        QVERIFY(f.resize(boyut));
    }
    QCOMPARE(UploadRouting::singleRequest(path), tekIstek);
}

QTEST_MAIN(tst_YuklemeApi)
#include "tst_yukleme_api.moc"
