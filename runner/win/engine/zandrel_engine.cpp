// The embedding library: finds the application library beside the executable, asks it for
// its engine and hands the host opaque handles to it.
#define ZANDREL_ENGINE_IMPLEMENTATION
#include "zandrel_engine.h"

#include "common/app_library.h"
#include "common/entry_arguments.h"

#include <cstdio>
#include <iostream>
#include <list>
#include <memory>
#include <string>

// Keeps its own copy of the name, which is sent to the engine when the service is switched on.
struct ZandrelPluginRegistrar_ {
    ZandrelViewController_ *controller;
    std::string name;
};

// A handle that leads back to its controller, so a C function given only the engine can reach both
// the function table and the engine pointer.
struct ZandrelEngine_ {
    ZandrelViewController_ *controller;
};

struct ZandrelView_ {
    ZandrelViewController_ *controller;
};

// Owns everything the host holds handles to. The engine and view handles are members that store
// this object's address, so the controller must stay where it was created, and the handles end
// with it.
struct ZandrelViewController_ {
    const ZandrelEngineApi *api = nullptr;
    void *engine = nullptr;
    ZandrelEngine_ engineHandle{this};
    ZandrelView_ viewHandle{this};
    // A list keeps its elements in place as it grows, so registrar pointers already handed out
    // stay valid when more are added.
    std::list<ZandrelPluginRegistrar_> registrars;
};

namespace {

// Loaded once and kept: the engine's code runs until the process ends.
const ZandrelEngineApi *engineApi(const std::filesystem::path &libraryPath)
{
    static host::LoadedLibrary library;
    static const ZandrelEngineApi *api = nullptr;
    // After the first success the path is no longer looked at: every later controller shares the
    // same table.
    if (api)
        return api;
    // A failed load is tried again on the next call. A library that loaded but offered no usable
    // table is kept, and only its entry is asked again.
    if (!library.IsLoaded()) {
        library = host::LoadedLibrary::Load(libraryPath);
        if (!library.IsLoaded()) {
            std::fprintf(stderr, "%s\n", library.Error().c_str());
            return nullptr;
        }
    }
    const auto entry = reinterpret_cast<ZandrelEngineApiEntry>(library.Symbol(ZANDREL_ENGINE_API_ENTRY));
    const ZandrelEngineApi *offered = entry ? entry(ZANDREL_ENGINE_API_VERSION) : nullptr;
    // The version is compared before any function pointer is used, because the layout of the rest
    // of the table depends on it.
    if (!offered || offered->version != ZANDREL_ENGINE_API_VERSION)
        return nullptr;
    api = offered;
    return api;
}

ZandrelViewControllerRef createController(int width, int height, const ZandrelEngineProject *project)
{
    if (!project || !project->data_path || !project->app_library_path)
        return nullptr;
    const auto folder = host::ExecutableDirectory();
    const auto data = host::ResolveInside(folder, project->data_path);
    const auto library = host::ResolveInside(folder, project->app_library_path);
    // An empty path means the folder is unknown or the project's path broke the rules of
    // ResolveInside; nothing is loaded then.
    if (data.empty() || library.empty())
        return nullptr;
    const ZandrelEngineApi *api = engineApi(library);
    if (!api)
        return nullptr;
    const std::string dataUtf8 = host::ToUtf8(data.c_str());
    auto controller = std::make_unique<ZandrelViewController_>();
    controller->api = api;
    controller->engine = api->create(width, height, dataUtf8.c_str(), project->entry_arguments, project->entry_argument_count);
    // Without an engine there is nothing to destroy, so the unique_ptr just frees the controller.
    if (!controller->engine)
        return nullptr;
    // Ownership passes to the caller, who gives it back through ZandrelViewControllerDestroy.
    return controller.release();
}

} // namespace

extern "C" {

ZandrelViewControllerRef ZandrelViewControllerCreate(int width, int height, const ZandrelEngineProject *project)
{
    ZandrelViewControllerRef controller = createController(width, height, project);
    if (!controller)
        std::fprintf(stderr, "Failed to create view controller.\n");
    return controller;
}

void ZandrelViewControllerDestroy(ZandrelViewControllerRef controller)
{
    if (!controller)
        return;
    // The engine goes first, while the controller still holds the table and pointer needed to
    // reach it. Engine, view and registrar handles taken from this controller are invalid
    // afterwards.
    controller->api->destroy(controller->engine);
    delete controller;
}

ZandrelEngineRef ZandrelViewControllerGetEngine(ZandrelViewControllerRef controller)
{
    return controller ? &controller->engineHandle : nullptr;
}

// Gives the view handle only while the engine reports a window, so null can mean a controller
// without a view.
ZandrelViewRef ZandrelViewControllerGetView(ZandrelViewControllerRef controller)
{
    return controller && controller->api->view_window(controller->engine) ? &controller->viewHandle : nullptr;
}

void ZandrelViewControllerForceRedraw(ZandrelViewControllerRef controller)
{
    if (controller)
        controller->api->force_redraw(controller->engine);
}

bool ZandrelViewControllerHandleTopLevelWindowProc(ZandrelViewControllerRef controller, HWND window, UINT message,
                                                   WPARAM wparam, LPARAM lparam, LRESULT *result)
{
    if (!controller || !result)
        return false;
    return controller->api->handle_top_level_message(controller->engine, window, message, wparam, lparam, result);
}

// The window is asked from the engine on each call and not cached here.
HWND ZandrelViewGetHWND(ZandrelViewRef view)
{
    return view ? view->controller->api->view_window(view->controller->engine) : nullptr;
}

void ZandrelEngineSetNextFrameCallback(ZandrelEngineRef engine, ZandrelFrameCallback callback, void *user_data)
{
    if (engine)
        engine->controller->api->set_next_frame_callback(engine->controller->engine, callback, user_data);
}

void ZandrelEngineReloadSystemFonts(ZandrelEngineRef engine)
{
    if (engine)
        engine->controller->api->reload_system_fonts(engine->controller->engine);
}

// Each call adds a new registrar, even for a name used before, and it lives as long as the
// controller. The name is not checked here; it reaches the engine only when the service is
// enabled.
ZandrelPluginRegistrarRef ZandrelEngineGetRegistrarForPlugin(ZandrelEngineRef engine, const char *registration_name)
{
    if (!engine || !registration_name)
        return nullptr;
    auto &registrars = engine->controller->registrars;
    registrars.push_back({engine->controller, registration_name});
    return &registrars.back();
}

void ZandrelPluginRegistrarEnableService(ZandrelPluginRegistrarRef registrar)
{
    if (registrar)
        registrar->controller->api->enable_platform_service(registrar->controller->engine, registrar->name.c_str());
}

UINT ZandrelGetDpiForMonitor(HMONITOR monitor)
{
    // Per-monitor DPI exists from Windows 8.1 on; older systems answer with the desktop's.
    using GetDpiForMonitorFunction = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    // Looked up once, on the first call. The module is never freed, so the function pointer stays
    // valid, and the search is limited to the system folder.
    static const auto getDpiForMonitor = [] {
        HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return shcore ? reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void (*)()>(GetProcAddress(shcore, "GetDpiForMonitor"))) : nullptr;
    }();
    UINT dpiX = 0;
    UINT dpiY = 0;
    constexpr int kEffectiveDpi = 0;
    if (monitor && getDpiForMonitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) && dpiX)
        return dpiX;
    // Also reached for a null monitor or a failed query. If the desktop gives no DPI either, the
    // answer is 96, so callers never get zero.
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

void ZandrelResyncOutputStreams(void)
{
    std::ios::sync_with_stdio();
}

} // extern "C"
