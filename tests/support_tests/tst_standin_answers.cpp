// The stand-in's engine in process: requests as the fake backend records them reach it with
// their query, form, multipart and JSON parameters, its tokens hold for the requests after,
// and a restart starts again from the seed.
#include "support/standin_answers.h"

#include <QTest>
#include <boost/json.hpp>

namespace {

using Request = FakeBackend::Request;

// The header is added only for a non-empty content type, so the query row sends none. Parameters
// are not read out of the path; a caller that needs them appends to queryItems.
Request request(const QByteArray &method, const QString &path, const QByteArray &contentType = {},
                const QByteArray &body = {})
{
    Request r;
    r.method = method;
    r.path = path;
    if (!contentType.isEmpty()) r.headers.append({"Content-Type", contentType});
    r.body = body;
    return r;
}

// Parsing with an error code keeps a malformed body from throwing. Bad JSON and a non-object both
// come back as an empty object, so a caller sees a missing key.
boost::json::object bodyOf(const FakeBackend::Reply &reply)
{
    boost::system::error_code error;
    const boost::json::value v = boost::json::parse(reply.body.toStdString(), error);
    return !error && v.is_object() ? v.as_object() : boost::json::object{};
}

// Walks data.token one step at a time and gives an empty string if a step is absent or has another
// type. Callers must therefore check that the token is not empty before using it.
QString tokenOf(const FakeBackend::Reply &reply)
{
    const boost::json::object body = bodyOf(reply);
    const auto *data = body.if_contains("data");
    const auto *token = data && data->is_object() ? data->as_object().if_contains("token") : nullptr;
    return token && token->is_string() ? QString::fromStdString(std::string(token->get_string())) : QString();
}

// The request is taken by value, so the header is added to a copy and the caller's request stays
// as it was.
Request withToken(Request r, const QString &token)
{
    r.headers.append({"Authorization", "Bearer " + token.toUtf8()});
    return r;
}

} // namespace

class tst_StandinAnswers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows carry the same three fields, either in the body or in the query, so one set of
    // checks holds for them all.
    void signsInWithEveryBodyForm_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("query");
        const QByteArray boundary = "sinir";
        // Each part opens with its boundary line, has a blank line before the value and ends with
        // CRLF, which the next boundary needs. The last boundary, added below, closes the body
        // with two more dashes.
        const auto part = [&](const char *name, const char *value) -> QByteArray {
            return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
        };
        QTest::newRow("json") << QByteArray("application/json")
                              << QByteArray(R"({"email":"veli@demo.zivezov","password":"demo1234","role":"veli"})") << QString();
        // The address is percent-encoded here, so this login matches only if %40 is decoded to @.
        QTest::newRow("form") << QByteArray("application/x-www-form-urlencoded")
                              << QByteArray("email=veli%40demo.zivezov&password=demo1234&role=veli") << QString();
        const QByteArray multipart = part("email", "veli@demo.zivezov") + part("password", "demo1234")
                                     + part("role", "veli") + "--" + boundary + "--\r\n";
        QTest::newRow("multipart") << QByteArray("multipart/form-data; boundary=" + boundary) << multipart << QString();
        QTest::newRow("query") << QByteArray() << QByteArray() << QStringLiteral("email=veli@demo.zivezov&password=demo1234&role=veli");
    }

    void signsInWithEveryBodyForm()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, query);
        StandinAnswers engine;
        Request login = request("POST", QStringLiteral("/api/auth/login"), contentType, body);
        // Skipping empty parts lets the rows without a query add nothing. The value is everything
        // after the first equals sign, so one that holds another stays whole; nothing is
        // percent-decoded, which is why the query row writes a plain @.
        for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts))
            login.queryItems.append({pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1)});
        const FakeBackend::Reply answer = engine.answer(login);
        QCOMPARE(answer.status, 200);
        const QString token = tokenOf(answer);
        QVERIFY2(!token.isEmpty(), answer.body.constData());

        // The token holds for what follows: the signed-in user is the demo parent.
        const FakeBackend::Reply me = engine.answer(withToken(request("GET", QStringLiteral("/api/auth/me")), token));
        QCOMPARE(me.status, 200);
        QVERIFY2(me.body.contains("veli@demo.zivezov"), me.body.constData());
    }

    void refusesABodyThatIsNotJson()
    {
        StandinAnswers engine;
        // The text stops after the colon, so it is incomplete JSON although the content type
        // announces JSON.
        const FakeBackend::Reply answer
            = engine.answer(request("POST", QStringLiteral("/api/auth/login"), "application/json", "{\"email\":"));
        QCOMPARE(answer.status, 400);
        QCOMPARE(bodyOf(answer).at("success").as_bool(), false);
    }

    void restartForgetsTheSessions()
    {
        StandinAnswers engine;
        const QString token = tokenOf(engine.answer(request(
            "POST", QStringLiteral("/api/auth/login"), "application/json",
            R"({"email":"kres@demo.zivezov","password":"demo1234","role":"kres"})")));
        QVERIFY(!token.isEmpty());
        // The engine and the token stay the same across this call, so the 401 below can come only
        // from the restart.
        engine.restart();
        QCOMPARE(engine.answer(withToken(request("GET", QStringLiteral("/api/auth/me")), token)).status, 401);
    }
};

QTEST_MAIN(tst_StandinAnswers)
#include "tst_standin_answers.moc"
