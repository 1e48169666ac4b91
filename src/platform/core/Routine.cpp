/*
 * Connects coroutines to the RoutineTask that steps them. Awaiting a routine pushes its handle on
 * the task and jumps straight into it; when it ends, the final awaiter goes back to the parent
 * through the task. The wait functions only describe a wait, which WaitAwaiter hands to the task
 * on suspension. A routine therefore needs its task set before it suspends on either.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

#include <exception>

namespace Engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineTask* task = parent.promise().task;
    m_handle.promise().parent = parent;
    // The nested routine shares the task, so its own waits go to the same place as the parent's.
    m_handle.promise().task = task;
    task->Push(m_handle);
    return m_handle;
}

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    // After an exception the task is already marked finished, so the parent is not resumed and the
    // whole chain ends.
    if (promise.parent && promise.task && !promise.task->finished())
        return promise.task->PopAndResumeParent();
    if (promise.task) promise.task->MarkFinished();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("routine stopped by an exception: ", error.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    if (task) task->MarkFinished();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> self) {
    self.promise().task->SetWait(std::move(wait));
}

WaitAwaiter NextFrame() {
    return {RoutineWait{RoutineWait::Kind::Frame, 0, 0, {}}};
}

WaitAwaiter WaitForSeconds(float seconds) {
    // Here the field holds a length of time, not yet a moment on the clock.
    return {RoutineWait{RoutineWait::Kind::ScaledSeconds, 0, seconds, {}}};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {RoutineWait{RoutineWait::Kind::UnscaledSeconds, 0, seconds, {}}};
}

WaitAwaiter WaitUntil(SmallFunction<bool()> condition) {
    return {RoutineWait{RoutineWait::Kind::Condition, 0, 0, std::move(condition)}};
}

WaitAwaiter WaitWhile(SmallFunction<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

} // namespace Engine
