// Provinces and districts from the public prayer-times service.
#include "app/services/api_services/diyanet_api_service.h"
#include "support/fake_backend.h"

#include <QCoroTask>
#include <QtTest/QtTest>

// Checks DiyanetApiService against a fake HTTP server: Turkish title casing, the province and
// district lists, their caching and the choice of base address. Each _data method fills the rows
// for the test of the same name. The service's address comes from an environment variable, which
// initTestCase points at the fake and adres swaps for a moment and puts back. Since the service
// keeps lists between calls, init resets both it and the fake before each row, so a row has to
// register its replies itself.
class tst_DiyanetApi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void baslik_data();
    void baslik();
    void iller_data();
    void iller();
    void ilceler_data();
    void ilceler();
    void onbellek();
    void adres_data();
    void adres();

private:
    FakeBackend m_fake;
};

void tst_DiyanetApi::initTestCase()
{
    // Has to happen before the first request, or the service would call its default address
    // instead of the fake.
    qputenv(DiyanetApiService::kBaseUrlEnv, m_fake.origin().toUtf8());
}

void tst_DiyanetApi::init()
{
    // onbellek counts requests exactly, so requests recorded by earlier rows must be gone.
    m_fake.clear();
    // The iller rows share one path; without this reset, a list cached by one row would answer the
    // next.
    DiyanetApiService::_resetForTests();
}

void tst_DiyanetApi::baslik_data()
{
    QTest::addColumn<QString>("ham");
    QTest::addColumn<QString>("gosterim");
    QTest::newRow("dotted capital") << "İSTANBUL" << "İstanbul";
    QTest::newRow("dotless capital") << "ISPARTA" << "Isparta";
    QTest::newRow("cedilla first") << "ÇANAKKALE" << "Çanakkale";
    QTest::newRow("inner Ş") << "KAHRAMANMARAŞ" << "Kahramanmaraş";
    QTest::newRow("inner İ") << "AFYONKARAHİSAR" << "Afyonkarahisar";
    QTest::newRow("space and hyphen") << "ŞEBİN KARAHİSAR-MERKEZ" << "Şebin Karahisar-Merkez";
    QTest::newRow("lower dotted i first") << "iğdır" << "İğdır";
    QTest::newRow("apostrophe and digit end a run") << "KÖY'ÜN 2KAPI" << "Köy'Ün 2Kapı";
    QTest::newRow("circumflex ends a run") << "HÂLE" << "HÂLe";
    QTest::newRow("empty") << "" << "";
}

void tst_DiyanetApi::baslik()
{
    QFETCH(QString, ham);
    QFETCH(QString, gosterim);
    QCOMPARE(DiyanetApiService::turkceBaslik(ham), gosterim);
}

void tst_DiyanetApi::iller_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<QStringList>("beklenen");   // "id:name" in order
    QTest::addColumn<bool>("kesik");             // the head promises more, then the connection closes
    // Text "07" reads as 7 and the number 19 as 19, while 34.0 and a missing id both read as 0.
    // The stray "x" is dropped without losing the list. Order follows code units, not the Turkish
    // alphabet: Z (U+005A) comes before Ç (U+00C7), which comes before İ (U+0130).
    QTest::newRow("ids from text and numbers, sorted by code unit")
        << 200
        << QByteArray(R"([{"SehirID":"34","SehirAdi":"İSTANBUL"},{"SehirID":19,"SehirAdi":"ÇORUM"},)"
                      R"({"SehirID":"07","SehirAdi":"ANTALYA"},{"SehirID":"67","SehirAdi":"ZONGULDAK"},"x",)"
                      R"({"SehirID":34.0,"SehirAdi":"ISPARTA"},{"SehirAdi":"AĞRI"}])")
        << QStringList{"7:Antalya", "0:Ağrı", "0:Isparta", "67:Zonguldak", "19:Çorum", "34:İstanbul"} << false;
    // The body is a valid list, so the empty result can come only from the status.
    QTest::newRow("404") << 404 << QByteArray(R"([{"SehirID":"1","SehirAdi":"ADANA"}])") << QStringList{} << false;
    QTest::newRow("HTML body") << 200 << QByteArray("<html><body>bakım</body></html>") << QStringList{} << false;
    QTest::newRow("object instead of array") << 200 << QByteArray(R"({"SehirID":"1"})") << QStringList{} << false;
    // C3 opens a two-byte sequence but 28 cannot continue it. The whole list is refused rather
    // than the name being patched.
    QTest::newRow("malformed UTF-8") << 200 << QByteArray("[{\"SehirID\":\"1\",\"SehirAdi\":\"AD\xC3\x28NA\"}]")
                                     << QStringList{} << false;
    // A well-formed list is still refused once it is longer than any real one can be.
    QTest::newRow("longer than the limit")
        << 200
        << QByteArray(R"([{"SehirID":"6","SehirAdi":"ANKARA","not":")")
               + QByteArray(DiyanetApiService::kMaxAnswerBytes, 'a') + QByteArray(R"("}])")
        << QStringList{} << false;
    // 65,536 bytes of padding must still fit under the limit; the key the service does not use is
    // ignored.
    QTest::newRow("a real length") << 200 << QByteArray(R"([{"SehirID":"6","SehirAdi":"ANKARA","not":")")
                                                 + QByteArray(64 * 1024, 'a') + QByteArray(R"("}])")
                                   << QStringList{"6:Ankara"} << false;
    // The 37 bytes that arrive are complete, valid JSON. The list must be refused because the head
    // promised 400, not because parsing failed.
    QTest::newRow("cut short") << 200 << QByteArray(R"([{"SehirID":"6","SehirAdi":"ANKARA"}])") << QStringList{} << true;
}

