// The assistant's provider service against the fake backend standing in for the four outside
// services and the backend's proxy: settings and keys, the request of each format, reading
// answers, and every failure as the message the chat shows.
#include "support/page_fixture.h"

#include "app/modules/ai/services/ai_service.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/preferences.h"

#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

struct Outcome {
    QString answer;
    QString message;
    QString code;
};

// Awaited inside a coroutine of its own: a failure arrives as an exception of the awaited task.
QCoro::Task<Outcome> sendTask(QList<AiTurn> history)
{
    Outcome o;
    try {
        o.answer = co_await AiService::sendMessage(history);
    } catch (const AiException &e) {
        o.message = e.message;
        o.code = e.code;
    }
    co_return o;
}

Outcome send(QList<AiTurn> history = {{QStringLiteral("user"), QStringLiteral("Merhaba")}})
{
    return QCoro::waitFor(sendTask(std::move(history)));
}

void setKey(AiProvider p, const QString &key) { QVERIFY(QCoro::waitFor(AiService::setApiKey(p, key))); }
void activate(AiProvider p) { QCoro::waitFor(AiService::setActiveProvider(p)); }

json::value answerOf(const QString &path)
{
    if (path.contains(QLatin1String("generateContent")))
        return json::parse(R"({"candidates":[{"content":{"parts":[{"text":"Gemini "},{"text":""},{"inline":1},{"text":"yanıtı"}]}}]})");
    if (path.contains(QLatin1String("chat/completions")))
        return json::parse(R"({"choices":[{"message":{"role":"assistant","content":"  Uyumlu yanıt \n"}}]})");
    return json::parse(R"({"content":[{"type":"text","text":"Claude "},{"type":"tool_use","id":"t1","input":{}},{"type":"text","text":"yanıtı"}]})");
}

} // namespace

class tst_AiService : public QObject {
    Q_OBJECT

    FakeBackend &fake() { return FakeBackend::shared(); }

private Q_SLOTS:
    void initTestCase()
    {
        initSession();
        AiEndpoints &e = AiService::endpoints();
        e.anthropic = e.gemini = e.groq = e.openrouter = fake().origin();
        e.timeout = std::chrono::seconds(10);
    }
    void init()
    {
        reset();
        // The protected store outlives a reset; every test starts without keys.
        for (AiProvider p : aiProviders)
            QCoro::waitFor(SecureStore::instance().remove(AiService::kKeyPrefix + AiCatalog::name(p)));
    }

    void catalogue()
    {
        QCOMPARE(AiCatalog::info(AiProvider::anthropic).models.first().id, QStringLiteral("claude-haiku-4-5"));
        QCOMPARE(AiCatalog::info(AiProvider::openrouter).models.size(), 5);
        QCOMPARE(AiCatalog::parse(QStringLiteral("groq")), AiProvider::groq);
        QCOMPARE(AiCatalog::parse(QStringLiteral("Groq")), AiProvider::gemini);
        QCOMPARE(AiCatalog::parse(QString()), AiProvider::gemini);
        QVERIFY(AiService::hasBackendProxy(AiProvider::anthropic));
        QVERIFY(!AiService::hasBackendProxy(AiProvider::gemini));
        QVERIFY(AiService::systemPrompt().startsWith(QStringLiteral("Sen \"Zivezov Idar AI\"sın;")));
        QVERIFY(AiService::systemPrompt().endsWith(QStringLiteral("Ton: profesyonel, sıcak, çözüm odaklı.\n")));
        QCOMPARE(AiService::systemPrompt().count(QLatin1Char('\n')), 9);
    }

    void settings()
    {
        QCOMPARE(QCoro::waitFor(AiService::getActiveProvider()), AiProvider::anthropic);
        QCOMPARE(QCoro::waitFor(AiService::getModel(AiProvider::groq)), QStringLiteral("llama-3.3-70b-versatile"));
        Preferences::setString(QStringLiteral("ai_active_provider"), QStringLiteral("bilinmeyen"));
        QCOMPARE(QCoro::waitFor(AiService::getActiveProvider()), AiProvider::gemini);
        activate(AiProvider::openrouter);
        QCOMPARE(Preferences::getString(QStringLiteral("ai_active_provider")), QStringLiteral("openrouter"));
        QCoro::waitFor(AiService::setModel(AiProvider::gemini, QStringLiteral("eski-model")));
        QCOMPARE(Preferences::getString(QStringLiteral("ai_model_gemini")), QStringLiteral("eski-model"));
        QCOMPARE(QCoro::waitFor(AiService::getModel(AiProvider::gemini)), QStringLiteral("eski-model"));
    }

