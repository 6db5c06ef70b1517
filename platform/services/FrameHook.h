#pragma once

#include <functional>

#include "platform/engine/EngineSystem.h"

namespace engine {

class Engine;

// Runs a process-wide service's main-thread work at the start of every frame of one engine. Lets go of
// the engine when either goes first, so a service outliving its engine holds nothing that dangles.
class FrameHook final : public EngineSystem {
public:
    FrameHook(Engine& engine, std::function<void()> onFrame);
    ~FrameHook() override;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;

    // Null once the engine is gone.
    Engine* GetEngine() const { return m_engine; }

    void OnFrameStart() override;
    void OnEngineShutdown() override;

private:
    Engine* m_engine;
    std::function<void()> m_onFrame;
};

}  // namespace engine
