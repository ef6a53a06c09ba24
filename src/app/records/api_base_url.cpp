// Where the backend lives. Built in; ZANDREL_API_BASE_URL overrides it for tests and the
// stand-in backend, and a plain-http override is accepted only for a loopback host.
#include "app/records/api_base_url.h"

#include "platform/log/dev_log.h"

#include <QHostAddress>
#include <QUrl>

namespace {

constexpr auto kBuiltInBaseUrl = "https://api.zivezovidar.com/api";

QString resolveBaseUrl()
{
    QString url = qEnvironmentVariable("ZANDREL_API_BASE_URL").trimmed();
    if (!url.isEmpty()) {
        if (!ApiBaseUrl::isAllowedServiceUrl(QUrl(url))) {
            DevLog::log(QStringLiteral("ZANDREL_API_BASE_URL ignored: only https, or http on a loopback host"),
                        QStringLiteral("api"), 900);
            url.clear();
        }
    }
    if (url.isEmpty())
        url = QString::fromLatin1(kBuiltInBaseUrl);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

} // namespace

QString ApiBaseUrl::baseUrl()
{
    static const QString url = resolveBaseUrl();
    return url;
}

bool ApiBaseUrl::isAllowedServiceUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString ApiBaseUrl::origin()
{
    QUrl url(baseUrl());
    // A port the base URL names explicitly but that is the scheme's default is left out.
    if (url.port() == (url.scheme() == QLatin1String("https") ? 443 : 80))
        url.setPort(-1);
    return url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                        | QUrl::RemoveUserInfo | QUrl::StripTrailingSlash);
}

bool ApiBaseUrl::isBackendUrl(const QUrl &url)
{
    const QUrl base(baseUrl());
    return url.scheme() == base.scheme()
        && url.host().compare(base.host(), Qt::CaseInsensitive) == 0
        && url.port(url.scheme() == QLatin1String("https") ? 443 : 80)
               == base.port(base.scheme() == QLatin1String("https") ? 443 : 80);
}
