#pragma once

#include "platform/core/FramePool.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

namespace Engine {

class Clock;
class Component;

// One started routine: the root coroutine and the chain of nested ones it is awaiting.
class RoutineTask : public PooledAllocation<RoutineTask> {
public:
    RoutineTask(std::uint64_t id, Component* owner, Routine::Handle root);
    ~RoutineTask();

    std::uint64_t id() const { return m_id; }
    Component* owner() const { return m_owner; }
    bool finished() const { return m_finished; }
    bool ReadyToResume(const Clock& clock) const;
    void Step(const Clock& clock);
    void Stop();

    // Used by the awaiters of the running step.
    static RoutineTask* Running();
    void Push(std::coroutine_handle<> nested) { m_stack.push_back(nested); }
    std::coroutine_handle<> PopAndResumeParent();
    void SetWait(RoutineWait wait);
    void MarkFinished() { m_finished = true; }
    std::coroutine_handle<> Top() const { return m_stack.back(); }

private:
    std::uint64_t m_id;
    Component* m_owner;
    Routine::Handle m_root;
    std::vector<std::coroutine_handle<>, PoolAllocator<std::coroutine_handle<>>> m_stack;
    RoutineWait m_wait;
    const Clock* m_clock = nullptr;
    bool m_finished = false;
    bool m_running = false;
    bool m_stopRequested = false;
};

// Runs the routines of a world once per frame, after the per-frame hooks.
class RoutineScheduler {
public:
    RoutineScheduler(const Clock& clock) : m_clock(clock) {
        m_tasks.reserve(256);
        m_done.reserve(64);
    }
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    void Run();
    std::size_t count() const;

private:
    void Sweep();
    const Clock& m_clock;
    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
    std::vector<std::unique_ptr<RoutineTask>> m_done; // finished, being destroyed by Sweep
    std::uint64_t m_lastId = 0;
    int m_depth = 0;
};

} // namespace Engine
