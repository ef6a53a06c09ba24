// The stand-in backend's route-table engine, run on a small data folder of its own: scopes,
// links, filters, paging, joins, writes, saves with an optional id, own-record updates, bulk
// writes, deletes of several ids, uploads kept in memory and the "action" routes, and data
// mistakes that must stop the server at start.
#include "support/standin_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <memory>

namespace {

// The rows are chosen so that each rule has something to let through and something to hold back:
// institution 2 has its own child, lesson, activity and team member, user 5 and child 2 are
// inactive, and child 3 has no class. Tests also count on where the ids end. New children start at
// 5, new classes at 3 and new notes at 3, so an added row here shifts the numbers expected further
// down.
const char *kSeed = R"({
  "users": [
    {"id": 1, "role": "kres", "email": "k1@test", "_password": "pw1234", "kres_id": 1, "aktif": 1},
    {"id": 2, "role": "kres", "email": "k2@test", "_password": "pw1234", "kres_id": 2, "aktif": 1},
    {"id": 3, "role": "veli", "email": "v@test", "_password": "pw1234", "kres_id": 1, "aktif": 1},
    {"id": 4, "role": "admin", "email": "a@test", "_password": "pw1234", "kres_id": null, "aktif": 1},
    {"id": 5, "role": "ogretmen", "email": "pasif@test", "_password": "pw1234", "kres_id": 1, "aktif": 0}
  ],
  "siniflar": [{"id": 1, "kres_id": 1, "ad": "Arılar"}, {"id": 2, "kres_id": 2, "ad": "Başka"}],
  "cocuklar": [
    {"id": 1, "kres_id": 1, "sinif_id": 1, "ad": "Can", "dogum_tarihi": "2020-01-05", "_gizli": "x", "aktif": 1},
    {"id": 2, "kres_id": 1, "sinif_id": 1, "ad": "Bora", "dogum_tarihi": "2021-03-01", "aktif": 0},
    {"id": 3, "kres_id": 1, "sinif_id": null, "ad": "Ada", "dogum_tarihi": "2019-06-10", "aktif": 1},
    {"id": 4, "kres_id": 2, "sinif_id": 2, "ad": "Deniz", "dogum_tarihi": "2020-02-02", "aktif": 1}
  ],
  "veli_cocuk": [{"id": 1, "veli_id": 3, "cocuk_id": 2}],
  "kresler": [{"id": 1, "ad": "Bir"}, {"id": 2, "ad": "İki"}],
  "yoklama": [{"id": 1, "kres_id": 1, "sinif_id": 1, "cocuk_id": 1, "tarih": "2026-01-05", "durum": "var", "aciklama": "eski"}],
  "notlar": [
    {"id": 1, "kres_id": 1, "cocuk_id": 1, "tarih": "2026-04-01", "metin": "ilk"},
    {"id": 2, "kres_id": 1, "cocuk_id": 1, "tarih": "2026-04-01", "metin": "son"}
  ],
  "dersler": [
    {"id": 1, "kres_id": 1, "sinif_id": 1, "tarih": "2026-03-02", "baslik": "Eski"},
    {"id": 2, "kres_id": 1, "sinif_id": 1, "tarih": "2026-03-03", "baslik": "Kalır"},
    {"id": 3, "kres_id": 2, "sinif_id": 1, "tarih": "2026-03-02", "baslik": "Başka kurum"}
  ],
  "basvurular": [{"id": 1, "kres_id": 1}, {"id": 2, "kres_id": 1}],
  "ekip": [
    {"id": 1, "kres_id": 1, "ust_id": null, "aktif": 1},
    {"id": 2, "kres_id": 1, "ust_id": 1, "aktif": 1},
    {"id": 3, "kres_id": 1, "ust_id": 2, "aktif": 1},
    {"id": 4, "kres_id": 1, "ust_id": null, "aktif": 1},
    {"id": 5, "kres_id": 1, "ust_id": 6, "aktif": 1},
    {"id": 6, "kres_id": 1, "ust_id": 5, "aktif": 1},
    {"id": 7, "kres_id": 2, "ust_id": 1, "aktif": 1},
    {"id": 8, "kres_id": 1, "ust_id": 1, "aktif": 0},
    {"id": 9, "kres_id": 1, "ust_id": 8, "aktif": 1},
    {"id": 10, "kres_id": 1, "ust_id": 9, "aktif": 1}
  ],
  "etkinlikler": [
    {"id": 1, "kres_id": 1, "sinif_id": 1, "ad": "Arılar'ın"},
    {"id": 2, "kres_id": 1, "sinif_id": null, "ad": "Herkesin"},
    {"id": 3, "kres_id": 1, "sinif_id": 3, "ad": "Başka sınıfın"},
    {"id": 4, "kres_id": 1, "ad": "Sınıfı yazılmamış"},
    {"id": 5, "kres_id": 2, "sinif_id": 2, "ad": "Başka kurumun"}
  ]
})";

