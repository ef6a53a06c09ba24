// The engine the Windows host embeds: zandrel_engine.dll asks app.dll for it by name. It owns
// the application object and the root window the entry builds into, and hands the host a native
// view window that the host adopts as its content. The host's message loop drives Qt's: Qt's
// dispatcher does its work (posted events, timers, sockets) in messages the host dispatches.
#include "app/core/shell/window_manager.h"
#include "common/host_config.h"
#include "engine/view_class.h"
#include "engine/zandrel_engine.h"
#include "platform/host/host_services.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

extern "C" Q_DECL_EXPORT int zandrel_app_entry(const HostServices *services);

namespace {

constexpr wchar_t kViewClass[] = L"ZANDREL_ENGINE_VIEW";

// Deferred deletes posted outside any event handler (the entry runs in a call from the host, not
// in Qt's loop) wait for an explicit sweep: with no exec() there is no loop end to run them.
void sweepDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The host's top-level window that carries `window`, or null when it is not embedded.
HWND hostWindowOf(QWidget *window)
{
    if (!window || !window->internalWinId())
        return nullptr;
    const HWND own = reinterpret_cast<HWND>(window->internalWinId());
    const HWND root = GetAncestor(own, GA_ROOT);
    // Parked under the message-only window until the host adopts the view, the root is the view
    // itself, a child window: no top level yet.
    if (!root || root == own || (GetWindowLongPtrW(root, GWL_STYLE) & WS_CHILD))
        return nullptr;
    return root;
}

// The client's title bar acts on the host's top-level window, which is the real one; a window
// that is not embedded keeps the toolkit's behaviour.
class HostWindowManager final : public WindowManager {
public:
    void queryMaximized(QWidget *window, std::function<void(bool)> answer) override
    {
        if (!hostWindowOf(window))
            return WindowManager::queryMaximized(window, std::move(answer));
        QPointer<QWidget> w(window);
        QTimer::singleShot(0, this, [w, answer] {
            const HWND host = hostWindowOf(w);
            answer(host && IsZoomed(host));
        });
    }
    void maximize(QWidget *window) override { show(window, SW_MAXIMIZE, &WindowManager::maximize); }
    void unmaximize(QWidget *window) override { show(window, SW_RESTORE, &WindowManager::unmaximize); }
    void minimize(QWidget *window) override { show(window, SW_MINIMIZE, &WindowManager::minimize); }
    void close(QWidget *window) override
    {
        if (const HWND host = hostWindowOf(window))
            PostMessageW(host, WM_CLOSE, 0, 0);
        else
            WindowManager::close(window);
    }
    // As the toolkit does for its own top-level windows: the system's move and size loops, which
    // also give the window its snap.
    bool startDrag(QWidget *window) override
    {
        const HWND host = hostWindowOf(window);
        if (!host)
            return WindowManager::startDrag(window);
        ReleaseCapture();
        return PostMessageW(host, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    }
    bool startResize(QWidget *window, Qt::Edges edges) override
    {
        const HWND host = hostWindowOf(window);
        if (!host)
            return WindowManager::startResize(window, edges);
        WPARAM side = 0;
        if (edges & Qt::TopEdge)
            side = (edges & Qt::LeftEdge) ? WMSZ_TOPLEFT : (edges & Qt::RightEdge) ? WMSZ_TOPRIGHT : WMSZ_TOP;
        else if (edges & Qt::BottomEdge)
            side = (edges & Qt::LeftEdge) ? WMSZ_BOTTOMLEFT : (edges & Qt::RightEdge) ? WMSZ_BOTTOMRIGHT : WMSZ_BOTTOM;
        else if (edges & Qt::LeftEdge)
            side = WMSZ_LEFT;
        else if (edges & Qt::RightEdge)
            side = WMSZ_RIGHT;
        if (!side)
            return false;
        ReleaseCapture();
        return PostMessageW(host, WM_SYSCOMMAND, SC_SIZE | side, 0);
    }

    // The host window was maximised or restored: reported as the toolkit reports its own.
    void hostMaximizedChanged(QWidget *window, bool maximized)
    {
        QPointer<QWidget> w(window);
        QMetaObject::invokeMethod(this, [this, w, maximized] {
            if (!w)
                return;
            if (maximized)
                Q_EMIT windowMaximized(w);
            else
                Q_EMIT windowUnmaximized(w);
        }, Qt::QueuedConnection);
    }

private:
    void show(QWidget *window, int command, void (WindowManager::*fallback)(QWidget *))
    {
        if (const HWND host = hostWindowOf(window))
            ShowWindow(host, command);
        else
            (this->*fallback)(window);
    }
};

// A platform service the host registered, in the shape the Linux host gives the entry.
class ServiceRegistrar : public QObject {
public:
    using QObject::QObject;
};

struct Engine {
    HostServices services;
    std::unique_ptr<QWidget> window;
    // The view the host adopts; the root window is its native child.
    HWND view = nullptr;
    std::unique_ptr<QWindow> viewWindow;
    HWND host = nullptr;
    bool hostMaximized = false;
    ZandrelFrameCallback nextFrame = nullptr;
    void *nextFrameData = nullptr;
    std::vector<std::unique_ptr<ServiceRegistrar>> registrars;
    HostWindowManager windowManager;