    void keysLiveOnlyInTheProtectedStore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");   // empty: none
        QTest::newRow("trimmed") << QStringLiteral("  gsk_abc \n") << QStringLiteral("gsk_abc");
        QTest::newRow("blank is none") << QStringLiteral("   ") << QString();
    }
    void keysLiveOnlyInTheProtectedStore()
    {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        setKey(AiProvider::groq, stored);
        const auto key = QCoro::waitFor(AiService::getApiKey(AiProvider::groq));
        QCOMPARE(key.value_or(QString()), read);
        QCOMPARE(QCoro::waitFor(AiService::getUserApiKey(AiProvider::groq)).value_or(QString()), read);
        QVERIFY(!Preferences::contains(QStringLiteral("ai_apikey_groq")));
        QVERIFY(QCoro::waitFor(AiService::clearApiKey(AiProvider::groq)));
        QVERIFY(!QCoro::waitFor(AiService::getApiKey(AiProvider::groq)));
    }

    void anOlderPlainKeyIsMovedIntoTheProtectedStore()
    {
        Preferences::setString(QStringLiteral("ai_apikey_gemini"), QStringLiteral(" AIzaEski "));
        QCOMPARE(QCoro::waitFor(AiService::getApiKey(AiProvider::gemini)).value_or(QString()), QStringLiteral("AIzaEski"));
        QVERIFY(!Preferences::contains(QStringLiteral("ai_apikey_gemini")));
        const SecureResult r = QCoro::waitFor(SecureStore::instance().read(QStringLiteral("ai_apikey_gemini")));
        QCOMPARE(r.value.value_or(QString()), QStringLiteral("AIzaEski"));
    }

    void requestOfEachFormat_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("headers");   // "name: value" that must be there
        QTest::addColumn<QStringList>("absent");    // header names that must not
        QTest::addColumn<QString>("answer");
        QTest::newRow("anthropic through the proxy") << int(AiProvider::anthropic) << QString() << true
                                                     << QStringLiteral("/api/ai/anthropic.php")
                                                     << QStringList{QStringLiteral("Authorization: Bearer tok-veli")}
                                                     << QStringList{QStringLiteral("x-api-key")} << QStringLiteral("Claude yanıtı");
        QTest::newRow("proxy without a session") << int(AiProvider::anthropic) << QString() << false
                                                 << QStringLiteral("/api/ai/anthropic.php") << QStringList{}
                                                 << QStringList{QStringLiteral("Authorization"), QStringLiteral("x-api-key")}
                                                 << QStringLiteral("Claude yanıtı");
        QTest::newRow("anthropic with a key") << int(AiProvider::anthropic) << QStringLiteral("sk-ant-1") << true
                                              << QStringLiteral("/v1/messages")
                                              << QStringList{QStringLiteral("x-api-key: sk-ant-1"),
                                                             QStringLiteral("anthropic-version: 2023-06-01")}
                                              << QStringList{QStringLiteral("Authorization")} << QStringLiteral("Claude yanıtı");
        QTest::newRow("gemini") << int(AiProvider::gemini) << QStringLiteral("AIza-1") << true
                                << QStringLiteral("/v1beta/models/gemini-2.0-flash:generateContent")
                                << QStringList{QStringLiteral("x-goog-api-key: AIza-1")}
                                << QStringList{QStringLiteral("Authorization")} << QStringLiteral("Gemini yanıtı");
        QTest::newRow("groq") << int(AiProvider::groq) << QStringLiteral("gsk_1") << true
                              << QStringLiteral("/openai/v1/chat/completions")
                              << QStringList{QStringLiteral("Authorization: Bearer gsk_1")}
                              << QStringList{QStringLiteral("HTTP-Referer"), QStringLiteral("X-Title")}
                              << QStringLiteral("Uyumlu yanıt");
        QTest::newRow("openrouter") << int(AiProvider::openrouter) << QStringLiteral("sk-or-1") << true
                                    << QStringLiteral("/api/v1/chat/completions")
                                    << QStringList{QStringLiteral("Authorization: Bearer sk-or-1"),
                                                   QStringLiteral("X-Title: Zivezov Idar AI"), QStringLiteral("HTTP-Referer")}
                                    << QStringList{} << QStringLiteral("Uyumlu yanıt");
    }
    void requestOfEachFormat()
    {
        QFETCH(int, provider);
        QFETCH(QString, key);
        QFETCH(bool, signedIn);
        QFETCH(QString, path);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, absent);
        QFETCH(QString, answer);
        if (signedIn)
            QVERIFY(signIn(QStringLiteral("veli")));
        const auto p = AiProvider(provider);
        activate(p);
        if (!key.isEmpty())
            setKey(p, key);
        fake().on("POST", path, R::json(200, answerOf(path)));
        devLog().clear();
        const Outcome o = send({{QStringLiteral("assistant"), QStringLiteral("Merhaba 👋")},
                                {QStringLiteral("user"), QStringLiteral("Bir soru")}});
        QCOMPARE(o.message, QString());
        QCOMPARE(o.answer, answer);
        const auto r = requests(path);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0].header("Content-Type"), QByteArray("application/json"));
        for (const QString &h : headers) {
            const QString name = h.section(QStringLiteral(": "), 0, 0);
            QVERIFY2(r[0].hasHeader(name.toUtf8()), qPrintable(name));
            if (h.contains(QStringLiteral(": ")))
                QCOMPARE(QString::fromUtf8(r[0].header(name.toUtf8())), h.section(QStringLiteral(": "), 1));
        }
        for (const QString &h : absent)
            QVERIFY2(!r[0].hasHeader(h.toUtf8()), qPrintable(h));

        const json::object body = r[0].jsonObject();
        QStringList keys;
        for (const auto &kv : body)
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        const std::string prompt = AiService::systemPrompt().toStdString();
        if (p == AiProvider::gemini) {
            QCOMPARE(keys, (QStringList{"contents", "generationConfig", "systemInstruction"}));
            QCOMPARE(body.at("contents"), json::parse(R"([{"role":"model","parts":[{"text":"Merhaba 👋"}]},{"role":"user","parts":[{"text":"Bir soru"}]}])"));
            QCOMPARE(json::serialize(body.at("generationConfig")), std::string(R"({"temperature":7E-1,"maxOutputTokens":1024})"));
            QCOMPARE(body.at("systemInstruction").at("parts").at(0).at("text").as_string(), json::string(prompt));
            QVERIFY(r[0].body.contains("\"temperature\":0.7"));
        } else if (p == AiProvider::anthropic) {
            QCOMPARE(keys, (QStringList{"model", "max_tokens", "temperature", "messages", "system"}));
            QCOMPARE(body.at("model").as_string(), json::string("claude-haiku-4-5"));
            QCOMPARE(body.at("messages"), json::parse(R"([{"role":"assistant","content":"Merhaba 👋"},{"role":"user","content":"Bir soru"}])"));
            QCOMPARE(body.at("system").as_string(), json::string(prompt));
        } else {
            QCOMPARE(keys, (QStringList{"model", "messages", "temperature", "max_tokens"}));
            QCOMPARE(body.at("max_tokens").as_int64(), 1024);
            const json::array &m = body.at("messages").as_array();
            QCOMPARE(m.size(), std::size_t(3));
            QCOMPARE(m[0], (json::value(json::object{{"role", "system"}, {"content", json::string(prompt)}})));
            QCOMPARE(m[2], (json::value(json::object{{"role", "user"}, {"content", "Bir soru"}})));
        }
        // Which service and model reach the log; the key never does.
        QVERIFY(logged(QStringLiteral("AI → ") + AiCatalog::name(p) + QStringLiteral(" / ")));
        if (!key.isEmpty())
            for (const QString &line : logLines())
                QVERIFY2(!line.contains(key), qPrintable(line));
    }

    void theModelIdIsEncodedInThePath()
    {
        activate(AiProvider::gemini);
        setKey(AiProvider::gemini, QStringLiteral("AIza-1"));
        QCoro::waitFor(AiService::setModel(AiProvider::gemini, QStringLiteral("../../x?y#z")));
        fake().setDefaultReply(R::json(200, answerOf(QStringLiteral("generateContent"))));
        const Outcome o = send();
        QCOMPARE(o.answer, QStringLiteral("Gemini yanıtı"));
        const auto all = fake().requests();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].rawTarget, QByteArray("/v1beta/models/..%2F..%2Fx%3Fy%23z:generateContent"));
        QVERIFY(all[0].rawQuery.isEmpty());
    }

    void noKeyNoRequest()
    {
        activate(AiProvider::gemini);
        setKey(AiProvider::gemini, QStringLiteral("   "));
        const Outcome o = send();
        QCOMPARE(o.code, QStringLiteral("no_api_key"));
        QCOMPARE(o.message, QStringLiteral("Google Gemini için API anahtarı tanımlı değil. AI Ayarları ekranından anahtarınızı girin."));
        QCOMPARE(fake().requests().size(), 0);
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::newRow("401 with an error object") << 401 << QByteArray(R"({"error":{"type":"auth","message":"invalid x-api-key"}})")
                                                  << QStringLiteral("API: invalid x-api-key") << QStringLiteral("http_401");
        QTest::newRow("error as text") << 429 << QByteArray(R"({"error":"Çok fazla istek"})")
                                       << QStringLiteral("API: Çok fazla istek") << QStringLiteral("http_429");
        QTest::newRow("top-level message") << 400 << QByteArray(R"({"message":"Geçersiz model"})")
                                           << QStringLiteral("API: Geçersiz model") << QStringLiteral("http_400");
        QTest::newRow("500 with an empty object") << 500 << QByteArray("{}") << QStringLiteral("HTTP 500 hatası")
                                                  << QStringLiteral("http_500");
        QTest::newRow("201 is not success") << 201 << QByteArray(R"({"content":[{"type":"text","text":"x"}]})")
                                            << QStringLiteral("HTTP 201 hatası") << QStringLiteral("http_201");
        QTest::newRow("502 with an HTML page") << 502 << QByteArray("<html><body>Bad gateway</body></html>")
                                               << QStringLiteral("Bağlantı hatası: ") << QStringLiteral("network");
        QTest::newRow("200 with blank texts") << 200 << QByteArray(R"({"content":[{"type":"text","text":"  "},{"type":"text","text":""}]})")
                                              << QStringLiteral("Boş yanıt.") << QStringLiteral("empty");
        QTest::newRow("200 without content") << 200 << QByteArray(R"({"id":"m"})") << QStringLiteral("Boş yanıt.")
                                             << QStringLiteral("empty");
        QTest::newRow("200 not UTF-8") << 200 << QByteArray("{\"content\":\"\xff\xfe\"}") << QStringLiteral("Bağlantı hatası: ")
                                       << QStringLiteral("network");
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QString, code);
        QVERIFY(signIn(QStringLiteral("kres")));
        fake().on("POST", QStringLiteral("ai/anthropic.php"), R::json(status, body));
        const Outcome o = send();
        QCOMPARE(o.code, code);
        if (message.endsWith(QLatin1String(": ")))
            QVERIFY2(o.message.startsWith(message), qPrintable(o.message));
        else
            QCOMPARE(o.message, message);
        QCOMPARE(o.answer, QString());
    }

    void timeoutAndUnreachable()
    {
        AiEndpoints &e = AiService::endpoints();
        const auto saved = e.timeout;
        e.timeout = std::chrono::milliseconds(300);
        activate(AiProvider::groq);
        setKey(AiProvider::groq, QStringLiteral("gsk_1"));
        fake().hang("POST", QStringLiteral("/openai/v1/chat/completions"));
        Outcome o = send();
        QCOMPARE(o.code, QStringLiteral("timeout"));
        QCOMPARE(o.message, QStringLiteral("Zaman aşımı."));
        e.timeout = saved;

        const QString groq = e.groq;
        e.groq = QStringLiteral("http://127.0.0.1:1");
        o = send();
        e.groq = groq;
        QCOMPARE(o.code, QStringLiteral("network"));
        QVERIFY(o.message.startsWith(QStringLiteral("Bağlantı hatası: ")));
    }

    void exceptionText()
    {
        const AiException e(QStringLiteral("Boş yanıt."), QStringLiteral("empty"));
        QCOMPARE(e.toString(), QStringLiteral("AiException(empty): Boş yanıt."));
    }
};

QTEST_MAIN(tst_AiService)
#include "tst_ai_service.moc"
