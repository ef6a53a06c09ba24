#pragma once
// The top-level window that carries the engine: the engine's view is its content, every
// message goes to the engine first, and it shows itself once the first frame is drawn.
#include "engine_project.h"
#include "engine_view_controller.h"
#include "win32_window.h"

#include <memory>

class HostWindow : public Win32Window {
public:
    explicit HostWindow(const EngineProject &project);
    ~HostWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    EngineProject m_project;
    std::unique_ptr<EngineViewController> m_viewController;
};
