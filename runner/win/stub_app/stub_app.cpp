// A stand-in application library for building and checking the Windows host without Qt: its
// engine is one plain child window that paints the background and reports each frame.
//
// When ZANDREL_STUB_EVENTS names a file, each event the host gives it is appended there as one
// line, so a check run under Wine reads what the host did rather than its internals:
//   create <width> <height> <argument count> <each argument's UTF-8 as hex, or "-" when empty>
//   frame <root window visible 0/1> <x> <y> <width> <height> <dpi> <title as UTF-8 hex>
//   shown <root window visible 0/1>
//   destroy
#include "engine/view_class.h"
#include "engine/zandrel_engine.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

std::string hex(const std::string &bytes)
{
    if (bytes.empty())
        return "-";
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

void event(const std::string &line)
{
    const wchar_t *path = _wgetenv(L"ZANDREL_STUB_EVENTS");
    if (!path || !*path)
        return;
    if (FILE *file = _wfopen(path, L"ab")) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

std::string utf8(const wchar_t *text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string out(size - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

// The host's top-level window as it stands when a frame is reported.
void frameEvent(HWND view)
{
    const HWND root = GetAncestor(view, GA_ROOT);
    if (!root || root == view) {
        event("frame 0 0 0 0 0 0 -");
        return;
    }
    RECT outer{};
    GetWindowRect(root, &outer);
    wchar_t title[256] = {};
    GetWindowTextW(root, title, 256);
    char head[128];
    std::snprintf(head, sizeof head, "frame %d %ld %ld %ld %ld %u ", IsWindowVisible(root) ? 1 : 0, outer.left,
                  outer.top, outer.right - outer.left, outer.bottom - outer.top, GetDpiForWindow(root));
    event(head + hex(utf8(title)));
}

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
            frameEvent(window);
            callback(engine->nextFrameData);
            const HWND root = GetAncestor(window, GA_ROOT);
            event(root && root != window && IsWindowVisible(root) ? "shown 1" : "shown 0");
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

void *create(int width, int height, const char *, const char *const *arguments, int argumentCount)
{
    char head[64];
    std::snprintf(head, sizeof head, "create %d %d %d", width, height, argumentCount);
    std::string line = head;
    for (int i = 0; i < argumentCount; ++i) {
        line.append(1, ' ');
        line.append(hex(arguments[i] ? arguments[i] : ""));
    }
    event(line);
    static const bool registered = RegisterEngineViewClass(kViewClass, viewProcedure);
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
    event("destroy");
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
