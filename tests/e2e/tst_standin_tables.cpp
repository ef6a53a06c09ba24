// The stand-in backend's route-table engine, run on a small data folder of its own: scopes,
// links, filters, paging, joins, writes and the "action" routes, and data mistakes that
// must stop the server at start.
#include "support/standin_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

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
    {"id": 1, "kres_id": 1, "sinif_id": 1, "ad": "Can", "dogum_tarihi": "2020-01-05", "_gizli": "x"},
    {"id": 2, "kres_id": 1, "sinif_id": 1, "ad": "Bora", "dogum_tarihi": "2021-03-01"},
    {"id": 3, "kres_id": 1, "sinif_id": null, "ad": "Ada", "dogum_tarihi": "2019-06-10"},
    {"id": 4, "kres_id": 2, "sinif_id": 2, "ad": "Deniz", "dogum_tarihi": "2020-02-02"}
  ],
  "veli_cocuk": [{"id": 1, "veli_id": 3, "cocuk_id": 2}]
})";

const char *kRoutes = R"({
  "routes": [
    {"method": "POST", "path": "auth/login", "operation": "login", "collection": "users", "public": true},
    {"method": "GET", "path": "cocuklar/list", "operation": "list", "collection": "cocuklar",
     "scope": {"kres_id": "$user.kres_id"}, "unscoped_roles": ["admin"],
     "filters": {"sinif_id": "sinif_id", "q": {"fields": ["ad"], "match": "contains"},
                 "dogum_baslangic": {"field": "dogum_tarihi", "match": "from"}},
     "join": [{"collection": "siniflar", "local": "sinif_id", "fields": {"sinif_ad": "ad"}}],
     "sort": [{"field": "ad"}],
     "paging": {"limit": "limit", "offset": "offset", "has_more": "has_more"},
     "data_key": "cocuklar", "count_key": "toplam", "extra": {"kaynak": "deneme"}},
    {"method": "GET", "path": "veli/cocuklarim", "operation": "list", "collection": "cocuklar", "roles": ["veli"],
     "links": [{"field": "id", "collection": "veli_cocuk", "where": {"veli_id": "$user.id"}, "select": "cocuk_id"}]},
    {"method": "GET", "path": "cocuk/get", "operation": "get", "collection": "cocuklar", "roles": ["kres"],
     "scope": {"kres_id": "$user.kres_id"}, "data_key": "cocuk"},
    {"method": "POST", "path": "cocuk/ekle", "operation": "create", "collection": "cocuklar", "roles": ["kres"],
     "required": ["ad"], "fields": ["ad", "sinif_id", "dogum_tarihi", "_gizli"],
     "set": {"kres_id": "$user.kres_id", "created_at": "$now"}, "respond": "record", "data_key": "cocuk"},
    {"method": "POST", "path": "cocuk/guncelle", "operation": "update", "collection": "cocuklar", "roles": ["kres"],
     "scope": {"kres_id": "$user.kres_id"}, "fields": ["ad", "sinif_id"], "respond": "record"},
    {"method": "POST", "path": "cocuk/sil", "operation": "delete", "collection": "cocuklar", "roles": ["kres"],
     "scope": {"kres_id": "$user.kres_id"}},
    {"method": "GET", "path": "islem.php", "operation": "static", "data": {"hangi": "genel"}},
    {"method": "GET", "path": "islem.php", "operation": "static", "match": {"action": "a"},
     "data": {"hangi": "a", "kim": "$user.email"}},
    {"method": "GET", "path": "islem.php", "operation": "static", "match": {"action": "b"}, "data": {"hangi": "b"}}
  ]
})";

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QList<qint64> idsOf(const boost::json::array &rows)
{
    QList<qint64> ids;
    for (const auto &row : rows)
        ids.append(row.as_object().at("id").as_int64());
    return ids;
}

QString text(const boost::json::value &value)
{
    return value.is_string() ? QString::fromUtf8(value.get_string().data(), qsizetype(value.get_string().size())) : QString();
}

} // namespace

class tst_StandinTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void listIsScopedFilteredSortedAndPaged_data();
    void listIsScopedFilteredSortedAndPaged();
    void listRowsAreJoinedAndPrivateFieldsHidden();
    void linksLimitAParentToOwnChildren();
    void rolesAndScopeGuardSingleRecords();
    void createUpdateDelete();
    void actionRoutesPickTheMostSpecificMatch_data();
    void actionRoutesPickTheMostSpecificMatch();
    void inactiveAccountCannotSignIn();
    void brokenDataStopsTheServer_data();
    void brokenDataStopsTheServer();

private:
    QString token(const QString &email);

    QTemporaryDir m_dir;
    std::unique_ptr<StandinProcess> m_server;
    QHash<QString, QString> m_tokens;
};

void tst_StandinTables::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(m_dir.filePath("data/seed/test.json"), kSeed));
    QVERIFY(writeFile(m_dir.filePath("data/routes/test.json"), kRoutes));
    m_server = std::make_unique<StandinProcess>(QStringList{"--quiet", "--data", m_dir.filePath("data")});
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
}

