/*
 * Turns network reports into one of three states held in an observable. On init the controller
 * takes a source from the installed factory, or else the one built on QNetworkInformation,
 * subscribes to it and then reads the current links once. Later changes arrive through the
 * subscribed callback and take the same path through _stateOf. A subscription that fails is tried
 * again after a delay.
 */
#include "app/core/network/connectivity_controller.h"

#include "platform/reactive/di.h"

#include <QNetworkInformation>
#include <QPointer>

namespace {

std::function<std::unique_ptr<ConnectivitySource>()> &sourceFactory()
{
    static std::function<std::unique_ptr<ConnectivitySource>()> factory;
    return factory;
}

class SystemConnectivitySource final : public ConnectivitySource {
public:
    ~SystemConnectivitySource() override { unsubscribe(); }

    bool subscribe(std::function<void(const Links &)> onChange) override
    {
        // Drops earlier connections first, so subscribing twice does not report each change twice.
        unsubscribe();
        QNetworkInformation *info = loaded();
        if (!info)
            return false;
        const auto report = [info, onChange] {
            // An unknown reachability is not passed on, so the last reported links stand.
            if (const auto links = linksOf(info))
                onChange(*links);
        };
        // Both signals run the same lambda, which ignores their arguments and reads reachability
        // and medium afresh.
        _connections.append(QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, report));
        _connections.append(QObject::connect(info, &QNetworkInformation::transportMediumChanged, info, report));
        return true;
    }

    void unsubscribe() override
    {
        for (const auto &c : std::as_const(_connections))
            QObject::disconnect(c);
        _connections.clear();
    }

    std::optional<Links> current() override
    {
        QNetworkInformation *info = loaded();
        return info ? linksOf(info) : std::nullopt;
    }

private:
    static QNetworkInformation *loaded()
    {
        // Loads a backend only while there is no instance; if loading fails the result is null and
        // subscribe returns false.
        if (!QNetworkInformation::instance())
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        return QNetworkInformation::instance();
    }

    // Absent while the platform cannot tell (reachability unknown).
    static std::optional<Links> linksOf(QNetworkInformation *info)
    {
        switch (info->reachability()) {
        case QNetworkInformation::Reachability::Unknown:
            return std::nullopt;
        case QNetworkInformation::Reachability::Disconnected:
            return Links{LinkKind::none};
        // Local, Site and Online all go on to the medium, so a link without confirmed internet
        // access still counts as connected.
        default:
            break;
        }
        switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::WiFi:
            return Links{LinkKind::wifi};
        case QNetworkInformation::TransportMedium::Ethernet:
            return Links{LinkKind::ethernet};
        case QNetworkInformation::TransportMedium::Cellular:
            return Links{LinkKind::mobile};
        case QNetworkInformation::TransportMedium::Bluetooth:
            return Links{LinkKind::bluetooth};
        case QNetworkInformation::TransportMedium::Unknown:
            break;
        }
        // An undetermined medium becomes `other`, which _stateOf maps to metered.
        return Links{LinkKind::other};
    }

    QList<QMetaObject::Connection> _connections;
};

} // namespace

std::unique_ptr<ConnectivitySource> makeSystemConnectivitySource()
{
    return std::make_unique<SystemConnectivitySource>();
}

ConnectivityController &ConnectivityController::instance()
{
    return Di::findOrPut<ConnectivityController>(Di::PutOptions{.permanent = true});
}

void ConnectivityController::setSourceFactory(std::function<std::unique_ptr<ConnectivitySource>()> factory)
{
    sourceFactory() = std::move(factory);
}

AppConnectivity ConnectivityController::_stateOf(const ConnectivitySource::Links &links)
{
    // Checked first, so `none` wins over any other kind in the list. Otherwise one wifi or
    // ethernet link is enough: {mobile, wifi} is online, {mobile} or {vpn} is metered.
    if (links.isEmpty() || links.contains(LinkKind::none))
        return AppConnectivity::offline;
    if (links.contains(LinkKind::wifi) || links.contains(LinkKind::ethernet))
        return AppConnectivity::online;
    return AppConnectivity::metered;
}

void ConnectivityController::_apply(const ConnectivitySource::Links &links)
{
    _setState(_stateOf(links));
}

void ConnectivityController::_setState(AppConnectivity next)
{
    if (state.peek() != next)
        state = next;
}

void ConnectivityController::onInit()
{
    _bootstrap();
}

void ConnectivityController::onClose()
{
    if (_source)
        _source->unsubscribe();
    _source.reset();
    _subscribed = false;
}

void ConnectivityController::_bootstrap()
{
    if (isClosed())
        return;
    if (_source)
        _source->unsubscribe();
    _subscribed = false;
    _source = sourceFactory() ? sourceFactory()() : makeSystemConnectivitySource();

    // Subscribing before reading the current links leaves no gap in which a change could be
    // missed. A null source from the factory counts as a failed subscription.
    bool ok = _source && _source->subscribe([this](const ConnectivitySource::Links &links) {
        if (!isClosed())
            _apply(links);
    });
    _subscribed = ok;
    if (ok) {
        if (const auto links = _source->current())
            _apply(*links);
        else
            ok = false;
    }
    if (!ok && !_retryPending) {
        // Allows one waiting timer at a time. The flag is cleared before _bootstrap runs again, so
        // another failed subscription can schedule the next attempt.
        _retryPending = true;
        startTimer(retryDelay, [this] {
            _retryPending = false;
            if (!_subscribed)
                _bootstrap();
        }, false);
    }
}