void tst_DiyanetApi::iller()
{
    QFETCH(int, status);
    QFETCH(QByteArray, govde);
    QFETCH(QStringList, beklenen);
    QFETCH(bool, kesik);
    FakeBackend::Reply cevap = FakeBackend::Reply::json(status, govde);
    if (kesik)
        cevap = cevap.withHeader("Content-Length", "400").cutShort(govde.size());
    m_fake.on("GET", QStringLiteral("/sehirler/2"), cevap);
    // waitFor runs an event loop until the coroutine finishes, so the test can stay an ordinary
    // blocking function.
    const auto liste = QCoro::waitFor(DiyanetApiService::iller());
    QStringList gorulen;
    for (const auto &s : liste)
        gorulen << QStringLiteral("%1:%2").arg(s.sehirId).arg(s.sehirAdi);
    // Joining id and name in list order lets one comparison cover ids, casing and sorting.
    QCOMPARE(gorulen, beklenen);

    const auto istek = m_fake.lastRequest(QStringLiteral("/sehirler/2"));
    // QVERIFY returns from the test on failure, so the lines below do not dereference a missing
    // request.
    QVERIFY(istek);
    QCOMPARE(istek->method, QByteArray("GET"));
    QVERIFY(istek->rawQuery.isEmpty());
    QVERIFY(!istek->hasHeader("Authorization"));
}

void tst_DiyanetApi::ilceler_data()
{
    QTest::addColumn<QByteArray>("iller");
    QTest::addColumn<QByteArray>("ilceler");
    QTest::addColumn<QStringList>("beklenen");
    const QByteArray ankara = R"([{"SehirID":"6","SehirAdi":"ANKARA"}])";
    // " ankara " matches the province name once trimmed and compared without case, so it becomes
    // Merkez and keeps id 1231. Renaming comes before sorting: as Ankara it would precede
    // Etimesgut. The misspelt key IlceADI is ignored, and two districts sharing id 1130 both stay.
    QTest::newRow("centre renamed, sorted among the M's")
        << ankara
        << QByteArray(R"([{"IlceID":"1130","IlceADI":"x","IlceAdi":"ÇANKAYA"},{"IlceID":"1231","IlceAdi":" ankara "},)"
                      R"({"IlceID":"1302","IlceAdi":"POLATLI"},{"IlceID":"1130","IlceAdi":"ETİMESGUT"}])")
        << QStringList{"1130:Etimesgut", "1231:Merkez", "1302:Polatlı", "1130:Çankaya"};
    // Without a province name there is nothing to match, yet the districts are still returned.
    QTest::newRow("province lookup failed: no renaming")
        << QByteArray("nope") << QByteArray(R"([{"IlceID":"1231","IlceAdi":"ANKARA"},{"IlceID":"1","IlceAdi":"AYAŞ"}])")
        << QStringList{"1231:Ankara", "1:Ayaş"};
    QTest::newRow("404 districts") << ankara << QByteArray() << QStringList{};
}