void tst_StandinTables::cleanupTestCase()
{
    QCOMPARE(m_server->stop(), 0);
}

QString tst_StandinTables::token(const QString &email)
{
    if (!m_tokens.contains(email)) {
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
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("hasMore");

    QTest::newRow("own institution, by name") << "k1@test" << "" << QList<qint64>{3, 2, 1} << 3 << false;
    QTest::newRow("other institution") << "k2@test" << "" << QList<qint64>{4} << 1 << false;
    QTest::newRow("admin is not scoped") << "a@test" << "" << QList<qint64>{3, 2, 1, 4} << 4 << false;
    QTest::newRow("equality filter") << "k1@test" << "sinif_id=1" << QList<qint64>{2, 1} << 2 << false;
    QTest::newRow("contains, any case") << "k1@test" << "q=AN" << QList<qint64>{1} << 1 << false;
    QTest::newRow("from a date") << "k1@test" << "dogum_baslangic=2020-01-01" << QList<qint64>{2, 1} << 2 << false;
    QTest::newRow("empty filter ignored") << "k1@test" << "sinif_id=" << QList<qint64>{3, 2, 1} << 3 << false;
    QTest::newRow("first page") << "k1@test" << "limit=2" << QList<qint64>{3, 2} << 3 << true;
    QTest::newRow("last page") << "k1@test" << "limit=2&offset=2" << QList<qint64>{1} << 3 << false;
    QTest::newRow("filter outside the scope finds nothing") << "k1@test" << "sinif_id=2" << QList<qint64>{} << 0 << false;
}

void tst_StandinTables::listIsScopedFilteredSortedAndPaged()
{
    QFETCH(QString, user);
    QFETCH(QString, query);
    QFETCH(QList<qint64>, ids);
    QFETCH(int, total);
    QFETCH(bool, hasMore);

    const auto answer = m_server->get("cocuklar/list" + (query.isEmpty() ? QString() : "?" + query), token(user));
    QVERIFY2(answer.success(), answer.raw.constData());
    const auto data = answer.data();
    QCOMPARE(idsOf(data.at("cocuklar").as_array()), ids);
    QCOMPARE(data.at("toplam").as_int64(), total);
    QCOMPARE(data.at("has_more").as_bool(), hasMore);
    QCOMPARE(text(data.at("kaynak")), QStringLiteral("deneme"));
}

void tst_StandinTables::listRowsAreJoinedAndPrivateFieldsHidden()
{
    const auto answer = m_server->get("cocuklar/list", token("k1@test"));
    const auto rows = answer.data().at("cocuklar").as_array();
    for (const auto &row : rows) {
        const auto &object = row.as_object();
        QVERIFY(!object.contains("_gizli"));
        if (object.at("id").as_int64() == 1)
            QCOMPARE(text(object.at("sinif_ad")), QStringLiteral("Arılar"));
        if (object.at("id").as_int64() == 3)
            QVERIFY(object.at("sinif_ad").is_null());   // no class, no name
    }
    QCOMPARE(m_server->get("cocuklar/list").status, 401);
}

void tst_StandinTables::linksLimitAParentToOwnChildren()
{
    const auto answer = m_server->get("veli/cocuklarim", token("v@test"));
    QVERIFY(answer.success());
    QVERIFY(answer.body.at("data").is_array());   // no data_key: the array itself
    QCOMPARE(idsOf(answer.body.at("data").as_array()), QList<qint64>{2});
}

void tst_StandinTables::rolesAndScopeGuardSingleRecords()
{
    const auto parent = m_server->get("cocuk/get?id=2", token("v@test"));
    QCOMPARE(parent.status, 403);
    QCOMPARE(parent.message(), QStringLiteral("Bu işlem için yetkiniz yok"));

    const auto otherInstitution = m_server->get("cocuk/get?id=1", token("k2@test"));
    QCOMPARE(otherInstitution.status, 404);
    QCOMPARE(otherInstitution.message(), QStringLiteral("Kayıt bulunamadı"));

    const auto missingId = m_server->get("cocuk/get", token("k1@test"));
    QCOMPARE(missingId.status, 400);
    QCOMPARE(missingId.message(), QStringLiteral("Eksik alan: id"));

    const auto own = m_server->get("cocuk/get?id=1", token("k1@test"));
    QVERIFY(own.success());
    QCOMPARE(text(own.data().at("cocuk").as_object().at("ad")), QStringLiteral("Can"));
}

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
    QCOMPARE(record.at("id").as_int64(), 5);
    QCOMPARE(record.at("kres_id").as_int64(), 1);
    QVERIFY(!record.contains("_gizli"));
    QVERIFY(!record.contains("not"));
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(text(record.at("created_at"))).hasMatch());
    QVERIFY(idsOf(m_server->get("cocuklar/list", k1).data().at("cocuklar").as_array()).contains(5));
    QVERIFY(!idsOf(m_server->get("cocuklar/list", token("k2@test")).data().at("cocuklar").as_array()).contains(5));

    QCOMPARE(m_server->post("cocuk/guncelle", {{"id", 5}, {"ad", "Başkası"}}, token("k2@test")).status, 404);
    const auto updated = m_server->post("cocuk/guncelle", {{"id", "5"}, {"ad", "Ece Nur"}, {"kres_id", 2}}, k1);
    QVERIFY2(updated.success(), updated.raw.constData());
    QCOMPARE(updated.message(), QStringLiteral("Güncellendi"));
    QCOMPARE(text(updated.data().at("ad")), QStringLiteral("Ece Nur"));
    QCOMPARE(updated.data().at("kres_id").as_int64(), 1);

    QCOMPARE(m_server->post("cocuk/sil", {{"id", 5}}, token("k2@test")).status, 404);
    const auto removed = m_server->post("cocuk/sil", {{"id", 5}}, k1);
    QVERIFY(removed.success());
    QCOMPARE(removed.message(), QStringLiteral("Silindi"));
    QCOMPARE(m_server->get("cocuk/get?id=5", k1).status, 404);
    // Ids are not reused while the server runs.
    const auto next = m_server->post("cocuk/ekle", {{"ad", "Eda"}}, k1);
    QCOMPARE(next.data().at("cocuk").as_object().at("id").as_int64(), 6);
    QVERIFY(m_server->post("cocuk/sil", {{"id", next.data().at("cocuk").as_object().at("id")}}, k1).success());
}

