// The Windows host executable: prepares the process, opens the window that carries the
// engine and pumps the message loop until it is closed.
#include "common/entry_arguments.h"
#include "common/host_config.h"
#include "engine/zandrel_engine.h"
#include "engine_project.h"
#include "host_window.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

void OpenDebugConsole()
{
    if (!AllocConsole())
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    ZandrelResyncOutputStreams();
}

std::vector<std::string> CollectEntryArguments()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> entryArguments;
    // The first is the program's own path.
    for (int i = 1; i < count; ++i)
        entryArguments.push_back(host::ToUtf8(arguments[i]));
    LocalFree(arguments);
    return entryArguments;
}

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int)
{
    // Libraries loaded from here on (the application's and what it pulls in) are never looked
    // up in the current directory.
    SetDllDirectoryW(L"");

    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        OpenDebugConsole();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineProject project(L"data");
    project.set_entry_arguments(CollectEntryArguments());

    HostWindow window(project);
    if (!window.OpenWindow(host::kWindowTitleWide, host::kWindowOrigin, host::kWindowSize))
        return host::kExitWindowFailed;
    window.SetExitOnClose(true);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    return host::kExitOk;
}
