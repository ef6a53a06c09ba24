// Stands in for the system's dwmapi.dll in the Wine check only (never in the bundle): Wine's own
// ignores the title bar's dark mode, so this one reports what the host asked for on the stand-in
// library's event file ("titlebar <attribute> <value>").
#include <windows.h>

#include <cstdio>
#include <cstdlib>

extern "C" __declspec(dllexport) HRESULT WINAPI DwmSetWindowAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size)
{
    const wchar_t *path = _wgetenv(L"ZANDREL_STUB_EVENTS");
    if (path && *path && value && size == sizeof(BOOL)) {
        if (FILE *file = _wfopen(path, L"ab")) {
            std::fprintf(file, "titlebar %lu %d\n", static_cast<unsigned long>(attribute), *static_cast<const BOOL *>(value));
            std::fclose(file);
        }
    }
    return S_OK;
}