void tst_StandinTables::actionRoutesPickTheMostSpecificMatch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("which");
    QTest::newRow("action a") << "action=a" << "a";
    QTest::newRow("action b") << "kurum_id=1&action=b" << "b";
    QTest::newRow("no action") << "" << "genel";
    QTest::newRow("unknown action") << "action=c" << "genel";
}

void tst_StandinTables::actionRoutesPickTheMostSpecificMatch()
{
    QFETCH(QString, query);
    QFETCH(QString, which);
    const auto answer = m_server->get("islem.php" + (query.isEmpty() ? QString() : "?" + query), token("k1@test"));
    QVERIFY2(answer.success(), answer.raw.constData());
    QCOMPARE(text(answer.data().at("hangi")), which);
    if (which == "a")
        QCOMPARE(text(answer.data().at("kim")), QStringLiteral("k1@test"));
}

void tst_StandinTables::inactiveAccountCannotSignIn()
{
    const auto login = m_server->post("auth/login", {{"email", "pasif@test"}, {"password", "pw1234"}, {"role", "ogretmen"}});
    QCOMPARE(login.status, 403);
    QVERIFY(!login.success());
    QVERIFY(login.message().contains(QStringLiteral("pasif")));
}

void tst_StandinTables::brokenDataStopsTheServer_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("unknown option") << "routes/yazim.json"
        << QByteArray(R"({"routes": [{"method": "GET", "path": "x", "operation": "list", "collection": "c", "filtres": {}}]})")
        << "unknown option \"filtres\"";
    QTest::newRow("unknown operation") << "routes/islem.json"
        << QByteArray(R"({"routes": [{"method": "GET", "path": "x", "operation": "listele", "collection": "c"}]})")
        << "unknown operation";
    QTest::newRow("route declared twice") << "routes/zz_tekrar.json"
        << QByteArray(R"({"routes": [{"method": "GET", "path": "cocuk/get", "operation": "get", "collection": "cocuklar"}]})")
        << "already declared";
    QTest::newRow("collection missing") << "routes/eksik.json"
        << QByteArray(R"({"routes": [{"method": "GET", "path": "x", "operation": "list"}]})") << "needs \"collection\"";
    QTest::newRow("not JSON") << "routes/bozuk.json" << QByteArray("{\"routes\": [") << "not valid JSON";
    QTest::newRow("seed id twice") << "seed/zz_cift.json"
        << QByteArray(R"({"cocuklar": [{"id": 1, "ad": "Tekrar"}]})") << "id 1 twice";
    QTest::newRow("seed record without id") << "seed/kimliksiz.json"
        << QByteArray(R"({"siniflar": [{"ad": "Kimliksiz"}]})") << "no integer id";
}

void tst_StandinTables::brokenDataStopsTheServer()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, complaint);

    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("seed/test.json"), kSeed));
    QVERIFY(writeFile(dir.filePath("routes/test.json"), kRoutes));
    QVERIFY(writeFile(dir.filePath(file), content));
    StandinProcess server({"--data", dir.path()});
    QCOMPARE(server.runToEnd(), 1);
    const QString errors = QString::fromUtf8(server.errorOutput());
    QVERIFY2(errors.contains(QFileInfo(file).fileName()), qPrintable(errors));
    QVERIFY2(errors.contains(complaint), qPrintable(errors));
    QVERIFY(!server.output().contains("listening"));
}

QTEST_MAIN(tst_StandinTables)
#include "tst_standin_tables.moc"
