#pragma once
// The kind of network link the computer has, as an observable. Reports come from a
// ConnectivitySource: by default the operating system's state through QNetworkInformation;
// tests install a source of their own.
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

enum class AppConnectivity { online, metered, offline };

// The link kinds a platform reports; `none` stands for "no link".
enum class LinkKind { none, wifi, ethernet, mobile, vpn, bluetooth, other };

class ConnectivitySource {
public:
    using Links = QList<LinkKind>;
    virtual ~ConnectivitySource() = default;
    // Starts passing every change to `onChange`; false when the platform cannot report.
    virtual bool subscribe(std::function<void(const Links &)> onChange) = 0;
    virtual void unsubscribe() = 0;
    // The links now; absent when the platform cannot be asked.
    virtual std::optional<Links> current() = 0;
};

class ConnectivityController : public Controller {
public:
    // The wait before a failed bootstrap is tried again; tests shorten it.
    static inline std::chrono::milliseconds retryDelay{3000};

    Rx<AppConnectivity> state{AppConnectivity::online};

    // The registered controller; made and registered permanently on first use.
    static ConnectivityController &instance();
    // Which source new controllers read; nullptr restores the platform's.
    static void setSourceFactory(std::function<std::unique_ptr<ConnectivitySource>()> factory);

    static AppConnectivity _stateOf(const ConnectivitySource::Links &links);
    void _apply(const ConnectivitySource::Links &links);
    bool _hasSubscription() const { return _subscribed; }

protected:
    void onInit() override;
    void onClose() override;

private:
    void _bootstrap();
    void _setState(AppConnectivity next);

    std::unique_ptr<ConnectivitySource> _source;
    bool _subscribed = false;
    bool _retryPending = false;
};

// The platform's source: QNetworkInformation, when a backend for it loads.
std::unique_ptr<ConnectivitySource> makeSystemConnectivitySource();
