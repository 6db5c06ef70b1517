/*
 * Runs the frame loop and owns what it drives: clock, input, scene, scheduler, audio and backend.
 * RunFrame is the central path: it measures real time into m_time, applies queued input, derives
 * game time from both, then goes through fixed steps, updates, rendering and destruction.
 * Registered systems are told at set points between the scene's phases. The constructor publishes
 * the engine in g_current, which Engine::Current() hands out until the destructor withdraws it.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/EngineComponents.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Resources.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Guards the accumulator against 0.02 not being exact in binary.
constexpr double kFixedStepTolerance = 1e-9;
}  // namespace

Engine::Engine(const EngineSettings& settings)
    : m_settings(settings),
      m_screen(settings.device),
      m_backend(std::make_unique<HeadlessBackend>()),
      m_resources(std::make_unique<Resources>(settings.resourceDirectory)) {
    if (settings.virtualClock) {
        m_clock = std::make_unique<VirtualClock>(settings.frameSeconds);
    } else {
        m_clock = std::make_unique<SystemClock>();
    }
    if (g_current != nullptr) {
        Log::Error("a second engine was created while one runs; the newest one is now current");
    }
    // From here Engine::Current() returns this engine, although m_audio, m_scheduler and m_scene
    // stay null until the lines below have made them.
    g_current = this;
    RegisterEngineComponents(m_registry);
    m_audio = std::make_unique<AudioSystem>(*this);
    m_scheduler = std::make_unique<Scheduler>(m_time);
    m_scene = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
    m_scene->Clear();
    // After the scene's last hooks, which may still use a service; the services' own systems go with them.
    m_world.Clear();
    // After the scene's last hooks, which may still use a system.
    TellSystems([](EngineSystem& system) { system.OnEngineShutdown(); });
    m_scene.reset();
    m_scheduler.reset();
    m_audio.reset();
    // When a newer engine has taken over, g_current already points to that one and must stay. An
    // older engine does not become current again.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine& Engine::Current() {
    if (g_current == nullptr) {
        Log::Error("Engine::Current() called with no engine running");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

PreferenceStore& Engine::GetPreferences() {
    if (!m_preferences) {
        m_preferences = std::make_unique<PreferenceStore>(
            m_settings.dataDirectory.empty() ? std::filesystem::path()
                                             : m_settings.dataDirectory / PreferenceStore::kFileName);
    }
    return *m_preferences;
}

InstantiateResult Engine::Instantiate(const Template& source, const Placement& placement) {
    return source.Instantiate(*m_scene, m_registry, *m_resources, placement);
}

void Engine::AddSystem(EngineSystem& system) {
    m_systems.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) {
    m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), &system), m_systems.end());
}

template <class Tell>
void Engine::TellSystems(Tell tell) {
    // A system told may add or remove others: those there when it began are told, unless removed since.
    const std::vector<EngineSystem*> systems = m_systems;
    for (EngineSystem* system : systems) {
        // Compares pointers only, so a system that an earlier one removed and destroyed during
        // this pass is not dereferenced.
        if (std::find(m_systems.begin(), m_systems.end(), system) != m_systems.end()) {
            tell(*system);
        }
    }
}

void Engine::SetBackend(std::unique_ptr<Backend> backend) {
    // Null selects the headless backend, so RunFrame can use m_backend unchecked.
    m_backend = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

std::unique_ptr<RealClock> Engine::ReplaceClock(std::unique_ptr<RealClock> clock) {
    return std::exchange(m_clock, std::move(clock));
}

void Engine::AdvanceRealTime() {
    m_clock->Tick();
    const double now = m_clock->Seconds();
    // A clock that steps back yields 0, and a stall of 2 s counts as 1/3 s. The unclamped reading
    // is stored next, so the cut-off part is lost rather than carried into the following frame.
    const double realDelta = std::clamp(now - m_lastRealSeconds, 0.0, FrameClock::kMaxFrameDelta);
    m_lastRealSeconds = now;
    m_time.m_unscaledDelta = realDelta;
    m_time.m_realTime += realDelta;
    ++m_time.m_frameCount;
}

void Engine::AdvanceGameTime() {
    // In the background the game stands still, whatever its time scale, from the frame that hears of it.
    const double scale = m_input.ApplicationPaused() ? 0.0 : m_time.m_timeScale;
    m_time.m_delta = m_time.m_unscaledDelta * scale;
    m_time.m_time += m_time.m_delta;
    m_time.m_fixedAccumulator += m_time.m_delta;
}

void Engine::RunFixedSteps() {
    const double step = m_time.m_fixedDelta;
    int steps = 0;
    // With steps of 0.02 s and frames of 1/60 s, the first frame leaves 0.0167 and runs no step;
    // the second reaches 0.0333, runs one and keeps 0.0133. A frame of 1/3 s would need 16 steps,
    // so it runs 8 and loses the rest.
    while (m_time.m_fixedAccumulator + kFixedStepTolerance >= step) {
        if (steps == FrameClock::kMaxFixedStepsPerFrame) {
            // Too far behind: drop the backlog rather than spiral.
            m_time.m_fixedAccumulator = 0.0;
            break;
        }
        m_time.m_fixedAccumulator -= step;
        // While this is set, FrameClock::DeltaTime() returns the fixed step instead of the frame's
        // delta.
        m_time.m_inFixedStep = true;
        m_scene->RunFixedUpdates();
        TellSystems([this](EngineSystem& system) { system.OnFixedStep(m_time.m_fixedDelta); });
        m_time.m_inFixedStep = false;
        ++steps;
    }
}

void Engine::RunFrame() {
    AdvanceRealTime();
    if (!m_backend->PollEvents(m_input)) {
        m_quitRequested = true;
    }
    // Must precede AdvanceGameTime, which reads the pause state set here. A failed poll above only
    // records the quit; the frame still runs to its end.
    m_input.ApplyQueuedEvents();
    AdvanceGameTime();
    if (m_input.ApplicationPauseChanged()) {
        m_scene->NotifyApplicationPause(m_input.ApplicationPaused());
    }
    TellSystems([](EngineSystem& system) { system.OnFrameStart(); });
    RunFixedSteps();
    m_scene->RunStarts();
    m_scene->RunUpdates();
    m_scheduler->RunDue();
    m_scene->RunLateUpdates();
    TellSystems([](EngineSystem& system) { system.OnRender(); });
    m_backend->Present();
    m_scheduler->RunEndOfFrame();
    m_scene->RunDestruction();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

void Engine::RunSeconds(double seconds) {
    // The tolerance keeps rounding from costing an extra frame: 60 frames of 1/60 s may sum to
    // slightly under 1.
    const double end = m_time.RealTime() + seconds - kFixedStepTolerance;
    while (m_time.RealTime() < end) {
        RunFrame();
    }
}

}  // namespace engine
