/*
 * Checks how SmallFunction owns its callable and when it counts as empty. The typed suite runs one
 * sequence of copies, moves and resets on a callable that fits the inline size and on one that
 * does not, while a weak_ptr watches that the captured counter is freed at the end. The plain
 * tests cover empty sources and a lambda with state of its own.
 */
#include "platform/core/SmallFunction.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using Engine::SmallFunction;

namespace {

// A callable that owns something, of a chosen size, so both the inside and the pooled storage are met.
template <std::size_t Padding> struct Counter {
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::array<char, Padding> padding{};
    int operator()(int step) const { return *calls += step; }
};
using SmallCounter = Counter<8>;
using LargeCounter = Counter<200>;
// Together the two asserts keep one callable on either side of the inline limit; without them a
// change of kInlineSize could leave both in the same storage unnoticed.
static_assert(sizeof(SmallCounter) <= SmallFunction<int(int)>::kInlineSize);
static_assert(sizeof(LargeCounter) > SmallFunction<int(int)>::kInlineSize);

template <class T> class SmallFunctionStorage : public testing::Test {};
using Callables = testing::Types<SmallCounter, LargeCounter>;
TYPED_TEST_SUITE(SmallFunctionStorage, Callables);

TYPED_TEST(SmallFunctionStorage, CopiesShareNothingButWhatTheCallableSharesAndEveryCopyLetsGo) {
    TypeParam callable;
    const std::weak_ptr<int> calls = callable.calls;
    {
        SmallFunction<int(int)> original(callable);
        // Gives the test's own callable a fresh counter, so from here the wrappers alone keep the
        // watched one alive.
        callable = {};
        EXPECT_EQ(original(2), 2);
        SmallFunction<int(int)> copy = original;
        EXPECT_EQ(copy(3), 5); // the captured counter is shared, as std::function would share it
        SmallFunction<int(int)> moved = std::move(original);
        EXPECT_FALSE(original);
        EXPECT_EQ(moved(1), 6);
        copy = moved;
        moved = nullptr;
        EXPECT_FALSE(moved);
        EXPECT_EQ(copy(1), 7);
        EXPECT_FALSE(calls.expired());
    }
    EXPECT_TRUE(calls.expired());
}

TEST(SmallFunction, AnEmptyStdFunctionOrPointerStaysEmptyAndCallingEmptyThrows) {
    const SmallFunction<void()> fromEmptyFunction = std::function<void()>();
    void (*noPointer)() = nullptr;
    const SmallFunction<void()> fromNullPointer = noPointer;
    const SmallFunction<void()> none{};
    for (const auto* f : {&fromEmptyFunction, &fromNullPointer, &none}) {
        EXPECT_FALSE(*f);
        EXPECT_TRUE(*f == nullptr);
        EXPECT_THROW((*f)(), std::bad_function_call);
    }
}

TEST(SmallFunction, AMutableLambdaKeepsItsStateAcrossCalls) {
    SmallFunction<int()> next = [n = 0]() mutable { return ++n; };
    next();
    EXPECT_EQ(next(), 2);
}

} // namespace
