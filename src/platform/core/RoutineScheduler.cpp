/*
 * Drives coroutines that pause between frames. Start() steps a new routine at once up to its first
 * wait, and Run() later steps those whose wait is over; during a step, g_running tells the
 * awaiters which task is theirs. Stopping merely marks a task, and Sweep() destroys the marked
 * ones once m_depth is back to 0, so no task vanishes while a step or a loop still uses it.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
RoutineTask* g_running = nullptr;
}

RoutineTask::RoutineTask(std::uint64_t id, Component* owner, Routine::Handle root)
    : m_id(id), m_owner(owner), m_root(root) {
    root.promise().task = this;
    m_stack.push_back(root);
}

RoutineTask::~RoutineTask() {
    // Nested routines live in their parents' frames, so destroying the root frees the whole chain.
    if (m_root) m_root.destroy();
}

RoutineTask* RoutineTask::Running() {
    return g_running;
}

bool RoutineTask::ReadyToResume(const Clock& clock) const {
    if (m_finished) return false;
    // A task stepped in this frame is not ready again until the next one, so a routine started in
    // OnUpdate is not stepped a second time by Run() in the same frame.
    if (clock.frameCount() <= m_wait.sinceFrame) return false;
    switch (m_wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame:
        return true;
    case RoutineWait::Kind::ScaledSeconds:
        return clock.time() >= m_wait.until;
    case RoutineWait::Kind::UnscaledSeconds:
        return clock.realtimeSinceStartup() >= m_wait.until;
    case RoutineWait::Kind::Condition:
        return m_wait.condition();
    }
    return true;
}

void RoutineTask::Step(const Clock& clock) {
    m_clock = &clock;
    RoutineTask* previous = g_running;
    g_running = this;
    m_running = true;
    // Reset before the resume, because the coroutine may call SetWait() while it runs; if it sets
    // none, the task is ready on the next frame.
    m_wait = RoutineWait{};
    m_wait.sinceFrame = clock.frameCount();
    m_stack.back().resume();
    m_running = false;
    g_running = previous;
    if (m_stopRequested) m_finished = true;
}

void RoutineTask::Stop() {
    // A coroutine can stop itself, and its frame is still executing then, so the request becomes
    // m_finished only after resume() returns.
    if (m_running)
        m_stopRequested = true;
    else
        m_finished = true;
}

// Needs a nested routine on top of its parent: popping the root would leave the stack empty and
// back() undefined.
std::coroutine_handle<> RoutineTask::PopAndResumeParent() {
    m_stack.pop_back();
    return m_stack.back();
}

// Turns a duration into a deadline: a scaled wait of 2 s set at time 10 gives until = 12. Valid
// only from the first Step() on, which sets m_clock.
void RoutineTask::SetWait(RoutineWait wait) {
    wait.sinceFrame = m_clock->frameCount();
    if (wait.kind == RoutineWait::Kind::ScaledSeconds) wait.until += m_clock->time();
    if (wait.kind == RoutineWait::Kind::UnscaledSeconds) wait.until += m_clock->realtimeSinceStartup();
    m_wait = std::move(wait);
}

RoutineScheduler::~RoutineScheduler() {
    m_tasks.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine) return {};
    auto& task = m_tasks.emplace_back(std::make_unique<RoutineTask>(++m_lastId, owner, routine.release()));
    const RoutineHandle handle{task->id()};
    // The step may start further routines and reallocate m_tasks, which would leave the reference
    // `task` dangling; the task itself stays put on the heap. Its finished flag is read before
    // Sweep() can free it.
    RoutineTask* started = task.get();
    ++m_depth;
    started->Step(m_clock);
    --m_depth;
    const bool finished = started->finished();
    if (m_depth == 0) Sweep();
    return finished ? RoutineHandle{} : handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : m_tasks)
        if (task->id() == handle.id) task->Stop();
    if (m_depth == 0) Sweep();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& task : m_tasks)
        if (task->owner() == owner) task->Stop();
    if (m_depth == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_tasks.begin(), m_tasks.end(),
                       [&](const auto& task) { return task->id() == handle.id && !task->finished(); });
}

void RoutineScheduler::Run() {
    ++m_depth;
    // Tasks added during the loop lie past count and are left for a later frame. The raised depth
    // holds off Sweep(), so the indices stay valid.
    const std::size_t count = m_tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask* task = m_tasks[i].get();
        if (task->ReadyToResume(m_clock)) task->Step(m_clock);
    }
    --m_depth;
    if (m_depth == 0) Sweep();
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(m_tasks.begin(), m_tasks.end(), [](const auto& task) { return !task->finished(); }));
}

void RoutineScheduler::Sweep() {
    // Destroying a frame may stop or start other routines, so take the finished ones out first. The
    // list keeps its storage; no sweep runs while it is being emptied.
    std::vector<std::unique_ptr<RoutineTask>>& done = m_done;
    for (auto& task : m_tasks)
        if (task && task->finished()) done.push_back(std::move(task));
    if (done.empty()) return;
    std::erase(m_tasks, nullptr);
    ++m_depth;
    done.clear();
    --m_depth;
}

} // namespace Engine
