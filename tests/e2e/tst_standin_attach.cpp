// The stand-in backend's related lists ("attach") and private password parameters
// ("secret_params"), on a small data folder of its own: a teacher's classes beside each listed
// teacher, a child's records beside the child in a summary, and a new account's password that
// signs in but is never stored or answered in the clear.
#include "support/standin_process.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

// The rows are laid out against the order the tests expect, so that an unsorted answer fails:
// teacher 2's link to class 2 (birincil 0) comes before the one to class 1 (birincil 1), and child
// 5's records run from January to March. Record 3 belongs to child 6 and would show up if the
// matching by child were lost.
const char *kSeed = R"({
  "users": [
    {"id": 1, "role": "kres", "email": "k@test", "_password": "pw1234", "kres_id": 1, "aktif": 1},
    {"id": 2, "role": "ogretmen", "email": "o@test", "ad": "Elif", "_password": "pw1234", "kres_id": 1, "aktif": 1}
  ],
  "siniflar": [{"id": 1, "kres_id": 1, "ad": "Arılar"}, {"id": 2, "kres_id": 1, "ad": "Kuşlar"}],
  "ogretmen_sinif": [{"id": 1, "ogretmen_id": 2, "sinif_id": 2, "birincil": 0, "_not": "x"},
                     {"id": 2, "ogretmen_id": 2, "sinif_id": 1, "birincil": 1}],
  "cocuklar": [{"id": 5, "kres_id": 1, "ad": "Can"}, {"id": 6, "kres_id": 1, "ad": "Ada"}],
  "kayitlar": [{"id": 1, "cocuk_id": 5, "tarih": "2026-01-02", "baslik": "ilk"},
               {"id": 2, "cocuk_id": 5, "tarih": "2026-03-04", "baslik": "son"},
               {"id": 3, "cocuk_id": 6, "tarih": "2026-02-02", "baslik": "başkası"}]
})";

// In "attach", "match" pairs a field of the attached rows with a field of the row they go with:
// ogretmen_id must equal the teacher's id. The "join" then looks up siniflar by sinif_id to bring
// in the class's name. With "at_data" the list lands beside the data key instead of inside the
// child.
const char *kRoutes = R"({
  "routes": [
    {"method": "POST", "path": "auth/login", "operation": "login", "collection": "users", "public": true},
    {"method": "GET", "path": "ogretmen/list", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "list", "collection": "users", "where": {"role": "ogretmen"},
     "data_key": "ogretmenler", "omit": ["sifre"],
     "attach": [{"key": "siniflar", "collection": "ogretmen_sinif", "match": {"ogretmen_id": "id"}, "fields": ["sinif_id", "birincil"],
                 "join": [{"collection": "siniflar", "local": "sinif_id", "fields": {"ad": "ad"}}], "sort": "birincil", "desc": true}]},
    {"method": "POST", "path": "ogretmen/create", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "create", "collection": "users",
     "secret_params": {"sifre": "_password"}, "set": {"role": "ogretmen", "kres_id": "$user.kres_id", "aktif": 1}},
    {"method": "POST", "path": "ogretmen/update", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "update", "collection": "users",
     "secret_params": {"sifre": "_password"}, "fields": ["ad", "sifre"]},
    {"method": "GET", "path": "cocuk/ozet", "roles": ["kres", "ogretmen", "veli", "sofor", "admin"], "operation": "get", "collection": "cocuklar", "id_param": "cocuk_id", "data_key": "cocuk",
     "attach": [{"key": "kayitlar", "at_data": true, "collection": "kayitlar", "match": {"cocuk_id": "id"}, "sort": "tarih", "desc": true}]}
  ]
})";

// Gives false for an empty text too, since the write must put out more than zero bytes. The file
// is closed, and so flushed, when f goes out of scope, before the server is started on it.
bool writeFile(const QString &path, const char *text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) > 0;
}

// An empty string stands for a refused sign-in as well as for an answer without a token, so the
// tests need one isEmpty() check for both. The data is held in d because t points into it.
QString tokenOf(StandinProcess &s, const char *email, const char *password, const char *role)
{
    const auto a = s.post(QStringLiteral("auth/login"), {{"email", email}, {"password", password}, {"role", role}});
    const json::object d = a.data();
    const auto *t = d.if_contains("token");
    return t && t->is_string() ? QString::fromUtf8(t->as_string().c_str()) : QString();
}

} // namespace

