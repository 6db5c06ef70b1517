#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace engine {

class Component;
class FrameClock;
class Scheduler;

// One started routine: its coroutine chain and what it waits for.
class RoutineState final : public Tracked {
public:
    Scheduler* scheduler = nullptr;
    size_t index = 0;
    Handle<Component> owner;
    Routine::CoroutineHandle root;
    Routine::CoroutineHandle current;
    WaitKind wait = WaitKind::None;
    double due = 0.0;
    std::function<bool()> condition;
    uint64_t sequence = 0;
    uint64_t issuedFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;

    ~RoutineState() override;
};

// Runs timed routines and delayed calls. Everything that falls due in a phase runs in the order of
// its due time, ties broken by the order it was scheduled in.
class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineState& routine);
    void StopAll(const Component& owner);

    void ScheduleCall(Component& owner, std::string_view name, float delaySeconds,
                      std::function<void()> call);
    bool IsCallPending(const Component& owner, std::string_view name) const;
    bool IsAnyCallPending(const Component& owner) const;
    void CancelCall(const Component& owner, std::string_view name);
    void CancelAllCalls(const Component& owner);

    // Frame phases.
    void RunDue();
    void RunEndOfFrame();

    size_t RunningRoutines() const;

    // Called by a waiting routine's awaiter.
    void Suspend(RoutineState& state, Routine::CoroutineHandle waiting, WaitKind kind, double seconds,
                 std::function<bool()> condition);

private:
    struct DelayedCall {
        Handle<Component> owner;
        std::string name;
        double due;
        uint64_t sequence;
        std::function<void()> call;
    };
    struct DueItem {
        double due;
        uint64_t sequence;
        Handle<RoutineState> routine;
        bool isCall;
    };

    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void RunCall(uint64_t sequence);
    void RunInOrder(std::vector<DueItem>& due);
    void Compact();

    const FrameClock& m_clock;
    std::vector<std::unique_ptr<RoutineState>> m_routines;
    std::vector<DelayedCall> m_calls;
    std::vector<DueItem> m_due;
    uint64_t m_nextSequence = 1;
    bool m_needsCompaction = false;
};

}  // namespace engine
