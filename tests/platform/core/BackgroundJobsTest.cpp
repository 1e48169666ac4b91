/*
 * Starts 64 jobs that return values and one that throws, then collects them through their futures;
 * get waits for its job and rethrows what it threw, so nothing else has to synchronise.
 */
#include "platform/core/BackgroundJobs.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace Engine;

TEST(BackgroundJobsTest, EveryJobsResultOrFailureComesBackThroughItsFuture) {
    std::vector<std::shared_future<int>> squares;
    for (int i = 0; i < 64; ++i)
        squares.push_back(BackgroundJobs::Run([i] { return i * i; }));
    auto failing = BackgroundJobs::Run([]() -> int { throw std::runtime_error("no paint"); });
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(squares[i].get(), i * i);
    EXPECT_THROW(failing.get(), std::runtime_error);
}