class tst_StandinAttach : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<StandinProcess> m_server;
    QString m_kres;

private Q_SLOTS:
    // The order matters: both files have to lie in the folder before the server is started with
    // it, and the nursery's token needs a running server. One server and one token serve all the
    // tests here, so what one test writes is still there for the next.
    void initTestCase()
    {
        QVERIFY(writeFile(m_dir.filePath("data/seed/test.json"), kSeed));
        QVERIFY(writeFile(m_dir.filePath("data/routes/test.json"), kRoutes));
        m_server = std::make_unique<StandinProcess>(QStringList{"--quiet", "--data", m_dir.filePath("data")});
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
        m_kres = tokenOf(*m_server, "k@test", "pw1234", "kres");
        QVERIFY(!m_kres.isEmpty());
    }
    void cleanupTestCase() { QCOMPARE(m_server->stop(), 0); }

    // Has to run before passwordsSignInButNeverShow, which adds a second teacher; QtTest calls the
    // slots in the order they are declared. The size of one also shows that the filter on role
    // keeps the kres user out.
    void teacherClassesBesideEachTeacher()
    {
        const auto a = m_server->get(QStringLiteral("ogretmen/list"), m_kres);
        QVERIFY(a.success());
        const json::object d = a.data();
        const json::array &l = d.at("ogretmenler").as_array();
        QCOMPARE(l.size(), size_t(1));
        const json::array &s = l[0].as_object().at("siniflar").as_array();
        QCOMPARE(s.size(), size_t(2));
        // The primary class first, with its name joined; private fields stay behind.
        QCOMPARE(s[0].as_object().at("ad").as_string(), "Arılar");
        QCOMPARE(s[1].as_object().at("ad").as_string(), "Kuşlar");
        QVERIFY(!s[1].as_object().contains("_not"));
        // The link row's id is not among the attached "fields", so it must not come along; the row
        // shows sinif_id, birincil and the joined name.
        QVERIFY(!s[0].as_object().contains("id"));
    }

    void childRecordsBesideTheChild()
    {
        const auto a = m_server->get(QStringLiteral("cocuk/ozet?cocuk_id=5"), m_kres);
        QVERIFY(a.success());
        const json::object d = a.data();
        QCOMPARE(d.at("cocuk").as_object().at("ad").as_string(), "Can");
        // The route sets "at_data", so the records are a neighbour of "cocuk" and are not repeated
        // inside it.
        QVERIFY(!d.at("cocuk").as_object().contains("kayitlar"));
        const json::array &k = d.at("kayitlar").as_array();
        QCOMPARE(k.size(), size_t(2));
        QCOMPARE(k[0].as_object().at("baslik").as_string(), "son");
    }

    void passwordsSignInButNeverShow()
    {
        const auto created = m_server->post(QStringLiteral("ogretmen/create"), {{"ad", "Ece"}, {"email", "e@test"}, {"sifre", "654321"}}, m_kres);
        QVERIFY(created.success());
        QVERIFY(!tokenOf(*m_server, "e@test", "654321", "ogretmen").isEmpty());
        const auto listed = m_server->get(QStringLiteral("ogretmen/list"), m_kres);
        QVERIFY(!listed.raw.contains("654321"));
        const qint64 id = created.data().at("id").as_int64();
        // An empty password changes nothing; a new one replaces the old.
        QVERIFY(m_server->post(QStringLiteral("ogretmen/update"), {{"id", id}, {"ad", "Ece"}, {"sifre", ""}}, m_kres).success());
        // Signing in again with the first password tells an ignored empty value apart from one
        // that was stored as the new password.
        QVERIFY(!tokenOf(*m_server, "e@test", "654321", "ogretmen").isEmpty());
        QVERIFY(m_server->post(QStringLiteral("ogretmen/update"), {{"id", id}, {"sifre", "yeni99"}}, m_kres).success());
        QVERIFY(tokenOf(*m_server, "e@test", "654321", "ogretmen").isEmpty());
        QVERIFY(!tokenOf(*m_server, "e@test", "yeni99", "ogretmen").isEmpty());
        QVERIFY(!m_server->get(QStringLiteral("ogretmen/list"), m_kres).raw.contains("yeni99"));
    }
};

QTEST_MAIN(tst_StandinAttach)
#include "tst_standin_attach.moc"