// Values that begin with "$" are filled in per request, from the session ("$user"), the request
// ("$param"), the item or record at hand, or the uploaded file. "scope" limits a route to the
// user's institution, "fields" names what the body may write, and "set" adds values the body
// cannot choose. The same table serves the shared server, the small one in uploadRoomIsBounded and
// the servers in brokenDataStopsTheServer, where a second "GET cocuk/get" must clash with the one
// declared here.
const char *kRoutes = R"({
  "routes": [
    {"method": "POST", "path": "auth/login", "operation": "login", "collection": "users", "public": true},
    {"method": "GET", "path": "ekip/agac", "roles": ["kres"], "operation": "static",
     "data": {"$tree": {"collection": "ekip", "where": {"kres_id": "$user.kres_id", "aktif": 1}, "parent": "ust_id", "children": "alt",
                        "each": {"id": "$record.id"}}}},
    {"method": "GET", "path": "cocuklar/list", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "list", "collection": "cocuklar",
     "scope": {"kres_id": "$user.kres_id"}, "unscoped_roles": ["admin"],
     "filters": {"sinif_id": "sinif_id", "q": {"fields": ["ad"], "match": "contains"},
                 "dogum_baslangic": {"field": "dogum_tarihi", "match": "from"}},
     "join": [{"collection": "siniflar", "local": "sinif_id", "fields": {"sinif_ad": "ad"}}],
     "sort": [{"field": "ad"}],
     "paging": {"limit": "limit", "offset": "offset", "has_more": "has_more"},
     "data_key": "cocuklar", "count_key": "toplam", "extra": {"kaynak": "deneme"}},
    {"method": "GET", "path": "veli/cocuklarim", "operation": "list", "collection": "cocuklar", "roles": ["veli"],
     "links": [{"field": "id", "collection": "veli_cocuk", "where": {"veli_id": "$user.id"}, "select": "cocuk_id"}]},
    {"method": "GET", "path": "etkinlik/cocuk", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "list", "collection": "etkinlikler", "sort": ["id"],
     "scope": {"kres_id": "$user.kres_id"},
     "links": [{"field": "sinif_id", "collection": "cocuklar", "where": {"id": "$param.cocuk_id", "kres_id": "$user.kres_id"},
                "select": "sinif_id", "or_empty": true}]},
    {"method": "GET", "path": "etkinlik/sinif", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "list", "collection": "etkinlikler", "sort": ["id"],
     "scope": {"kres_id": "$user.kres_id"},
     "links": [{"field": "sinif_id", "collection": "cocuklar", "where": {"id": "$param.cocuk_id", "kres_id": "$user.kres_id"},
                "select": "sinif_id"}]},
    {"method": "GET", "path": "cocuk/get", "operation": "get", "collection": "cocuklar", "roles": ["kres"],
     "scope": {"kres_id": "$user.kres_id"}, "data_key": "cocuk"},
    {"method": "POST", "path": "cocuk/ekle", "operation": "create", "collection": "cocuklar", "roles": ["kres"],
     "required": ["ad"], "fields": ["ad", "sinif_id", "dogum_tarihi", "_gizli"],
     "set": {"kres_id": "$user.kres_id", "created_at": "$now"}, "respond": "record", "data_key": "cocuk"},
    {"method": "POST", "path": "cocuk/guncelle", "operation": "update", "collection": "cocuklar", "roles": ["kres"],
     "scope": {"kres_id": "$user.kres_id"}, "fields": ["ad", "sinif_id"], "respond": "record"},
    {"method": "POST", "path": "cocuk/sil", "operation": "delete", "collection": "cocuklar", "roles": ["kres"],
     "scope": {"kres_id": "$user.kres_id"}, "ids_param": "ids", "count_key": "silinen"},
    {"method": "POST", "path": "sinif/kaydet", "operation": "upsert", "collection": "siniflar", "roles": ["kres"],
     "fields": ["ad"], "required": ["ad"], "set": {"kres_id": "$user.kres_id"}, "scope": {"kres_id": "$user.kres_id"}},
    {"method": "POST", "path": "not/kaydet", "operation": "upsert", "collection": "notlar", "roles": ["kres"],
     "fields": ["cocuk_id", "tarih", "metin"], "required": ["cocuk_id", "tarih"], "key": ["cocuk_id", "tarih"],
     "set": {"kres_id": "$user.kres_id", "guncelleyen": "$user.id"}, "create_set": {"olusturan": "$user.id"},
     "scope": {"kres_id": "$user.kres_id"}, "respond": "record"},
    {"method": "GET", "path": "not/get", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "get", "collection": "notlar", "id_param": "cocuk_id", "id_field": "cocuk_id",
     "where": {"tarih": "$param.tarih"}, "scope": {"kres_id": "$user.kres_id"}},
    {"method": "POST", "path": "profil/guncelle", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "update", "collection": "users", "id_from": "$user.id",
     "fields": ["ad"], "respond": "record", "data_key": "user"},
    {"method": "GET", "path": "kurum/get", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "get", "collection": "kresler", "id_from": "$user.kres_id",
     "extra": {"destek": "yardım"}},
    {"method": "GET", "path": "sablon/get", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "get", "collection": "sablonlar", "id_from": "$user.kres_id",
     "id_field": "kres_id", "not_found_data": {"aktif": 0, "sablon": []}},
    {"method": "POST", "path": "yoklama/toplu", "operation": "bulk_upsert", "collection": "yoklama", "roles": ["kres"],
     "items": "kayitlar", "required": ["sinif_id", "tarih"], "envelope": ["sinif_id", "tarih"],
     "fields": ["cocuk_id", "sinif_id", "tarih", "durum", "aciklama"], "item_required": ["cocuk_id", "durum"],
     "item_links": [{"field": "cocuk_id", "collection": "cocuklar",
                     "where": {"sinif_id": "$param.sinif_id", "kres_id": "$user.kres_id", "aktif": 1}, "select": "id"}],
     "key": ["cocuk_id", "tarih"], "clear": ["aciklama"], "set": {"kres_id": "$user.kres_id", "son_durum": "$item.durum"},
     "counts": {"kayit_sayisi": "stored", "reddedilen_sayisi": "refused", "yeni": "created", "guncellenen": "updated"},
     "scope": {"kres_id": "$user.kres_id"}},
    {"method": "GET", "path": "yoklama/list", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "list", "collection": "yoklama", "filters": {"tarih": "tarih"},
     "sort": ["cocuk_id"], "scope": {"kres_id": "$user.kres_id"}},
    {"method": "POST", "path": "ders/toplu", "operation": "bulk_upsert", "collection": "dersler", "roles": ["kres"],
     "items": "gunler", "nested": "dersler", "envelope": ["sinif_id"], "fields": ["tarih", "sinif_id", "baslik"],
     "item_required": ["baslik"], "replace": ["tarih", "sinif_id"], "index_field": "sira",
     "set": {"kres_id": "$user.kres_id"}, "counts": {"kayit_sayisi": "stored", "silinen": "removed"},
     "scope": {"kres_id": "$user.kres_id"}},
    {"method": "GET", "path": "ders/list", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "list", "collection": "dersler", "sort": ["tarih", "sira"],
     "scope": {"kres_id": "$user.kres_id"}},
    {"method": "POST", "path": "kadro/sirala", "operation": "bulk_upsert", "collection": "users", "roles": ["kres"],
     "items": "order", "item_field": "id", "mode": "update", "key": ["id"], "fields": [], "index_field": "sira",
     "counts": {"kayit_sayisi": "stored", "reddedilen_sayisi": "refused"}, "scope": {"kres_id": "$user.kres_id"}},
    {"method": "GET", "path": "kadro/list", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "list", "collection": "users", "sort": ["id"]},
    {"method": "POST", "path": "basvuru/onayla", "operation": "update", "collection": "basvurular", "roles": ["kres"],
     "fields": [], "set": {"durum": "onaylandi"}, "respond": "record", "extra": {"sifre": "$random_password"}},
    {"method": "GET", "path": "basvuru/list", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "list", "collection": "basvurular"},
    {"method": "POST", "path": "cocuk/foto", "operation": "update", "collection": "cocuklar", "roles": ["kres"],
     "scope": {"kres_id": "$user.kres_id"}, "upload": {"field": "foto"}, "fields": [], "set": {"foto_url": "$upload.url"},
     "respond": "record"},
    {"method": "POST", "path": "belge/ekle", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "static", "upload": {"field": "file", "url_param": "dosya_url"},
     "data": {"url": "$upload.url", "ad": "$upload.name", "boyut": "$upload.size", "tur": "$upload.mime"}},
    {"method": "POST", "path": "zil", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "static", "upload": {"field": "foto", "required": false},
     "data": {"foto_url": "$upload.url"}},
    {"method": "POST", "path": "ortak/chunk_upload", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "chunk_upload"},
    {"method": "GET", "path": "islem.php", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "static", "data": {"hangi": "genel"}},
    {"method": "GET", "path": "islem.php", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "static", "match": {"action": "a"},
     "data": {"hangi": "a", "kim": "$user.email"}},
    {"method": "GET", "path": "islem.php", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "static", "match": {"action": "b"}, "data": {"hangi": "b"}}
  ]
})";

// Gives true when the file could be opened and took every byte of the content. A folder that could
// not be made shows up as a failed open, so the result of mkpath needs no check of its own.
bool writeFile(const QString &path, const QByteArray &content)
{
    // QFile does not create folders, and the callers name paths such as "data/seed/test.json"
    // inside a new, empty temporary folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Keeps the order of the rows, so comparing the result checks the sorting as well as the
// selection. A row without an integer "id" throws instead of being skipped.
QList<qint64> idsOf(const boost::json::array &rows)
{
    QList<qint64> ids;
    for (const auto &row : rows)
        ids.append(row.as_object().at("id").as_int64());
    return ids;
}

// Gives an empty string for null, numbers and anything else that is not text. Comparing the result
// with a non-empty string therefore fails on a wrong type as well as on a wrong text.
QString text(const boost::json::value &value)
{
    // The length is passed along with the bytes because a JSON string may hold a zero byte, and
    // the bytes are read as UTF-8 for the Turkish letters.
    return value.is_string() ? QString::fromUtf8(value.get_string().data(), qsizetype(value.get_string().size())) : QString();
}

// Turns a literal in a test into a request body. Text that is not valid JSON, or whose top level
// is not an object, throws. The returned object holds its own data and does not depend on the
// bytes passed in.
boost::json::object parsed(const QByteArray &json)
{
    return boost::json::parse(std::string_view(json.constData(), size_t(json.size()))).as_object();
}

// One part of a multipart form: a text field, or a file when fileName is set.
struct Part {
    // The form field's name, such as "id" or "foto", not the name of a file.
    QByteArray name;
    QByteArray value;
    // Null, written {} in the tests, makes the part a plain text field. The check is isNull(), so
    // an empty name that is not null would still be sent as a file.
    QByteArray fileName;
};

// The boundary given here must stay the same as the one multipart() writes between the parts, or
// the receiver finds no parts at all. A part's value must not contain that delimiter line either.
const QByteArray kMultipartType = "multipart/form-data; boundary=standin-test-boundary";

// Builds the body by hand, so a test decides exactly which parts and file names are sent,
// including names with path steps. The part {"id", "1", {}} becomes the delimiter line, a
// Content-Disposition line with name="id", an empty line, "1" and a line end.
QByteArray multipart(const QList<Part> &parts)
{
    QByteArray body;
    for (const Part &part : parts) {
        // The delimiter in the body is the boundary from the header with two hyphens in front.
        body += "--standin-test-boundary\r\nContent-Disposition: form-data; name=\"" + part.name + '"';
        if (!part.fileName.isNull())
            body += "; filename=\"" + part.fileName + "\"\r\nContent-Type: application/octet-stream";
        // The first line end closes the last header line, with or without a file name, and the
        // second makes the empty line that separates headers from content. The line end after the
        // value belongs to the next delimiter, so it does not count towards the size of the file.
        body += "\r\n\r\n" + part.value + "\r\n";
    }
    // The two hyphens after the boundary mark the end of the form. An empty list of parts gives
    // just this closing line.
    return body + "--standin-test-boundary--\r\n";
}

// A GET outside "/api", as an image view loads a stored file.
struct Fetched {
    // Stays 0 when no HTTP answer came, so a comparison with 200 or 404 fails.
    int status = 0;
    QByteArray contentType;
    QByteArray bytes;
};

// Waits for the answer in place, so a test can use the result on the next line. It sends no token,
// which means the tests that read files back with it also show that stored files are served
// without a session.
Fetched fetch(const StandinProcess &server, const QString &address)
{
    QNetworkAccessManager network;
    // The address must begin with a slash, since it is put directly after the port.
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(address))));
    // An answer that does not come within 30 seconds ends the wait, and the status checks in the
    // calling test then fail instead of the run hanging.
    const QDeadlineTimer deadline(30000);
    // The reply makes progress only while events are processed, so the loop has to wait through
    // qWait; a plain sleep would leave it unfinished until the deadline.
    while (!reply->isFinished() && !deadline.hasExpired())
        QTest::qWait(5);
    Fetched out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    out.bytes = reply->readAll();
    // Everything needed has been copied into the result by now. The manager is a local object and
    // the parent of the reply, so the reply must not be used after this function in any case.
    delete reply;
    return out;
}

// Signs in on the server it is given and keeps nothing. tst_StandinTables::token() asks the shared
// server and remembers its tokens, so a test with a server of its own signs in here. If the answer
// holds no token, the result is an empty string.
QString loginOn(StandinProcess &server, const char *email, const char *role)
{
    const auto login = server.post("auth/login", {{"email", email}, {"password", "pw1234"}, {"role", role}});
    return text(login.data()["token"]);
}

} // namespace

