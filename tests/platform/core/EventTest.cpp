#include "platform/core/Event.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Engine;

TEST(EventTest, HandlersRunInTheOrderTheyWereAdded) {
    Event<int> event;
    std::vector<int> calls;
    event.Add([&](int v) { calls.push_back(v * 1); });
    event.Add([&](int v) { calls.push_back(v * 10); });
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
}

TEST(EventTest, RemovingItselfOrAnotherDuringACallIsSafe) {
    Event<> event;
    std::vector<char> calls;
    EventId a, b, c;
    a = event.Add([&] {
        calls.push_back('a');
        event.Remove(a);
        event.Remove(c);
    });
    b = event.Add([&] {
        calls.push_back('b');
        event.Add([&] { calls.push_back('n'); });
    });
    c = event.Add([&] { calls.push_back('c'); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'})) << "removed handlers are skipped, added ones wait";
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'b', 'n'}));
    EXPECT_EQ(event.count(), 3u);
}

TEST(EventTest, RemovingThroughAPointerClearsTheToken) {
    Event<> event;
    int calls = 0;
    EventId id = event.Add([&] { ++calls; });
    event.Remove(&id);
    event.Remove(&id);
    event.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(id);
    EXPECT_TRUE(event.empty());
}

TEST(EventTest, InvokeOnceDropsTheHandlersItCalledAndKeepsThoseAddedDuringTheCall) {
    Event<int> event;
    std::vector<int> seen;
    event.Add([&](int v) {
        seen.push_back(v);
        event.Add([&](int w) { seen.push_back(100 + w); });
    });
    event.Add([&](int v) { seen.push_back(10 + v); });
    event.InvokeOnce(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 11}));
    EXPECT_EQ(event.count(), 1u);
    event.InvokeOnce(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 11, 102}));
    EXPECT_TRUE(event.empty());
}

// A handler that throws must not leave the event thinking it is still being invoked: removed handlers
// would then never be let go, nor what they hold.
TEST(EventTest, AThrowingHandlerDoesNotKeepRemovedHandlersAlive) {
    for (const bool once : {false, true}) {
        Event<> event;
        event.Add([] { throw std::runtime_error("handler failed"); });
        EXPECT_THROW(once ? event.InvokeOnce() : event.Invoke(), std::runtime_error);
        auto held = std::make_shared<int>(0);
        const EventId id = event.Add([held] {});
        event.Remove(id);
        EXPECT_EQ(held.use_count(), 1) << (once ? "InvokeOnce" : "Invoke");
    }
}
