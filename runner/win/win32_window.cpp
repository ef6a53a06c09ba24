/*
 * Binds a native window to a C++ object. OpenWindow registers the class on first need and passes
 * the object to CreateWindowExW; RouteMessage stores that pointer in the window and sends later
 * messages to the virtual HandleMessage. Teardown is reached from reopening, from WM_DESTROY and
 * from the destructor, so it has to cope with a window that is already gone. A count of live
 * objects decides when the window class is unregistered.
 */
#include "win32_window.h"

#include "common/window_geometry.h"
#include "engine/zandrel_engine.h"
#include "resource.h"

#include <dwmapi.h>

namespace {

// Older SDK headers lack it; the value is fixed from Windows 10 20H1 on.
#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

constexpr const wchar_t kWindowClassName[] = L"DESKTOP_RUNNER_WIN32_WINDOW";
constexpr const wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// Process-wide and touched only on the thread that pumps the message loop.
int liveWindowCount = 0;

struct WindowClassRegistrar {
    bool classRegistered = false;
};

WindowClassRegistrar &windowClass()
{
    // Made on first use and never freed, so no window outlives it.
    static auto *registrar = new WindowClassRegistrar;
    return *registrar;
}

void enableNonClientDpiScaling(HWND window)
{
    // The function is looked up at run time because older Windows versions do not export it;
    // without it the step is skipped.
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32)
        return;
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI *)(HWND);
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    // Balances the LoadLibraryA above; the library itself stays loaded, since the process uses it
    // for its windows.
    FreeLibrary(user32);
}

} // namespace

void ApplyTitleBarTheme(HWND window)
{
    DWORD lightTheme = 0;
    DWORD size = sizeof lightTheme;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr,
                                        &lightTheme, &size);
    // Without a readable setting the title bar keeps its present look.
    if (status != ERROR_SUCCESS)
        return;
    // Set both ways, so a switch back to light is applied as well.
    const BOOL dark = lightTheme == 0;
    DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof dark);
}

Win32Window::Win32Window()
{
    ++liveWindowCount;
}

Win32Window::~Win32Window()
{
    // The count drops before Teardown, so the last object to go sees zero there and unregisters
    // the class.
    --liveWindowCount;
    Teardown();
}

bool Win32Window::OpenWindow(const wchar_t *title, const WindowPoint &origin, const WindowSize &size)
{
    // Opening again replaces the earlier window instead of leaving it behind.
    Teardown();

    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!windowClass().classRegistered) {
        WNDCLASSW windowClassDescription{};
        windowClassDescription.style = CS_HREDRAW | CS_VREDRAW;
        windowClassDescription.lpfnWndProc = RouteMessage;
        windowClassDescription.hInstance = instance;
        windowClassDescription.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP_ICON));
        windowClassDescription.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClassDescription.lpszClassName = kWindowClassName;
        RegisterClassW(&windowClassDescription);
        windowClass().classRegistered = true;
    }

    const POINT unscaledOrigin{origin.x, origin.y};
    HMONITOR monitor = MonitorFromPoint(unscaledOrigin, MONITOR_DEFAULTTONEAREST);
    // The origin is used unscaled to pick the monitor, and only that monitor's DPI then scales the
    // rectangle.
    const auto rect = host::ScaledWindowRect(origin, size, ZandrelGetDpiForMonitor(monitor));

    // The last argument comes back as lpCreateParams in WM_NCCREATE, where RouteMessage links the
    // window to this object.
    HWND window = CreateWindowExW(0, kWindowClassName, title, WS_OVERLAPPEDWINDOW, rect.x, rect.y, rect.width,
                                  rect.height, nullptr, nullptr, instance, this);
    if (!window)
        return false;
    ApplyTitleBarTheme(window);
    return OnWindowCreated();
}

bool Win32Window::ShowNormal()
{
    return ShowWindow(m_window, SW_SHOWNORMAL) != 0;
}

void Win32Window::Teardown()
{
    // Runs even when no window was opened, so an override must accept having nothing to release.
    // From the base destructor the call reaches only this class's version, as the derived part is
    // already gone.
    OnWindowDestroyed();
    if (m_window) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    // While an object exists the count is above zero, so closing a window keeps the class
    // registered for a later OpenWindow.
    if (liveWindowCount == 0) {
        UnregisterClassW(kWindowClassName, nullptr);
        windowClass().classRegistered = false;
    }
}

void Win32Window::AttachContent(HWND content)
{
    m_content = content;
    // The content must be a child before it is moved, because MoveWindow takes a child's position
    // relative to its parent's client area.
    SetParent(content, m_window);
    const RECT frame = ContentRect();
    MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    SetFocus(m_content);
}

RECT Win32Window::ContentRect() const
{
    RECT frame{};
    GetClientRect(m_window, &frame);
    return frame;
}

LRESULT CALLBACK Win32Window::RouteMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        // Set here rather than after CreateWindowExW returns, so handlers for messages sent during
        // creation already have the handle.
        self->m_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // The pointer is still null for messages that come before WM_NCCREATE; those get the default
    // handling.
    if (auto *self = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleMessage(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // Cleared first so that Teardown does not call DestroyWindow on a window already being
        // destroyed. When Teardown itself started the destruction, this makes a nested second pass
        // that finds no window.
        m_window = nullptr;
        Teardown();
        if (m_exitOnClose)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        // Windows proposes a rectangle for the new DPI as edges, so the size is their difference:
        // left 100 and right 900 give a width of 800. The resize brings a WM_SIZE, which refits
        // the content.
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (m_content) {
            const RECT frame = ContentRect();
            MoveWindow(m_content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        // Passes the keyboard focus on to the content, since the frame window has no input of its
        // own.
        if (m_content)
            SetFocus(m_content);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTitleBarTheme(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool Win32Window::OnWindowCreated()
{
    return true;
}

void Win32Window::OnWindowDestroyed() {}
