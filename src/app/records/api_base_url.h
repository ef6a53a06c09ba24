#pragma once
// Where the backend lives, and which addresses count as its own. Below the request client, so
// records can make a photo's address absolute; ApiBase offers the same under its own name.
#include <QString>

class QUrl;

class ApiBaseUrl {
public:
    ApiBaseUrl() = delete;

    // "https://" + host + "/api", or ZANDREL_API_BASE_URL when set (loopback only for http).
    static QString baseUrl();
    // Scheme, host and non-default port of the base URL, for absolute photo addresses.
    static QString origin();
    // True when `url` points at the backend's own host (the bearer token goes nowhere else).
    static bool isBackendUrl(const QUrl &url);
    // A service address the client may be pointed at: https, or plain http to a loopback host.
    static bool isAllowedServiceUrl(const QUrl &url);
};
