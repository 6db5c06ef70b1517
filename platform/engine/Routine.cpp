/*
 * Lets routines await each other by resuming caller and callee directly, while the RoutineState
 * they share tracks which frame is current. Awaiting a routine starts it at once, its FinalAwaiter
 * passes control back, and await_resume rethrows what it threw. Timed waits go through SuspendOn
 * to the scheduler.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

bool Routine::await_suspend(CoroutineHandle caller) {
    promise_type& promise = m_handle.promise();
    promise.state = caller.promise().state;
    promise.caller = caller;
    if (promise.state != nullptr) {
        promise.state->current = m_handle;
    }
    m_handle.resume();
    // The nested routine ended without waiting. Returning false lets the caller go on at once;
    // callerSuspended was still false, so the final awaiter did not resume the caller as well.
    if (m_handle.done()) {
        return false;
    }
    promise.callerSuspended = true;
    return true;
}

void Routine::await_resume() const {
    if (m_handle && m_handle.promise().error) {
        std::rethrow_exception(m_handle.promise().error);
    }
}

void Routine::FinalAwaiter::await_suspend(CoroutineHandle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.caller) {
        if (promise.state != nullptr) {
            promise.state->current = promise.caller;
        }
        // Nothing of this frame is touched after the caller goes on: it may destroy this routine.
        if (promise.callerSuspended) {
            promise.caller.resume();
        }
        return;
    }
    // Without a caller this is the outermost routine: its state is only marked, and the frame
    // stays suspended until its handle is destroyed.
    if (promise.state != nullptr) {
        promise.state->finished = true;
    }
}

bool RoutineHandle::IsRunning() const {
    return m_state.IsLive();
}
RoutineState* RoutineHandle::State() const {
    return m_state.Get();
}

namespace detail {
void SuspendOn(Routine::CoroutineHandle waiting, WaitKind kind, double seconds,
               std::function<bool()> condition) {
    RoutineState* state = waiting.promise().state;
    if (state == nullptr) {
        Log::Error("a routine waited without being started on a component; it will not resume");
        return;
    }
    state->scheduler->Suspend(*state, waiting, kind, seconds, std::move(condition));
}
}  // namespace detail

}  // namespace engine
