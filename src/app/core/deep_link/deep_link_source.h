#pragma once
// The platform's deep-link reception: the link that started the application and the links
// that arrive while it runs.
//
// On the desktop a link reaches the program as its first command-line argument, in one of two
// forms: "zandrel://<any host>/veli/gun-sonu?tarih=2025-03-01" or a bare path
// "/veli/gun-sonu?tarih=2025-03-01". A second start of the program with a link hands the link
// to the running one over a local socket named per user and ends (LocalLinkChannel); the
// running one receives it here.
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QLocalServer;

class DeepLinkSource {
public:
    virtual ~DeepLinkSource() = default;
    // The link that started the application, if any.
    virtual QCoro::Task<std::optional<QUrl>> initialLink() = 0;
    // Every later link goes to `onLink`; replaces an earlier listener.
    virtual void listen(std::function<void(const QUrl &)> onLink) = 0;
};

namespace DeepLinkArgs {
// The link among the program's arguments (the first argument, when it is a link), if any.
std::optional<QUrl> linkFrom(const QStringList &arguments);
// One argument read as a link: a "zandrel:" URL or a path that starts with "/"; anything else
// (other schemes, relative paths, a link whose hand-over form is over-long) is no link.
std::optional<QUrl> parse(const QString &argument);
// What a second start sends to the running one: the link fully percent-encoded, in UTF-8.
// A link is accepted only when this form fits kMaxLength bytes, so that whatever a first start
// accepts, a second start can hand over.
QByteArray handOverForm(const QUrl &link);
inline constexpr int kMaxLength = 2048;
} // namespace DeepLinkArgs

// The desktop's link reception: the initial link from the arguments, later links from second
// starts through a per-user local socket.
class LocalLinkChannel : public QObject, public DeepLinkSource {
    Q_OBJECT
public:
    explicit LocalLinkChannel(std::optional<QUrl> initial, QObject *parent = nullptr);
    ~LocalLinkChannel() override;

    // The socket name of this user's running instance.
    static QString serverName();
    // A second start: hands `link` to the running instance. True when it took it (the caller
    // then ends without showing a window); false when no instance answers.
    static bool handOver(const QUrl &link, int timeoutMs = 1000);

    // Starts listening for links of later starts; false when another live instance listens.
    bool startServer();
    bool isListening() const;

    QCoro::Task<std::optional<QUrl>> initialLink() override;
    void listen(std::function<void(const QUrl &)> onLink) override;

    // Tests use a name of their own.
    static void setServerNameForTests(const QString &name);

Q_SIGNALS:
    void linkReceived(const QUrl &link);

private:
    void onConnection();

    std::optional<QUrl> _initial;
    std::function<void(const QUrl &)> _onLink;
    QLocalServer *_server = nullptr;
};
