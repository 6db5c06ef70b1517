#pragma once

#include "platform/engine/EngineSystem.h"

namespace engine {

class Engine;

// Drains the device bridge's UI thread at the start of every frame of `engine`. The app creates one
// next to the engine (and destroys it first), like the other engine systems.
class UiThreadPump final : public EngineSystem {
public:
    explicit UiThreadPump(Engine& engine);
    ~UiThreadPump() override;
    UiThreadPump(const UiThreadPump&) = delete;
    UiThreadPump& operator=(const UiThreadPump&) = delete;

    void OnFrameStart() override;

private:
    Engine& m_engine;
};

}  // namespace engine
