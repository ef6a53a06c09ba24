#pragma once
// The engine project: the folder the engine takes its files from and the arguments the
// application's entry receives. A value; the host window keeps its own copy.
#include "engine/zandrel_engine.h"

#include <string>
#include <vector>

class EngineProject {
public:
    explicit EngineProject(const std::wstring &folder)
        : m_dataPath(folder)
        , m_appLibraryPath(folder + L"\\app.dll")
    {
    }

    void set_entry_arguments(std::vector<std::string> arguments) { m_entryArguments = std::move(arguments); }
    const std::vector<std::string> &entry_arguments() const { return m_entryArguments; }
    const std::wstring &data_path() const { return m_dataPath; }
    const std::wstring &app_library_path() const { return m_appLibraryPath; }

private:
    std::wstring m_dataPath;
    std::wstring m_appLibraryPath;
    std::vector<std::string> m_entryArguments;
};