// Most tests talk to one shared server whose records stay changed from one test to the next. Qt
// Test runs the slots in the order they are declared, and several tests expect exact ids, row
// counts or seed values. A new test that adds or removes records must therefore clean up after
// itself or be placed with that order in mind. Tests that need other limits or other data start a
// server of their own.
class tst_StandinTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test calls a slot ending in "_data" first and then runs the slot of the same name once
    // for each row it added.
    void listIsScopedFilteredSortedAndPaged_data();
    void listIsScopedFilteredSortedAndPaged();
    void listRowsAreJoinedAndPrivateFieldsHidden();
    void linksLimitWhatAListShows_data();
    void linksLimitWhatAListShows();
    void rolesAndScopeGuardSingleRecords();
    void createUpdateDelete();
    void actionRoutesPickTheMostSpecificMatch_data();
    void actionRoutesPickTheMostSpecificMatch();
    void inactiveAccountCannotSignIn();
    void saveWithOrWithoutId();
    void keyedSaveUpdatesTheNewestRecord();
    void ownRecordsAreFoundFromTheSession();
    void bulkWriteStoresOneRowPerItem_data();
    void bulkWriteStoresOneRowPerItem();
    void bulkWriteReplacesAGroupOfRows();
    void bulkWriteChangesOnlyExistingRecordsInUpdateMode();
    void severalIdsAreDeletedAtOnce();
    void randomPasswordIsAnsweredNotStored();
    void treeFollowsTheParents();
    void uploadsAreKeptAndServed_data();
    void uploadsAreKeptAndServed();
    void uploadFailures();
    void chunkedUpload();
    void uploadRoomIsBounded();
    void brokenDataStopsTheServer_data();
    void brokenDataStopsTheServer();

private:
    QString token(const QString &email);
    // Posts a multipart form to the shared server. An empty token stands for a caller who is not
    // signed in, which chunkedUpload uses to get a 401.
    StandinProcess::Answer upload(const QString &path, const QList<Part> &parts, const QString &token)
    {
        return m_server->send("POST", path, multipart(parts), kMultipartType, token);
    }

    // Declared before the server, so it is destroyed after it and the folder outlives the process
    // that was started on it. uploadRoomIsBounded starts a second server on the same folder.
    QTemporaryDir m_dir;
    std::unique_ptr<StandinProcess> m_server;
    // Token by email address, filled by token() on first use.
    QHash<QString, QString> m_tokens;
};

// Runs once before the first test. When a check in it fails, Qt Test does not run the test
// functions, so they can use the server without checking that it started.
void tst_StandinTables::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The server is given the parent folder and finds records under "seed" and routes under
    // "routes", so the two folder names are fixed.
    QVERIFY(writeFile(m_dir.filePath("data/seed/test.json"), kSeed));
    QVERIFY(writeFile(m_dir.filePath("data/routes/test.json"), kRoutes));
    m_server = std::make_unique<StandinProcess>(QStringList{"--quiet", "--data", m_dir.filePath("data")});
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
}

void tst_StandinTables::cleanupTestCase()
{
    // The exit code is part of the test: a server that ends with anything but 0 fails the run even
    // when the tests before it passed.
    QCOMPARE(m_server->stop(), 0);
}

// Signs in at the first request for an address and answers later ones from m_tokens, so each user
// keeps one session through the tests that use it.
QString tst_StandinTables::token(const QString &email)
{
    if (!m_tokens.contains(email)) {
        // The login names a role along with the address, so the role has to follow the seed.
        // Addresses not listed here are taken as "kres", and a test user with another role needs a
        // case of its own.
        const auto role = email == "a@test" ? "admin" : email == "v@test" ? "veli" : "kres";
        const auto login = m_server->post("auth/login", {{"email", email.toStdString()}, {"password", "pw1234"}, {"role", role}});
        m_tokens.insert(email, text(login.data()["token"]));
    }
    return m_tokens.value(email);
}

void tst_StandinTables::listIsScopedFilteredSortedAndPaged_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint64>>("ids");
    // The number of rows that pass scope and filters before paging cuts them, so it can be larger
    // than the number of ids.
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("hasMore");

    // By name the order is Ada (3), Bora (2), Can (1), the reverse of the ids, so a list that was
    // not sorted would be noticed. Bora is inactive and still listed, because the route does not
    // filter on that.
    QTest::newRow("own institution, by name") << "k1@test" << "" << QList<qint64>{3, 2, 1} << 3 << false;
    QTest::newRow("other institution") << "k2@test" << "" << QList<qint64>{4} << 1 << false;
    // "unscoped_roles" lifts the institution limit for this role, so Deniz (4) from institution 2
    // joins the list, last by name.
    QTest::newRow("admin is not scoped") << "a@test" << "" << QList<qint64>{3, 2, 1, 4} << 4 << false;
    // Bora and Can are in class 1. Ada's class is null, which does not equal 1.
    QTest::newRow("equality filter") << "k1@test" << "sinif_id=1" << QList<qint64>{2, 1} << 2 << false;
    // Of the three names in scope only "Can" contains "an" once upper and lower case are ignored.
    QTest::newRow("contains, any case") << "k1@test" << "q=AN" << QList<qint64>{1} << 1 << false;
    // Can was born on 2020-01-05 and Bora on 2021-03-01, both on or after the given day. Ada, born
    // on 2019-06-10, falls out.
    QTest::newRow("from a date") << "k1@test" << "dogum_baslangic=2020-01-01" << QList<qint64>{2, 1} << 2 << false;
    // A form that leaves its class choice blank sends the name with no value. That must mean "no
    // filter", not "class equal to empty", which would find nothing.
    QTest::newRow("empty filter ignored") << "k1@test" << "sinif_id=" << QList<qint64>{3, 2, 1} << 3 << false;
    // The page holds Ada and Bora, 2 of 3 rows, so more remain, while the total still counts all
    // three.
    QTest::newRow("first page") << "k1@test" << "limit=2" << QList<qint64>{3, 2} << 3 << true;
    // The page starts after two rows and holds the third. Two skipped and one shown make 3, the
    // whole total, so nothing is left.
    QTest::newRow("last page") << "k1@test" << "limit=2&offset=2" << QList<qint64>{1} << 3 << false;
    // Deniz is in class 2 but belongs to institution 2. A filter narrows the scope and cannot
    // reach beyond it.
    QTest::newRow("filter outside the scope finds nothing") << "k1@test" << "sinif_id=2" << QList<qint64>{} << 0 << false;
}

void tst_StandinTables::listIsScopedFilteredSortedAndPaged()
{
    QFETCH(QString, user);
    QFETCH(QString, query);
    QFETCH(QList<qint64>, ids);
    QFETCH(int, total);
    QFETCH(bool, hasMore);

    // The question mark is added only when there is a query, so the rows with an empty one ask for
    // the bare path.
    const auto answer = m_server->get("cocuklar/list" + (query.isEmpty() ? QString() : "?" + query), token(user));
    QVERIFY2(answer.success(), answer.raw.constData());
    const auto data = answer.data();
    QCOMPARE(idsOf(data.at("cocuklar").as_array()), ids);
    QCOMPARE(data.at("toplam").as_int64(), total);
    QCOMPARE(data.at("has_more").as_bool(), hasMore);
    // Fields from the route's "extra" stand next to the list in the answer, whatever rows were
    // found.
    QCOMPARE(text(data.at("kaynak")), QStringLiteral("deneme"));
}

void tst_StandinTables::listRowsAreJoinedAndPrivateFieldsHidden()
{
    const auto answer = m_server->get("cocuklar/list", token("k1@test"));
    const auto rows = answer.data().at("cocuklar").as_array();
    for (const auto &row : rows) {
        const auto &object = row.as_object();
        // Child 1 has this field in the seed, so it is the row where a leading underscore has to
        // keep the field out of the answer.
        QVERIFY(!object.contains("_gizli"));
        if (object.at("id").as_int64() == 1)
            QCOMPARE(text(object.at("sinif_ad")), QStringLiteral("Arılar"));
        // Reading with at() throws when the field is absent, so the join has to write the name as
        // null and may not leave it out.
        if (object.at("id").as_int64() == 3)
            QVERIFY(object.at("sinif_ad").is_null());   // no class, no name
    }
    // The same path without a token is refused before any rows are given.
    QCOMPARE(m_server->get("cocuklar/list").status, 401);
}

