#pragma once
// The platform plugins the host registers with the engine, in their fixed order.
#include <cstddef>
#include <span>

namespace host {

// What a plugin reaches the engine through.
class PluginRegistrar {
public:
    virtual ~PluginRegistrar() = default;
    // Switches on the engine's own implementation of the service this registrar was asked for.
    virtual void EnablePlatformService() = 0;
};

class PluginRegistry {
public:
    virtual ~PluginRegistry() = default;
    // May answer null when the engine offers nothing under that name.
    virtual PluginRegistrar *GetRegistrarForPlugin(const char *registrationName) = 0;
};

struct PlatformPlugin {
    const char *registrationName;
    void (*registerWithRegistrar)(PluginRegistrar *registrar);
};

std::span<const PlatformPlugin> PlatformPlugins();

// Asks for each plugin's registrar and registers the plugin with it, in table order, each once.
void RegisterPlatformPlugins(PluginRegistry &registry);

} // namespace host

// The push-messaging core kit cannot be had for this build; its entry keeps its place in the
// order and registers nothing. Exported from the Windows executable, where the kit would be
// linked in.
#ifdef _WIN32
extern "C" __declspec(dllexport) void PushCoreRegisterWithRegistrar(host::PluginRegistrar *registrar);
#else
extern "C" void PushCoreRegisterWithRegistrar(host::PluginRegistrar *registrar);
#endif
