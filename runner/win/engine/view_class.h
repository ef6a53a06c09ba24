#pragma once
// The window class of an engine's view, registered once per process by whichever library makes
// views (the application library, or the stand-in).
#include <windows.h>

inline bool RegisterEngineViewClass(const wchar_t *className, WNDPROC procedure)
{
    WNDCLASSW description{};
    description.lpfnWndProc = procedure;
    description.hInstance = GetModuleHandleW(nullptr);
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = className;
    return RegisterClassW(&description) != 0;
}
