// The backend request client: URL forming, answer decoding, the 401 rules, token storage,
// and the transport against the fake backend (headers, bodies, time limits, failures).
#include "app/services/network/http_exchange.h"
#include "app/services/api_services/api_base.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/preferences.h"
#include "support/fake_backend.h"
#include "support/log_capture.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Empty text gives an empty object, so a row can leave its query out. Other text has to be a JSON
// object, because the result is unwrapped here without a check. boost::json::object keeps
// insertion order, which the query-order rows rely on.
boost::json::object objectOf(const QByteArray &json)
{
    if (json.isEmpty())
        return {};
    return JsonReader::parse(json).value().as_object();
}

// Turns the decoded data back into JSON text, so a comparison can tell 7.0 from 7. An empty array
// stands for absent data and cannot be mistaken for a value: even a JSON null would be written as
// text.
QByteArray dataText(const ApiResponse &r)
{
    return r.hasData() ? JsonWriter::toBytes(r.data) : QByteArray();
}

// The raw pointer is taken before the move, since the unique_ptr is empty afterwards. SecureStore
// owns the store from then on; the caller gets a view that must be dropped once another instance
// is installed.
MemorySecureStore *installMemoryStore()
{
    auto store = std::make_unique<MemorySecureStore>();
    auto *raw = store.get();
    SecureStore::setInstance(std::move(store));
    return raw;
}

} // namespace

// Qt Test runs init() before each test function and before each row of a function that has a _data
// partner. The tests drive the static ApiBase interface and block on its coroutines with
// QCoro::waitFor, which spins an event loop until the task ends. Results are then checked from
// three sides: the returned ApiResponse, the request the fake backend recorded, and the captured
// log.
class tst_ApiBase : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Not owned. init() points it at the store just installed for the current row.
    MemorySecureStore *m_secure = nullptr;
    // Not owned: the shared backend, set once in initTestCase() and cleared by init().
    FakeBackend *m_fake = nullptr;
    // Cleared by init(), so a test can require an exact number of lines, or none, for its own
    // work.
    LogCapture m_log;