    HWND content() const { return reinterpret_cast<HWND>(window->internalWinId()); }

    void fitContent(int width, int height) const
    {
        if (window && window->internalWinId())
            SetWindowPos(content(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    bool drawsOwnCaption() const { return window && window->windowFlags().testFlag(Qt::FramelessWindowHint); }
};

Engine *g_engine = nullptr;
QApplication *g_application = nullptr;

LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam)
{
    auto *engine = reinterpret_cast<Engine *>(GetWindowLongPtrW(view, GWLP_USERDATA));
    switch (message) {
    case WM_SIZE:
        if (engine)
            engine->fitContent(LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_SETFOCUS:
        if (engine && engine->window)
            SetFocus(engine->content());
        return 0;
    case WM_ERASEBKGND:
        // The content covers the whole view.
        return 1;
    default:
        return DefWindowProcW(view, message, wparam, lparam);
    }
}

bool registerViewClass()
{
    static const bool registered = RegisterEngineViewClass(kViewClass, viewProcedure);
    return registered;
}

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // The arguments go to the entry as the host collected them; the application object gets the
    // program's name only.
    static int argc = 1;
    static char name[] = "zandrel";
    static char *argv[] = {name, nullptr};
    g_application = new QApplication(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(host::kApplicationName));
    QApplication::setOrganizationName(QString::fromUtf8(host::kOrganizationName));
    QApplication::setApplicationDisplayName(QString::fromUtf8(host::kWindowTitleUtf8));
    QApplication::setApplicationVersion(QString::fromUtf8(host::kApplicationVersion));
}

// Ends what the entry built, in the Linux host's order: who waits for the end of the loop hears
// it, the widgets go while the application object exists, then what they left posted runs.
void teardown(Engine *engine)
{
    if (!engine)
        return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    if (engine->window) {
        const auto children = engine->window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        qDeleteAll(children);
    }
    QCoreApplication::sendPostedEvents();
    sweepDeferredDeletes();
    WindowManager::install(nullptr);
    engine->window.reset();
    engine->viewWindow.reset();
    if (engine->view)
        DestroyWindow(engine->view);
    if (g_engine == engine)
        g_engine = nullptr;
    delete engine;
    delete g_application;
    g_application = nullptr;
}

void *create(int width, int height, const char *dataDir, const char *const *arguments, int argumentCount)
{
    // One engine per process: the application object and the client's singletons are global.
    if (g_engine || !dataDir || !registerViewClass())
        return nullptr;
    ensureApplication();
    auto *engine = new Engine;
    g_engine = engine;
    engine->services.dataDir = QString::fromUtf8(dataDir);
    for (int i = 0; i < argumentCount; ++i)
        engine->services.arguments.append(QString::fromUtf8(arguments && arguments[i] ? arguments[i] : ""));
    engine->window = std::make_unique<QWidget>();
    engine->window->setWindowTitle(QString::fromUtf8(host::kWindowTitleUtf8));
    engine->services.window = engine->window.get();
    // Before the entry: the title bars connect to the manager they find when they are made.
    WindowManager::install(&engine->windowManager);

    const int started = zandrel_app_entry(&engine->services);
    if (started == kZandrelEntryHandedOver) {
        // The running instance took the link: this start ends at once and shows nothing.
        teardown(engine);
        std::exit(host::kExitOk);
    }
    if (started != 0) {
        teardown(engine);
        return nullptr;
    }

    // Parked under the message-only window until the host adopts it.
    engine->view = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                                   HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!engine->view) {
        teardown(engine);
        return nullptr;
    }
    SetWindowLongPtrW(engine->view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(engine));
    // The root window becomes a native child of the view; it fills the view from here on.
    engine->window->setAttribute(Qt::WA_NativeWindow);
    engine->window->winId();
    engine->viewWindow.reset(QWindow::fromWinId(reinterpret_cast<WId>(engine->view)));
    engine->window->windowHandle()->setParent(engine->viewWindow.get());
    // Start-up placed it as a top-level window (centred on the screen): here it is the view's
    // content, at its origin.
    engine->window->move(0, 0);
    engine->window->show();
    engine->fitContent(width, height);
    QTimer::singleShot(0, &sweepDeferredDeletes);
    return engine;
}

HWND viewWindow(void *engine)
{
    return engine ? static_cast<Engine *>(engine)->view : nullptr;
}

bool handleTopLevelMessage(void *opaque, HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT *result)
{
    auto *engine = static_cast<Engine *>(opaque);
    if (!engine || !result)
        return false;
    switch (message) {
    case WM_NCCALCSIZE: {
        // The client draws its own title bar: the host's caption goes, its resize borders stay.
        if (!wparam || !engine->drawsOwnCaption())
            return false;
        auto *sizes = reinterpret_cast<NCCALCSIZE_PARAMS *>(lparam);
        const RECT outer = sizes->rgrc[0];
        *result = DefWindowProcW(window, message, wparam, lparam);
        // Maximised, the system places the borders past the screen's edges: the top one too.
        const LONG border = sizes->rgrc[0].left - outer.left;
        sizes->rgrc[0].top = outer.top + (IsZoomed(window) ? border : 0);
        return true;
    }
    case WM_GETMINMAXINFO: {
        if (!engine->window)
            return false;
        // The client's minimum size, in this monitor's pixels, plus the host's borders.
        RECT outer{};
        RECT client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        const double scale = GetDpiForWindow(window) / 96.0;
        const QSize minimum = engine->window->minimumSize();
        auto *info = reinterpret_cast<MINMAXINFO *>(lparam);
        info->ptMinTrackSize.x = LONG(minimum.width() * scale) + (outer.right - outer.left) - client.right;
        info->ptMinTrackSize.y = LONG(minimum.height() * scale) + (outer.bottom - outer.top) - client.bottom;
        *result = 0;
        return true;
    }
    case WM_CLOSE:
        // As a window whose modal dialog is open: it is not closed under the dialog's own event
        // loop, which would go on with the widgets deleted; the dialog comes to the front.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->raise();
            modal->activateWindow();
            *result = 0;
            return true;
        }
        return false;
    case WM_SIZE:
        if (wparam == SIZE_MAXIMIZED || wparam == SIZE_RESTORED) {
            const bool maximized = wparam == SIZE_MAXIMIZED;
            if (maximized != engine->hostMaximized) {
                engine->hostMaximized = maximized;
                engine->windowManager.hostMaximizedChanged(engine->window.get(), maximized);
            }
        }
        // The host goes on to size its content, the view.
        return false;
    default:
        return false;
    }
}

void forceRedraw(void *opaque)
{
    auto *engine = static_cast<Engine *>(opaque);
    if (!engine || !engine->window)
        return;
    const HWND host = GetAncestor(engine->view, GA_ROOT);
    if (host && host != engine->view && host != engine->host) {
        // Adopted by a host window: its frame is worked out again without the caption.
        engine->host = host;
        SetWindowPos(host, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    engine->window->update();
    QTimer::singleShot(0, engine->window.get(), [engine] {
        // Nothing of a hidden host window is exposed, so before it shows the frame is drawn off
        // screen: layouts, fonts and images settle now, and the first paint on screen is quick.
        if (!engine->host || !IsWindowVisible(engine->host))
            engine->window->grab();
        else
            engine->window->repaint();
        if (const auto callback = std::exchange(engine->nextFrame, nullptr))
            callback(engine->nextFrameData);
    });
}

void setNextFrameCallback(void *opaque, ZandrelFrameCallback callback, void *userData)
{
    if (auto *engine = static_cast<Engine *>(opaque)) {
        engine->nextFrame = callback;
        engine->nextFrameData = userData;
    }
}

void reloadSystemFonts(void *opaque)
{
    // The system tells top-level windows only; the toolkit's window is a child here, so it hears
    // of the change from the view and reads the system's fonts as it would for its own window.
    auto *engine = static_cast<Engine *>(opaque);
    if (engine && engine->window && engine->window->internalWinId())
        SendMessageW(engine->content(), WM_FONTCHANGE, 0, 0);
}

void enablePlatformService(void *opaque, const char *name)
{
    auto *engine = static_cast<Engine *>(opaque);
    if (!engine || !name)
        return;
    auto registrar = std::make_unique<ServiceRegistrar>();
    registrar->setObjectName(QString::fromLatin1(name));
    registrar->setProperty("order", static_cast<int>(engine->registrars.size()));
    registrar->setProperty("enabled", true);
    engine->services.plugins.insert(registrar->objectName(), registrar.get());
    engine->registrars.push_back(std::move(registrar));
}

void destroy(void *engine)
{
    teardown(static_cast<Engine *>(engine));
}

constexpr ZandrelEngineApi kApi{
    ZANDREL_ENGINE_API_VERSION, create, viewWindow, handleTopLevelMessage, forceRedraw, setNextFrameCallback,
    reloadSystemFonts, enablePlatformService, destroy,
};

} // namespace

extern "C" Q_DECL_EXPORT const ZandrelEngineApi *zandrel_engine_api(uint32_t version)
{
    return version == ZANDREL_ENGINE_API_VERSION ? &kApi : nullptr;
}
