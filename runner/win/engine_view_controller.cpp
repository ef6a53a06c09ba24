/*
 * Wraps the embedding interface's handles in one object. The constructor describes the project to
 * the engine and takes the engine and view handles from the resulting controller; later calls pass
 * window messages, redraws and font reloads on to them.
 */
#include "engine_view_controller.h"

#include <utility>

EngineViewController::EngineViewController(int width, int height, const EngineProject &project)
{
    std::vector<const char *> arguments;
    // Only pointers are collected here, so the project's strings must stay alive at least until
    // ZandrelViewControllerCreate returns.
    for (const auto &argument : project.entry_arguments())
        arguments.push_back(argument.c_str());
    ZandrelEngineProject description{};
    description.data_path = project.data_path().c_str();
    description.app_library_path = project.app_library_path().c_str();
    description.entry_arguments = arguments.data();
    description.entry_argument_count = static_cast<int>(arguments.size());
    m_controller = ZandrelViewControllerCreate(width, height, &description);
    if (!m_controller)
        return;
    m_engine = ZandrelViewControllerGetEngine(m_controller);
    m_view = ZandrelViewControllerGetView(m_controller);
}

EngineViewController::~EngineViewController()
{
    if (m_controller)
        ZandrelViewControllerDestroy(m_controller);
}

HWND EngineViewController::viewWindow() const
{
    return ZandrelViewGetHWND(m_view);
}

std::optional<LRESULT> EngineViewController::HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    LRESULT result = 0;
    // A result of 0 is a valid answer, so an unhandled message is reported as nullopt and the
    // caller knows to go on with its own handling.
    if (m_controller && ZandrelViewControllerHandleTopLevelWindowProc(m_controller, window, message, wparam, lparam, &result))
        return result;
    return std::nullopt;
}

void EngineViewController::ForceRedraw()
{
    ZandrelViewControllerForceRedraw(m_controller);
}

void EngineViewController::SetNextFrameCallback(std::function<void()> callback)
{
    m_nextFrame = std::move(callback);
    ZandrelEngineSetNextFrameCallback(
        m_engine,
        [](void *self) {
            auto *controller = static_cast<EngineViewController *>(self);
            // The slot is emptied before the callback runs, so it runs once, and a callback that
            // sets a successor does not have it wiped afterwards.
            if (controller->m_nextFrame)
                std::exchange(controller->m_nextFrame, nullptr)();
        },
        this);
}

void EngineViewController::ReloadSystemFonts()
{
    ZandrelEngineReloadSystemFonts(m_engine);
}

host::PluginRegistrar *EnginePluginRegistry::GetRegistrarForPlugin(const char *registrationName)
{
    ZandrelPluginRegistrarRef registrar = ZandrelEngineGetRegistrarForPlugin(m_engine, registrationName);
    if (!registrar)
        return nullptr;
    return &m_registrars.emplace_back(registrar);
}
