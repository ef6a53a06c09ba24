#include "app_library.h"

#include "host_config.h"

#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

std::filesystem::path ExecutableDirectory()
{
#ifdef _WIN32
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute())
        return {};
    return executable.parent_path();
#endif
}

std::filesystem::path ResolveInside(const std::filesystem::path &folder, const std::filesystem::path &part)
{
    if (folder.empty() || !folder.is_absolute() || part.empty())
        return {};
    if (part.is_absolute() || part.has_root_name() || part.has_root_directory())
        return {};
    for (const auto &element : part) {
        if (element == "..")
            return {};
    }
    return (folder / part).lexically_normal();
}

std::filesystem::path AppLibraryPath()
{
    const auto data = ResolveInside(ExecutableDirectory(), kDataFolder);
    return data.empty() ? data : ResolveInside(data, kAppLibraryFile);
}

LoadedLibrary::LoadedLibrary(LoadedLibrary &&other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
    , m_error(std::move(other.m_error))
{
}

LoadedLibrary &LoadedLibrary::operator=(LoadedLibrary &&other) noexcept
{
    m_handle = std::exchange(other.m_handle, nullptr);
    m_error = std::move(other.m_error);
    return *this;
}

LoadedLibrary LoadedLibrary::Load(const std::filesystem::path &file)
{
    LoadedLibrary library;
    if (file.empty() || !file.is_absolute()) {
        library.m_error = "not an absolute path: '" + file.string() + "'";
        return library;
    }
#ifdef _WIN32
    // The library's own dependencies are looked up from its folder first.
    library.m_handle = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library.m_handle)
        library.m_error = "cannot load '" + file.string() + "' (error " + std::to_string(GetLastError()) + ")";
#else
    // A name with a slash is opened as given; the search path is not consulted.
    int flags = RTLD_LAZY | RTLD_LOCAL;
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZD_ADDRESS_SANITIZER 1   // clang names it only this way
#endif
#endif
#if defined(RTLD_DEEPBIND) && !defined(__SANITIZE_ADDRESS__) && !defined(ZD_ADDRESS_SANITIZER)
    // The library and its dependencies look up symbols among themselves before the host's:
    // the library's many references to its own symbols then resolve at once instead of
    // failing through every library the host loaded first (a third of the start-up). The
    // host defines nothing the library uses, so no binding changes. The sanitizer runtime
    // refuses the flag.
    flags |= RTLD_DEEPBIND;
#endif
    library.m_handle = dlopen(file.c_str(), flags);
    if (!library.m_handle) {
        const char *reason = dlerror();
        library.m_error = reason ? reason : "cannot load '" + file.string() + "'";
    }
#endif
    return library;
}

void *LoadedLibrary::Symbol(const char *name) const
{
    if (!m_handle)
        return nullptr;
#ifdef _WIN32
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
#else
    return dlsym(m_handle, name);
#endif
}

} // namespace host
