// The application's entry, called once by the host executable, and the root view.
#include "main.h"

#include "app/modules/mesajlasma/controllers/mesaj_rozet_controller.h"
#include "app/core/a11y/text_scaler_scope.h"
#include "app/core/deep_link/deep_link_source.h"
#include "app/core/preferences/user_preferences.h"
#include "app/core/security/app_lifecycle_controller.h"
#include "app/core/shell/window_manager.h"
#include "app/core/theme/app_assets.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_theme_context.h"
#include "app/core/theme/app_theme_host.h"
#include "app/core/theme/role_theme_provider.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/theme_merger.h"
#include "app/core/ui/app_toast.h"
#include "app/core/ui/keyboard_activation.h"
#include "app/i18n/app_translations.h"
#include "app/modules/kres/services/personel_cache_service.h"
#include "app/modules/ortak/auth/role_sessions.h"
#include "app/routes/app_pages.h"
#include "app/services/aktivite_takip_service.h"
#include "app/services/api_services/api_base.h"
#include "app/services/cache_service.h"
#include "app/services/internet_check_service.h"
#include "app/services/push_service.h"
#include "app/services/rp_cache.h"
#include "platform/a11y/a11y.h"
#include "platform/host/host_services.h"
#include "platform/i18n/translations.h"
#include "platform/log/dev_log.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/async.h"
#include "platform/reactive/reactive_widget.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "platform/storage/box_store.h"
#include "platform/system/kapanis_oncesi.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <cstdio>

namespace {

const QString kLog = QStringLiteral("app");

// The engine's own check that SQLite works in this process: one in-memory database, opened
// and closed again. Nothing else of start-up opens a database.
void prepareSqlite()
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK)
        DevLog::log(QStringLiteral("SQLite could not open an in-memory database"), kLog, 900);
    sqlite3_close(db);
}

void prepareWindow(QWidget *window)
{
    const QSizeF size = WindowOptions::computeSize(WindowOptions::primaryDisplay());
    window->setWindowTitle(QStringLiteral("Zivezov Idar"));
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->setMinimumSize(WindowOptions::kMinWidth, WindowOptions::kMinHeight);
    window->resize(qRound(size.width()), qRound(size.height()));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    WindowEdgeResizer::install(window);
}

// Runs `then` once, on the event loop's turn after the widget first painted (its children
// have painted in the same pass).
class AfterFirstPaint : public QObject {
public:
    static void run(QWidget *widget, std::function<void()> then)
    {
        if (widget)
            widget->installEventFilter(new AfterFirstPaint(std::move(then), widget));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, std::move(_then));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    AfterFirstPaint(std::function<void()> then, QObject *parent) : QObject(parent), _then(std::move(then)) {}
    std::function<void()> _then;
};

// What the splash's first frame does not need: the fonts (it draws no text), the caches (read
// from the splash's decision on), the internet probe, the link reception of later starts and
// the session read behind the deep links. Runs once: one turn after that frame, or before the
// first other page if that comes sooner (a window that starts minimised paints nothing).
QString g_fontDir;
std::weak_ptr<LocalLinkChannel> g_linkChannel;
bool g_waitingStarted = false;

void startWhatCanWait()
{
    if (std::exchange(g_waitingStarted, true))
        return;
    AppFonts::registerBundled(g_fontDir);
    if (const auto channel = g_linkChannel.lock())
        channel->startServer();
    try {
        CacheService::init();
        RpCache::init();
        spawnDetached(PersonelCacheService::init(), QStringLiteral("CACHE"));
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("cache start-up failed: ") + QString::fromUtf8(e.what()), QStringLiteral("CACHE"), 900);
    }
    InternetCheckService::start();
    spawnDetached([]() -> QCoro::Task<> {
        co_await ApiBase::getToken();
        co_await DeepLinkRouter::instance().bootstrap();
    }(), QStringLiteral("deeplink"));
}

