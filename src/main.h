#pragma once
// The application's entry (`zandrel_app_entry`, called once by the host) and its root view.
#include "app/core/deep_link/deep_link_router.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <memory>
#include <optional>

struct HostServices;
class Navigator;
class AppThemeHost;
struct AppThemeData;

// What the primary display reports: its full size and, when it has one, the visible area
// without taskbars.
struct DisplayGeometry {
    QSizeF full;
    std::optional<QSizeF> visible;
};

// The window options start-up hands to the window manager.
struct WindowOptions {
    static constexpr double kShare = 0.94;
    static constexpr double kMaxWidth = 1280;
    static constexpr double kMaxHeight = 800;
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 600;

    // 94 % of the visible area (of the full size when there is no visible area) in each axis,
    // at most 1280 × 800; 1280 × 800 when the display cannot be asked. No lower bound: the
    // window's minimum size of 400 × 600 applies on its own.
    static QSizeF computeSize(const std::optional<DisplayGeometry> &display);
    // The primary display of this session; none when it cannot be asked.
    static std::optional<DisplayGeometry> primaryDisplay();
};

// The session as the deep-link router sees it: a token held in memory, and the role whose
// auth controller holds the user.
class AppAuthBridge : public AuthBridge {
public:
    bool isAuthenticated() const override;
    QString loginRoute() const override { return QStringLiteral("/role-selection"); }
    std::optional<QString> signedInRole() const override;
};

// The root view: themes the application by role, mode and density, scales its texts by the
// user's font scale, holds the root navigator (first route "/splash") and the overlay host of
// toasts and dialogs, and reports every page change to usage tracking.
class ZandrelApp : public QWidget {
    Q_OBJECT
public:
    explicit ZandrelApp(QWidget *parent = nullptr);
    ~ZandrelApp() override;

    Navigator *navigator() const { return _navigator; }
    double textScale() const { return _textScale; }

protected:
    bool event(QEvent *e) override;

private:
    void applyTextScale();

    AppThemeHost *_themeHost = nullptr;
    Navigator *_navigator = nullptr;
    double _textScale = 1.0;
    std::weak_ptr<const AppThemeData> _scaledFrom;
    bool _applying = false;
};

namespace AppStartup {

// The steps of start-up, in order; builds the root view into `window`. Returns 0, or an
// exit code.
int run(const HostServices &services);
// The handler of an expired session (runs inside the request that met the 401).
void sessionExpired();
// Registers the global controllers (theme, role theme, preferences, lifecycle).
void registerGlobalControllers();
// The route table, transitions and routing callback of the root view.
void configureRouter();
// Fills `window` with the root view (first route "/splash"); what start-up shows last.
ZandrelApp *showRootView(QWidget *window);

} // namespace AppStartup
