#pragma once
// Loads libraries only from a folder named by an absolute path, never through the current
// directory or the loader's search path, so a library planted where the program is started
// from cannot be picked up.
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// The folder of the running executable, or an empty path when it cannot be told.
std::filesystem::path ExecutableDirectory();

// `folder` must be absolute and `relative` a plain relative path without "..": returns the
// joined path, or an empty path when either rule is broken.
std::filesystem::path ResolveInside(const std::filesystem::path &folder, const std::filesystem::path &relative);

// data/<application library> beside the executable, or an empty path.
std::filesystem::path AppLibraryPath();

class LoadedLibrary {
public:
    LoadedLibrary() = default;
    LoadedLibrary(LoadedLibrary &&other) noexcept;
    LoadedLibrary &operator=(LoadedLibrary &&other) noexcept;
    LoadedLibrary(const LoadedLibrary &) = delete;
    LoadedLibrary &operator=(const LoadedLibrary &) = delete;
    // The library stays mapped: code it handed out (widgets, callbacks) may outlive this
    // object until the process ends.
    ~LoadedLibrary() = default;

    // Refuses any path that is not absolute.
    static LoadedLibrary Load(const std::filesystem::path &file);

    bool IsLoaded() const { return m_handle != nullptr; }
    void *Symbol(const char *name) const;
    const std::string &Error() const { return m_error; }

private:
    void *m_handle = nullptr;
    std::string m_error;
};

} // namespace host
