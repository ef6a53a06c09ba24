#pragma once
// The host's top-level window: registers its class, opens at a DPI-scaled rectangle, follows
// the user's app theme in its title bar, sizes and focuses one child window and ends the
// message loop when closed.
#include "common/host_config.h"

#include <windows.h>

using host::WindowPoint;
using host::WindowSize;

class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Creates the native window hidden; true when it exists and OnWindowCreated succeeded.
    bool OpenWindow(const wchar_t *title, const WindowPoint &origin, const WindowSize &size);
    // Returns whether the window was visible before.
    bool ShowNormal();
    void Teardown();
    void AttachContent(HWND content);
    RECT ContentRect() const;
    HWND WindowHandle() const { return m_window; }
    void SetExitOnClose(bool exitOnClose) { m_exitOnClose = exitOnClose; }

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool OnWindowCreated();
    virtual void OnWindowDestroyed();

private:
    static LRESULT CALLBACK RouteMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    bool m_exitOnClose = false;
    HWND m_window = nullptr;
    HWND m_content = nullptr;
};

void ApplyTitleBarTheme(HWND window);
