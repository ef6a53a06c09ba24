#include "app/modules/ai/services/ai_service.h"

#include "app/services/network/http_exchange.h"
#include "app/services/api_services/api_base.h"
#include "platform/json/json_writer.h"
#include "platform/log/dev_log.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/preferences.h"

#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>
#include <boost/json.hpp>

namespace json = boost::json;

namespace {

const QString kLog = QStringLiteral("AiService");

QList<AiModel> models(std::initializer_list<AiModel> list) { return QList<AiModel>(list); }

const std::array<AiProviderInfo, 4> &catalog()
{
    static const std::array<AiProviderInfo, 4> c = {
        AiProviderInfo{AiProvider::anthropic, QStringLiteral("Anthropic Claude"), QStringLiteral("Claude"),
                       QStringLiteral("Yüksek kaliteli Türkçe yanıtlar. Sunucu üzerinden proxy ile çalışır; kişisel "
                                      "anahtar girmek opsiyoneldir."),
                       QStringLiteral("https://console.anthropic.com/settings/keys"), QStringLiteral("sk-ant-"), false,
                       models({{QStringLiteral("claude-haiku-4-5"), QStringLiteral("Claude Haiku 4.5"),
                                QStringLiteral("Hızlı, ekonomik — günlük kullanım için ideal"), false},
                               {QStringLiteral("claude-sonnet-4-5"), QStringLiteral("Claude Sonnet 4.5"),
                                QStringLiteral("Dengeli, daha yetenekli"), false}})},
        AiProviderInfo{AiProvider::gemini, QStringLiteral("Google Gemini"), QStringLiteral("Gemini"),
                       QStringLiteral("Google AI Studio — Ücretsiz cömert kota."),
                       QStringLiteral("https://aistudio.google.com/app/apikey"), QStringLiteral("AIza"), true,
                       models({{QStringLiteral("gemini-2.0-flash"), QStringLiteral("Gemini 2.0 Flash"),
                                QStringLiteral("En yeni, hızlı ve güçlü"), true},
                               {QStringLiteral("gemini-2.0-flash-lite"), QStringLiteral("Gemini 2.0 Flash Lite"),
                                QStringLiteral("Daha hafif ve daha hızlı"), true},
                               {QStringLiteral("gemini-1.5-flash"), QStringLiteral("Gemini 1.5 Flash"),
                                QStringLiteral("Stabil, geniş bağlam"), true},
                               {QStringLiteral("gemini-1.5-flash-8b"), QStringLiteral("Gemini 1.5 Flash 8B"),
                                QStringLiteral("Çok hızlı, hafif model"), true}})},
        AiProviderInfo{AiProvider::groq, QStringLiteral("Groq"), QStringLiteral("Groq"),
                       QStringLiteral("LPU donanım — ışık hızında çıkarım. Ücretsiz."),
                       QStringLiteral("https://console.groq.com/keys"), QStringLiteral("gsk_"), true,
                       models({{QStringLiteral("llama-3.3-70b-versatile"), QStringLiteral("Llama 3.3 70B"),
                                QStringLiteral("En güçlü açık model — ücretsiz"), true},
                               {QStringLiteral("llama-3.1-8b-instant"), QStringLiteral("Llama 3.1 8B Instant"),
                                QStringLiteral("Saniyede yüzlerce token"), true},
                               {QStringLiteral("gemma2-9b-it"), QStringLiteral("Gemma 2 9B"),
                                QStringLiteral("Google açık model"), true},
                               {QStringLiteral("mixtral-8x7b-32768"), QStringLiteral("Mixtral 8x7B"),
                                QStringLiteral("Mistral MoE, geniş bağlam"), true}})},
        AiProviderInfo{AiProvider::openrouter, QStringLiteral("OpenRouter"), QStringLiteral("OpenRouter"),
                       QStringLiteral("Tek API — onlarca ücretsiz model. Hız limitli."),
                       QStringLiteral("https://openrouter.ai/keys"), QStringLiteral("sk-or-"), true,
                       models({{QStringLiteral("meta-llama/llama-3.3-70b-instruct:free"),
                                QStringLiteral("Llama 3.3 70B (free)"), QStringLiteral("Meta açık model — ücretsiz"), true},
                               {QStringLiteral("google/gemini-2.0-flash-exp:free"), QStringLiteral("Gemini 2.0 Flash (free)"),
                                QStringLiteral("Google deneme — ücretsiz"), true},
                               {QStringLiteral("deepseek/deepseek-chat-v3.1:free"), QStringLiteral("DeepSeek V3.1 (free)"),
                                QStringLiteral("Güçlü Çin modeli — ücretsiz"), true},
                               {QStringLiteral("mistralai/mistral-7b-instruct:free"), QStringLiteral("Mistral 7B (free)"),
                                QStringLiteral("Hızlı, hafif — ücretsiz"), true},
                               {QStringLiteral("qwen/qwen-2.5-72b-instruct:free"), QStringLiteral("Qwen 2.5 72B (free)"),
                                QStringLiteral("Alibaba — ücretsiz"), true}})},
    };
    return c;
}

json::string js(const QString &s)
{
    const QByteArray u = s.toUtf8();
    return json::string(u.constData(), std::size_t(u.size()));
}

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

json::array historyJson(const QList<AiTurn> &history)
{
    json::array a;
    for (const AiTurn &t : history)
        a.push_back(json::object{{"role", js(t.role)}, {"content", js(t.content)}});
    return a;
}

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The text of a string member, or none.
std::optional<QString> textOf(const json::value *v)
{
    if (!v || !v->is_string())
        return std::nullopt;
    return qs(v->get_string());
}

// One POST of a JSON body; the parsed answer, or an AiException.
QCoro::Task<QString> post(QUrl url, Headers headers, json::object body, std::function<std::optional<QString>(const json::object &)> answer)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    HttpExchange::Options options;
    options.limits.whole = AiService::endpoints().timeout;
    options.maxBodyBytes = 8 * 1024 * 1024;
    const HttpOutcome outcome =
        co_await HttpExchange::run(ApiBase::network().post(request, JsonWriter::toBytes(body)), options);
    if (outcome.kind == HttpOutcome::Kind::TimedOut)
        throw AiException(QStringLiteral("Zaman aşımı."), QStringLiteral("timeout"));
    if (outcome.kind != HttpOutcome::Kind::Answer) {
        const QString why = outcome.errorText.isEmpty() ? QStringLiteral("bağlantı kurulamadı") : outcome.errorText;
        throw AiException(QStringLiteral("Bağlantı hatası: ") + why, QStringLiteral("network"));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(outcome.body);
    if (utf8.hasError())
        throw AiException(QStringLiteral("Bağlantı hatası: yanıt UTF-8 değil"), QStringLiteral("network"));
    json::value parsed;
    try {
        const QByteArray u = text.toUtf8();
        parsed = json::parse(std::string_view(u.constData(), std::size_t(u.size())));
    } catch (const std::exception &e) {
        throw AiException(QStringLiteral("Bağlantı hatası: ") + QString::fromUtf8(e.what()), QStringLiteral("network"));
    }
    if (outcome.status != 200)
        throw AiException(AiService::_extractError(parsed, outcome.status), QStringLiteral("http_") + QString::number(outcome.status));
    if (!parsed.is_object())
        throw AiException(QStringLiteral("Bağlantı hatası: beklenmeyen yanıt biçimi"), QStringLiteral("network"));
    const std::optional<QString> cevap = answer(parsed.get_object());
    if (!cevap || cevap->trimmed().isEmpty())
        throw AiException(QStringLiteral("Boş yanıt."), QStringLiteral("empty"));
    co_return cevap->trimmed();
}

std::optional<QString> openAiAnswer(const json::object &o)
{
    const json::value *choices = o.if_contains("choices");
    if (!choices || !choices->is_array() || choices->get_array().empty())
        return std::nullopt;
    const json::value &first = choices->get_array().front();
    if (!first.is_object())
        return std::nullopt;
    const json::value *message = first.get_object().if_contains("message");
    if (!message || !message->is_object())
        return std::nullopt;
    return textOf(message->get_object().if_contains("content"));
}

std::optional<QString> geminiAnswer(const json::object &o)
{
    const json::value *candidates = o.if_contains("candidates");
    if (!candidates || !candidates->is_array() || candidates->get_array().empty())
        return std::nullopt;
    const json::value &first = candidates->get_array().front();
    const json::value *content = first.is_object() ? first.get_object().if_contains("content") : nullptr;
    const json::value *parts = content && content->is_object() ? content->get_object().if_contains("parts") : nullptr;
    if (!parts || !parts->is_array())
        return std::nullopt;
    QString out;
    for (const json::value &p : parts->get_array()) {
        if (!p.is_object())
            continue;
        if (const auto t = textOf(p.get_object().if_contains("text")); t && !t->isEmpty())
            out += *t;
    }
    return out;
}

std::optional<QString> anthropicAnswer(const json::object &o)
{
    const json::value *content = o.if_contains("content");
    if (!content || !content->is_array())
        return std::nullopt;
    QString out;
    for (const json::value &e : content->get_array()) {
        if (!e.is_object())
            continue;
        const json::object &item = e.get_object();
        if (textOf(item.if_contains("type")) != QStringLiteral("text"))
            continue;
        const json::value *t = item.if_contains("text");
        if (!t || t->is_null())
            continue;
        const QString text = t->is_string() ? qs(t->get_string()) : qs(json::serialize(*t));
        if (!text.isEmpty())
            out += text;
    }
    return out;
}

QCoro::Task<QString> sendOpenAiCompat(QString key, QString endpoint, QList<AiTurn> history, QString model,
                                      Headers extraHeaders = {})
{
    json::array messages;
    messages.push_back(json::object{{"role", "system"}, {"content", js(AiService::systemPrompt())}});
    for (json::value &v : historyJson(history))
        messages.push_back(std::move(v));
    json::object body;
    body["model"] = js(model);
    body["messages"] = std::move(messages);
    body["temperature"] = 0.7;
    body["max_tokens"] = 1024;
    Headers headers;
    headers.append(qMakePair(QByteArrayLiteral("Authorization"), QByteArray(QByteArrayLiteral("Bearer ") + key.toUtf8())));
    headers.append(extraHeaders);
    const QUrl url(endpoint);
    co_return co_await post(url, headers, std::move(body), &openAiAnswer);
}

QCoro::Task<QString> sendGemini(QString key, QString model, QList<AiTurn> history)
{
    json::array contents;
    for (const AiTurn &t : history) {
        contents.push_back(json::object{
            {"role", t.role == QLatin1String("assistant") ? "model" : "user"},
            {"parts", json::array{json::object{{"text", js(t.content)}}}},
        });
    }
    json::object body;
    body["contents"] = std::move(contents);
    body["generationConfig"] = json::object{{"temperature", 0.7}, {"maxOutputTokens", 1024}};
    body["systemInstruction"] = json::object{{"parts", json::array{json::object{{"text", js(AiService::systemPrompt())}}}}};
    // The model id goes into the path encoded: "/", "?" or "#" in it never change the address.
    QByteArray address = AiService::endpoints().gemini.toUtf8();
    address.append(QByteArrayLiteral("/v1beta/models/"));
    address.append(QUrl::toPercentEncoding(model));
    address.append(QByteArrayLiteral(":generateContent"));
    const QUrl url = QUrl::fromEncoded(address, QUrl::StrictMode);
    Headers headers;
    headers.append(qMakePair(QByteArrayLiteral("x-goog-api-key"), key.toUtf8()));
    co_return co_await post(url, headers, std::move(body), &geminiAnswer);
}

json::object anthropicBody(const QString &model, const QList<AiTurn> &history)
{
    json::object body;
    body["model"] = js(model);
    body["max_tokens"] = 1024;
    body["temperature"] = 0.7;
    body["messages"] = historyJson(history);
    body["system"] = js(AiService::systemPrompt());
    return body;
}

QCoro::Task<QString> postAnthropic(json::object body, std::optional<QString> key, bool viaProxy)
{
    Headers headers;
    if (viaProxy) {
        const std::optional<QString> token = co_await ApiBase::getToken();
        if (token && !token->isEmpty())
            headers.append(qMakePair(QByteArrayLiteral("Authorization"), QByteArray(QByteArrayLiteral("Bearer ") + token->toUtf8())));
        const QUrl proxy(ApiBase::baseUrl() + QStringLiteral("/ai/anthropic.php"));
        co_return co_await post(proxy, headers, std::move(body), &anthropicAnswer);
    }
    headers.append(qMakePair(QByteArrayLiteral("x-api-key"), key.value_or(QString()).toUtf8()));
    headers.append(qMakePair(QByteArrayLiteral("anthropic-version"), QByteArrayLiteral("2023-06-01")));
    const QUrl direct(AiService::endpoints().anthropic + QStringLiteral("/v1/messages"));
    co_return co_await post(direct, headers, std::move(body), &anthropicAnswer);
}

} // namespace

