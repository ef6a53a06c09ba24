#pragma once
// The engine's embedding interface. Plain C, so that the host needs neither Qt nor the
// engine's headers: the embedding library (zandrel_engine.dll, beside the executable)
// implements it by loading the application library, which carries the engine, from the
// data folder beside the executable.
#include <windows.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef ZANDREL_ENGINE_IMPLEMENTATION
#define ZANDREL_ENGINE_EXPORT __declspec(dllexport)
#else
#define ZANDREL_ENGINE_EXPORT __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Where the engine finds its files and what the application's entry receives. Paths are
// relative to the executable's folder; the embedding library never resolves them against
// the current directory.
typedef struct {
    const wchar_t *data_path;          // asset bundle and fonts
    const wchar_t *app_library_path;   // the application library
    const char *const *entry_arguments; // UTF-8
    int entry_argument_count;
} ZandrelEngineProject;

typedef struct ZandrelViewController_ *ZandrelViewControllerRef;
typedef struct ZandrelEngine_ *ZandrelEngineRef;
typedef struct ZandrelView_ *ZandrelViewRef;
typedef struct ZandrelPluginRegistrar_ *ZandrelPluginRegistrarRef;
typedef void (*ZandrelFrameCallback)(void *user_data);

// Null when the controller itself cannot be made ("Failed to create view controller." on
// standard error).
ZANDREL_ENGINE_EXPORT ZandrelViewControllerRef ZandrelViewControllerCreate(int width, int height, const ZandrelEngineProject *project);
// Removes the view and shuts the engine down.
ZANDREL_ENGINE_EXPORT void ZandrelViewControllerDestroy(ZandrelViewControllerRef controller);
ZANDREL_ENGINE_EXPORT ZandrelEngineRef ZandrelViewControllerGetEngine(ZandrelViewControllerRef controller);
ZANDREL_ENGINE_EXPORT ZandrelViewRef ZandrelViewControllerGetView(ZandrelViewControllerRef controller);
ZANDREL_ENGINE_EXPORT void ZandrelViewControllerForceRedraw(ZandrelViewControllerRef controller);
// True when the engine or a plugin consumed the message; *result then holds its answer.
ZANDREL_ENGINE_EXPORT bool ZandrelViewControllerHandleTopLevelWindowProc(ZandrelViewControllerRef controller, HWND window,
                                                                          UINT message, WPARAM wparam, LPARAM lparam,
                                                                          LRESULT *result);
ZANDREL_ENGINE_EXPORT HWND ZandrelViewGetHWND(ZandrelViewRef view);
// Called once, after the engine has drawn its next frame.
ZANDREL_ENGINE_EXPORT void ZandrelEngineSetNextFrameCallback(ZandrelEngineRef engine, ZandrelFrameCallback callback, void *user_data);
ZANDREL_ENGINE_EXPORT void ZandrelEngineReloadSystemFonts(ZandrelEngineRef engine);
ZANDREL_ENGINE_EXPORT ZandrelPluginRegistrarRef ZandrelEngineGetRegistrarForPlugin(ZandrelEngineRef engine, const char *registration_name);
// Switches on the engine's own implementation of the registrar's platform service.
ZANDREL_ENGINE_EXPORT void ZandrelPluginRegistrarEnableService(ZandrelPluginRegistrarRef registrar);
ZANDREL_ENGINE_EXPORT UINT ZandrelGetDpiForMonitor(HMONITOR monitor);
// Lines the library's own output streams up with the runtime's standard streams again.
ZANDREL_ENGINE_EXPORT void ZandrelResyncOutputStreams(void);

// What the application library exports for the embedding library, by the name below.
#define ZANDREL_ENGINE_API_VERSION 1u
#define ZANDREL_ENGINE_API_ENTRY "zandrel_engine_api"

typedef struct {
    uint32_t version;
    // Starts the engine with the application's entry and makes its view (a child window not
    // yet attached); null on failure.
    void *(*create)(int width, int height, const char *data_dir_utf8, const char *const *arguments, int argument_count);
    HWND (*view_window)(void *engine);
    bool (*handle_top_level_message)(void *engine, HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT *result);
    void (*force_redraw)(void *engine);
    void (*set_next_frame_callback)(void *engine, ZandrelFrameCallback callback, void *user_data);
    void (*reload_system_fonts)(void *engine);
    void (*enable_platform_service)(void *engine, const char *registration_name);
    void (*destroy)(void *engine);
} ZandrelEngineApi;

typedef const ZandrelEngineApi *(*ZandrelEngineApiEntry)(uint32_t version);

#ifdef __cplusplus
}
#endif
