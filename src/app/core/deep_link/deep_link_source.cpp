#include "app/core/deep_link/deep_link_source.h"

#include "platform/log/dev_log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace {

const QString kLog = QStringLiteral("deeplink");
QString g_testName;

} // namespace

QByteArray DeepLinkArgs::handOverForm(const QUrl &link)
{
    return link.toString(QUrl::FullyEncoded).toUtf8();
}

std::optional<QUrl> DeepLinkArgs::parse(const QString &argument)
{
    const QString text = argument.trimmed();
    // Over-long text is refused before it is parsed at all.
    if (text.isEmpty() || text.size() > kMaxLength)
        return std::nullopt;
    QUrl url;
    if (text.startsWith(QLatin1Char('/'))) {
        if (text.startsWith(QLatin1String("//")))
            return std::nullopt;
        // A bare path: given a scheme so that path and query split the usual way.
        url = QUrl(QStringLiteral("zandrel://app") + text, QUrl::StrictMode);
    } else {
        url = QUrl(text, QUrl::StrictMode);
        if (url.scheme().compare(QLatin1String("zandrel"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    // Letters outside ASCII grow to six bytes each when encoded: the limit is on the form a
    // second start hands over, or that start would find itself refused and open a window.
    if (!url.isValid() || handOverForm(url).size() > kMaxLength)
        return std::nullopt;
    return url;
}

std::optional<QUrl> DeepLinkArgs::linkFrom(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return std::nullopt;
    return parse(arguments.first());
}

LocalLinkChannel::LocalLinkChannel(std::optional<QUrl> initial, QObject *parent)
    : QObject(parent), _initial(std::move(initial))
{
}

LocalLinkChannel::~LocalLinkChannel() = default;

void LocalLinkChannel::setServerNameForTests(const QString &name)
{
    g_testName = name;
}

QString LocalLinkChannel::serverName()
{
    if (!g_testName.isEmpty())
        return g_testName;
    // One name per user account: the home folder identifies the account on every platform.
    const QByteArray who = QDir::homePath().toUtf8() + qgetenv("USER") + qgetenv("USERNAME");
    return QStringLiteral("zandrel-links-")
        + QString::fromLatin1(QCryptographicHash::hash(who, QCryptographicHash::Sha256).toHex().left(16));
}

bool LocalLinkChannel::handOver(const QUrl &link, int timeoutMs)
{
    // Runs before the event loop of a second start; the waits are short and local.
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(DeepLinkArgs::handOverForm(link) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running instance answers "ok" once it has read the link.
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    const bool taken = socket.readLine().trimmed() == "ok";
    socket.disconnectFromServer();
    return taken;
}

bool LocalLinkChannel::startServer()
{
    if (_server)
        return _server->isListening();
    _server = new QLocalServer(this);
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server, &QLocalServer::newConnection, this, &LocalLinkChannel::onConnection);
    if (_server->listen(serverName()))
        return true;
    // A name left behind by an instance that crashed: nobody answers on it, so take it over.
    QLocalSocket probe;
    probe.connectToServer(serverName());
    if (probe.waitForConnected(200)) {
        probe.disconnectFromServer();
        DevLog::log(QStringLiteral("another instance receives the links"), kLog);
        return false;
    }
    QLocalServer::removeServer(serverName());
    const bool ok = _server->listen(serverName());
    if (!ok)
        DevLog::log(QStringLiteral("link reception unavailable: ") + _server->errorString(), kLog, 900);
    return ok;
}

bool LocalLinkChannel::isListening() const
{
    return _server && _server->isListening();
}

void LocalLinkChannel::onConnection()
{
    while (QLocalSocket *socket = _server->nextPendingConnection()) {
        QPointer<QLocalSocket> guard(socket);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, guard] {
            if (!guard)
                return;
            if (!guard->canReadLine()) {
                // One short line per connection; anything longer is not a link.
                if (guard->bytesAvailable() > DeepLinkArgs::kMaxLength + 1)
                    guard->abort();
                return;
            }
            const QString line = QString::fromUtf8(guard->readLine(DeepLinkArgs::kMaxLength + 2)).trimmed();
            const auto link = DeepLinkArgs::parse(line);
            guard->write(link ? "ok\n" : "no\n");
            guard->flush();
            guard->disconnectFromServer();
            if (!link)
                return;
            Q_EMIT linkReceived(*link);
            if (_onLink)
                _onLink(*link);
        });
    }
}

QCoro::Task<std::optional<QUrl>> LocalLinkChannel::initialLink()
{
    co_return std::exchange(_initial, std::nullopt);
}

void LocalLinkChannel::listen(std::function<void(const QUrl &)> onLink)
{
    _onLink = std::move(onLink);
}
