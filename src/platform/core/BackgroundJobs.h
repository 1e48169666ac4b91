#pragma once

#include <functional>
#include <future>
#include <memory>
#include <type_traits>

namespace Engine {

// A few worker threads shared by the process, for pure work (painting, decoding) that the frame can
// pick up later. A job touches nothing of the world; its result comes back through the future. Where
// the platform has no threads the job runs inside the call.
class BackgroundJobs {
public:
    template <class Job> static std::shared_future<std::invoke_result_t<Job>> Run(Job job) {
        using Result = std::invoke_result_t<Job>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::shared_future<Result> result = task->get_future().share();
        Post([task] { (*task)(); });
        return result;
    }

private:
    static void Post(std::function<void()> job);
};

} // namespace Engine
