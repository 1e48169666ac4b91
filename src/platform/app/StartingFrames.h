#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

class World;

// The world's first frames on a thread of their own, while the window opens on the main thread: the
// scene and the level are built, and the first level's routines run at the world's frame rate, with no
// input and no picture. Nothing else may touch the world until `Stop` returns.
class StartingFrames {
public:
    StartingFrames(World& world, std::function<void()> build);
    ~StartingFrames();
    StartingFrames(const StartingFrames&) = delete;
    StartingFrames& operator=(const StartingFrames&) = delete;

    // Ends after the frame under way; throws what the build or a frame threw.
    void Stop();

private:
    void Run(const std::function<void()>& build);
    void Join();

    World& m_world;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace Engine
