#pragma once

#include <functional>

#include "platform/engine/EngineSystem.h"

namespace engine {
class Engine;
}  // namespace engine

namespace services {

// Runs a service's main-thread work at the start of every frame of the engine that owns the service,
// from the hook's making to its end.
class FrameHook final : public engine::EngineSystem {
public:
    FrameHook(engine::Engine& engine, std::function<void()> onFrame);
    ~FrameHook() override;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    engine::Engine& GetEngine() const { return m_engine; }

    void OnFrameStart() override;

private:
    engine::Engine& m_engine;
    std::function<void()> m_onFrame;
};

}  // namespace services
