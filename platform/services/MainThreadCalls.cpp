/*
 * Holds callbacks until both their frame and their real time have come, then runs them from a
 * per-frame hook. Add creates the hook on first use and stores the call; OnFrame splits the stored
 * calls into due and waiting and runs the due ones in the order they were added.
 */
#include "platform/services/MainThreadCalls.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/FrameHook.h"

namespace services {

MainThreadCalls::MainThreadCalls() = default;
// Defined here because destroying the unique_ptr needs the complete FrameHook, which the header
// only declares.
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
    // Later calls are timed by the engine the hook was made for, even if another one is current by
    // then.
    const engine::Engine& engine = m_hook->GetEngine();
    const double dueRealTime = engine.Time().RealTime() + seconds;
    m_earliestDue = std::min(m_earliestDue, dueRealTime);
    // At least one frame is added, so a call asked for in frame 10 with 0 frames is due in frame
    // 11.
    m_calls.push_back({engine.Time().FrameCount() + static_cast<uint64_t>(frames > 0 ? frames : 1),
                       dueRealTime, std::move(call)});
    return true;
}

void MainThreadCalls::OnFrame() {
    const engine::FrameClock& time = m_hook->GetEngine().Time();
    const auto isDue = [&time](const Call& call) {
        return call.dueFrame <= time.FrameCount() && call.dueRealTime <= time.RealTime();
    };
    // Most frames have nothing due: the answers wait seconds, and some never come.
    if (time.RealTime() < m_earliestDue || std::none_of(m_calls.begin(), m_calls.end(), isDue)) {
        return;
    }
    std::vector<Call> due;
    std::vector<Call> waiting;
    // Rebuilt from the waiting calls before any due call runs, so that an Add made by one of them
    // lowers the finished value.
    m_earliestDue = std::numeric_limits<double>::infinity();
    for (Call& call : m_calls) {
        if (isDue(call)) {
            due.push_back(std::move(call));
        } else {
            m_earliestDue = std::min(m_earliestDue, call.dueRealTime);
            waiting.push_back(std::move(call));
        }
    }
    // A call may ask for more calls; those wait for a later frame.
    m_calls = std::move(waiting);
    for (Call& call : due) {
        call.run();
    }
}

}  // namespace services
