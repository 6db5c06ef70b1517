#pragma once

#include <functional>

#include "platform/engine/EngineSystem.h"

namespace engine {

class Engine;

// Runs a service's main-thread work at the start of every frame of the engine that owns the service,
// from the hook's making to its end.
class FrameHook final : public EngineSystem {
public:
    FrameHook(Engine& engine, std::function<void()> onFrame);
    ~FrameHook() override;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    Engine& GetEngine() const { return m_engine; }

    void OnFrameStart() override;

private:
    Engine& m_engine;
    std::function<void()> m_onFrame;
};

}  // namespace engine
