/*
 * Pins down how an event treats its handlers when the list changes, above all while a call is
 * running. Add returns a Subscription that ends its handler when reset, replaced or destroyed,
 * while AddUnowned leaves the handler with the event. Handlers log into local vectors or counters,
 * so each test compares who ran and in which order.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Engine;

TEST(EventTest, HandlersRunInTheOrderTheyWereAdded) {
    Event<int> event;
    std::vector<int> calls;
    const Subscription times1 = event.Add([&](int v) { calls.push_back(v * 1); });
    const Subscription times10 = event.Add([&](int v) { calls.push_back(v * 10); });
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
}

TEST(EventTest, EndingItselfOrAnotherDuringACallIsSafe) {
    Event<> event;
    std::vector<char> calls;
    // Declared ahead of the handlers, which capture them by reference and reset or fill them
    // during the call.
    Subscription a, b, c, n;
    a = event.Add([&] {
        calls.push_back('a');
        a.Reset();
        c.Reset();
    });
    b = event.Add([&] {
        calls.push_back('b');
        // The check adds n only once, although b runs in both calls.
        if (!n) n = event.Add([&] { calls.push_back('n'); });
    });
    c = event.Add([&] { calls.push_back('c'); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'})) << "ended handlers are skipped, added ones wait";
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'b', 'n'}));
    // b and n are left; a and c were removed for good, not just skipped.
    EXPECT_EQ(event.count(), 2u);
}

TEST(EventTest, ASubscriptionEndsWhenDestroyedResetOrReplacedAndMovesWithItsOwner) {
    Event<> event;
    int first = 0, second = 0;
    {
        const Subscription scoped = event.Add([&] { ++first; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(first, 1) << "destroyed";

    Subscription moved = event.Add([&] { ++first; });
    Subscription owner = std::move(moved);
    EXPECT_FALSE(moved);
    // A moved-from subscription is empty, so resetting it must not touch the handler that owner
    // now holds.
    moved.Reset();
    event.Invoke();
    EXPECT_EQ(first, 2) << "the moved-from one no longer ends it";

    // Assigning ends the old handler first held by owner, which is why first stays at 2 from here
    // on.
    owner = event.Add([&] { ++second; });
    event.Invoke();
    EXPECT_EQ(first, 2) << "replaced";
    EXPECT_EQ(second, 1);
    owner.Reset();
    // A second reset must be harmless.
    owner.Reset();
    event.Invoke();
    EXPECT_EQ(second, 1) << "reset";
    EXPECT_TRUE(event.empty());
}

TEST(EventTest, AListenerDestroyedDuringACallIsNotCalledAfterwards) {
    Event<> event;
    std::vector<char> calls;
    // Kept on the heap so that the first handler can destroy the subscription object itself, as
    // happens when a listener is deleted.
    auto later = std::make_unique<Subscription>();
    const Subscription first = event.Add([&] {
        calls.push_back('a');
        later.reset();
    });
    *later = event.Add([&] { calls.push_back('b'); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
    EXPECT_EQ(event.count(), 1u);
}

TEST(EventTest, ASubscriptionOutlivingItsEventEndsHarmlessly) {
    Subscription outliving;
    {
        Event<int> event;
        outliving = event.Add([](int) {});
        EXPECT_TRUE(outliving);
    }
    EXPECT_FALSE(outliving);
    outliving.Reset();
    // Assigning over a subscription that has already ended must be harmless too.
    outliving = Subscription();
}

TEST(EventTest, AnEventDestroyedByOneOfItsHandlersCallsNoMore) {
    auto event = std::make_unique<Event<>>();
    std::vector<char> calls;
    event->AddUnowned([&] {
        calls.push_back('a');
        // Destroys the event while its Invoke is still running, so Invoke has to notice this and
        // return without touching the event or calling b.
        event.reset();
    });
    const Subscription late = event->Add([&] { calls.push_back('b'); });
    event->Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
    EXPECT_FALSE(late);
}

TEST(EventTest, InvokeOnceDropsTheHandlersItCalledAndKeepsThoseAddedDuringTheCall) {
    Event<int> event;
    std::vector<int> seen;
    Subscription added;
    const Subscription first = event.Add([&](int v) {
        seen.push_back(v);
        // Added during the call, so it waits for the next one, where it alone runs and logs 100 +
        // 2.
        added = event.Add([&](int w) { seen.push_back(100 + w); });
    });
    event.AddUnowned([&](int v) { seen.push_back(10 + v); });
    event.InvokeOnce(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 11}));
    EXPECT_FALSE(first) << "a one-shot call ends the subscription";
    EXPECT_TRUE(added);
    event.InvokeOnce(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 11, 102}));
    EXPECT_TRUE(event.empty());
}

// A handler that throws must not leave the event thinking it is still being invoked: ended handlers
// would then never be let go, nor what they hold.
TEST(EventTest, AThrowingHandlerDoesNotKeepEndedHandlersAlive) {
    // Invoke and InvokeOnce are both checked, since either can be left by an exception.
    for (const bool once : {false, true}) {
        Event<> event;
        event.AddUnowned([] { throw std::runtime_error("handler failed"); });
        EXPECT_THROW(once ? event.InvokeOnce() : event.Invoke(), std::runtime_error);
        auto held = std::make_shared<int>(0);
        // The handler's copy raises the count to 2. Back at 1 after the reset, it shows that the
        // handler was let go at once and not kept for the end of a call.
        Subscription subscription = event.Add([held] {});
        subscription.Reset();
        EXPECT_EQ(held.use_count(), 1) << (once ? "InvokeOnce" : "Invoke");
    }
}