void tst_StandinTables::linksLimitWhatAListShows_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QList<qint64>>("ids");

    // The link record ties user 3 to child 2. The child is inactive, but neither the link nor the
    // route looks at that, so it is listed.
    QTest::newRow("a parent's own children") << "v@test" << "veli/cocuklarim" << QList<qint64>{2};
    // "or_empty": records with no class concern everyone and pass the class link.
    QTest::newRow("a child's class and everyone's") << "k1@test" << "etkinlik/cocuk?cocuk_id=1" << QList<qint64>{1, 2, 4};
    // Child 3 has a null class, so no class matches. What remains is activity 2, whose class is
    // null, and activity 4, which has no class field; both count as empty.
    QTest::newRow("a child without a class: everyone's") << "k1@test" << "etkinlik/cocuk?cocuk_id=3" << QList<qint64>{2, 4};
    // The link looks for child 4 within the user's own institution and finds none. Class 2 is
    // therefore not selected, and the answer is the same as for a child that does not exist.
    QTest::newRow("another institution's child: everyone's") << "k1@test" << "etkinlik/cocuk?cocuk_id=4" << QList<qint64>{2, 4};
    QTest::newRow("an unknown child: everyone's") << "k1@test" << "etkinlik/cocuk?cocuk_id=99" << QList<qint64>{2, 4};
    // Child 4 leads to class 2 and so to activity 5. Activities 2 and 4 are for everyone only
    // within institution 1, since the scope applies together with the link.
    QTest::newRow("the other institution, its child") << "k2@test" << "etkinlik/cocuk?cocuk_id=4" << QList<qint64>{5};
    // The route is the same apart from "or_empty". Without it, activities 2 and 4 fail the class
    // link and only the one for class 1 is left.
    QTest::newRow("a plain link leaves out records with no class") << "k1@test" << "etkinlik/sinif?cocuk_id=1" << QList<qint64>{1};
}

void tst_StandinTables::linksLimitWhatAListShows()
{
    QFETCH(QString, user);
    QFETCH(QString, read);
    QFETCH(QList<qint64>, ids);

    const auto answer = m_server->get(read, token(user));
    QVERIFY2(answer.success(), answer.raw.constData());
    QVERIFY(answer.body.at("data").is_array());   // no data_key: the array itself
    QCOMPARE(idsOf(answer.body.at("data").as_array()), ids);
}

void tst_StandinTables::rolesAndScopeGuardSingleRecords()
{
    // Child 2 is this parent's own child, and the answer is still 403: the route admits "kres"
    // alone, and the role decides before the record matters.
    const auto parent = m_server->get("cocuk/get?id=2", token("v@test"));
    QCOMPARE(parent.status, 403);
    QCOMPARE(parent.message(), QStringLiteral("Bu işlem için yetkiniz yok"));

    // Child 1 exists, but in another institution. The answer is the one for a missing record, so
    // it does not tell the caller that the id is in use.
    const auto otherInstitution = m_server->get("cocuk/get?id=1", token("k2@test"));
    QCOMPARE(otherInstitution.status, 404);
    QCOMPARE(otherInstitution.message(), QStringLiteral("Kayıt bulunamadı"));

    // A request without an id is a mistake in the request, 400, and is kept apart from an id that
    // finds nothing, 404.
    const auto missingId = m_server->get("cocuk/get", token("k1@test"));
    QCOMPARE(missingId.status, 400);
    QCOMPARE(missingId.message(), QStringLiteral("Eksik alan: id"));

    const auto own = m_server->get("cocuk/get?id=1", token("k1@test"));
    QVERIFY(own.success());
    QCOMPARE(text(own.data().at("cocuk").as_object().at("ad")), QStringLiteral("Can"));
}

// Takes one child through its whole life and checks at each step that the other institution can
// neither see nor change it. Both children made here are deleted again, so the lists that later
// tests read hold the seed's children.
void tst_StandinTables::createUpdateDelete()
{
    const QString k1 = token("k1@test");
    const auto missing = m_server->post("cocuk/ekle", {{"sinif_id", 1}}, k1);
    QCOMPARE(missing.status, 400);
    QCOMPARE(missing.message(), QStringLiteral("Eksik alan: ad"));

    // Only the listed fields are taken; the institution comes from the user, never the body,
    // and private fields cannot be written even when a route lists them.
    const auto created = m_server->post("cocuk/ekle",
                                        {{"id", 77}, {"ad", "Ece"}, {"sinif_id", 1}, {"kres_id", 2}, {"_gizli", "y"}, {"not", "z"}}, k1);
    QVERIFY2(created.success(), created.raw.constData());
    QCOMPARE(created.message(), QStringLiteral("Kaydedildi"));
    const auto record = created.data().at("cocuk").as_object();
    // The body asked for id 77, but "id" is not among the route's fields. The seed ends at 4, so
    // the server gives 5.
    QCOMPARE(record.at("id").as_int64(), 5);
    // The body asked for institution 2. The value from "set" stands, because kres_id is not a
    // field the body may write.
    QCOMPARE(record.at("kres_id").as_int64(), 1);
    QVERIFY(!record.contains("_gizli"));
    QVERIFY(!record.contains("not"));
    // "$now" is stored as text such as "2026-01-05 09:30:00", with leading zeros and no time zone.
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(text(record.at("created_at"))).hasMatch());
    QVERIFY(idsOf(m_server->get("cocuklar/list", k1).data().at("cocuklar").as_array()).contains(5));
    QVERIFY(!idsOf(m_server->get("cocuklar/list", token("k2@test")).data().at("cocuklar").as_array()).contains(5));

    // The refused update must leave the record as it is; the next call then changes it as its
    // owner.
    QCOMPARE(m_server->post("cocuk/guncelle", {{"id", 5}, {"ad", "Başkası"}}, token("k2@test")).status, 404);
    // The id is sent as the text "5" and still finds record 5, since form fields arrive as text.
    const auto updated = m_server->post("cocuk/guncelle", {{"id", "5"}, {"ad", "Ece Nur"}, {"kres_id", 2}}, k1);
    QVERIFY2(updated.success(), updated.raw.constData());
    QCOMPARE(updated.message(), QStringLiteral("Güncellendi"));
    // This route has no "data_key", so the record's fields are the data itself. The create route
    // above puts its record under "cocuk".
    QCOMPARE(text(updated.data().at("ad")), QStringLiteral("Ece Nur"));
    QCOMPARE(updated.data().at("kres_id").as_int64(), 1);

    // A delete from the other institution is answered like a missing record. The record has to
    // survive it for the owner's delete below to succeed.
    QCOMPARE(m_server->post("cocuk/sil", {{"id", 5}}, token("k2@test")).status, 404);
    const auto removed = m_server->post("cocuk/sil", {{"id", 5}}, k1);
    QVERIFY(removed.success());
    QCOMPARE(removed.message(), QStringLiteral("Silindi"));
    QCOMPARE(m_server->get("cocuk/get?id=5", k1).status, 404);
    // Ids are not reused while the server runs.
    const auto next = m_server->post("cocuk/ekle", {{"ad", "Eda"}}, k1);
    // Only the seed's children are left at this point, ending at 4. Taking the highest id plus one
    // would give 5 again, so the server has to remember that 5 was used.
    QCOMPARE(next.data().at("cocuk").as_object().at("id").as_int64(), 6);
    QVERIFY(m_server->post("cocuk/sil", {{"id", next.data().at("cocuk").as_object().at("id")}}, k1).success());
}

void tst_StandinTables::actionRoutesPickTheMostSpecificMatch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("which");
    QTest::newRow("action a") << "action=a" << "a";
    // Parameters that the route does not name, such as kurum_id, do not stop it from matching.
    QTest::newRow("action b") << "kurum_id=1&action=b" << "b";
    QTest::newRow("no action") << "" << "genel";
    // No route asks for "c", so the one without "match" answers, just as it does when there is no
    // action at all.
    QTest::newRow("unknown action") << "action=c" << "genel";
}

void tst_StandinTables::actionRoutesPickTheMostSpecificMatch()
{
    QFETCH(QString, query);
    QFETCH(QString, which);
    const auto answer = m_server->get("islem.php" + (query.isEmpty() ? QString() : "?" + query), token("k1@test"));
    QVERIFY2(answer.success(), answer.raw.constData());
    QCOMPARE(text(answer.data().at("hangi")), which);
    // Only route "a" answers with the user's address, so this also shows that "$user" is filled in
    // inside fixed data.
    if (which == "a")
        QCOMPARE(text(answer.data().at("kim")), QStringLiteral("k1@test"));
}

void tst_StandinTables::inactiveAccountCannotSignIn()
{
    // Address, password and role all agree with the seed, which leaves the account's inactive
    // state as the reason for the refusal. The request is sent directly because token() gives back
    // only a token, not the status.
    const auto login = m_server->post("auth/login", {{"email", "pasif@test"}, {"password", "pw1234"}, {"role", "ogretmen"}});
    QCOMPARE(login.status, 403);
    QVERIFY(!login.success());
    QVERIFY(login.message().contains(QStringLiteral("pasif")));
}

