#pragma once

#include "platform/core/SmallFunction.h"

#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

class RoutineTask;

// What a suspended routine waits for before its next step.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledSeconds, UnscaledSeconds, Condition };
    Kind kind = Kind::None;
    std::uint64_t sinceFrame = 0;
    double until = 0;
    SmallFunction<bool()> condition;
};

// A multi-frame sequence written as a coroutine: `co_await NextFrame()`, `co_await WaitForSeconds(1)`,
// `co_await WaitForSecondsRealtime(1)`, `co_await WaitUntil(...)`, or `co_await` another routine.
class Routine {
public:
    struct promise_type : PooledAllocation<promise_type> {
        std::coroutine_handle<> parent;
        RoutineTask* task = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it as a nested step of the current one, starting now.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> self);
    void await_resume() const noexcept {}
};

// Resumes at the next frame.
WaitAwaiter NextFrame();
// Resumes once this many seconds of scaled game time have passed.
WaitAwaiter WaitForSeconds(float seconds);
// Resumes once this many seconds of real time have passed, whatever the time scale.
WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes at the first frame where the condition holds. A lambda written inside the `co_await` may
// capture `this`, references and plain values, but nothing that owns (a shared_ptr, a string): this
// compiler (GCC 12) destroys such a temporary twice across the suspension. Name the lambda first instead.
WaitAwaiter WaitUntil(SmallFunction<bool()> condition);
WaitAwaiter WaitWhile(SmallFunction<bool()> condition);

// Identifies a started routine; stopping through a stale handle does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace Engine
