#include "platform/services/MainThreadCalls.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/FrameHook.h"

namespace services {

MainThreadCalls::MainThreadCalls() = default;
MainThreadCalls::~MainThreadCalls() = default;

bool MainThreadCalls::AfterFrames(int frames, std::function<void()> call) {
    return Add(frames, 0.0, std::move(call));
}

bool MainThreadCalls::AfterRealSeconds(double seconds, std::function<void()> call) {
    return Add(0, seconds, std::move(call));
}

bool MainThreadCalls::Add(int frames, double seconds, std::function<void()> call) {
    if (!engine::Engine::HasCurrent()) {
        engine::Log::Warning("services: an answer was asked for with no engine running; it will not come");
        return false;
    }
    if (!m_hook) {
        m_hook = std::make_unique<FrameHook>(engine::Engine::Current(), [this] { OnFrame(); });
    }
    const engine::Engine& engine = m_hook->GetEngine();
    m_calls.push_back({engine.Time().FrameCount() + static_cast<uint64_t>(frames > 0 ? frames : 1),
                       engine.Time().RealTime() + seconds, std::move(call)});
    return true;
}

void MainThreadCalls::OnFrame() {
    const engine::FrameClock& time = m_hook->GetEngine().Time();
    std::vector<Call> due;
    std::vector<Call> waiting;
    for (Call& call : m_calls) {
        const bool isDue = call.dueFrame <= time.FrameCount() && call.dueRealTime <= time.RealTime();
        (isDue ? due : waiting).push_back(std::move(call));
    }
    // A call may ask for more calls; those wait for a later frame.
    m_calls = std::move(waiting);
    for (Call& call : due) {
        call.run();
    }
}

}  // namespace services