void tst_StandinTables::saveWithOrWithoutId()
{
    const QString k1 = token("k1@test");
    const auto created = m_server->post("sinif/kaydet", {{"ad", "Yeni"}}, k1);
    QVERIFY2(created.success(), created.raw.constData());
    QCOMPARE(created.message(), QStringLiteral("Kaydedildi"));
    const qint64 id = created.data().at("id").as_int64();
    // The seed's classes end at 2. The answer carries the new id even though the route does not
    // ask for the record back.
    QCOMPARE(id, 3);
    // An empty id is no id.
    const auto emptyId = m_server->post("sinif/kaydet", {{"id", ""}, {"ad", "Boş kimlik"}}, k1);
    QCOMPARE(emptyId.data().at("id").as_int64(), 4);

    const auto updated = m_server->post("sinif/kaydet", {{"id", id}, {"ad", "Değişti"}}, k1);
    QVERIFY2(updated.success(), updated.raw.constData());
    QCOMPARE(updated.message(), QStringLiteral("Güncellendi"));
    QCOMPARE(updated.data().at("id").as_int64(), id);
    // The update made no record of its own: the next new one follows the two above.
    QCOMPARE(m_server->post("sinif/kaydet", {{"ad", "Üçüncü"}}, k1).data().at("id").as_int64(), 5);

    // Class 2 belongs to institution 2. An id that is given but not found within the scope is an
    // error; it must not turn the save into a new record.
    const auto other = m_server->post("sinif/kaydet", {{"id", 2}, {"ad", "Başkasının"}}, k1);
    QCOMPARE(other.status, 404);
    // An empty text counts as missing for a required field.
    QCOMPARE(m_server->post("sinif/kaydet", {{"ad", ""}}, k1).message(), QStringLiteral("Eksik alan: ad"));
}

void tst_StandinTables::keyedSaveUpdatesTheNewestRecord()
{
    const QString k1 = token("k1@test");
    // Two records share child and day; reads and writes take the newest.
    const auto before = m_server->get("not/get?cocuk_id=1&tarih=2026-04-01", k1);
    // Notes 1 and 2 both match child 1 on 2026-04-01, and the higher id is taken. The save below
    // has to choose the same one, or a reader would not see the change.
    QCOMPARE(before.data().at("id").as_int64(), 2);
    QCOMPARE(text(before.data().at("metin")), QStringLiteral("son"));

    const auto saved = m_server->post("not/kaydet", {{"cocuk_id", 1}, {"tarih", "2026-04-01"}, {"metin", "düzeltme"}}, k1);
    QVERIFY2(saved.success(), saved.raw.constData());
    QCOMPARE(saved.message(), QStringLiteral("Güncellendi"));
    // No id was sent: the route's "key", child and day, found the record. A new note would have
    // had id 3.
    QCOMPARE(saved.data().at("id").as_int64(), 2);
    // "set" is written on every save, here with the id of the signed-in user, 1.
    QCOMPARE(saved.data().at("guncelleyen").as_int64(), 1);
    QVERIFY(!saved.data().contains("olusturan"));   // written when a record is made, not on a change
    const auto after = m_server->get("not/get?cocuk_id=1&tarih=2026-04-01", k1);
    QCOMPARE(after.data().at("id").as_int64(), 2);
    QCOMPARE(text(after.data().at("metin")), QStringLiteral("düzeltme"));

    const auto newDay = m_server->post("not/kaydet", {{"cocuk_id", 1}, {"tarih", "2026-04-02"}, {"metin", "yeni gün"}}, k1);
    QCOMPARE(newDay.message(), QStringLiteral("Kaydedildi"));
    // No note exists for 2026-04-02, so one is made after the seed's two. Both "set" and
    // "create_set" are written to it.
    QCOMPARE(newDay.data().at("id").as_int64(), 3);
    QCOMPARE(newDay.data().at("olusturan").as_int64(), 1);

    // Another institution's save of the same key is its own record.
    const auto other = m_server->post("not/kaydet", {{"cocuk_id", 1}, {"tarih", "2026-04-01"}, {"metin", "başka"}}, token("k2@test"));
    // The key is looked up within the caller's scope. Institution 2 has no note for that child and
    // day, so a new one is made with id 4, and the check below shows that institution 1 still
    // reads its own text.
    QCOMPARE(other.data().at("id").as_int64(), 4);
    QCOMPARE(text(m_server->get("not/get?cocuk_id=1&tarih=2026-04-01", k1).data().at("metin")), QStringLiteral("düzeltme"));
}

void tst_StandinTables::ownRecordsAreFoundFromTheSession()
{
    // The id in the body is not the target: the session decides.
    const auto own = m_server->post("profil/guncelle", {{"id", 2}, {"ad", "Kendim"}}, token("k1@test"));
    QVERIFY2(own.success(), own.raw.constData());
    // The body named user 2. The route takes its id from "$user.id", which is 1 for this session.
    QCOMPARE(own.data().at("user").as_object().at("id").as_int64(), 1);
    QCOMPARE(text(own.data().at("user").as_object().at("ad")), QStringLiteral("Kendim"));
    // An empty body is a valid update that changes nothing and answers with the record.
    const auto second = m_server->post("profil/guncelle", boost::json::object{}, token("k2@test"));
    QCOMPARE(second.data().at("user").as_object().at("id").as_int64(), 2);
    // The seed's users have no "ad", so its absence here shows that the first request, which named
    // id 2, did not write to user 2.
    QVERIFY(!second.data().at("user").as_object().contains("ad"));

    // The query asks for institution 1 and is not listened to: the session belongs to institution
    // 2, so "İki" comes back.
    const auto institution = m_server->get("kurum/get?id=1", token("k2@test"));
    QCOMPARE(text(institution.data().at("ad")), QStringLiteral("İki"));
    QCOMPARE(text(institution.data().at("destek")), QStringLiteral("yardım"));
    QCOMPARE(m_server->get("kurum/get", token("a@test")).status, 404);   // no institution of its own

    // The seed has no records of this kind at all. "not_found_data" turns what would be a 404 into
    // a successful answer with default values.
    const auto nothingSaved = m_server->get("sablon/get", token("k1@test"));
    QVERIFY(nothingSaved.success());
    QCOMPARE(nothingSaved.data().at("aktif").as_int64(), 0);
    QVERIFY(nothingSaved.data().at("sablon").as_array().empty());
}

void tst_StandinTables::bulkWriteStoresOneRowPerItem_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // An empty list goes with the rows that expect an error, where the counts are not read.
    QTest::addColumn<QList<int>>("counts");      // stored, refused, created, updated
    QTest::addColumn<QString>("tarih");
    QTest::addColumn<QStringList>("rows");       // cocuk_id:durum:aciklama of that day

    // Child 1 is stored. The other six are refused: child 2 is inactive, child 3 has no class,
    // child 4 is in another institution, one item has no child, one has no state, and 7 is not an
    // object. A bad item does not fail the whole request.
    QTest::newRow("refusals counted")
        << QByteArray(R"({"sinif_id": 1, "tarih": "2026-02-01", "kayitlar": [{"cocuk_id": 1, "durum": "var", "aciklama": "geldi"},
            {"cocuk_id": 2, "durum": "var"}, {"cocuk_id": 3, "durum": "var"}, {"cocuk_id": 4, "durum": "var"},
            {"durum": "var"}, {"cocuk_id": 1}, 7]})")
        << 200 << QString() << QList<int>{1, 6, 1, 0} << "2026-02-01" << QStringList{"1:var:geldi"};
    // The seed already has child 1 on this day with the note "eski", so the row is updated, not
    // added. The item brings no note, and "clear" empties the old one instead of keeping it.
    QTest::newRow("saved day changed, left-out note cleared")
        << QByteArray(R"({"sinif_id": 1, "tarih": "2026-01-05", "kayitlar": [{"cocuk_id": 1, "durum": "yok"}]})")
        << 200 << QString() << QList<int>{1, 0, 0, 1} << "2026-01-05" << QStringList{"1:yok:"};
    // The first item creates the row and the second finds it by child and day and updates it. That
    // makes 2 stored, 1 created and 1 updated, with one row left.
    QTest::newRow("same child twice, the last stands")
        << QByteArray(R"({"sinif_id": 1, "tarih": "2026-02-02", "kayitlar": [{"cocuk_id": 1, "durum": "var"},
            {"cocuk_id": 1, "durum": "gec", "aciklama": "10 dk"}]})")
        << 200 << QString() << QList<int>{2, 0, 1, 1} << "2026-02-02" << QStringList{"1:gec:10 dk"};
    // Class and day stated once for the whole request overwrite what an item says about itself.
    // The row is therefore found under 2026-02-03, not 2030-01-01.
    QTest::newRow("the envelope wins over the item")
        << QByteArray(R"({"sinif_id": 1, "tarih": "2026-02-03", "kayitlar": [{"cocuk_id": 1, "durum": "var", "tarih": "2030-01-01", "sinif_id": 2}]})")
        << 200 << QString() << QList<int>{1, 0, 1, 0} << "2026-02-03" << QStringList{"1:var:"};
    // The item link wants a child of class 2 in institution 1, and there is none. The item is
    // refused and counted, while the request itself succeeds.
    QTest::newRow("class of another institution")
        << QByteArray(R"({"sinif_id": 2, "tarih": "2026-02-04", "kayitlar": [{"cocuk_id": 4, "durum": "var"}]})")
        << 200 << QString() << QList<int>{0, 1, 0, 0} << "2026-02-04" << QStringList{};
    // A list with no items is a valid save of nothing, unlike a missing list or a value that is
    // not a list.
    QTest::newRow("empty list")
        << QByteArray(R"({"sinif_id": 1, "tarih": "2026-02-05", "kayitlar": []})")
        << 200 << QString() << QList<int>{0, 0, 0, 0} << "2026-02-05" << QStringList{};
    // With no day there is nothing to look up afterwards; the empty date here makes the test stop
    // before the reload.
    QTest::newRow("no day") << QByteArray(R"({"sinif_id": 1, "kayitlar": []})")
        << 400 << "Eksik alan: tarih" << QList<int>{} << "" << QStringList{};
    QTest::newRow("items not a list") << QByteArray(R"({"sinif_id": 1, "tarih": "2026-02-06", "kayitlar": {"cocuk_id": 1}})")
        << 400 << "Eksik alan: kayitlar" << QList<int>{} << "2026-02-06" << QStringList{};
}

