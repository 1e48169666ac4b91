#include "platform/core/BackgroundJobs.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__

void BackgroundJobs::Post(std::function<void()> job) {
    job();
}

#else

namespace {

// A job must never slow the frames: on a busy machine the main thread goes first. A frame that needs
// a job's result waits, and the job then has the time the main thread leaves.
void LowerThisThreadsPriority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

// Started on the first job; at exit the jobs not begun are dropped and the running ones finish.
class WorkerPool {
public:
    WorkerPool() {
        // Few: more of them slow the window opening beside them (loading the GL driver) more than they
        // speed the jobs, which have until the first picture with content to finish.
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        const unsigned count = std::clamp(cores / 4, 1u, 2u);
        for (unsigned i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                LowerThisThreadsPriority();
                Work();
            });
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_stopping) return;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace

void BackgroundJobs::Post(std::function<void()> job) {
    static WorkerPool pool;
    pool.Post(std::move(job));
}

#endif

} // namespace Engine
