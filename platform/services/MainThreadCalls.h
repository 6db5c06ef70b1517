#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace services {

class FrameHook;

// A service's answers that are due later, run at the start of a frame of the engine that owns the
// service (the one current when the first is asked for): after a number of frames, or once real time
// has reached a moment.
class MainThreadCalls {
public:
    MainThreadCalls();
    ~MainThreadCalls();
    MainThreadCalls(const MainThreadCalls&) = delete;
    MainThreadCalls& operator=(const MainThreadCalls&) = delete;

    // At the earliest on the next frame. False (the call dropped, with a warning) when no engine runs.
    bool AfterFrames(int frames, std::function<void()> call);
    bool AfterRealSeconds(double seconds, std::function<void()> call);
    // Drops every call that has not run yet.
    void Clear() {
        m_calls.clear();
        m_earliestDue = std::numeric_limits<double>::infinity();
    }
    bool Empty() const { return m_calls.empty(); }

private:
    struct Call {
        uint64_t dueFrame;
        double dueRealTime;
        std::function<void()> run;
    };

    bool Add(int frames, double seconds, std::function<void()> call);
    void OnFrame();

    std::unique_ptr<FrameHook> m_hook;
    std::vector<Call> m_calls;
    // No call is due before this real time: a frame before it has nothing to look at.
    double m_earliestDue = std::numeric_limits<double>::infinity();
};

}  // namespace services