void tst_StandinTables::bulkWriteStoresOneRowPerItem()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QList<int>, counts);
    QFETCH(QString, tarih);
    QFETCH(QStringList, rows);

    const QString k1 = token("k1@test");
    const auto answer = m_server->post("yoklama/toplu", parsed(body), k1);
    QCOMPARE(answer.status, status);
    // A refused request is checked by its message. The reload below still runs for it when the row
    // gives a day, to show that nothing was stored.
    if (status != 200) {
        QCOMPARE(answer.message(), message);
    } else {
        const auto data = answer.data();
        QCOMPARE(data.at("kayit_sayisi").as_int64(), counts[0]);
        QCOMPARE(data.at("reddedilen_sayisi").as_int64(), counts[1]);
        QCOMPARE(data.at("yeni").as_int64(), counts[2]);
        QCOMPARE(data.at("guncellenen").as_int64(), counts[3]);
    }
    if (tarih.isEmpty())
        return;
    // A reload shows what was saved, one row per child and day.
    QStringList stored;
    const auto list = m_server->get("yoklama/list?tarih=" + tarih, k1);
    for (const auto &row : list.body.at("data").as_array()) {
        const auto &object = row.as_object();
        // The note may be absent or null after being cleared. Both become an empty text, so the
        // expected rows read "1:yok:" in either case.
        const auto *note = object.if_contains("aciklama");
        // Both texts are given to one arg() call, which fills the two places at once. A note that
        // itself contained "%3" would not be filled in again.
        stored << QStringLiteral("%1:%2:%3").arg(object.at("cocuk_id").as_int64()).arg(text(object.at("durum")), note ? text(*note) : QString());
        QCOMPARE(text(object.at("son_durum")), text(object.at("durum")));   // "$item" is the row being written
        // Holds for the row whose item asked for class 2 as well, since the class comes from the
        // envelope.
        QCOMPARE(object.at("sinif_id").as_int64(), 1);
    }
    // Comparing the whole list also catches a second row for the same child and day.
    QCOMPARE(stored, rows);
}

void tst_StandinTables::bulkWriteReplacesAGroupOfRows()
{
    const QString k1 = token("k1@test");
    // Lists one institution's lessons as "day title". The route sorts by day and then by "sira",
    // the position each lesson had in the saved list, so the order of the texts is part of the
    // check.
    const auto titles = [this](const QString &user) {
        QStringList out;
        const auto list = m_server->get("ders/list", user);
        for (const auto &row : list.body.at("data").as_array())
            out << text(row.as_object().at("tarih")) + ' ' + text(row.as_object().at("baslik"));
        return out;
    };
    // Each listed day's lessons become that day's whole list; an empty list empties the day.
    const auto saved = m_server->post("ders/toplu", parsed(R"({"sinif_id": 1, "gunler": [
        {"tarih": "2026-03-02", "dersler": [{"baslik": "Yeni 1"}, {"baslik": "Yeni 2"}, {"aciklama": "başlıksız"}]},
        {"tarih": "2026-03-04", "dersler": []}]})"), k1);
    QVERIFY2(saved.success(), saved.raw.constData());
    // Two lessons are stored; the third item has no title, which "item_required" demands.
    QCOMPARE(saved.data().at("kayit_sayisi").as_int64(), 2);
    // The one removed is the seed's lesson 1, of the same day and class. Nothing existed on
    // 2026-03-04, so its empty list removes nothing.
    QCOMPARE(saved.data().at("silinen").as_int64(), 1);
    // 2026-03-03 was not in the request, so its lesson stays: only the listed days are replaced.
    QCOMPARE(titles(k1), (QStringList{"2026-03-02 Yeni 1", "2026-03-02 Yeni 2", "2026-03-03 Kalır"}));
    // This lesson has the same day and class number as the one replaced, but belongs to
    // institution 2. The removal keeps to the caller's scope.
    QCOMPARE(titles(token("k2@test")), QStringList{"2026-03-02 Başka kurum"});

    const auto emptied = m_server->post("ders/toplu", parsed(R"({"sinif_id": 1, "gunler": [{"tarih": "2026-03-03", "dersler": []}]})"), k1);
    QCOMPARE(emptied.data().at("kayit_sayisi").as_int64(), 0);
    // The day's only lesson goes and nothing takes its place, which is how a day is cleared on
    // purpose.
    QCOMPARE(emptied.data().at("silinen").as_int64(), 1);
    QCOMPARE(titles(k1), (QStringList{"2026-03-02 Yeni 1", "2026-03-02 Yeni 2"}));
}

void tst_StandinTables::bulkWriteChangesOnlyExistingRecordsInUpdateMode()
{
    // A new order of the institution's own users: unknown ids and other institutions' users
    // are refused, nothing is created.
    const auto answer = m_server->post("kadro/sirala", parsed(R"({"order": [5, 3, 2, 999, "x"]})"), token("k1@test"));
    QVERIFY2(answer.success(), answer.raw.constData());
    // Users 5 and 3 belong to institution 1. User 5 is inactive and is still accepted, since the
    // scope looks at the institution alone.
    QCOMPARE(answer.data().at("kayit_sayisi").as_int64(), 2);
    // The three are user 2 of the other institution, the unknown 999 and "x", which is no id.
    QCOMPARE(answer.data().at("reddedilen_sayisi").as_int64(), 3);
    const auto users = m_server->get("kadro/list", token("k1@test")).body.at("data").as_array();
    // The list route has no scope, so it shows the users of both institutions and the
    // administrator. Five rows, as in the seed, mean that 999 did not become a new user.
    QCOMPARE(idsOf(users), (QList<qint64>{1, 2, 3, 4, 5}));
    QHash<qint64, qint64> order;
    for (const auto &user : users) {
        // Only users that were placed have this field, so a value written to a refused user would
        // appear as an extra entry in the comparison below.
        if (const auto *sira = user.as_object().if_contains("sira"))
            order.insert(user.as_object().at("id").as_int64(), sira->as_int64());
    }
    // The position counts from 0: user 5 came first in the request and user 3 second.
    QCOMPARE(order, (QHash<qint64, qint64>{{5, 0}, {3, 1}}));
}

void tst_StandinTables::severalIdsAreDeletedAtOnce()
{
    const QString k1 = token("k1@test");
    // The ids are taken from the answers because the numbers depend on how many children earlier
    // tests have made.
    const qint64 a = m_server->post("cocuk/ekle", {{"ad", "Bir"}}, k1).data().at("cocuk").as_object().at("id").as_int64();
    const qint64 b = m_server->post("cocuk/ekle", {{"ad", "İki"}}, k1).data().at("cocuk").as_object().at("id").as_int64();

    // Only the user's own records go; others and unknown ids are passed over.
    const auto removed = m_server->post("cocuk/sil", parsed(QStringLiteral(R"({"ids": [%1, %2, 4, 999]})").arg(a).arg(b).toUtf8()), k1);
    QVERIFY2(removed.success(), removed.raw.constData());
    // Four ids were sent. Child 4 belongs to institution 2 and 999 does not exist, so two are
    // counted.
    QCOMPARE(removed.data().at("silinen").as_int64(), 2);
    QCOMPARE(m_server->get(QStringLiteral("cocuk/get?id=%1").arg(a), k1).status, 404);
    QCOMPARE(m_server->get(QStringLiteral("cocuk/get?id=%1").arg(b), k1).status, 404);
    QVERIFY(idsOf(m_server->get("cocuklar/list", token("k2@test")).data().at("cocuklar").as_array()).contains(4));

    // Passing over unknown ids is fine as long as something is deleted. When nothing is, the
    // answer is a 404, and an empty list is treated the same way.
    QCOMPARE(m_server->post("cocuk/sil", parsed(R"({"ids": [999]})"), k1).status, 404);
    QCOMPARE(m_server->post("cocuk/sil", parsed(R"({"ids": []})"), k1).status, 404);
}

void tst_StandinTables::randomPasswordIsAnsweredNotStored()
{
    const QString k1 = token("k1@test");
    // The route takes no fields from the body. It sets the state itself and adds the password to
    // the answer through "extra".
    const auto first = m_server->post("basvuru/onayla", {{"id", 1}}, k1);
    const auto second = m_server->post("basvuru/onayla", {{"id", 2}}, k1);
    QVERIFY2(first.success() && second.success(), first.raw.constData());
    QCOMPARE(text(first.data().at("durum")), QStringLiteral("onaylandi"));
    const QString one = text(first.data().at("sifre"));
    const QString two = text(second.data().at("sifre"));
    // Twelve characters, letters and the digits 2 to 9; the digits 0 and 1 do not occur.
    QVERIFY2(QRegularExpression("^[A-Za-z2-9]{12}$").match(one).hasMatch(), qPrintable(one));
    // A value drawn once when the routes are loaded would be the same in both answers.
    QVERIFY(one != two);
    const auto list = m_server->get("basvuru/list", k1);
    // What "extra" adds belongs to the answer alone, so the stored record must not show the
    // password to a later reader.
    for (const auto &row : list.body.at("data").as_array())
        QVERIFY(!row.as_object().contains("sifre"));
}

