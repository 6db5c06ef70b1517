#pragma once

#include "platform/engine/EngineSystem.h"

namespace engine {
class Engine;
}  // namespace engine

namespace services {

// Drains the device bridge's UI thread at the start of every frame of `engine`. The app creates one
// next to the engine (and destroys it first), like the other engine systems.
class UiThreadPump final : public engine::EngineSystem {
public:
    explicit UiThreadPump(engine::Engine& engine);
    ~UiThreadPump() override;
    UiThreadPump(const UiThreadPump&) = delete;
    UiThreadPump& operator=(const UiThreadPump&) = delete;

    void OnFrameStart() override;

private:
    engine::Engine& m_engine;
};

}  // namespace services
