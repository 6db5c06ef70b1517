/*
 * Advances coroutines and delayed calls along the frame clock. Start runs a routine up to its
 * first wait; Suspend records that wait, RunDue or RunEndOfFrame gathers what is ready into m_due,
 * and RunInOrder sorts the entries and runs them. Both kinds of work share m_nextSequence, which
 * settles ties and exposes stale entries, and the owner's m_scheduledCount, which has to match
 * what is still held for it. A finished routine leaves a null slot in m_routines until Compact
 * runs at the end of a phase, so indexes hold while callbacks execute.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentHooks.h"
#include "platform/engine/FrameClock.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// A wait of 1.0 s must end in the frame whose time reaches it even when 0.02 is not exact in binary.
constexpr double kDueTolerance = 1e-6;

// Catches what the callback throws, so that one failure does not end the whole phase. The handle
// is read only after the throw because the callback may have destroyed the owner.
template <class Call>
void RunGuarded(const Handle<Component>& owner, std::string_view where, Call&& call) {
    try {
        call();
    } catch (...) {
        if (const Component* component = owner.Get()) {
            ComponentHooks::ReportException(*component, where);
        } else {
            Log::Error("exception in " + std::string(where) + " of a destroyed component");
        }
    }
}
}  // namespace

// Destroying a suspended coroutine runs the destructors of its live locals, so a routine stopped
// halfway still releases what they hold.
RoutineState::~RoutineState() {
    if (root) {
        root.destroy();
    }
}

Scheduler::Scheduler(const FrameClock& clock) : m_clock(clock) {}

Scheduler::~Scheduler() = default;

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    const Routine::CoroutineHandle coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->scheduler = this;
    state->index = m_routines.size();
    state->owner = &owner;
    state->root = coroutine;
    state->current = coroutine;
    coroutine.promise().state = state.get();
    RoutineState& started = *state;
    m_routines.push_back(std::move(state));
    // Counted before the first Resume, because a routine that ends without waiting is finished in
    // there and Finish lowers the count.
    ++owner.m_scheduledCount;
    // Made before Resume, which may delete the state; the handle then yields null instead of
    // dangling.
    RoutineHandle handle{Handle<RoutineState>(&started)};
    Resume(started);
    return handle;
}

// The fresh sequence number makes a due entry gathered for an earlier wait of this routine stale,
// and issuedFrame keeps RunDue from ending the wait in the frame that began it. With Time() at
// 4.0, a game wait of 1.5 seconds is due at 5.5.
void Scheduler::Suspend(RoutineState& state, Routine::CoroutineHandle waiting, WaitKind kind, double seconds,
                        std::function<bool()> condition) {
    state.current = waiting;
    state.wait = kind;
    state.condition = std::move(condition);
    state.sequence = m_nextSequence++;
    state.issuedFrame = m_clock.FrameCount();
    switch (kind) {
        case WaitKind::GameSeconds:
            state.due = m_clock.Time() + seconds;
            break;
        case WaitKind::RealSeconds:
            state.due = m_clock.RealTime() + seconds;
            break;
        default:
            state.due = m_clock.Time();
            break;
    }
}

void Scheduler::Resume(RoutineState& state) {
    // Reset first, so that a wait still None after the coroutine suspends shows that Suspend was
    // not called.
    state.wait = WaitKind::None;
    state.running = true;
    const Handle<Component> owner = state.owner;
    state.current.resume();
    state.running = false;
    if (state.root.done()) {
        if (const std::exception_ptr error = state.root.promise().error) {
            // Thrown again inside RunGuarded so that a routine's error is reported the same way as
            // one from a delayed call.
            RunGuarded(owner, "routine", [&] { std::rethrow_exception(error); });
        }
        Finish(state);
    } else if (state.stopRequested) {
        Finish(state);
    } else if (state.wait == WaitKind::None) {
        Log::Error("a routine on '" + (owner ? owner->Name() : std::string("?")) +
                   "' suspended on something that is not an engine wait; it was stopped");
        Finish(state);
    }
}

// Frees the state, so callers must not touch it afterwards. The slot is nulled rather than erased
// because StopAll may be looping over m_routines and other states rely on their index.
void Scheduler::Finish(RoutineState& state) {
    if (Component* owner = state.owner.Get()) {
        --owner->m_scheduledCount;
    }
    m_routines[state.index].reset();
    m_needsCompaction = true;
}

// Finishing destroys the coroutine, which is only defined while it is suspended. For a running one
// the flag is left for Resume to act on.
void Scheduler::Stop(RoutineState& state) {
    if (state.running) {
        // It is the routine that is executing right now: end it once it suspends.
        state.stopRequested = true;
        return;
    }
    Finish(state);
}

void Scheduler::StopAll(const Component& owner) {
    // The count covers routines and calls together, so zero rules out both without a scan.
    if (owner.m_scheduledCount == 0) {
        return;
    }
    for (auto& state : m_routines) {
        if (state && state->owner.Get() == &owner) {
            Stop(*state);
        }
    }
}

void Scheduler::ScheduleCall(Component& owner, std::string_view name, float delaySeconds,
                             std::function<void()> call) {
    // A delay of zero is due at once but still waits for the next RunDue, since nothing runs from
    // here.
    m_calls.push_back(
        {&owner, std::string(name), m_clock.Time() + delaySeconds, m_nextSequence++, std::move(call)});
    ++owner.m_scheduledCount;
}

bool Scheduler::IsCallPending(const Component& owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const DelayedCall& pending) {
        return pending.owner.Get() == &owner && pending.name == name;
    });
}

bool Scheduler::IsAnyCallPending(const Component& owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const DelayedCall& pending) { return pending.owner.Get() == &owner; });
}

// Names need not be unique, so this drops each pending call that matches and lowers the count once
// for each.
void Scheduler::CancelCall(const Component& owner, std::string_view name) {
    std::erase_if(m_calls, [&](const DelayedCall& pending) {
        const bool match = pending.owner.Get() == &owner && pending.name == name;
        if (match) {
            --pending.owner->m_scheduledCount;
        }
        return match;
    });
}

void Scheduler::CancelAllCalls(const Component& owner) {
    if (owner.m_scheduledCount == 0) {
        return;
    }
    std::erase_if(m_calls, [&](const DelayedCall& pending) {
        const bool match = pending.owner.Get() == &owner;
        if (match) {
            --pending.owner->m_scheduledCount;
        }
        return match;
    });
}

void Scheduler::RunCall(uint64_t sequence) {
    const auto found = std::find_if(m_calls.begin(), m_calls.end(),
                                    [&](const DelayedCall& pending) { return pending.sequence == sequence; });
    if (found == m_calls.end()) {
        return;  // cancelled by something that ran before it
    }
    // Moved out and erased before it runs, since the callback may schedule or cancel calls and so
    // shift m_calls. It also no longer counts as pending while it executes.
    DelayedCall call = std::move(*found);
    m_calls.erase(found);
    Component* owner = call.owner.Get();
    if (owner == nullptr) {
        return;
    }
    --owner->m_scheduledCount;
    RunGuarded(call.owner, "delayed call '" + call.name + "'", call.call);
}

void Scheduler::RunInOrder(std::vector<DueItem>& due) {
    // Calls due at 1.2 and 1.1 that are both found at 1.25 run as 1.1, then 1.2.
    std::sort(due.begin(), due.end(), [](const DueItem& a, const DueItem& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (const DueItem& item : due) {
        if (item.isCall) {
            RunCall(item.sequence);
            continue;
        }
        RoutineState* state = item.routine.Get();
        // Skip routines stopped, or re-suspended, by something that ran before them.
        if (state == nullptr || state->sequence != item.sequence || state->wait == WaitKind::None) {
            continue;
        }
        if (state->wait == WaitKind::Condition) {
            bool holds = false;
            RunGuarded(state->owner, "routine condition", [&] { holds = state->condition(); });
            // Wait and sequence stay as they are, so the condition is tried again in the next
            // RunDue. One that throws counts as not holding.
            if (!holds) {
                continue;
            }
        }
        Resume(*state);
    }
    due.clear();
    Compact();
}

void Scheduler::RunDue() {
    const double now = m_clock.Time();
    const double realNow = m_clock.RealTime();
    const uint64_t frame = m_clock.FrameCount();
    for (const auto& state : m_routines) {
        // A routine that suspended in frame 10 is considered from frame 11 on, so even a wait of
        // zero seconds takes a frame.
        if (!state || state->issuedFrame >= frame) {
            continue;
        }
        switch (state->wait) {
            case WaitKind::NextFrame:
            case WaitKind::Condition:
                m_due.push_back({now, state->sequence, state.get(), false});
                break;
            case WaitKind::GameSeconds:
                if (now + kDueTolerance >= state->due) {
                    m_due.push_back({state->due, state->sequence, state.get(), false});
                }
                break;
            case WaitKind::RealSeconds:
                if (realNow + kDueTolerance >= state->due) {
                    // The real-time due value belongs to another clock and cannot be sorted
                    // against game times, so the current game time stands in for it.
                    m_due.push_back({now, state->sequence, state.get(), false});
                }
                break;
            default:
                break;
        }
    }
    // Calls have no frame check: one scheduled with zero delay before this pass runs in it, while
    // one scheduled by a callback during the pass waits for the next.
    for (const DelayedCall& call : m_calls) {
        if (now + kDueTolerance >= call.due) {
            m_due.push_back({call.due, call.sequence, {}, true});
        }
    }
    RunInOrder(m_due);
}

void Scheduler::RunEndOfFrame() {
    const double now = m_clock.Time();
    for (const auto& state : m_routines) {
        // Without a frame check, a wait issued earlier in this frame ends now. A routine that
        // waits for the end of frame again while resuming is not in m_due and stays until the next
        // pass.
        if (state && state->wait == WaitKind::EndOfFrame) {
            m_due.push_back({now, state->sequence, state.get(), false});
        }
    }
    RunInOrder(m_due);
}

void Scheduler::Compact() {
    if (!m_needsCompaction) {
        return;
    }
    std::erase(m_routines, nullptr);
    // Finish finds its slot by index: with slot 1 of three gone, the state at 2 must become 1.
    for (size_t i = 0; i < m_routines.size(); ++i) {
        m_routines[i]->index = i;
    }
    m_needsCompaction = false;
}

size_t Scheduler::RunningRoutines() const {
    return static_cast<size_t>(std::count_if(m_routines.begin(), m_routines.end(),
                                             [](const auto& state) { return state != nullptr; }));
}

}  // namespace engine
