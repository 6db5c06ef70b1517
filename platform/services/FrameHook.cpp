/*
 * Registers itself with the engine for exactly its own lifetime and forwards each frame start to
 * the callback, so the engine must outlive it.
 */
#include "platform/services/FrameHook.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace services {

FrameHook::FrameHook(engine::Engine& engine, std::function<void()> onFrame)
    : m_engine(engine), m_onFrame(std::move(onFrame)) {
    m_engine.AddSystem(*this);
}

FrameHook::~FrameHook() {
    m_engine.RemoveSystem(*this);
}

void FrameHook::OnFrameStart() {
    m_onFrame();
}

}  // namespace services
