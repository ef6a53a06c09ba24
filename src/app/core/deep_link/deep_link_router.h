#pragma once
// Opens a page from a link handed over by the system: only the fifteen pages of the
// allow-list, only for a signed-in user whose role the page belongs to (the notification
// centre for any signed-in user). A role link without a session opens the login route; every
// other link is ignored. A link that arrives before there is a navigator is held and
// delivered after the next turn of the event loop.
#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class DeepLinkSource;
class QWidget;

// What the router asks about the session.
class AuthBridge {
public:
    virtual ~AuthBridge() = default;
    virtual bool isAuthenticated() const = 0;
    virtual QString loginRoute() const = 0;
    // The backend role of the signed-in user ("veli", "kres", ...), if one is signed in.
    virtual std::optional<QString> signedInRole() const = 0;
};

struct DeepLinkRoute {
    QString path;
    QMap<QString, QString> arguments;
    bool openInDetail = false;
    bool requiresAuth = false;
};

class DeepLinkRouter {
public:
    static DeepLinkRouter &instance();

    // The link reception; start-up sets it before bootstrap (tests set a fake).
    void setSource(std::shared_ptr<DeepLinkSource> source);
    DeepLinkSource *source() const { return _source.get(); }
    void setAuthBridge(std::shared_ptr<AuthBridge> bridge);
    AuthBridge *authBridge() const { return _bridge.get(); }

    // Handles the initial link, then listens for later ones. Errors end it silently.
    QCoro::Task<> bootstrap();
    QCoro::Task<> dispatch(QUrl link);

    static const QStringList &allowList();
    static std::optional<DeepLinkRoute> _defaultResolver(const QUrl &link);
    static bool _isSensitive(const QString &path);
    // The role a path belongs to ("veli" for `AppRoutes::veliGunSonu`); none for a shared page.
    static std::optional<QString> roleOfPath(const QString &path);

    std::optional<QUrl> heldLink() const { return _held; }

    // Where the router looks for "the navigator context" (the root navigator by default).
    using ContextProvider = std::function<QWidget *()>;
    void setContextProvider(ContextProvider provider);

    void _resetForTests();

private:
    DeepLinkRouter() = default;
    QWidget *navigatorContext() const;
    void scheduleHeld();

    std::shared_ptr<DeepLinkSource> _source;
    std::shared_ptr<AuthBridge> _bridge;
    std::optional<QUrl> _held;
    ContextProvider _context;
};
