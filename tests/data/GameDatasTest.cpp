/*
 * Checks where GameDatas takes the time for the daily gift and how it asks for a save, with and
 * without a connected application. Connected, it uses the clock and the save callback it was
 * given; otherwise it reads UtcClock and just marks itself dirty.
 */
#include "data/GameDatas.h"

#include "core/UtcClock.h"
#include "data/TestContent.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

class GameDatasTest : public testing::Test {
protected:
    Engine::World world;
    Testing::TestContent content;
    // Refers into content, so it must be declared after it.
    GameDatas& datas = *content.datas;

    void SetUp() override { datas.LoadDatas(); }
    void TearDown() override { UtcClock::ResetSource(); }
};

TEST_F(GameDatasTest, TheConnectedApplicationsClockDatesTheGiftAndEveryGainAsksItForASave) {
    int saveRequests = 0;
    datas.ConnectApplication(
        world, [] { return 1'700'000'123u; }, [&] { ++saveRequests; });
    datas.UpdateLastDailyGiftDate();
    EXPECT_EQ(datas.lastDailyGiftDateStamp(), 1'700'000'123u);
    EXPECT_EQ(saveRequests, 1);
    datas.setKeyCount(2);
    datas.UnlockContent(0, 1);
    // One request each for the gift date, the key count and the unlocked content.
    EXPECT_EQ(saveRequests, 3);
    datas.setSessionCount(4);
    EXPECT_EQ(saveRequests, 3) << "the session count waits for the next save";
    EXPECT_TRUE(datas.dirty);
}

TEST_F(GameDatasTest, UnconnectedDataReadsTheSystemClockAndStillMarksItselfDirty) {
    UtcClock::SetSource([] { return std::int64_t{1'650'000'000}; });
    // Cleared first, so that the flag checked below can be credited to the gift update.
    datas.dirty = false;
    datas.UpdateLastDailyGiftDate();
    EXPECT_EQ(datas.lastDailyGiftDateStamp(), 1'650'000'000u);
    EXPECT_TRUE(datas.dirty);
}

} // namespace
} // namespace Kestro