// With ZANDREL_STARTUP_PROBE set, prints one line when the page of a route first paints (the
// start-up benchmark reads it); otherwise does nothing.
void watchFirstFrame(QWidget *page, const QString &route)
{
    static const bool enabled = qEnvironmentVariableIsSet("ZANDREL_STARTUP_PROBE");
    static QSet<QString> reported;
    if (!enabled || !page || reported.contains(route))
        return;
    reported.insert(route);
    AfterFirstPaint::run(page, [route] {
        std::printf("zandrel: first frame %s\n", qPrintable(route));
        std::fflush(stdout);
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Window options

QSizeF WindowOptions::computeSize(const std::optional<DisplayGeometry> &display)
{
    if (!display)
        return {kMaxWidth, kMaxHeight};
    const QSizeF base = display->visible && !display->visible->isEmpty() ? *display->visible : display->full;
    return {std::min(base.width() * kShare, kMaxWidth), std::min(base.height() * kShare, kMaxHeight)};
}

std::optional<DisplayGeometry> WindowOptions::primaryDisplay()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || screen->size().isEmpty())
        return std::nullopt;
    DisplayGeometry display;
    display.full = screen->size();
    if (!screen->availableSize().isEmpty())
        display.visible = QSizeF(screen->availableSize());
    return display;
}

// ---------------------------------------------------------------------------------------------
// Session seen by the deep-link router

bool AppAuthBridge::isAuthenticated() const
{
    return ApiBase::isAuthenticated();
}

std::optional<QString> AppAuthBridge::signedInRole() const
{
    if (auto *auth = RoleSessions::signedIn())
        return auth->role();
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Root view

ZandrelApp::ZandrelApp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zandrelApp"));
    setAccessibleName(QStringLiteral("Zivezov Idar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Rebuilds the theme on every change of role, theme mode and density.
    _themeHost = new AppThemeHost(this);
    _themeHost->bind();
    // Every focused push or tool button answers Enter as well as Space.
    KeyboardActivation::install();
    A11y::install();

    _navigator = new Navigator(this);
    layout->addWidget(_navigator);
    Router::setRoot(_navigator);
    // Toasts find the screen through the root navigator's current page.
    AppToast::setContextProvider([]() -> QWidget * {
        if (Navigator *root = Router::root())
            return root->currentPage() ? root->currentPage() : root;
        return nullptr;
    });
    // Toasts, dialogs and sheets are drawn over every page.
    OverlayHost::install(this);

    // The text scale follows the user's font-scale preference alone: it replaces the platform's.
    effect(this, [this] {
        const double factor = UserPreferencesController::instance().fontScale();
        untracked([this, factor] {
            _textScale = factor;
            _scaledFrom.reset();
            applyTextScale();
        });
    });

    connect(&Router::instance(), &Router::routingChanged, this, [this](const Routing &r) {
        if (!r.isDialog && !r.isBottomSheet)
            watchFirstFrame(_navigator->currentPage(), r.current);
    });
    _navigator->offAllNamed(QStringLiteral("/splash"));
    watchFirstFrame(_navigator->currentPage(), QStringLiteral("/splash"));
}

ZandrelApp::~ZandrelApp()
{
    if (Router::root() == _navigator)
        Router::setRoot(nullptr);
    TextScale::applyAtRoot(nullptr, 1.0);
}

void ZandrelApp::applyTextScale()
{
    const auto base = AppThemeContext::applicationTheme();
    if (!base || base == _scaledFrom.lock())
        return;
    _scaledFrom = base;
    _applying = true;
    TextScale::applyAtRoot(this, _textScale);
    QFont f = font();
    f.setPixelSize(std::max(1, qRound(14 * _textScale)));
    setFont(f);
    _applying = false;
}

bool ZandrelApp::event(QEvent *e)
{
    // A new application theme (role, mode, density) is scaled again.
    if (e->type() == AppThemeContext::themeChangeEvent() && !_applying)
        applyTextScale();
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void AppStartup::sessionExpired()
{
    if (ApiBase::loggingOut)
        return;
    ApiBase::loggingOut = true;
    spawnDetached(ApiBase::clearToken(), QStringLiteral("auth"));
    if (auto *provider = RoleThemeProvider::registered())
        provider->clearRole();
    auto navigation = Router::offAllNamed(QStringLiteral("/role-selection"));
    Q_UNUSED(navigation)
    AppToast::warning(QStringLiteral("Oturumunuz sona erdi. Lütfen tekrar giriş yapın."),
                      {.title = QStringLiteral("Oturum")});
    // A logout that starts meanwhile owns the guard; its generation tells.
    const int generation = ApiBase::logoutGeneration;
    QTimer::singleShot(400, [generation] {
        if (ApiBase::logoutGeneration == generation)
            ApiBase::loggingOut = false;
    });
}

void AppStartup::registerGlobalControllers()
{
    ThemeController::registerPermanent();
    RoleThemeProvider::registerPermanent();
    UserPreferencesController::instance();
    AppLifecycleController::instance();
    MesajRozetController::kancalariKur();
    ThemeMerger::setDensityReader([]() -> std::optional<AppDensity> {
        if (auto *prefs = UserPreferencesController::registered())
            return prefs->density();
        return std::nullopt;
    });
}

void AppStartup::configureRouter()
{
    Router::setRoutes(AppPages::pages());
    // Where the page of an unknown route leads when there is no page behind it.
    Router::setInitialRoute(QStringLiteral("/role-selection"));
    Router::setDefaultTransition(Transition::FadeIn, 250);
    AppTranslations::registerTables();
    Translations::setLocale(QStringLiteral("tr_TR"));
    Translations::setFallbackLocale(QStringLiteral("en_US"));
    static QMetaObject::Connection routing;
    QObject::disconnect(routing);
    routing = QObject::connect(&Router::instance(), &Router::routingChanged, [](const Routing &r) {
        // Opening or closing a dialog or a sheet is no screen visit.
        if (!r.isDialog && !r.isBottomSheet)
            AktiviteTakip::instance().rotaDegisti(r.current);
    });
}

int AppStartup::run(const HostServices &services)
{
    // A second start that carries a link hands it to the running instance and ends.
    const auto link = DeepLinkArgs::linkFrom(services.arguments);
    if (link && LocalLinkChannel::handOver(*link))
        return kZandrelEntryHandedOver;

    AppAssets::setDataDir(services.dataDir);
    g_fontDir = services.dataDir;
    prepareSqlite();
    prepareWindow(services.window);

    // The tables are read at once; the coroutine does not suspend.
    spawnDetached(AppTranslations::load(), kLog);

    BoxStore::init();

    registerGlobalControllers();
    ApiBase::onSessionExpired = &AppStartup::sessionExpired;
    AppTheme::setSystemUI();
    PushService::init();

    // The token is in memory before the first decision; the deep links follow it.
    auto channel = std::make_shared<LocalLinkChannel>(link);
    DeepLinkRouter::instance().setSource(channel);
    DeepLinkRouter::instance().setAuthBridge(std::make_shared<AppAuthBridge>());
    // The channel's socket goes with the event loop, before the library is unloaded.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { DeepLinkRouter::instance().setSource(nullptr); });

    configureRouter();
    ZandrelApp *root = showRootView(services.window);

    g_linkChannel = channel;
    g_waitingStarted = false;
    if (QWidget *splash = Router::root() ? Router::root()->currentPage() : nullptr)
        AfterFirstPaint::run(splash, [] { QTimer::singleShot(0, &startWhatCanWait); });
    else
        startWhatCanWait();
    QObject::connect(&Router::instance(), &Router::routingChanged, root, [](const Routing &r) {
        if (r.current != QLatin1String("/splash"))
            startWhatCanWait();
    });
    return 0;
}

ZandrelApp *AppStartup::showRootView(QWidget *window)
{
    // The root view fills the window: the title bar belongs to the desktop frame of a role home.
    auto *frame = new QVBoxLayout(window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    auto *app = new ZandrelApp(window);
    frame->addWidget(app, 1);
    // Closing the window lets what must reach the backend first (a running trip) finish.
    KapanisOncesi::pencereyeBagla(window);
    return app;
}

extern "C" Q_DECL_EXPORT int zandrel_app_entry(const HostServices *services)
{
    if (!services || services->version != HostServices::kVersion || !services->window)
        return 1;
    try {
        return AppStartup::run(*services);
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("start-up failed: ") + QString::fromUtf8(e.what()), kLog, 1000);
        return 1;
    }
}
