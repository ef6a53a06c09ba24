// A stand-in application library for building and checking the Windows host without Qt: its
// engine is one plain child window that paints the background and reports each frame.
#include "engine/zandrel_engine.h"

#include <set>
#include <string>

namespace {

constexpr const wchar_t kViewClass[] = L"ZANDREL_STUB_VIEW";
constexpr UINT kFrameDrawn = WM_APP + 1;

struct StubEngine {
    HWND view = nullptr;
    ZandrelFrameCallback nextFrame = nullptr;
    void *nextFrameData = nullptr;
    std::set<std::string> services;
};

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    auto *engine = reinterpret_cast<StubEngine *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC context = BeginPaint(window, &paint);
        FillRect(context, &paint.rcPaint, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        EndPaint(window, &paint);
        return 0;
    }
    case kFrameDrawn:
        if (engine && engine->nextFrame) {
            const auto callback = engine->nextFrame;
            engine->nextFrame = nullptr;
            callback(engine->nextFrameData);
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

void *create(int width, int height, const char *, const char *const *, int)
{
    static const bool registered = [] {
        WNDCLASSW description{};
        description.lpfnWndProc = viewProcedure;
        description.hInstance = GetModuleHandleW(nullptr);
        description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        description.lpszClassName = kViewClass;
        return RegisterClassW(&description) != 0;
    }();
    if (!registered)
        return nullptr;
    auto *engine = new StubEngine;
    // Parked under the message-only window until the host adopts it.
    engine->view = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!engine->view) {
        delete engine;
        return nullptr;
    }
    SetWindowLongPtrW(engine->view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(engine));
    return engine;
}

HWND viewWindow(void *engine)
{
    return static_cast<StubEngine *>(engine)->view;
}

bool handleTopLevelMessage(void *, HWND, UINT, WPARAM, LPARAM, LRESULT *)
{
    return false;
}

void forceRedraw(void *engine)
{
    auto *stub = static_cast<StubEngine *>(engine);
    RedrawWindow(stub->view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PostMessageW(stub->view, kFrameDrawn, 0, 0);
}

void setNextFrameCallback(void *engine, ZandrelFrameCallback callback, void *userData)
{
    auto *stub = static_cast<StubEngine *>(engine);
    stub->nextFrame = callback;
    stub->nextFrameData = userData;
}

void reloadSystemFonts(void *) {}

void enablePlatformService(void *engine, const char *name)
{
    static_cast<StubEngine *>(engine)->services.insert(name);
}

void destroy(void *engine)
{
    auto *stub = static_cast<StubEngine *>(engine);
    DestroyWindow(stub->view);
    delete stub;
}

constexpr ZandrelEngineApi kApi{
    ZANDREL_ENGINE_API_VERSION, create, viewWindow, handleTopLevelMessage, forceRedraw, setNextFrameCallback,
    reloadSystemFonts, enablePlatformService, destroy,
};

} // namespace

extern "C" __declspec(dllexport) const ZandrelEngineApi *zandrel_engine_api(uint32_t version)
{
    return version == ZANDREL_ENGINE_API_VERSION ? &kApi : nullptr;
}