// ---- Catalogue --------------------------------------------------------------------------------

const AiProviderInfo &AiCatalog::info(AiProvider provider)
{
    return catalog()[std::size_t(provider)];
}

QString AiCatalog::name(AiProvider provider)
{
    switch (provider) {
    case AiProvider::anthropic: return QStringLiteral("anthropic");
    case AiProvider::gemini: return QStringLiteral("gemini");
    case AiProvider::groq: return QStringLiteral("groq");
    case AiProvider::openrouter: return QStringLiteral("openrouter");
    }
    return QStringLiteral("gemini");
}

AiProvider AiCatalog::parse(const QString &text)
{
    for (AiProvider p : aiProviders) {
        if (name(p) == text)
            return p;
    }
    return AiProvider::gemini;
}

AiException::AiException(QString message_, QString code_)
    : message(std::move(message_)), code(std::move(code_)), m_what(toString().toStdString())
{
}

QString AiException::toString() const
{
    return QStringLiteral("AiException(") + code + QStringLiteral("): ") + message;
}

// ---- Settings ---------------------------------------------------------------------------------

AiEndpoints &AiService::endpoints()
{
    static AiEndpoints e;
    return e;
}

QString AiService::systemPrompt()
{
    return QStringLiteral(
        "Sen \"Zivezov Idar AI\"sın; bir kreş & anaokulu yönetim platformuna entegre Türkçe yapay zekâ asistanısın.\n"
        "Hedef kullanıcın: kreş yöneticileri, öğretmenler ve veliler.\n"
        "Görevin:\n"
        "- Erken çocukluk eğitimi, gelişim takibi, sınıf yönetimi, veli iletişimi, sağlık/beslenme/yemek menüsü, "
        "etkinlik planlaması ve kurum operasyonu konularında pratik öneriler vermek.\n"
        "- Cevaplarını KISA, NET ve UYGULANABİLİR şekilde, madde işaretleri kullanarak Türkçe yazmak.\n"
        "- Yaş gruplarına (0-3, 3-6) uygun aktivite ve materyal önermek.\n"
        "- Bilmediğin konuda tahmin yürütmek yerine eksikliği belirtmek.\n"
        "- Yasal/kişisel veri içeren talepleri reddetmek; KVKK ilkelerini hatırlatmak.\n"
        "Ton: profesyonel, sıcak, çözüm odaklı.\n");
}