// Roots answer to none of the records selected and have someone under them; a member whose
// manager is not selected (passive) heads its own branch; a lone member, a loop and another
// nursery's records are no part of it.
void tst_StandinTables::treeFollowsTheParents()
{
    const auto tree = m_server->get("ekip/agac", token("k1@test"));
    QVERIFY2(tree.success(), tree.raw.constData());
    // The whole text is compared, so the order of branches and keys counts, and a member with no
    // one below still has an empty "alt". Member 1 leads 2, who leads 3. Member 9 is a root
    // because its manager 8 is inactive. Member 4 stands alone, 5 and 6 name each other, and 7 is
    // in institution 2, so they are left out.
    QCOMPARE(QByteArray::fromStdString(boost::json::serialize(tree.body.at("data"))),
             QByteArray(R"([{"id":1,"alt":[{"id":2,"alt":[{"id":3,"alt":[]}]}]},{"id":9,"alt":[{"id":10,"alt":[]}]}])"));
}

void tst_StandinTables::uploadsAreKeptAndServed_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<QString>("safeName");
    QTest::addColumn<QByteArray>("contentType");

    // The type is found from the extension whatever its case, while the name keeps its capitals.
    QTest::newRow("photo") << QByteArray("foto.JPG") << "foto.JPG" << QByteArray("image/jpeg");
    // Only the part after the last slash is kept, so a sent name cannot choose a folder. With no
    // extension to go by, the type falls back to plain bytes.
    QTest::newRow("climbing path") << QByteArray("../../etc/passwd") << "passwd" << QByteArray("application/octet-stream");
    // A backslash separates folders too, since a browser on Windows may send such a path.
    QTest::newRow("windows path") << QByteArray("C:\\belgeler\\rapor.pdf") << "rapor.pdf" << QByteArray("application/pdf");
    // Leading dots are removed, so a stored name does not start as a hidden file or a step
    // upwards.
    QTest::newRow("hidden name") << QByteArray("..gizli.png") << "gizli.png" << QByteArray("image/png");
    // Replacement works byte by byte: "ç" is two bytes in UTF-8 and becomes two underscores, while
    // the space becomes one.
    QTest::newRow("spaces and letters outside ASCII") << QByteArray("çiçek resmi.mp4") << "__i__ek_resmi.mp4" << QByteArray("video/mp4");
}

void tst_StandinTables::uploadsAreKeptAndServed()
{
    QFETCH(QByteArray, fileName);
    QFETCH(QString, safeName);
    QFETCH(QByteArray, contentType);

    // The zero byte and the 0xff byte would be lost or changed if the content were handled as text
    // anywhere between the upload and the download. The zero is added as a QByteArray because a
    // plain C string would end there.
    const QByteArray bytes = "bytes of " + fileName + QByteArray(1, '\0') + "\xff";
    const auto answer = upload("belge/ekle", {{"file", bytes, fileName}}, token("k1@test"));
    QVERIFY2(answer.success(), answer.raw.constData());
    const QString address = text(answer.data().at("url"));
    // The middle of the address is left open, since the server chooses it; only the fixed start
    // and the cleaned name are checked.
    QVERIFY2(address.startsWith("/uploads/standin/") && address.endsWith('/' + safeName), qPrintable(address));
    QCOMPARE(text(answer.data().at("ad")), safeName);
    QCOMPARE(answer.data().at("boyut").as_int64(), bytes.size());
    QCOMPARE(text(answer.data().at("tur")), QString::fromLatin1(contentType));

    const Fetched served = fetch(*m_server, address);
    QCOMPARE(served.status, 200);
    QCOMPARE(served.bytes, bytes);
    // Only the start is compared, which leaves room for parameters after the type.
    QVERIFY2(served.contentType.startsWith(contentType), served.contentType.constData());
}

void tst_StandinTables::uploadFailures()
{
    const QString k1 = token("k1@test");
    // The form has the id but no file. The upload is required here because the route does not say
    // otherwise, and the message names the expected field.
    const auto noFile = upload("cocuk/foto", {{"id", "1", {}}}, k1);
    QCOMPARE(noFile.status, 400);
    QCOMPARE(noFile.message(), QStringLiteral("Eksik dosya: foto"));
    // A file is sent, but under "dosya" where the route expects "file". It does not count as the
    // missing one.
    QCOMPARE(upload("belge/ekle", {{"dosya", "x", "x.jpg"}}, k1).message(), QStringLiteral("Eksik dosya: file"));

    // The id comes as a text field of the form, next to the file, and still selects child 1.
    const auto photo = upload("cocuk/foto", {{"id", "1", {}}, {"foto", "jpeg bytes", "can.jpg"}}, k1);
    QVERIFY2(photo.success(), photo.raw.constData());
    const QString address = text(photo.data().at("foto_url"));
    QCOMPARE(fetch(*m_server, address).bytes, QByteArray("jpeg bytes"));

    // A file kept earlier (the chunked way) is named by its address.
    const auto reused = m_server->post("belge/ekle", {{"dosya_url", address.toStdString()}}, k1);
    QVERIFY2(reused.success(), reused.raw.constData());
    QCOMPARE(text(reused.data().at("url")), address);
    // "jpeg bytes" is 10 bytes long. Only the address was sent, so the size must come from the
    // stored file.
    QCOMPARE(reused.data().at("boyut").as_int64(), 10);
    // One address has the server's own form but was not given out, and the other points elsewhere.
    // Both must be refused, or a record could name a file that the server does not hold.
    for (const char *foreign : {"/uploads/standin/yok/x.jpg", "http://example.invalid/x.jpg"}) {
        const auto refused = m_server->post("belge/ekle", {{"dosya_url", foreign}}, k1);
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.message(), QStringLiteral("Geçersiz dosya adresi"));
    }

    // This route sets "required" to false, so a request without a file goes through, and
    // "$upload.url" gives null instead of dropping the field.
    const auto withoutPhoto = m_server->post("zil", boost::json::object{}, k1);
    QVERIFY(withoutPhoto.success());
    QVERIFY(withoutPhoto.data().at("foto_url").is_null());
    QCOMPARE(fetch(*m_server, "/uploads/standin/yok/x.jpg").status, 404);
}

// Checks the three steps of a large upload in turn: "init" announces size and number of pieces and
// returns an id, "chunk" sends a piece under that id, and "complete" joins them into a stored
// file. The refusals in between must not spoil the upload, because the same one is finished at the
// end.
void tst_StandinTables::chunkedUpload()
{
    const QString k1 = token("k1@test");
    const auto step = [&](QList<Part> parts, const QString &user) { return upload("ortak/chunk_upload", parts, user); };
    QCOMPARE(step({{"action", "init", {}}, {"parca_sayisi", "2", {}}}, k1).message(), QStringLiteral("Eksik alan: toplam_boyut"));
    // The size is present, so the refusal is about the number of pieces: an upload of zero pieces
    // could not be put together.
    QCOMPARE(step({{"action", "init", {}}, {"toplam_boyut", "11", {}}, {"parca_sayisi", "0", {}}}, k1).message(),
             QStringLiteral("Geçersiz yükleme"));
    QCOMPARE(step({{"action", "bilinmeyen", {}}}, k1).message(), QStringLiteral("Geçersiz işlem"));
    QCOMPARE(step({{"action", "init", {}}}, {}).status, 401);

    // Announces 11 bytes in 2 pieces, to be filled by "hello " (6) and "world" (5). The name has a
    // step upwards in it, which must be gone from the final address.
    const auto started = step({{"action", "init", {}}, {"hedef", "akis", {}}, {"kategori", "video", {}}, {"toplam_boyut", "11", {}},
                               {"parca_sayisi", "2", {}}, {"orijinal_ad", "../video.mp4", {}}}, k1);
    QVERIFY2(started.success(), started.raw.constData());
    const QByteArray id = text(started.data().at("upload_id")).toUtf8();
    QVERIFY(!id.isEmpty());
    // Pieces are numbered from 0 and sent as file parts. The name "0.part" only marks the part as
    // a file; the finished file takes its name from "init".
    const auto piece = [&](const char *index, const QByteArray &bytes, const QString &user) {
        return step({{"action", "chunk", {}}, {"upload_id", id, {}}, {"index", index, {}}, {"chunk", bytes, QByteArray(index) + ".part"}}, user);
    };
    const auto finish = [&](const QString &user) { return step({{"action", "complete", {}}, {"upload_id", id, {}}}, user); };

    // The second piece goes first on purpose: pieces may arrive in any order.
    QVERIFY(piece("1", "world", k1).success());
    // Piece 0 is still missing. The refusal keeps the upload open, so the pieces that follow are
    // accepted.
    QCOMPARE(finish(k1).message(), QStringLiteral("Eksik parça"));
    // Two pieces were announced, so the valid numbers are 0 and 1.
    QCOMPARE(piece("2", "!", k1).message(), QStringLiteral("Geçersiz parça"));
    // Piece 1 already holds 5 bytes, and these 8 would make 13, more than the 11 announced.
    QCOMPARE(piece("0", "too long", k1).message(), QStringLiteral("Geçersiz parça"));   // past the size announced
    QVERIFY(piece("0", "HELLO ", k1).success());
    // The size of the first copy must be given back before the new one is counted: 5 + 6 is 11 and
    // fits, whereas 5 + 6 + 6 would be 17 and be refused.
    QVERIFY(piece("0", "hello ", k1).success());   // a retried piece replaces the first copy
    QCOMPARE(piece("0", "hello ", token("k2@test")).status, 404);   // someone else's upload
    // For another user the upload does not exist, even when it is complete, so knowing the id is
    // not enough to take it over.
    QCOMPARE(finish(token("k2@test")).message(), QStringLiteral("Yükleme bulunamadı"));

    const auto done = finish(k1);
    QVERIFY2(done.success(), done.raw.constData());
    const auto data = done.data();
    QVERIFY(text(data.at("dosya_url")).endsWith("/video.mp4"));
    QCOMPARE(text(data.at("dosya_adi")), QStringLiteral("video.mp4"));
    QCOMPARE(data.at("dosya_boyut").as_int64(), 11);
    QCOMPARE(text(data.at("mime")), QStringLiteral("video/mp4"));
    QCOMPARE(text(data.at("kategori")), QStringLiteral("video"));
    const Fetched served = fetch(*m_server, text(data.at("dosya_url")));
    // The pieces are joined by number, not in order of arrival, and the small letters show that
    // the retried piece took the place of "HELLO ".
    QCOMPARE(served.bytes, QByteArray("hello world"));
    QCOMPARE(served.contentType, QByteArray("video/mp4"));
    // Completing uses up the upload id. The finished file remains under its own address.
    QCOMPARE(finish(k1).status, 404);   // finished once
}

