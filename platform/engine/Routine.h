#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Handle.h"

namespace engine {

class Component;
class RoutineState;

// A timed routine: a coroutine started on a component with Component::StartRoutine. It runs at once up
// to its first wait, then resumes in the frame phase its wait asks for. A routine may co_await another
// Routine, which runs to its end before the caller goes on.
class Routine {
public:
    struct promise_type;
    using CoroutineHandle = coro::coroutine_handle<promise_type>;

    // Nested routines hand control back and forth by resuming each other, not by returning the next
    // handle from await_suspend: WebAssembly without tail calls cannot do that transfer.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(CoroutineHandle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        CoroutineHandle caller;
        // Set once the caller is suspended on this routine, which then resumes it at its end; a routine
        // that ends before its first wait lets the caller go on by itself.
        bool callerSuspended = false;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a nested routine.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    bool await_suspend(CoroutineHandle caller);
    void await_resume() const;

    CoroutineHandle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(CoroutineHandle handle) : m_handle(handle) {}
    CoroutineHandle m_handle;
};

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition };

// Tells whether a started routine still runs. Reads as not running once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Handle<RoutineState> state) : m_state(state) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    RoutineState* State() const;
    void Reset() { m_state.Reset(); }

private:
    Handle<RoutineState> m_state;
};

namespace detail {
void SuspendOn(Routine::CoroutineHandle waiting, WaitKind kind, double seconds,
               std::function<bool()> condition);
}

// co_await NextFrame{}: resume in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SuspendOn(h, WaitKind::NextFrame, 0.0, {});
    }
    void await_resume() const noexcept {}
};

// co_await WaitSeconds{s}: game time, stands still while the time scale is 0.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SuspendOn(h, WaitKind::GameSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// co_await WaitRealSeconds{s}: real time, unaffected by the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SuspendOn(h, WaitKind::RealSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// co_await EndOfFrame{}: resume after rendering, at the end of the current frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SuspendOn(h, WaitKind::EndOfFrame, 0.0, {});
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil{condition}: checked in every routine phase from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SuspendOn(h, WaitKind::Condition, 0.0, condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
