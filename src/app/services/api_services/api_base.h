#pragma once
// The one client through which the application talks to the backend. Static members only.
#include "app/services/api_services/api_response.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <boost/json/object.hpp>

#include <functional>
#include <optional>

class QNetworkAccessManager;

class ApiBase {
public:
    ApiBase() = delete;

    // `query` pairs are sent in their order; null values are left out.
    static QCoro::Task<ApiResponse> get(QString path, boost::json::object query = {});
    static QCoro::Task<ApiResponse> post(QString path, boost::json::object body = {});
    static QCoro::Task<ApiResponse> upload(QString path, QString field, QString filePath,
                                           QList<QPair<QString, QString>> fields = {});

    static QCoro::Task<std::optional<QString>> getToken();
    static QCoro::Task<> setToken(std::optional<QString> token);
    static QCoro::Task<> clearToken();
    static bool isAuthenticated();

    // "https://" + host + "/api", or ZANDREL_API_BASE_URL when set (loopback only for http).
    static QString baseUrl();
    // Scheme, host and non-default port of the base URL, for absolute photo addresses.
    static QString origin();
    // True when `url` points at the backend's own host (the bearer token goes nowhere else).
    static bool isBackendUrl(const QUrl &url);

    // Process-wide session state shared with the session controller and the caches.
    static inline bool loggingOut = false;
    static inline int logoutGeneration = 0;
    static inline std::function<void()> onSessionExpired;

    // The one network manager every HTTP call of the application uses.
    static QNetworkAccessManager &network();

    // Internal steps, public for the tests that pin their behaviour.
    static QUrl _uri(const QString &path, const boost::json::object &query = {});
    static ApiResponse _parse(const QByteArray &body, int statusCode);
    static ApiResponse _abortedDuringLogout();
    static void _oturumGecersizSinyali();
    // Forgets the in-memory token and session flags; for tests and start-up only.
    static void _resetForTests();
};
