/*
 * Passes a link to the system, or to the hook while one is set, only after its scheme and content
 * are checked. A refused link never reaches either of them.
 */
#include "platform/system/link_opener.h"

#include "platform/log/dev_log.h"

#include <QDesktopServices>

namespace {

LinkOpener::Hook &linkHook()
{
    static LinkOpener::Hook hook;
    return hook;
}

} // namespace

bool LinkOpener::isAllowed(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("tel"))
        return !url.path().trimmed().isEmpty();
    return scheme == QLatin1String("mailto");
}

OpenResult LinkOpener::open(const QUrl &url)
{
    if (!isAllowed(url)) {
        // Only the scheme is logged, which keeps numbers and addresses out of the log.
        DevLog::log(QStringLiteral("refused to open a link with scheme \"%1\"").arg(url.scheme()),
                    QStringLiteral("LINK"), 900);
        return {false, kRefused};
    }
    const bool opened = linkHook() ? linkHook()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        return {false, kFailed};
    return {true, {}};
}

void LinkOpener::setHook(Hook hook)
{
    linkHook() = std::move(hook);
}
