#pragma once
// The one client through which the application talks to the backend. Static members only.
// Every outcome, transport failures included, comes back as an ApiResponse value.
#include "app/records/api_base_url.h"
#include "app/records/api_response.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

struct ApiTimeouts {
    std::chrono::milliseconds request{25000};       // get/post: the whole exchange
    std::chrono::milliseconds uploadHeaders{60000}; // upload: until the status line
};

class ApiBase {
public:
    ApiBase() = delete;

    // `query` pairs are sent in their order after the path's own query; null values are
    // left out.
    static QCoro::Task<ApiResponse> get(QString path, boost::json::object query = {});
    static QCoro::Task<ApiResponse> post(QString path, boost::json::object body = {});
    // Multipart POST: the text `fields` first, then the file under `field`.
    static QCoro::Task<ApiResponse> upload(QString path, QString field, QString filePath,
                                           QList<QPair<QString, QString>> fields = {});

    // The session token: memory first, then the protected store, then (once) the legacy
    // preference, which is moved into the protected store.
    static QCoro::Task<std::optional<QString>> getToken();
    static QCoro::Task<> setToken(std::optional<QString> token);
    static QCoro::Task<> clearToken();
    // True when a non-empty token is held in memory; never reads a store.
    static bool isAuthenticated();
    // The in-memory token as it stands, without reading any store.
    static std::optional<QString> heldToken() { return _token; }

    // Where the backend lives (api_base_url.h).
    static QString baseUrl() { return ApiBaseUrl::baseUrl(); }
    static QString origin() { return ApiBaseUrl::origin(); }
    static bool isBackendUrl(const QUrl &url) { return ApiBaseUrl::isBackendUrl(url); }
    static bool isAllowedServiceUrl(const QUrl &url) { return ApiBaseUrl::isAllowedServiceUrl(url); }

    // Process-wide session state shared with the session controller and the caches.
    static inline bool loggingOut = false;
    static inline int logoutGeneration = 0;
    static inline std::function<void()> onSessionExpired;
    // Called after a successful answer: the backend is reachable, whatever the link state says.
    static inline std::function<void()> onBackendAnswered;

    // The one network manager every HTTP call of the application uses.
    static QNetworkAccessManager &network();
    // Sends a write that must reach the backend at most once: on a connection of its own (none
    // left idle to go stale under it) with a body Qt cannot rewind, so a connection that closes
    // before the answer fails the write instead of sending it again, and the caller decides.
    static QNetworkReply *sendOnce(QNetworkRequest request, const QByteArray &body);

    // Time limits of an exchange. Tests shorten them; nothing else changes them.
    static inline ApiTimeouts _timeoutsForTests{};
    // The longest backend answer kept in memory. The largest real lists are a few MiB; a
    // longer answer fails like a broken connection, from the moment it passes the limit,
    // instead of taking gigabytes and freezing the window while it is decoded.
    static constexpr qint64 kMaxAnswerBytes = qint64(32) * 1024 * 1024;
    // The limit in force; tests lower it.
    static inline qint64 _maxAnswerBytes = kMaxAnswerBytes;

    // Internal steps, public for the tests that pin their behaviour.
    static QUrl _uri(const QString &path, const boost::json::object &query = {});
    static QCoro::Task<QList<QPair<QByteArray, QByteArray>>> _headers(bool json = true);
    static ApiResponse _parse(const QByteArray &body, int statusCode);
    // The same for an answer to a request sent with `sentToken`: a 401 for a token that is no
    // longer the held one (a logout and a new sign-in came between) ends no session.
    static ApiResponse _parseAnswer(const QByteArray &body, int statusCode, const std::optional<QString> &sentToken);
    static ApiResponse _abortedDuringLogout();
    static void _oturumGecersizSinyali();
    // application/x-www-form-urlencoded form of one key or value.
    static QByteArray _formEncode(const QString &text);
    // The text a query value is sent as: numbers in decimal, booleans "true"/"false".
    static QString _queryText(const boost::json::value &value);
    // The "Authorization" header value for a token.
    static QByteArray _bearer(const QString &token);
    // Forgets the in-memory token and session flags; for tests only.
    static void _resetForTests();

private:
    static inline std::optional<QString> _token;
    static inline bool _sessionExpiredSignalled = false;
};