QCoro::Task<AiProvider> AiService::getActiveProvider()
{
    if (const std::optional<QString> stored = Preferences::getString(kActiveKey))
        co_return AiCatalog::parse(*stored);
    for (AiProvider p : aiProviders) {
        if (hasBackendProxy(p))
            co_return p;
    }
    co_return AiProvider::gemini;
}

QCoro::Task<> AiService::setActiveProvider(AiProvider provider)
{
    Preferences::setString(kActiveKey, AiCatalog::name(provider));
    co_return;
}

QCoro::Task<QString> AiService::getModel(AiProvider provider)
{
    if (const std::optional<QString> stored = Preferences::getString(kModelKey + AiCatalog::name(provider)))
        co_return *stored;
    co_return AiCatalog::info(provider).models.first().id;
}

QCoro::Task<> AiService::setModel(AiProvider provider, QString model)
{
    Preferences::setString(kModelKey + AiCatalog::name(provider), model);
    co_return;
}

QCoro::Task<std::optional<QString>> AiService::getApiKey(AiProvider provider)
{
    const QString key = kKeyPrefix + AiCatalog::name(provider);
    SecureResult r = co_await SecureStore::instance().read(key);
    if (r.ok && r.value && !r.value->trimmed().isEmpty())
        co_return r.value->trimmed();
    // A key an older version kept in the plain preferences: into the protected store, and out
    // of the plain file in every case (a key is never left there in clear).
    if (const std::optional<QString> legacy = Preferences::getString(key)) {
        Preferences::remove(key);
        const QString trimmed = legacy->trimmed();
        if (trimmed.isEmpty())
            co_return std::nullopt;
        const SecureResult w = co_await SecureStore::instance().write(key, trimmed);
        if (!w.ok)
            DevLog::log(QStringLiteral("an older key could not be moved into the protected store: ") + w.error, kLog, 900);
        co_return trimmed;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> AiService::getUserApiKey(AiProvider provider)
{
    co_return co_await getApiKey(provider);
}

QCoro::Task<bool> AiService::setApiKey(AiProvider provider, QString key)
{
    const SecureResult r = co_await SecureStore::instance().write(kKeyPrefix + AiCatalog::name(provider), key.trimmed());
    if (!r.ok)
        DevLog::log(QStringLiteral("the key could not be stored: ") + r.error, kLog, 900);
    co_return r.ok;
}

QCoro::Task<bool> AiService::clearApiKey(AiProvider provider)
{
    const QString key = kKeyPrefix + AiCatalog::name(provider);
    Preferences::remove(key);
    const SecureResult r = co_await SecureStore::instance().remove(key);
    co_return r.ok;
}

bool AiService::hasBackendProxy(AiProvider provider)
{
    return provider == AiProvider::anthropic;
}

// ---- Sending ----------------------------------------------------------------------------------

QCoro::Task<QString> AiService::sendMessage(QList<AiTurn> history)
{
    const AiProvider provider = co_await getActiveProvider();
    const std::optional<QString> key = co_await getApiKey(provider);
    const bool viaProxy = !key && hasBackendProxy(provider);
    if (!key && !viaProxy) {
        throw AiException(AiCatalog::info(provider).name
                              + QStringLiteral(" için API anahtarı tanımlı değil. AI Ayarları ekranından anahtarınızı girin."),
                          QStringLiteral("no_api_key"));
    }
    const QString model = co_await getModel(provider);
    // Never the key: only which service, model and how much history.
    DevLog::log(QStringLiteral("AI → ") + AiCatalog::name(provider) + QStringLiteral(" / ") + model + QStringLiteral(" (")
                    + QString::number(history.size()) + QStringLiteral(" msg, proxy=")
                    + (viaProxy ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(")"),
                kLog);
    const AiEndpoints &e = endpoints();
    switch (provider) {
    case AiProvider::anthropic: {
        json::object body = anthropicBody(model, history);
        co_return co_await postAnthropic(std::move(body), key, viaProxy);
    }
    case AiProvider::gemini:
        co_return co_await sendGemini(*key, model, history);
    case AiProvider::groq: {
        const QString endpoint = e.groq + QStringLiteral("/openai/v1/chat/completions");
        co_return co_await sendOpenAiCompat(*key, endpoint, history, model);
    }
    case AiProvider::openrouter: {
        const QString endpoint = e.openrouter + QStringLiteral("/api/v1/chat/completions");
        Headers extra;
        extra.append(qMakePair(QByteArrayLiteral("HTTP-Referer"), e.siteUrl.toUtf8()));
        extra.append(qMakePair(QByteArrayLiteral("X-Title"), QByteArrayLiteral("Zivezov Idar AI")));
        co_return co_await sendOpenAiCompat(*key, endpoint, history, model, extra);
    }
    }
    throw AiException(QStringLiteral("Boş yanıt."), QStringLiteral("empty"));
}

QString AiService::_extractError(const boost::json::value &body, int status)
{
    if (const json::object *o = body.if_object()) {
        if (const json::value *error = o->if_contains("error")) {
            if (error->is_object()) {
                if (const auto m = textOf(error->get_object().if_contains("message")))
                    return QStringLiteral("API: ") + *m;
            } else if (error->is_string()) {
                return QStringLiteral("API: ") + qs(error->get_string());
            }
        }
        if (const auto m = textOf(o->if_contains("message")))
            return QStringLiteral("API: ") + *m;
    }
    return QStringLiteral("HTTP ") + QString::number(status) + QStringLiteral(" hatası");
}
