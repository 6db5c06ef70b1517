#pragma once

namespace engine {

// A facility the frame loop drives besides the components: physics, UI pointer routing, audio,
// rendering. Each overrides the phases it takes part in.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After input is sampled, before the fixed steps.
    virtual void OnFrameStart() {}
    // Inside each fixed step, after the components' fixed updates.
    virtual void OnFixedStep(float /*fixedDelta*/) {}
    // After the late updates.
    virtual void OnRender() {}
    // The engine is being destroyed; a system that outlives it must forget it here.
    virtual void OnEngineShutdown() {}
};

}  // namespace engine
