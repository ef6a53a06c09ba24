#pragma once
// The AI assistant's client: which outside chat service, model and key to use, the request in
// that service's own format, the answer text out of its reply, and every failure as an
// AiException with a Turkish message for the chat. Anthropic has the backend's proxy: without
// a user key the question goes to the backend with the session token instead.
//
// Nothing is held between calls: each one reads the stored settings afresh. Keys live only in
// the protected credential store and never reach a log.
#include <QCoroTask>
#include <QList>
#include <QString>
#include <boost/json/value.hpp>

#include <array>
#include <chrono>
#include <exception>
#include <optional>
#include <string>

enum class AiProvider { anthropic, gemini, groq, openrouter };

inline constexpr std::array<AiProvider, 4> aiProviders = {AiProvider::anthropic, AiProvider::gemini,
                                                          AiProvider::groq, AiProvider::openrouter};

struct AiModel {
    QString id;            // the model name sent to the service
    QString label;
    QString description;
    bool free = false;
};

struct AiProviderInfo {
    AiProvider provider;
    QString name;          // display name, also the suffix of the storage keys
    QString shortName;
    QString description;
    QString keyUrl;        // where a user obtains a key
    QString keyPrefix;     // how that service's keys begin (a format hint only)
    bool free = false;
    QList<AiModel> models; // never empty; the first is the default
};

class AiCatalog {
public:
    AiCatalog() = delete;
    static const AiProviderInfo &info(AiProvider provider);
    // The provider whose name is exactly `text`; any other text gives gemini.
    static AiProvider parse(const QString &text);
    // The enumeration value's name: "anthropic", "gemini", "groq", "openrouter".
    static QString name(AiProvider provider);
};

// One question or answer of the conversation, as the providers read it.
struct AiTurn {
    QString role;      // "user" or "assistant"
    QString content;
};

class AiException : public std::exception {
public:
    AiException(QString message, QString code);
    QString message;   // shown in the chat
    QString code;      // "no_api_key", "empty", "timeout", "network", "http_<status>"
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

// Where the outside services live (the paths are fixed), and the whole-exchange limit.
struct AiEndpoints {
    QString anthropic = QStringLiteral("https://api.anthropic.com");
    QString gemini = QStringLiteral("https://generativelanguage.googleapis.com");
    QString groq = QStringLiteral("https://api.groq.com");
    QString openrouter = QStringLiteral("https://openrouter.ai");
    QString siteUrl = QStringLiteral("https://zivezovidar.app");   // OpenRouter's "HTTP-Referer"
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
};

class AiService {
public:
    AiService() = delete;

    static AiEndpoints &endpoints();
    static QString systemPrompt();

    static QCoro::Task<AiProvider> getActiveProvider();
    static QCoro::Task<> setActiveProvider(AiProvider provider);
    static QCoro::Task<QString> getModel(AiProvider provider);
    static QCoro::Task<> setModel(AiProvider provider, QString model);
    // The stored key trimmed; none when absent or blank. A key an older version left in the
    // preferences is moved into the protected store on first read.
    static QCoro::Task<std::optional<QString>> getApiKey(AiProvider provider);
    static QCoro::Task<std::optional<QString>> getUserApiKey(AiProvider provider);
    // False when the protected store refused it (nothing is kept anywhere else).
    static QCoro::Task<bool> setApiKey(AiProvider provider, QString key);
    static QCoro::Task<bool> clearApiKey(AiProvider provider);
    static bool hasBackendProxy(AiProvider provider);

    // The active provider's answer, trimmed and non-empty; throws AiException.
    static QCoro::Task<QString> sendMessage(QList<AiTurn> history);

    // The message of a refused request: the service's own words after "API: ", else
    // "HTTP <status> hatası".
    static QString _extractError(const boost::json::value &body, int status);

    static inline const QString kActiveKey = QStringLiteral("ai_active_provider");
    static inline const QString kModelKey = QStringLiteral("ai_model_");
    static inline const QString kKeyPrefix = QStringLiteral("ai_apikey_");
};
