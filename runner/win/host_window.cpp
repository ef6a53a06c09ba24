/*
 * Ties the engine's life to the native window's: creation builds the engine at the client area's
 * size, registers the plugins and adopts the view, and destruction takes the engine down first.
 */
#include "host_window.h"

#include "common/plugin_registrant.h"

HostWindow::HostWindow(const EngineProject &project)
    : m_project(project)
{
}

HostWindow::~HostWindow() = default;

bool HostWindow::OnWindowCreated()
{
    if (!Win32Window::OnWindowCreated())
        return false;
    const RECT frame = ContentRect();
    m_viewController = std::make_unique<EngineViewController>(frame.right - frame.left, frame.bottom - frame.top, m_project);
    if (!m_viewController->engine() || !m_viewController->view())
        return false;
    EnginePluginRegistry registry(m_viewController->engine());
    host::RegisterPlatformPlugins(registry);
    AttachContent(m_viewController->viewWindow());
    // Created hidden: shown with the first frame, so no empty window flashes up.
    m_viewController->SetNextFrameCallback([this] { ShowNormal(); });
    // Requested after the callback is set, so the frame it asks for finds the callback waiting.
    m_viewController->ForceRedraw();
    return true;
}

void HostWindow::OnWindowDestroyed()
{
    // The engine shuts down while the native window still exists.
    if (m_viewController) {
        // The member is already null while the engine shuts down, so messages that arrive
        // meanwhile skip it in HandleMessage.
        auto controller = std::move(m_viewController);
        controller.reset();
    }
    Win32Window::OnWindowDestroyed();
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (m_viewController) {
        if (const auto result = m_viewController->HandleTopLevelWindowProc(window, message, wparam, lparam))
            return *result;
    }
    // The font reload does not consume the message; the base class still receives it.
    if (message == WM_FONTCHANGE && m_viewController)
        m_viewController->ReloadSystemFonts();
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}
