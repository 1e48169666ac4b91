/*
 * Runs the build and then the frames on a worker thread until a stop or the world's own quit. The
 * mutex guards only the stop flag; the world is used outside it, and joining the thread hands the
 * world and any exception back.
 */
#include "platform/app/StartingFrames.h"

#include "platform/core/World.h"

#include <chrono>

namespace Engine {

StartingFrames::StartingFrames(World& world, std::function<void()> build) : m_world(world) {
    world.clock().SetRealtimeSource([start = std::chrono::steady_clock::now()] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    m_thread = std::thread([this, build = std::move(build)] { Run(build); });
}

StartingFrames::~StartingFrames() {
    Join();
}

void StartingFrames::Stop() {
    Join();
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void StartingFrames::Join() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void StartingFrames::Run(const std::function<void()>& build) {
    using Clock = std::chrono::steady_clock;
    try {
        // Taken before the build, so the first frame's delta includes the build time.
        Clock::time_point last = Clock::now();
        build();
        std::unique_lock lock(m_mutex);
        while (!m_stopping && !m_world.quitRequested()) {
            lock.unlock();
            const Clock::time_point now = Clock::now();
            m_world.Frame(std::chrono::duration<double>(now - last).count());
            last = now;
            const int rate = m_world.targetFrameRate() > 0 ? m_world.targetFrameRate() : 60;
            lock.lock();
            // Counted from the frame's start: at 60 a second, a 5 ms frame leaves about 11.7 ms to
            // wait, and a stop cuts that short.
            m_wake.wait_until(lock, now + std::chrono::duration<double>(1.0 / rate),
                              [this] { return m_stopping; });
        }
    } catch (...) {
        // An exception leaving the thread would end the process; the join orders this write before
        // Stop reads it.
        m_failure = std::current_exception();
    }
}

} // namespace Engine
