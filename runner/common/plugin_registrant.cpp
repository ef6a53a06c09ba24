/*
 * Holds the fixed table of platform plugins and walks it to register them. For each entry the
 * registry is asked for a registrar by name, and the result goes straight to the entry's function,
 * which either switches the service on or does nothing.
 */
#include "plugin_registrant.h"

#include <array>

extern "C" void PushCoreRegisterWithRegistrar(host::PluginRegistrar *)
{
    // Inert: the application makes no call to it on the desktop.
}

namespace host {

namespace {

// The engine itself carries these services; registering turns them on for this engine.
void registerEngineService(PluginRegistrar *registrar)
{
    // The registry may answer null for a name; that service then stays off and the loop goes on to
    // the next plugin.
    if (registrar)
        registrar->EnablePlatformService();
}

// The entries can share one function because the registrar already stands for the name it was
// requested under.
constexpr std::array kPlugins{
    PlatformPlugin{"deep_link_reception", registerEngineService},
    PlatformPlugin{"audio_player", registerEngineService},
    PlatformPlugin{"connectivity_state", registerEngineService},
    PlatformPlugin{"file_picking", registerEngineService},
    PlatformPlugin{"push_messaging_core", PushCoreRegisterWithRegistrar},
    PlatformPlugin{"credential_store", registerEngineService},
    PlatformPlugin{"local_time_zone", registerEngineService},
    PlatformPlugin{"location_service", registerEngineService},
    PlatformPlugin{"system_hotkeys", registerEngineService},
    PlatformPlugin{"local_user_auth", registerEngineService},
    PlatformPlugin{"permission_requests", registerEngineService},
    PlatformPlugin{"printing_pdf", registerEngineService},
    PlatformPlugin{"audio_recording", registerEngineService},
    PlatformPlugin{"display_information", registerEngineService},
    PlatformPlugin{"share_sheet", registerEngineService},
    PlatformPlugin{"url_launching", registerEngineService},
    PlatformPlugin{"window_management", registerEngineService},
};

} // namespace

// The span views a table with static lifetime, so callers may keep it.
std::span<const PlatformPlugin> PlatformPlugins()
{
    return kPlugins;
}

void RegisterPlatformPlugins(PluginRegistry &registry)
{
    for (const auto &plugin : kPlugins)
        plugin.registerWithRegistrar(registry.GetRegistrarForPlugin(plugin.registrationName));
}

} // namespace host
