/*
 * Stays registered with the engine for its whole lifetime and drains the UI thread's queue at
 * frame start, so the engine must outlive it.
 */
#include "platform/services/UiThreadPump.h"

#include "platform/engine/Engine.h"
#include "platform/services/DeviceBridge.h"

namespace services {

UiThreadPump::UiThreadPump(engine::Engine& engine) : m_engine(engine) {
    m_engine.AddSystem(*this);
}

UiThreadPump::~UiThreadPump() {
    m_engine.RemoveSystem(*this);
}

void UiThreadPump::OnFrameStart() {
    DeviceBridge::Instance().GetUiThread().RunPending();
}

}  // namespace services