private Q_SLOTS:
    // Runs once, before the first init(). The preferences file lies in the temporary directory, so
    // Preferences::clear() does not touch a user's own settings.
    void initTestCase()
    {
        m_fake = &FakeBackend::shared();
        // writesReachTheServerOnce() posts to a path with no scripted reply on purpose.
        m_fake->setWarnUnscripted(false);
        Preferences::setFilePath(m_dir.filePath(QStringLiteral("prefs.ini")));
    }

    // The tests change static members of ApiBase (token, hook, loggingOut, time and size limits)
    // and do not put them back, so the reset here keeps one row from affecting the next. It
    // matters most for onSessionExpired: the hooks capture locals of a finished test by reference.
    void init()
    {
        ApiBase::_resetForTests();
        // A new store per row, so a token written by an earlier row cannot be found by getToken().
        m_secure = installMemoryStore();
        Preferences::clear();
        m_fake->clear();
        m_log.clear();
    }

    // ---- Decoding --------------------------------------------------------------------

    void parse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("notModified");
        QTest::addColumn<QByteArray>("data");   // JSON of data; empty when absent

        QTest::newRow("envelope") << QByteArray(R"({"success":true,"message":"ok","data":{"a":1}})")
                                  << 200 << true << "ok" << false << QByteArray(R"({"a":1})");
        // A 304 is a success with nothing to decode. The same empty body with status 200, further
        // down, is a failure.
        QTest::newRow("304 with empty body") << QByteArray() << 304 << true << "" << true << QByteArray();
        // Server output before and after the envelope is skipped, and the object between is
        // decoded as usual.
        QTest::newRow("text around the object")
            << QByteArray("Warning: notice in line 3\n{\"success\":true,\"message\":\"m\",\"data\":[1]}\n<!-- 0.1s -->")
            << 200 << true << "m" << false << QByteArray("[1]");
        // The outermost value must be an object. An envelope inside a list is not looked for, so
        // its success does not count.
        QTest::newRow("list body") << QByteArray(R"([{"success":true}])") << 200 << false << "" << false << QByteArray();
        QTest::newRow("number body") << QByteArray("42") << 200 << false << "" << false << QByteArray();
        // Just the JSON value true means success; neither 1 nor "true" does. The message is still
        // taken from such a failed envelope.
        QTest::newRow("success as 1") << QByteArray(R"({"success":1,"message":"x"})") << 200 << false << "x" << false << QByteArray();
        QTest::newRow("success as text") << QByteArray(R"({"success":"true"})") << 200 << false << "" << false << QByteArray();
        // The envelope decides, not the status code: true stays true under a 500, and the next row
        // shows that a 200 without the field fails while its data is kept.
        QTest::newRow("500 that says success") << QByteArray(R"({"success":true})") << 500 << true << "" << false << QByteArray();
        QTest::newRow("200 without success") << QByteArray(R"({"data":5})") << 200 << false << "" << false << QByteArray("5");
        // A second way to say "not modified", for a server that answers 200. It sets both
        // notModified and success, even though the envelope itself says false, and the data stays
        // readable.
        QTest::newRow("not_modified in data")
            << QByteArray(R"({"success":false,"data":{"not_modified":true}})") << 200 << true << "" << true
            << QByteArray(R"({"not_modified":true})");
        // As with success, the flag must be the boolean true. With 1 the envelope's own false
        // stands.
        QTest::newRow("not_modified as 1 does not count")
            << QByteArray(R"({"success":false,"data":{"not_modified":1}})") << 200 << false << "" << false
            << QByteArray(R"({"not_modified":1})");
        QTest::newRow("empty body") << QByteArray() << 200 << false << "" << false << QByteArray();
        QTest::newRow("html error page") << QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>")
                                         << 502 << false << "" << false << QByteArray();
        // There is an opening brace but no closing one, so no complete object can be cut out.
        QTest::newRow("truncated object") << QByteArray(R"({"success":true,"data":{"a":[1,2)") << 200 << false << ""
                                          << false << QByteArray();
        // The last brace closes the inner object, so the text from the first to the last brace is
        // the whole body with the outer object still open. Finding a pair of braces is therefore
        // not enough; the text between must also parse.
        QTest::newRow("truncated with a closed inner object")
            << QByteArray(R"({"success":true,"data":{"a":1})") << 200 << false << "" << false << QByteArray();
        // The closing brace comes before the opening one, so a range taken from the first { to the
        // last } would have a negative length. The result must be a plain failure.
        QTest::newRow("braces the wrong way round") << QByteArray("} nothing {") << 200 << false << "" << false
                                                    << QByteArray();
        // From the first { to the last } the text reads {"a":1} y [2] }, which is not one JSON
        // value. The small object at its start must not be accepted alone.
        QTest::newRow("inner text is a list") << QByteArray("x {\"a\":1} y [2] }") << 200 << false << "" << false
                                              << QByteArray();
        // The three bytes EF BB BF in front of the object are the UTF-8 byte order mark, which is
        // not part of JSON and has to be passed over.
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF{\"success\":true,\"message\":\"bom\"}") << 200 << true << "bom" << false
            << QByteArray();
        // Byte FF cannot occur in UTF-8; it becomes U+FFFD, written EF BF BD in the expected text,
        // and the rest of the envelope survives. The literals are split before the b because a hex
        // escape would take that letter as another digit.
        QTest::newRow("malformed UTF-8 is replaced")
            << QByteArray("{\"success\":true,\"message\":\"a\xFF" "b\"}") << 200 << true << QString::fromUtf8("a\xEF\xBF\xBD" "b")
            << false << QByteArray();
        // A message that is not text is turned into text, so 5 becomes "5". A null, in the next
        // row, gives an empty message instead of the word null.
        QTest::newRow("message as number") << QByteArray(R"({"success":false,"message":5})") << 200 << false << "5"
                                           << false << QByteArray();
        QTest::newRow("message null") << QByteArray(R"({"success":false,"message":null})") << 200 << false << ""
                                      << false << QByteArray();
        // Amounts must keep the form they were sent in: 7.0 stays a decimal and 7 an integer. The
        // row can see this because dataText() compares text; as numbers the two would be equal.
        QTest::newRow("decimals stay decimals")
            << QByteArray(R"({"success":true,"data":{"tutar":7.0,"adet":7}})") << 200 << true << "" << false
            << QByteArray(R"({"tutar":7.0,"adet":7})");
        QTest::newRow("data is a list") << QByteArray(R"({"success":true,"data":[1,2.5,"x",null]})") << 200 << true
                                        << "" << false << QByteArray(R"([1,2.5,"x",null])");
        QTest::newRow("data is text") << QByteArray(R"({"success":true,"data":"tamam"})") << 200 << true << "" << false
                                      << QByteArray(R"("tamam")");
        // 100000 opening brackets would exhaust the stack of a parser that recurses without a
        // depth limit. The answer must be an ordinary failure.
        QTest::newRow("very deep nesting") << QByteArray(100000, '[') << 200 << false << "" << false << QByteArray();
    }

    // Calls the decoder directly, without a request. The status given must come back unchanged in
    // each row, also where nothing could be decoded.
    void parse()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const ApiResponse r = ApiBase::_parse(body, status);
        QTEST(r.success, "success");
        QTEST(r.message, "message");
        QTEST(r.notModified, "notModified");
        QTEST(dataText(r), "data");
        QCOMPARE(r.statusCode, status);
    }

    void parseHugeBody()
    {
        // A 5 MB envelope decodes whole; a huge garbage body decodes to nothing, quickly.
        QByteArray rows = "[";
        // The comma goes in front of each row but the first, so the list needs no trimming at its
        // end.
        for (int i = 0; i < 60000; ++i)
            rows += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + R"(,"ad":"Çocuk ad soyad","tutar":12.5})";
        rows += "]";
        const ApiResponse ok = ApiBase::_parse(R"({"success":true,"data":)" + rows + "}", 200);
        QVERIFY(ok.success);
        QCOMPARE(ok.data.as_array().size(), std::size_t(60000));

        // Eight MiB of opening braces contain no closing one. A decoder that tried to parse again
        // from each brace would need quadratic time here.
        const ApiResponse garbage = ApiBase::_parse(QByteArray(8 * 1024 * 1024, '{'), 200);
        QVERIFY(!garbage.success);
        QVERIFY(!garbage.hasData());
    }

    // ---- 401 and the session-expired signal ------------------------------------------

    void unauthorized_data()
    {
        QTest::addColumn<QString>("token");      // "<none>" for no token
        QTest::addColumn<bool>("loggingOut");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("hookRuns");

        // With no token held there is no session to end: the hook stays silent, and the server's
        // message is replaced by an empty one. The next row shows that an empty token counts as
        // none.
        QTest::newRow("no token") << "<none>" << false << "" << 0;
        QTest::newRow("empty token") << "" << false << "" << 0;
        QTest::newRow("token held") << "tok" << false << "Oturum geçersiz" << 1;
        // A logout in progress suppresses the hook, since the session is ending anyway, but the
        // server's message is still passed on.
        QTest::newRow("token held while logging out") << "tok" << true << "Oturum geçersiz" << 0;
    }

    void unauthorized()
    {
        QFETCH(QString, token);
        QFETCH(bool, loggingOut);
        if (token != QLatin1String("<none>"))
            QCoro::waitFor(ApiBase::setToken(token));
        int runs = 0;
        ApiBase::onSessionExpired = [&runs] { ++runs; };
        ApiBase::loggingOut = loggingOut;

        const ApiResponse r = ApiBase::_parse(R"({"success":false,"message":"Oturum geçersiz"})", 401);
        QTEST(r.message, "message");
        QTEST(runs, "hookRuns");
        QVERIFY(!r.success);
        QCOMPARE(r.statusCode, 401);
    }

    // The hook stores the value of answered at the moment it runs. A false in the list therefore
    // proves that it ran before get() had returned to the caller, and the list's length counts the
    // runs.
    void sessionExpiredOncePerToken()
    {
        m_fake->on("GET", "auth/me", FakeBackend::Reply::fail(QStringLiteral("Süre doldu"), 401));
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("first")));
        QList<bool> answeredWhenHookRan;
        bool answered = false;
        ApiBase::onSessionExpired = [&] { answeredWhenHookRan.append(answered); };

        // Two 401 answers to the same token: both reach the caller with status and message, but
        // the hook runs for the first alone.
        for (int i = 0; i < 2; ++i) {
            answered = false;
            const ApiResponse r = QCoro::waitFor(ApiBase::get(QStringLiteral("auth/me")));
            answered = true;
            QCOMPARE(r.statusCode, 401);
            QCOMPARE(r.message, QStringLiteral("Süre doldu"));
        }
        QCOMPARE(answeredWhenHookRan, QList<bool>{false});   // once, before the caller had it

        // A new token arms the hook again, so the next 401 makes the count 2.
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("second")));
        QCoro::waitFor(ApiBase::get(QStringLiteral("auth/me")));
        QCOMPARE(answeredWhenHookRan.size(), 2);
        const auto sent = m_fake->lastRequest(QStringLiteral("auth/me"));
        QVERIFY(sent);
        QCOMPARE(sent->header("Authorization"), QByteArray("Bearer second"));
    }

    // A 401 to a request sent with a token that has since been replaced (a logout and a new
    // sign-in came between) does not end the new session.
    void lateUnauthorizedOfAnOldToken_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("get") << QByteArray("GET");
        QTest::newRow("post") << QByteArray("POST");
        QTest::newRow("upload") << QByteArray("UPLOAD");
    }

    // The token changes while the request is under way: it leaves with "eski", and the fake
    // server's handler sets "yeni" before it answers 401. The client has to compare the token it
    // sent with the one now held, not just check that one is held.
    void lateUnauthorizedOfAnOldToken()
    {
        QFETCH(QByteArray, method);
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("eski")));
        int runs = 0;
        ApiBase::onSessionExpired = [&runs] { ++runs; };
        // UPLOAD is a label of these tests, not an HTTP method. Uploads go out as POST, so the
        // route is registered under that name.
        m_fake->on(method == "UPLOAD" ? QByteArray("POST") : method, "gec", [](const FakeBackend::Request &) {
            QCoro::waitFor(ApiBase::setToken(QStringLiteral("yeni")));
            return FakeBackend::Reply::fail(QStringLiteral("Süre doldu"), 401);
        });
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("x");
        // upload() gets a file name, not this open object, so the byte must have left the write
        // buffer first.
        file.flush();
        ApiResponse r;
        if (method == "GET")
            r = QCoro::waitFor(ApiBase::get(QStringLiteral("gec")));
        else if (method == "POST")
            r = QCoro::waitFor(ApiBase::post(QStringLiteral("gec")));
        else
            r = QCoro::waitFor(ApiBase::upload(QStringLiteral("gec"), QStringLiteral("file"), file.fileName()));
        // Confirms that the request really carried the old token; without this, a hook count of 0
        // could have another cause.
        QCOMPARE(m_fake->lastRequest(QStringLiteral("gec"))->header("Authorization"), QByteArray("Bearer eski"));
        QCOMPARE(r.statusCode, 401);
        QVERIFY(!r.success);
        QCOMPARE(runs, 0);
        QCOMPARE(ApiBase::heldToken(), std::optional<QString>(QStringLiteral("yeni")));

        // The new token's own 401 still ends its session.
        m_fake->on(method == "UPLOAD" ? QByteArray("POST") : method, "gec",
                   FakeBackend::Reply::fail(QStringLiteral("Süre doldu"), 401));
        // This time the request is sent with "yeni", which is still held when the 401 arrives, so
        // the hook has to run once.
        if (method == "GET")
            QCoro::waitFor(ApiBase::get(QStringLiteral("gec")));
        else if (method == "POST")
            QCoro::waitFor(ApiBase::post(QStringLiteral("gec")));
        else
            QCoro::waitFor(ApiBase::upload(QStringLiteral("gec"), QStringLiteral("file"), file.fileName()));
        QCOMPARE(runs, 1);
    }

    // The same rule as the "no token" row of unauthorized_data(), over the wire: the server says
    // "Yetkisiz", the caller sees an empty message but still status 401, and no Authorization
    // header was sent.
    void unauthorizedWithoutToken()
    {
        m_fake->on("GET", "auth/me", FakeBackend::Reply::fail(QStringLiteral("Yetkisiz"), 401));
        int runs = 0;
        ApiBase::onSessionExpired = [&runs] { ++runs; };
        const ApiResponse r = QCoro::waitFor(ApiBase::get(QStringLiteral("auth/me")));
        QCOMPARE(r.statusCode, 401);
        QCOMPARE(r.message, QString());
        QCOMPARE(runs, 0);
        QVERIFY(!m_fake->lastRequest(QStringLiteral("auth/me"))->hasHeader("Authorization"));
    }

    // ---- URL forming -----------------------------------------------------------------

    void uri_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");     // JSON object
        QTest::addColumn<QByteArray>("expected");  // after the base URL

        // A null value means "not given": tip keeps the path's 1 rather than being removed or
        // emptied. durum is new, so it goes after the path's own pairs.
        QTest::newRow("path query, then given pairs") << "kres/liste.php?tip=1&limit=3"
                                                      << QByteArray(R"({"tip":null,"durum":2})")
                                                      << QByteArray("/kres/liste.php?tip=1&limit=3&durum=2");
        // tip takes the value 5 but keeps its first place; it is not moved behind limit.
        QTest::newRow("given key replaces in place") << "kres/liste.php?tip=1&limit=3" << QByteArray(R"({"tip":5})")
                                                     << QByteArray("/kres/liste.php?tip=5&limit=3");
        QTest::newRow("no query map keeps the path") << "kres/liste.php?tip=1&limit=3" << QByteArray()
                                                     << QByteArray("/kres/liste.php?tip=1&limit=3");
        QTest::newRow("one leading slash") << "/ders/liste" << QByteArray() << QByteArray("/ders/liste");
        QTest::newRow("several leading slashes") << "///ders/liste" << QByteArray(R"({"a":1})")
                                                 << QByteArray("/ders/liste?a=1");
        // Keys are sent in the order given, not sorted.
        QTest::newRow("caller's order") << "x" << QByteArray(R"({"z":1,"a":2,"m":3})") << QByteArray("/x?z=1&a=2&m=3");
        // Form rules, not plain URL rules: a space becomes +, so a literal + must become %2B. The
        // letter ç is sent as its two UTF-8 bytes, C3 and A7, and * stays as it is.
        QTest::newRow("form encoding") << "x" << QByteArray(R"({"q":"a b:c/ç&=+~*"})")
                                       << QByteArray("/x?q=a+b%3Ac%2F%C3%A7%26%3D%2B~*");   // QUrl writes %7E as "~"
        // Booleans are written as words, and a decimal keeps its point, so 7.0 does not shrink to
        // 7.
        QTest::newRow("value kinds") << "x" << QByteArray(R"({"a":true,"b":false,"c":7,"d":7.5,"e":7.0,"f":-3})")
                                     << QByteArray("/x?a=true&b=false&c=7&d=7.5&e=7.0&f=-3");
        // When no pair is left, the question mark goes too.
        QTest::newRow("only nulls") << "x" << QByteArray(R"({"a":null})") << QByteArray("/x");
        // With a query map given, the path's own pairs are decoded and written again: %20 becomes
        // +. The + in a+b is read as a space and so stays +; read literally it would have come out
        // as %2B.
        QTest::newRow("own query re-encoded") << "x?ad=Ali%20Veli&s=a+b" << QByteArray(R"({"k":"1"})")
                                              << QByteArray("/x?ad=Ali+Veli&s=a+b&k=1");
    }

    // Compares encoded bytes, because QUrl's readable form would hide the differences in escaping
    // that the rows are about.
    void uri()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, expected);
        const QUrl url = ApiBase::_uri(path, objectOf(query));
        QCOMPARE(url.toEncoded(), ApiBase::baseUrl().toUtf8() + expected);
    }

    // Checks the same rules as seen by the server: the raw query shows order and escaping, and
    // queryValue() shows that the value decodes to the original name. The leading slash in the
    // path still meets a route written without one.
    void queryReachesServerInOrder()
    {
        m_fake->on("GET", "kres/liste.php", FakeBackend::Reply::ok());
        const ApiResponse r = QCoro::waitFor(ApiBase::get(
            QStringLiteral("/kres/liste.php?tip=1&limit=3"), objectOf(R"({"tip":null,"durum":2,"ad":"Ayşe Nur"})")));
        QVERIFY(r.success);
        const auto sent = m_fake->lastRequest(QStringLiteral("kres/liste.php"));
        QVERIFY(sent);
        QCOMPARE(sent->rawQuery, QByteArray("tip=1&limit=3&durum=2&ad=Ay%C5%9Fe+Nur"));
        QCOMPARE(sent->queryValue(QStringLiteral("ad")), QStringLiteral("Ayşe Nur"));
    }

    // ---- Requests on the wire --------------------------------------------------------

    void requestHeaders_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("token");   // "<none>" for none
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("authorization");

        QTest::newRow("get with token") << QByteArray("GET") << "abc" << QByteArray() << QByteArray("Bearer abc");
        QTest::newRow("get without token") << QByteArray("GET") << "<none>" << QByteArray() << QByteArray();
        // A post states its content type even when the caller gives no body. A get, in the rows
        // above, sends none.
        QTest::newRow("post with token") << QByteArray("POST") << "abc"
                                         << QByteArray("application/json; charset=utf-8") << QByteArray("Bearer abc");
        // An empty token must leave the header out, not send "Bearer " with nothing after it.
        QTest::newRow("post with empty token") << QByteArray("POST") << ""
                                               << QByteArray("application/json; charset=utf-8") << QByteArray();
    }

    void requestHeaders()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, token);
        if (token != QLatin1String("<none>"))
            QCoro::waitFor(ApiBase::setToken(token));
        m_fake->on(method, "yoklama/liste", FakeBackend::Reply::ok());
        const ApiResponse r = method == "GET" ? QCoro::waitFor(ApiBase::get(QStringLiteral("yoklama/liste")))
                                              : QCoro::waitFor(ApiBase::post(QStringLiteral("yoklama/liste")));
        QVERIFY(r.success);
        const auto sent = m_fake->lastRequest(QStringLiteral("yoklama/liste"));
        QVERIFY(sent);
        QCOMPARE(sent->method, method);
        QCOMPARE(sent->header("Accept"), QByteArray("application/json"));
        QTEST(sent->header("Content-Type"), "contentType");
        QTEST(sent->header("Authorization"), "authorization");
    }

    void postBodyWritesPlainDecimals()
    {
        m_fake->on("POST", "odeme/kaydet", FakeBackend::Reply::ok());
        QCoro::waitFor(ApiBase::post(QStringLiteral("odeme/kaydet"),
                                     objectOf("{\"z\":1,\"tutar\":7.0,\"oran\":12.5,\"ad\":\"Ç\\\"ş\",\"liste\":[1,2]}")));
        const auto sent = m_fake->lastRequest(QStringLiteral("odeme/kaydet"));
        QVERIFY(sent);
        QCOMPARE(sent->body, QByteArray("{\"z\":1,\"tutar\":7.0,\"oran\":12.5,\"ad\":\"Ç\\\"ş\",\"liste\":[1,2]}"));
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("notModified");

        QTest::newRow("304") << 304 << QByteArray() << true << true;
        QTest::newRow("404 envelope") << 404 << QByteArray(R"({"success":false,"message":"yok"})") << false << false;
        QTest::newRow("500 html") << 500 << QByteArray("<h1>Internal Server Error</h1>") << false << false;
        QTest::newRow("201 success") << 201 << QByteArray(R"({"success":true})") << true << false;
    }

    // Repeats a few of the decoding rules through a full request, to show that get() passes an
    // HTTP error status and its body on to the decoder instead of treating it as a transport
    // failure.
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fake->on("GET", "ders/liste", status, body);
        const ApiResponse r = QCoro::waitFor(ApiBase::get(QStringLiteral("ders/liste")));
        QCOMPARE(r.statusCode, status);
        QTEST(r.success, "success");
        QTEST(r.notModified, "notModified");
    }

    // While loggingOut is set, the three calls end with a failure that has no message and status
    // 0, so a caller has nothing to show the user.
    void loggingOutSendsNothing()
    {
        // The route matches each path used here and would answer with success, so a request that
        // slipped out would show both in the results and in the backend's list.
        m_fake->on("*", "x/*", FakeBackend::Reply::ok());
        QTemporaryFile file;
        QVERIFY(file.open());
        ApiBase::loggingOut = true;
        const QList<ApiResponse> results{
            QCoro::waitFor(ApiBase::get(QStringLiteral("x/a"))),
            QCoro::waitFor(ApiBase::post(QStringLiteral("x/b"))),
            QCoro::waitFor(ApiBase::upload(QStringLiteral("x/c"), QStringLiteral("file"), file.fileName())),
        };
        for (const ApiResponse &r : results) {
            QVERIFY(!r.success);
            QCOMPARE(r.message, QString());
            QCOMPARE(r.statusCode, 0);
        }
        QVERIFY(m_fake->requests().isEmpty());
    }

    // A logout cancels the exchanges started before it, the program's end all of them: each
    // waiting coroutine ends at once with a quiet failure instead of staying suspended.
    void cancelEndsWaitingExchanges()
    {
        // Nothing answers these paths, so the three tasks stay suspended until they are cancelled.
        m_fake->hang("GET", "bekle/*");
        m_fake->hang("POST", "bekle/*");
        // The counts below are relative to this number, in case an earlier test left exchanges
        // open.
        const int before = HttpExchange::pending();
        auto eski1 = ApiBase::get(QStringLiteral("bekle/a"));
        auto eski2 = ApiBase::post(QStringLiteral("bekle/b"));
        // The calls start without being awaited. Waiting until the server has seen both makes sure
        // that it is running exchanges that get cancelled.
        QVERIFY(m_fake->waitForRequest(QStringLiteral("bekle/a")));
        QVERIFY(m_fake->waitForRequest(QStringLiteral("bekle/b")));
        // The border between old and new: cancel() ends exchanges numbered before this serial. The
        // two requests above were started earlier, while the one below gets this number or a later
        // one.
        const quint64 sinir = HttpExchange::nextSerial();
        auto yeni = ApiBase::get(QStringLiteral("bekle/c"));
        QVERIFY(m_fake->waitForRequest(QStringLiteral("bekle/c")));
        QCOMPARE(HttpExchange::pending(), before + 3);

        HttpExchange::cancel(sinir);
        // The tasks may need a turn of the event loop to finish after cancel(), hence the retrying
        // check.
        QTRY_VERIFY(eski1.isReady() && eski2.isReady());
        QVERIFY(!yeni.isReady());
        QCOMPARE(HttpExchange::pending(), before + 1);
        for (auto *task : {&eski1, &eski2}) {
            // Waiting consumes the task, so it is moved in; its readiness has to be checked before
            // this.
            const ApiResponse r = QCoro::waitFor(std::move(*task));
            QVERIFY(!r.success);
            QCOMPARE(r.message, QString());
            QCOMPARE(r.statusCode, 0);
        }

        // Unlike cancel(), this has to be finished when it returns: yeni is checked at once, with
        // no retry and no event loop in between.
        HttpExchange::finishPendingWork();
        QVERIFY(yeni.isReady());
        QCOMPARE(HttpExchange::pending(), before);
        QCOMPARE(QCoro::waitFor(std::move(yeni)).message, QString());
        // Cancelling is not an error, so it leaves no line in the log.
        QVERIFY(m_log.lines().isEmpty());
    }

    // ---- Transport failures ----------------------------------------------------------

    void transportFailures_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("kind");   // 0 drop, 1 hang, 2 answer after the limit, 3 answer too long
        QTest::addColumn<QString>("message");

        QTest::newRow("get, connection closed") << QByteArray("GET") << 0 << "İnternet bağlantısı yok";
        QTest::newRow("get, no answer") << QByteArray("GET") << 1 << "Sunucu zaman aşımı";
        QTest::newRow("get, answer too late") << QByteArray("GET") << 2 << "Sunucu zaman aşımı";
        QTest::newRow("post, connection closed") << QByteArray("POST") << 0 << "İnternet bağlantısı yok";
        QTest::newRow("post, no answer") << QByteArray("POST") << 1 << "Sunucu zaman aşımı";
        QTest::newRow("get, answer longer than memory allows") << QByteArray("GET") << 3 << "Bağlantı hatası";
    }

    // Status 0 tells a caller that no usable answer came, as opposed to an HTTP error. The message
    // then depends on the cause: closed connection, time-out or oversized answer.
    void transportFailures()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, kind);
        // Short enough to keep the test quick, and well below the 1500 ms delay of kind 2, so that
        // answer comes after the client has given up.
        ApiBase::_timeoutsForTests.request = std::chrono::milliseconds(400);
        if (kind == 0)
            m_fake->drop(method, "gec/cevap");
        else if (kind == 1)
            m_fake->hang(method, "gec/cevap");
        else if (kind == 2)
            m_fake->on(method, "gec/cevap", FakeBackend::Reply::ok().delayed(1500));
        else
            m_fake->on(method, "gec/cevap", FakeBackend::Reply::ok(boost::json::string(3 * 1024 * 1024, 'x')));
        // Kind 3 answers with a 3 MiB string against this limit of 1 MiB. The other kinds stay far
        // below it, so setting it for them changes nothing.
        ApiBase::_maxAnswerBytes = 1024 * 1024;
        const ApiResponse r = method == "GET" ? QCoro::waitFor(ApiBase::get(QStringLiteral("gec/cevap")))
                                              : QCoro::waitFor(ApiBase::post(QStringLiteral("gec/cevap")));
        QVERIFY(!r.success);
        QTEST(r.message, "message");
        QCOMPARE(r.statusCode, 0);
        QVERIFY(!r.notModified);
        QVERIFY(!r.hasData());
        QVERIFY(m_log.lines().isEmpty());   // get and post log nothing
    }

    // A write reaches the backend once: not again when its connection closes before the answer
    // (the backend may have stored it), and not lost when the server closed a kept-alive
    // connection between two requests.
    void writesReachTheServerOnce_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("connection closed before the answer") << true;
        QTest::newRow("earlier connection closed by the server") << false;
    }

    // The first two calls give the client connections to keep, one of them used by a post. The
    // server then closes them, so the second post may start on a connection that is already dead.
    // It must still arrive when a reply is scripted, and must not be repeated when the server
    // drops it.
    void writesReachTheServerOnce()
    {
        QFETCH(bool, dropped);
        m_fake->on("GET", "once/oku", FakeBackend::Reply::ok());
        QVERIFY(QCoro::waitFor(ApiBase::get(QStringLiteral("once/oku"))).success);
        // No reply is scripted for this path yet, so the failure is expected; the call is made for
        // its connection.
        QVERIFY(QCoro::waitFor(ApiBase::post(QStringLiteral("once/yaz"), {{"n", 1}})).success == false);
        // Also forgets the post just made, so the count at the end covers the second one alone.
        m_fake->clear();
        if (dropped)
            m_fake->drop("POST", "once/yaz");
        else
            m_fake->on("POST", "once/yaz", FakeBackend::Reply::ok());
        // Must come after the replies are set and right before the post, so that the client meets
        // the closed connections with its next request.
        m_fake->closeConnections();
        const ApiResponse r = QCoro::waitFor(ApiBase::post(QStringLiteral("once/yaz"), {{"n", 2}}));
        QCOMPARE(r.success, !dropped);
        if (dropped)
            QCOMPARE(r.message, QStringLiteral("İnternet bağlantısı yok"));
        // Gives a late second sending time to arrive; counting at once could miss it.
        QTest::qWait(300);
        QCOMPARE(m_fake->requests(QStringLiteral("once/yaz")).size(), 1);
    }

    // An answer that stops short of its length, or whose connection breaks after the head,
    // is a failure for get, post and upload alike, never decoded; the connection was there,
    // so the message says the answer was incomplete rather than "no internet".
    void brokenAnswers_data()
    {
        QTest::addColumn<QByteArray>("method");   // GET, POST or UPLOAD
        QTest::addColumn<int>("kind");            // 0 whole envelope, length says more; 1 half an envelope; 2 no length
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status");

        const QString lost = QStringLiteral("Sunucunun yanıtı eksik geldi");
        for (const QByteArray &method : {QByteArray("GET"), QByteArray("POST"), QByteArray("UPLOAD")}) {
            QTest::addRow("%s, complete envelope cut short", method.constData()) << method << 0 << false << lost << 0;
            QTest::addRow("%s, half an envelope", method.constData()) << method << 1 << false << lost << 0;
            // Without a stated length, HTTP lets the end of the connection mark the end of the
            // body, so here closing is normal and the answer counts.
            QTest::addRow("%s, body ended by closing", method.constData()) << method << 2 << true << "tamam" << 200;
        }
    }

    void brokenAnswers()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, kind);
        const QByteArray envelope = R"({"success":true,"message":"tamam","data":{"id":5,"ad":"Ada"}})";
        FakeBackend::Reply reply = FakeBackend::Reply::json(200, envelope);
        // The envelope is 61 bytes long and arrives whole, but the head promises 1000. It would
        // decode without error, so this kind fails only if the received length is checked. Kind 1
        // sends 61 / 2 = 30 bytes of it.
        if (kind == 0)
            reply = reply.withHeader("Content-Length", "1000").cutShort(envelope.size());
        else if (kind == 1)
            reply = reply.cutShort(envelope.size() / 2);
        else
            reply = reply.withoutLength();
        const QByteArray routeMethod = method == "UPLOAD" ? QByteArray("POST") : method;
        m_fake->on(routeMethod, "kesik", reply);

        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("x");
        file.flush();
        ApiResponse r;
        if (method == "GET")
            r = QCoro::waitFor(ApiBase::get(QStringLiteral("kesik")));
        else if (method == "POST")
            r = QCoro::waitFor(ApiBase::post(QStringLiteral("kesik")));
        else
            r = QCoro::waitFor(ApiBase::upload(QStringLiteral("kesik"), QStringLiteral("file"), file.fileName()));
        QTEST(r.success, "success");
        QTEST(r.message, "message");
        QTEST(r.statusCode, "status");
        // Data comes with the complete answer alone; a broken one must not hand over the part that
        // arrived.
        QCOMPARE(r.hasData(), r.success);
        // upload() writes one log line for a broken answer, under the same prefix as for a closed
        // connection.
        if (method == "UPLOAD" && !r.success) {
            QCOMPARE(m_log.lines().size(), 1);
            QVERIFY2(m_log.lines()[0].message.startsWith(QStringLiteral("💥 SocketException: ")),
                     qPrintable(m_log.lines()[0].message));
        }
    }

    // A long answer is given up as soon as it passes the limit, not once it has all arrived:
    // the server below sends more than the limit and then nothing, on an open connection.
    void answerCapEndsTheExchangeEarly_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("declared");   // whether the head says how long the body is
        for (const QByteArray &method : {QByteArray("GET"), QByteArray("POST"), QByteArray("UPLOAD")}) {
            QTest::addRow("%s, length declared", method.constData()) << method << true;
            QTest::addRow("%s, length not declared", method.constData()) << method << false;
        }
    }

    // The server sends 256 KiB of an answer of more than 1 MiB and then stalls, with the client's
    // limit at 64 KiB. With a declared length the head is enough to refuse it; without one, the
    // client has to count the bytes as they arrive.
    void answerCapEndsTheExchangeEarly()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, declared);
        ApiBase::_maxAnswerBytes = 64 * 1024;
        // Long enough that waiting for the limit would show as a time-out instead.
        ApiBase::_timeoutsForTests.request = std::chrono::milliseconds(20000);
        // Uploads have a time limit of their own, so it is raised as well.
        ApiBase::_timeoutsForTests.uploadHeaders = std::chrono::milliseconds(20000);
        FakeBackend::Reply reply = FakeBackend::Reply::ok(boost::json::string(1024 * 1024, 'x'));
        reply = declared ? reply.stallAfter(256 * 1024) : reply.withoutLength().stallAfter(256 * 1024);
        m_fake->on(method == "UPLOAD" ? QByteArray("POST") : method, "uzun", reply);

        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("x");
        file.flush();
        ApiResponse r;
        if (method == "GET")
            r = QCoro::waitFor(ApiBase::get(QStringLiteral("uzun")));
        else if (method == "POST")
            r = QCoro::waitFor(ApiBase::post(QStringLiteral("uzun")));
        else
            r = QCoro::waitFor(ApiBase::upload(QStringLiteral("uzun"), QStringLiteral("file"), file.fileName()));
        QVERIFY(!r.success);
        QCOMPARE(r.statusCode, 0);
        QVERIFY(!r.hasData());
        // The same cause is worded differently: upload() puts its own prefix before the error's
        // text, while get() and post() use one fixed message.
        if (method == "UPLOAD")
            QVERIFY2(r.message.startsWith(QStringLiteral("Yükleme hatası: ")), qPrintable(r.message));
        else
            QCOMPARE(r.message, QStringLiteral("Bağlantı hatası"));
        // The stalled reply has not ended, so its connection is closed here rather than left for
        // the next test.
        m_fake->closeConnections();
    }

    // Leaves _maxAnswerBytes as init() reset it, so this checks the built-in limit: the head
    // promises 41943040 bytes, and 10 are sent.
    void hugeAnswersAreRefusedByDefault()
    {
        // A 40 MiB answer is far beyond any real list; it is refused from its head on,
        // before the client holds any of it (the server never sends the rest).
        ApiBase::_timeoutsForTests.request = std::chrono::milliseconds(20000);
        m_fake->on("GET", "dev", FakeBackend::Reply::ok()
                                     .withHeader("Content-Length", QByteArray::number(40 * 1024 * 1024))
                                     .stallAfter(10));
        const ApiResponse r = QCoro::waitFor(ApiBase::get(QStringLiteral("dev")));
        QVERIFY(!r.success);
        QCOMPARE(r.statusCode, 0);
        QCOMPARE(r.message, QStringLiteral("Bağlantı hatası"));
        m_fake->closeConnections();
    }

    // ---- Upload ----------------------------------------------------------------------

    void uploadSendsFieldsThenFile()
    {
        // A name with a space and a letter outside ASCII, to check that the file name survives the
        // multipart header. The file is closed before the upload, so its content is on disk.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("çocuk foto.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("JPEGDATA");
        file.close();
        QCoro::waitFor(ApiBase::setToken(QStringLiteral("tok")));
        m_fake->on("POST", "profil/foto", FakeBackend::Reply::ok(boost::json::object{{"url", "/u/1.jpg"}}));

        const ApiResponse r = QCoro::waitFor(ApiBase::upload(
            QStringLiteral("profil/foto"), QStringLiteral("foto"), path,
            {{QStringLiteral("cocuk_id"), QStringLiteral("12")}, {QStringLiteral("tip"), QStringLiteral("profil")}}));
        QVERIFY(r.success);
        QCOMPARE(r.dataMap().at("url").as_string(), "/u/1.jpg");

        const auto sent = m_fake->lastRequest(QStringLiteral("profil/foto"));
        QVERIFY(sent);
        QCOMPARE(sent->header("Authorization"), QByteArray("Bearer tok"));
        // Differs from get() and post(), which send Accept: application/json.
        QVERIFY(!sent->hasHeader("Accept"));
        const auto parts = sent->multipart();
        // The two fields come first, in the order given, and the file is last.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].name, QStringLiteral("cocuk_id"));
        QCOMPARE(parts[0].body, QByteArray("12"));
        QCOMPARE(parts[1].name, QStringLiteral("tip"));
        QCOMPARE(parts[2].name, QStringLiteral("foto"));
        QCOMPARE(parts[2].fileName, QStringLiteral("çocuk foto.jpg"));
        QCOMPARE(parts[2].body, QByteArray("JPEGDATA"));
    }

    void uploadFailures_data()
    {
        QTest::addColumn<int>("kind");   // 0 missing file, 1 connection closed, 2 no status line in time
        QTest::addColumn<QString>("messageStart");
        QTest::addColumn<QString>("logStart");

        QTest::newRow("file cannot be read") << 0 << "Yükleme hatası: " << "💥 upload istisna: ";
        QTest::newRow("connection closed") << 1 << "İnternet bağlantısı yok" << "💥 SocketException: ";
        QTest::newRow("no status line in time") << 2 << "Sunucu zaman aşımı" << "💥 TimeoutException: ";
        // Kind 3 is a 3 MiB string against the 1 MiB limit set in uploadFailures(). It shares its
        // message and log prefix with the unreadable file, not with the connection errors.
        QTest::newRow("answer longer than memory allows") << 3 << "Yükleme hatası: " << "💥 upload istisna: ";
    }

    // Whatever the cause, upload() returns a failure with status 0 and logs exactly one line. The
    // texts are compared by their start, since the rest can hold details of the system's error.
    void uploadFailures()
    {
        QFETCH(int, kind);
        QFETCH(QString, messageStart);
        QFETCH(QString, logStart);
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write("x");
        file.flush();
        ApiBase::_timeoutsForTests.uploadHeaders = std::chrono::milliseconds(400);
        if (kind == 1)
            m_fake->drop("POST", "yukle");
        else if (kind == 2)
            m_fake->hang("POST", "yukle");
        else if (kind == 3)
            m_fake->on("POST", "yukle", FakeBackend::Reply::ok(boost::json::string(3 * 1024 * 1024, 'x')));
        ApiBase::_maxAnswerBytes = 1024 * 1024;

        // Adding a suffix to the temporary file's name gives a path where no file exists.
        const QString path = kind == 0 ? file.fileName() + QStringLiteral(".yok") : file.fileName();
        const ApiResponse r = QCoro::waitFor(ApiBase::upload(QStringLiteral("yukle"), QStringLiteral("file"), path));
        QVERIFY(!r.success);
        QCOMPARE(r.statusCode, 0);
        QVERIFY2(r.message.startsWith(messageStart), qPrintable(r.message));
        QCOMPARE(m_log.lines().size(), 1);
        QCOMPARE(m_log.lines()[0].name, QStringLiteral("api.upload"));
        QCOMPARE(m_log.lines()[0].level, 1000);
        QVERIFY2(m_log.lines()[0].message.startsWith(logStart), qPrintable(m_log.lines()[0].message));
    }

    // ---- Token storage ---------------------------------------------------------------

    void getToken_data()
    {
        QTest::addColumn<QString>("secure");       // "<none>" when empty
        QTest::addColumn<bool>("secureFails");
        QTest::addColumn<QString>("preference");   // "<none>" when absent
        QTest::addColumn<QString>("token");        // "<none>" when absent
        QTest::addColumn<QString>("secureAfter");
        QTest::addColumn<QString>("preferenceAfter");

        QTest::newRow("protected entry") << "s1" << false << "<none>" << "s1" << "s1" << "<none>";
        // A token found only in the preferences is returned, written to the protected store and
        // then removed from its old place.
        QTest::newRow("legacy preference moves") << "<none>" << false << "p1" << "p1" << "p1" << "<none>";
        QTest::newRow("protected entry wins, preference untouched") << "s1" << false << "p1" << "s1" << "s1" << "p1";
        // An empty protected entry is treated like a missing one and is overwritten by the moved
        // token.
        QTest::newRow("empty protected entry falls back") << "" << false << "p1" << "p1" << "p1" << "<none>";
        // The move must not delete the old entry unless the new one was written; otherwise the
        // token would be lost at the next start. The caller still gets it.
        QTest::newRow("store failing keeps the preference") << "<none>" << true << "p1" << "p1" << "<none>" << "p1";
        QTest::newRow("nothing anywhere") << "<none>" << false << "<none>" << "<none>" << "<none>" << "<none>";
        // An empty preference is no token: nothing is returned and nothing is moved.
        QTest::newRow("empty preference is ignored") << "<none>" << false << "" << "<none>" << "<none>" << "";
    }

    // Starts with no token in memory, so getToken() has to go to storage. The row then compares
    // both places afterwards, to show whether the token was moved, left or ignored.
    void getToken()
    {
        QFETCH(QString, secure);
        QFETCH(bool, secureFails);
        QFETCH(QString, preference);
        const auto opt = [](const QString &s) { return s == QLatin1String("<none>") ? std::nullopt : std::optional(s); };
        const auto text = [](const std::optional<QString> &s) { return s ? *s : QStringLiteral("<none>"); };
        // The entry is written before the store is told to fail, since the write has to succeed.
        if (opt(secure))
            QCoro::waitFor(m_secure->write(QStringLiteral("auth_jwt_token"), secure));
        if (opt(preference))
            Preferences::setString(QStringLiteral("auth_jwt_token"), preference);
        m_secure->setFailing(secureFails);

        QTEST(text(QCoro::waitFor(ApiBase::getToken())), "token");
        m_secure->setFailing(false);
        QTEST(text(m_secure->peek(QStringLiteral("auth_jwt_token"))), "secureAfter");
        QTEST(text(Preferences::getString(QStringLiteral("auth_jwt_token"))), "preferenceAfter");
    }

    void setToken_data()
    {
        QTest::addColumn<QString>("token");       // "<none>" for absent
        QTest::addColumn<bool>("secureFails");
        QTest::addColumn<bool>("authenticated");
        QTest::addColumn<QString>("secureAfter");
        QTest::addColumn<QString>("preferenceAfter");

        QTest::newRow("stores and removes the legacy entry") << "t1" << false << true << "t1" << "<none>";
        // The session goes on with the token in memory, though it could not be stored. The old
        // preference stays, because it is removed only after a successful write.
        QTest::newRow("store failing: memory only") << "t1" << true << true << "<none>" << "old";
        // An empty and an absent token both sign out in storage: the protected entry and the
        // legacy one are removed.
        QTest::newRow("empty clears both") << "" << false << false << "<none>" << "<none>";
        QTest::newRow("absent clears both") << "<none>" << false << false << "<none>" << "<none>";
    }

    // Both places start with "old", so a row can tell "replaced", "removed" and "left alone"
    // apart.
    void setToken()
    {
        QFETCH(QString, token);
        QFETCH(bool, secureFails);
        const auto text = [](const std::optional<QString> &s) { return s ? *s : QStringLiteral("<none>"); };
        QCoro::waitFor(m_secure->write(QStringLiteral("auth_jwt_token"), QStringLiteral("old")));
        // For the failing store the entry is taken out first. Finding nothing there afterwards
        // then shows that the new token was not written.
        if (secureFails)
            QCoro::waitFor(m_secure->remove(QStringLiteral("auth_jwt_token")));
        Preferences::setString(QStringLiteral("auth_jwt_token"), QStringLiteral("old"));
        m_secure->setFailing(secureFails);

        QCoro::waitFor(ApiBase::setToken(token == QLatin1String("<none>") ? std::nullopt : std::optional(token)));
        QTEST(ApiBase::isAuthenticated(), "authenticated");
        m_secure->setFailing(false);
        QTEST(text(m_secure->peek(QStringLiteral("auth_jwt_token"))), "secureAfter");
        QTEST(text(Preferences::getString(QStringLiteral("auth_jwt_token"))), "preferenceAfter");
    }

    // An empty token is a known state, not a missing one: getToken() answers with it from memory
    // and does not look at the store, where a token has been written in the meantime.
    void emptyTokenIsNotReadAgain()
    {
        QCoro::waitFor(ApiBase::setToken(QString()));
        QCoro::waitFor(m_secure->write(QStringLiteral("auth_jwt_token"), QStringLiteral("later")));
        QVERIFY(!ApiBase::isAuthenticated());
        QCOMPARE(QCoro::waitFor(ApiBase::getToken()), std::optional<QString>(QString()));
    }

    // The counterpart: finding nothing is not remembered, so a token stored later is picked up by
    // the next getToken(). That call also loads it into memory, which is why isAuthenticated()
    // turns true.
    void absentTokenIsReadAgain()
    {
        QCOMPARE(QCoro::waitFor(ApiBase::getToken()), std::nullopt);
        QCoro::waitFor(m_secure->write(QStringLiteral("auth_jwt_token"), QStringLiteral("later")));
        QCOMPARE(QCoro::waitFor(ApiBase::getToken()), std::optional<QString>(QStringLiteral("later")));
        QVERIFY(ApiBase::isAuthenticated());
    }
};

// Generates main() with the Qt application object that the event loop, and so QCoro::waitFor,
// needs. The .moc include after it is required because the Q_OBJECT class is defined in a source
// file instead of a header.
QTEST_MAIN(tst_ApiBase)
#include "tst_api_base.moc"
