#pragma once
// What both hosts agree on: the window they open, where they find the application and how
// they end. Free of Qt and of any platform header, so the Windows host can share it.
#include <cstdint>

namespace host {

// Logical pixels at 96 DPI.
struct WindowPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct WindowSize {
    int32_t width = 0;
    int32_t height = 0;
};

inline constexpr char kWindowTitleUtf8[] = "Zivezov Idar";
// What the application object is named (settings folders, the credential store's service).
inline constexpr char kApplicationName[] = "zandrel";
inline constexpr char kOrganizationName[] = "Zivezov";
inline constexpr char kApplicationVersion[] = "2.0.0+11";
inline constexpr wchar_t kWindowTitleWide[] = L"Zivezov Idar";
inline constexpr WindowPoint kWindowOrigin{10, 10};
inline constexpr WindowSize kWindowSize{1280, 720};

// The folder beside the executable that holds the application library and its assets.
inline constexpr char kDataFolder[] = "data";
#ifdef _WIN32
inline constexpr char kAppLibraryFile[] = "app.dll";
#else
inline constexpr char kAppLibraryFile[] = "libapp.so";
#endif

// The only two exit codes the host itself produces.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWindowFailed = 1;

} // namespace host
