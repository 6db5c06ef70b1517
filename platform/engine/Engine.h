#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace engine {

class AudioSystem;
class EngineSystem;
class PreferenceStore;
class Resources;

struct EngineSettings {
    // A virtual clock advanced by `frameSeconds` per frame; otherwise the machine's clock.
    bool virtualClock = true;
    double frameSeconds = 1.0 / 60.0;
    DeviceProfile device = DeviceProfiles().front();
    // Where content is read from.
    std::filesystem::path resourceDirectory = KALO_SOURCE_RESOURCES;
    // Where the preference database lives; empty keeps preferences in memory for this run.
    std::filesystem::path dataDirectory;
};

// The frame loop and the facilities the game reads through it, and the world of objects that exist once
// per engine (the services' stand-ins among them). One engine runs at a time; plain objects that have no
// component to ask reach it through Engine::Current().
class Engine {
public:
    explicit Engine(const EngineSettings& settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Scene& GetScene() { return *m_scene; }
    Scheduler& GetScheduler() { return *m_scheduler; }
    FrameClock& Time() { return m_time; }
    const FrameClock& Time() const { return m_time; }
    Input& GetInput() { return m_input; }
    Screen& GetScreen() { return m_screen; }
    Resources& GetResources() { return *m_resources; }
    ComponentRegistry& GetComponentRegistry() { return m_registry; }
    AudioSystem& GetAudio() { return *m_audio; }
    // Opened on first use, in the data folder.
    PreferenceStore& GetPreferences();
    const EngineSettings& Settings() const { return m_settings; }
    World& GetWorld() { return m_world; }

    // A fresh copy of `source` in this engine's scene; errors are logged and returned.
    InstantiateResult Instantiate(const Template& source, const Placement& placement = {});

    // Systems are not owned; each removes itself before it goes away.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);
    void SetBackend(std::unique_ptr<Backend> backend);
    // Puts `clock` in place of the real-time clock, before the first frame; returns the one it replaces,
    // so that a new clock can read through the old one.
    std::unique_ptr<RealClock> ReplaceClock(std::unique_ptr<RealClock> clock);

    // One whole frame, in the documented order.
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until at least `seconds` of real time have passed on the engine's clock.
    void RunSeconds(double seconds);
    bool QuitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

private:
    void AdvanceRealTime();
    void AdvanceGameTime();
    void RunFixedSteps();
    template <class Tell>
    void TellSystems(Tell tell);

    EngineSettings m_settings;
    std::unique_ptr<RealClock> m_clock;
    FrameClock m_time;
    Input m_input;
    Screen m_screen;
    std::unique_ptr<Backend> m_backend;
    std::vector<EngineSystem*> m_systems;
    std::unique_ptr<Resources> m_resources;
    ComponentRegistry m_registry;
    std::unique_ptr<PreferenceStore> m_preferences;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<Scene> m_scene;
    World m_world;
    double m_lastRealSeconds = 0.0;
    bool m_quitRequested = false;
};

}  // namespace engine
