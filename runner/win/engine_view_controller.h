/*
 * Two classes share one engine handle: EngineViewController obtains it and ends its life, while
 * EnginePluginRegistry borrows it to hand out a registrar for a plugin name. The registry must
 * therefore not be used after the controller is gone.
 */
#pragma once
// Owns the engine and its view through the embedding interface.
#include "engine/zandrel_engine.h"
#include "engine_project.h"

#include "common/plugin_registrant.h"

#include <functional>
#include <list>
#include <optional>

class EngineViewController {
public:
    EngineViewController(int width, int height, const EngineProject &project);
    ~EngineViewController();
    // A copy would destroy the same controller a second time, and the engine is given this
    // object's address for the frame callback.
    EngineViewController(const EngineViewController &) = delete;
    EngineViewController &operator=(const EngineViewController &) = delete;

    // Both are null when creation failed.
    ZandrelEngineRef engine() const { return m_engine; }
    ZandrelViewRef view() const { return m_view; }
    HWND viewWindow() const;

    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void ForceRedraw();
    void SetNextFrameCallback(std::function<void()> callback);
    void ReloadSystemFonts();

private:
    // The one handle the destructor destroys; the other two are obtained from it.
    ZandrelViewControllerRef m_controller = nullptr;
    ZandrelEngineRef m_engine = nullptr;
    ZandrelViewRef m_view = nullptr;
    std::function<void()> m_nextFrame;
};

// The engine as the registry the plugins register with.
class EnginePluginRegistry : public host::PluginRegistry {
public:
    explicit EnginePluginRegistry(ZandrelEngineRef engine)
        : m_engine(engine)
    {
    }
    host::PluginRegistrar *GetRegistrarForPlugin(const char *registrationName) override;

private:
    class Registrar : public host::PluginRegistrar {
    public:
        explicit Registrar(ZandrelPluginRegistrarRef registrar)
            : m_registrar(registrar)
        {
        }
        void EnablePlatformService() override { ZandrelPluginRegistrarEnableService(m_registrar); }

    private:
        ZandrelPluginRegistrarRef m_registrar;
    };

    ZandrelEngineRef m_engine;
    // A list keeps its elements in place as it grows, so registrars already handed out stay valid
    // until the registry is destroyed.
    std::list<Registrar> m_registrars;
};