// Runs on a server of its own because the limit is set at start. The 16 bytes are the room for all
// stored files together, not for one file, and the steps below build on each other: what one of
// them stores is still there for the next.
void tst_StandinTables::uploadRoomIsBounded()
{
    StandinProcess small({"--quiet", "--data", m_dir.filePath("data"), "--upload-limit", "16"});
    QVERIFY2(small.start(), qPrintable(small.error()));
    const QString k1 = loginOn(small, "k1@test", "kres");
    // Does what upload() does, but for the small server and with the token obtained from it.
    const auto send = [&](const QString &path, const QList<Part> &parts) {
        return small.send("POST", path, multipart(parts), kMultipartType, k1);
    };
    // One byte more than the whole room, so it is refused even while the store is empty.
    const auto tooBig = send("belge/ekle", {{"file", QByteArray(17, 'x'), "a.bin"}});
    QCOMPARE(tooBig.status, 413);
    QCOMPARE(tooBig.message(), QStringLiteral("Dosya deposu dolu"));

    // A request that fails does not keep its file: the room is there for the next one.
    QCOMPARE(send("cocuk/foto", {{"id", "4", {}}, {"foto", QByteArray(10, 'x'), "b.jpg"}}).status, 404);
    // The request before this one sent 10 bytes for a child of another institution and got a 404.
    // Had those bytes been kept, these 10 would make 20 and not fit into 16.
    QVERIFY(send("belge/ekle", {{"file", QByteArray(10, 'x'), "c.bin"}}).success());
    // The file just stored does keep its room, and 10 more bytes would again make 20.
    QCOMPARE(send("belge/ekle", {{"file", QByteArray(10, 'x'), "d.bin"}}).status, 413);

    // A chunked upload holds the room it announced.
    const auto init = [&](const char *size) {
        // Announces an upload in one piece and sends none of its bytes.
        return send("ortak/chunk_upload", {{"action", "init", {}}, {"toplam_boyut", size, {}}, {"parca_sayisi", "1", {}}});
    };
    // 10 stored and 6 announced are exactly 16, so the limit itself is still allowed.
    QVERIFY(init("6").success());
    // No byte of the announced upload has arrived, yet its 6 are taken. Without that, an upload
    // could be accepted at the start and fail halfway.
    QCOMPARE(init("1").status, 413);
    QCOMPARE(small.stop(), 0);
}

// Each row is one faulty file that is added to the good data. Apart from the fault in question a
// row should hold nothing else that the server complains about under a different text, since only
// the named complaint is looked for.
void tst_StandinTables::brokenDataStopsTheServer_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("complaint");

    // A misspelt option would otherwise be ignored and the route would quietly work without its
    // filters.
    QTest::newRow("unknown option") << "routes/yazim.json"
        << QByteArray(R"({"routes": [{"method": "GET", "path": "x", "operation": "list", "collection": "c", "filtres": {}}]})")
        << "unknown option \"filtres\"";
    QTest::newRow("unknown operation") << "routes/islem.json"
        << QByteArray(R"({"routes": [{"method": "GET", "path": "x", "operation": "listele", "collection": "c"}]})")
        << "unknown operation";
    // The route itself is well formed, with roles and a collection. Its fault is that the good
    // routes already declare the same method and path without a "match" to tell them apart.
    QTest::newRow("route declared twice") << "routes/zz_tekrar.json"
        << QByteArray(R"({"routes": [{"method": "GET", "path": "cocuk/get", "roles": ["kres"], "operation": "get", "collection": "cocuklar"}]})")
        << "already declared";
    QTest::newRow("collection missing") << "routes/eksik.json"
        << QByteArray(R"({"routes": [{"method": "GET", "path": "x", "operation": "list"}]})") << "needs \"collection\"";
    QTest::newRow("not JSON") << "routes/bozuk.json" << QByteArray("{\"routes\": [") << "not valid JSON";
    // Child 1 is in the good seed already. Records of one collection may come from several files,
    // so ids have to be unique across all of them.
    QTest::newRow("seed id twice") << "seed/zz_cift.json"
        << QByteArray(R"({"cocuklar": [{"id": 1, "ad": "Tekrar"}]})") << "id 1 twice";
    QTest::newRow("seed record without id") << "seed/kimliksiz.json"
        << QByteArray(R"({"siniflar": [{"ad": "Kimliksiz"}]})") << "no integer id";
    QTest::newRow("bulk write without items") << "routes/toplu.json"
        << QByteArray(R"({"routes": [{"method": "POST", "path": "x", "operation": "bulk_upsert", "collection": "c"}]})")
        << "needs \"items\"";
    // "items" is present here, so the check gets past it to the rule that a group can be replaced
    // only when its rows are nested inside it.
    QTest::newRow("replace without nested rows") << "routes/degistir.json"
        << QByteArray(R"({"routes": [{"method": "POST", "path": "x", "operation": "bulk_upsert", "collection": "c", "items": "k", "replace": ["tarih"]}]})")
        << "\"replace\" needs \"nested\"";
    // The right side of "counts" must be one of the server's own tallies, such as "stored" or
    // "refused". "toplam" is just a name an answer might use.
    QTest::newRow("unknown count") << "routes/sayim.json"
        << QByteArray(R"({"routes": [{"method": "POST", "path": "x", "operation": "bulk_upsert", "collection": "c", "items": "k", "counts": {"n": "toplam"}}]})")
        << "unknown count";
    QTest::newRow("switch without key") << "routes/begen.json"
        << QByteArray(R"({"routes": [{"method": "POST", "path": "x", "operation": "toggle", "collection": "c"}]})")
        << "needs \"key\"";
    QTest::newRow("append without lists") << "routes/ekle.json"
        << QByteArray(R"({"routes": [{"method": "POST", "path": "x", "operation": "append"}]})")
        << "needs \"lists\"";
    // A route has to say who may call it; the login route in the good data does without roles
    // because it is marked public. Rows such as "unknown option" name no roles either but expect
    // another complaint, so this check must not hide theirs.
    QTest::newRow("route naming no roles") << "routes/rolsuz.json"
        << QByteArray(R"({"routes": [{"method": "GET", "path": "x", "operation": "list", "collection": "c"}]})")
        << "needs \"roles\"";
}

void tst_StandinTables::brokenDataStopsTheServer()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, complaint);

    QTemporaryDir dir;
    // The good files are written first, and the same ones start the shared server, so a failed
    // start comes from the added file.
    QVERIFY(writeFile(dir.filePath("seed/test.json"), kSeed));
    QVERIFY(writeFile(dir.filePath("routes/test.json"), kRoutes));
    QVERIFY(writeFile(dir.filePath(file), content));
    // Started without "--quiet", unlike the other servers here, since the last check looks at what
    // the server prints.
    StandinProcess server({"--data", dir.path()});
    // Waits for the process to end by itself. Exit code 1 means that it gave up at start, so the
    // fault is found before any request is made.
    QCOMPARE(server.runToEnd(), 1);
    const QString errors = QString::fromUtf8(server.errorOutput());
    // The error must name the faulty file as well as the fault, so that someone editing the data
    // knows where to look.
    QVERIFY2(errors.contains(QFileInfo(file).fileName()), qPrintable(errors));
    QVERIFY2(errors.contains(complaint), qPrintable(errors));
    // The server must stop before it opens its port, or a client could reach it with half of its
    // data.
    QVERIFY(!server.output().contains("listening"));
}

// Creates the application object whose event loop qWait() and the network classes need, and then
// runs the slots. The .moc file is included below because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_MAIN(tst_StandinTables)
#include "tst_standin_tables.moc"