void tst_DiyanetApi::ilceler()
{
    QFETCH(QByteArray, iller);
    QFETCH(QByteArray, ilceler);
    QFETCH(QStringList, beklenen);
    m_fake.on("GET", QStringLiteral("/sehirler/2"), FakeBackend::Reply::json(200, iller));
    // An empty column stands for a 404 answer from the district path.
    if (ilceler.isEmpty())
        m_fake.on("GET", QStringLiteral("/ilceler/6"), FakeBackend::Reply::json(404, QByteArray("[]")));
    else
        m_fake.on("GET", QStringLiteral("/ilceler/6"), FakeBackend::Reply::json(200, ilceler));
    const auto liste = QCoro::waitFor(DiyanetApiService::ilceler(6));
    QStringList gorulen;
    for (const auto &i : liste)
        gorulen << QStringLiteral("%1:%2").arg(i.ilceId).arg(i.ilceAdi);
    QCOMPARE(gorulen, beklenen);
}

// Successful lists are kept for the process; a failed one is asked again.
void tst_DiyanetApi::onbellek()
{
    m_fake.on("GET", QStringLiteral("/sehirler/2"), FakeBackend::Reply::json(200, QByteArray(R"([{"SehirID":"6","SehirAdi":"ANKARA"}])")));
    m_fake.on("GET", QStringLiteral("/ilceler/6"), FakeBackend::Reply::json(200, QByteArray(R"([{"IlceID":"1","IlceAdi":"AYAŞ"}])")));
    m_fake.on("GET", QStringLiteral("/ilceler/7"), FakeBackend::Reply::json(500, QByteArray("[]")));

    QCOMPARE(QCoro::waitFor(DiyanetApiService::ilceler(6)).size(), 1);
    QCOMPARE(QCoro::waitFor(DiyanetApiService::ilceler(6)).size(), 1);
    QCOMPARE(m_fake.requests(QStringLiteral("/ilceler/6")).size(), 1);
    QCOMPARE(QCoro::waitFor(DiyanetApiService::iller()).size(), 1);
    // ilceler(6) already fetched the provinces for its renaming, so iller() is answered from that
    // copy and the count stays at one.
    QCOMPARE(m_fake.requests(QStringLiteral("/sehirler/2")).size(), 1);

    QVERIFY(QCoro::waitFor(DiyanetApiService::ilceler(7)).isEmpty());
    QVERIFY(QCoro::waitFor(DiyanetApiService::ilceler(7)).isEmpty());
    // Two calls, two requests: the empty result of a failure is not remembered.
    QCOMPARE(m_fake.requests(QStringLiteral("/ilceler/7")).size(), 2);
}

void tst_DiyanetApi::adres_data()
{
    QTest::addColumn<QByteArray>("ayar");
    QTest::addColumn<QString>("adres");
    // The trailing slash is removed from the result.
    QTest::newRow("loopback http") << QByteArray("http://127.0.0.1:9/") << "http://127.0.0.1:9";
    QTest::newRow("https") << QByteArray("https://il.example.org") << "https://il.example.org";
    // Plain http is accepted for loopback hosts; elsewhere the setting is dropped in favour of the
    // default address.
    QTest::newRow("plain http elsewhere is refused") << QByteArray("http://il.example.org")
                                                     << QString::fromLatin1(DiyanetApiService::kDefaultBaseUrl);
    QTest::newRow("unset") << QByteArray() << QString::fromLatin1(DiyanetApiService::kDefaultBaseUrl);
    // The host is recognised regardless of case, but returned as it was written.
    QTest::newRow("localhost http") << QByteArray("http://LocalHost:9") << "http://LocalHost:9";
    QTest::newRow("IPv6 loopback http") << QByteArray("http://[::1]:9") << "http://[::1]:9";
    // A loopback host does not excuse a scheme other than http or https.
    QTest::newRow("other scheme is refused") << QByteArray("ftp://127.0.0.1")
                                             << QString::fromLatin1(DiyanetApiService::kDefaultBaseUrl);
    QTest::newRow("no host is refused") << QByteArray("https:///il")
                                        << QString::fromLatin1(DiyanetApiService::kDefaultBaseUrl);
}

void tst_DiyanetApi::adres()
{
    QFETCH(QByteArray, ayar);
    QFETCH(QString, adres);
    const QByteArray onceki = qgetenv(DiyanetApiService::kBaseUrlEnv);
    qputenv(DiyanetApiService::kBaseUrlEnv, ayar);
    const QString gorulen = DiyanetApiService::baseUrl();
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // later requests going to this row's address.
    qputenv(DiyanetApiService::kBaseUrlEnv, onceki);
    QCOMPARE(gorulen, adres);
}

// Supplies main(), so this file builds as its own test program; the moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_DiyanetApi)
#include "tst_diyanet_api.moc"
