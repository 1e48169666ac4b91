/*
 * Checks the times ApplicationManager records at launch, pause and resume, and what GameDatas
 * derives from them: the count of consecutive days and the daily gift. The fixture replaces the
 * UTC clock with its own variable, so a test moves time by assigning now. Running frames loads the
 * data and then records the launch, which has to happen before the launch times can be checked.
 */
#include "core/ApplicationManager.h"
#include "core/UtcClock.h"
#include "data/GameDatas.h"
#include "data/TestContent.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using namespace std::chrono;

// Seconds since 1970 in UTC. The default of noon keeps stamps given by date alone whole days
// apart.
std::uint32_t Stamp(int y, unsigned m, unsigned d, int hour = 12) {
    const sys_seconds t = sys_days(year(y) / month(m) / day(d)) + hours(hour);
    return static_cast<std::uint32_t>(t.time_since_epoch().count());
}

class LaunchTimesTest : public testing::Test {
protected:
    Testing::TestContent content;
    Engine::World world;
    std::uint32_t now = Stamp(2026, 3, 10);

    void SetUp() override {
        // The clock reads now at each call, through a pointer to this fixture. TearDown has to
        // reset the source, or the clock would keep a pointer to a destroyed object.
        UtcClock::SetSource([this] { return static_cast<std::int64_t>(now); });
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
    }
    void TearDown() override { UtcClock::ResetSource(); }
    GameDatas& datas() { return *content.datas; }
};

TEST_F(LaunchTimesTest, TheFirstLaunchEverRecordsNowAndTheDailyGiftIsAvailable) {
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    EXPECT_EQ(datas().firstApplicationLaunchTime(), now);
    EXPECT_EQ(ApplicationManager::utcLaunchTime(), now);
    EXPECT_TRUE(datas().hasDailyGiftAvailable());
    now += 100;
    // A later check must leave the first launch time alone, hence the value from 100 seconds
    // earlier.
    ApplicationManager::CheckAppLaunchTimes();
    EXPECT_EQ(datas().firstApplicationLaunchTime(), now - 100);
}

TEST_F(LaunchTimesTest, ConsecutiveDaysCompareTheCalendarDayOfThePreviousLaunch) {
    // The streak grows by one when the launch falls on the day after the previous one, stays on
    // the same day and restarts at 1 after a gap: from the 9th to the 10th 4 becomes 5, from the
    // 9th to the 12th it becomes 1. At the largest 32-bit value it stays put, where adding one
    // would wrap to 0.
    struct Case {
        std::uint32_t lastForeground, launch, before, after;
    } const cases[] = {
        {Stamp(2026, 3, 9), Stamp(2026, 3, 10), 4, 5},
        {Stamp(2026, 3, 9), Stamp(2026, 3, 12), 4, 1},
        {Stamp(2026, 3, 10, 1), Stamp(2026, 3, 10, 23), 4, 4},
        {Stamp(2026, 12, 31), Stamp(2027, 1, 1), 4, 5},                    // across the new year
        {Stamp(2025, 3, 9), Stamp(2026, 3, 10), 4, 1},                     // a year and a day later
        {Stamp(2025, 3, 10), Stamp(2026, 3, 10), 4, 1},                    // the same date a year later
        {Stamp(2026, 3, 11), Stamp(2026, 3, 10), 4, 4},                    // the clock set back
        {0, Stamp(2026, 3, 10), 0, 1},                                     // the first launch ever
        {Stamp(2026, 3, 9), Stamp(2026, 3, 10), 4294967295u, 4294967295u}, // saturates
    };
    world.Frame(1.0 / 60);
    for (const Case& c : cases) {
        // A fresh record for each case, so no time or count carries over from the one before.
        SavedDatas record;
        record.lastApplicationLaunchTime = c.lastForeground;
        record.consecutiveDaysLaunches = c.before;
        datas().ReplaceSavedDatas(record);
        now = c.launch;
        ApplicationManager::CheckAppLaunchTimes();
        EXPECT_EQ(datas().consecutiveDaysLaunches(), c.after) << c.lastForeground << " then " << c.launch;
        EXPECT_EQ(datas().lastApplicationLaunchTime(), c.launch) << "the next launch compares with this one";
    }
}

TEST_F(LaunchTimesTest, TwoLaunchesOnOneDayCountOnce) {
    world.Frame(1.0 / 60);
    SavedDatas record;
    record.lastApplicationLaunchTime = Stamp(2026, 3, 9);
    record.consecutiveDaysLaunches = 6;
    datas().ReplaceSavedDatas(record);
    // The launch at 8 takes the streak from 6 to 7; those at 9 and 20 compare with a launch of the
    // same day and leave it.
    for (int hour : {8, 9, 20}) {
        now = Stamp(2026, 3, 10, hour);
        ApplicationManager::CheckAppLaunchTimes();
        EXPECT_EQ(datas().consecutiveDaysLaunches(), 7u) << hour;
    }
    now = Stamp(2026, 3, 11, 7);
    ApplicationManager::CheckAppLaunchTimes();
    EXPECT_EQ(datas().consecutiveDaysLaunches(), 8u);
}

TEST_F(LaunchTimesTest, TheDailyGiftComesBackAfterTwentyFourHoursNotAtMidnight) {
    world.Frame(1.0 / 60);
    datas().setLastDailyGiftDateStamp(Stamp(2026, 3, 9, 20));
    const struct {
        std::uint32_t now;
        bool available;
    } cases[] = {
        {Stamp(2026, 3, 10, 0), false},
        {Stamp(2026, 3, 10, 20) - 1, false},
        {Stamp(2026, 3, 10, 20), true},
        {Stamp(2026, 3, 1), false}, // the clock was set back before the last gift
    };
    // The gift was taken on the 9th at 20:00, so it returns exactly 86400 seconds later and not
    // one second sooner. With the clock set back, an unsigned difference would wrap to a huge
    // number and look like a long wait.
    for (const auto& c : cases) {
        now = c.now;
        EXPECT_EQ(datas().hasDailyGiftAvailable(), c.available) << c.now;
    }
}

TEST_F(LaunchTimesTest, TakingTheGiftStampsTheRunningClock) {
    world.Frame(1.0 / 60);
    world.Frame(1.0 / 60);
    for (int i = 0; i < 180; ++i)
        world.Frame(1.0 / 60);
    datas().UpdateLastDailyGiftDate();
    // 180 frames of 1/60 second make 3 seconds. The source still returns now, so the extra 3 come
    // from the time the world has run since the launch was recorded.
    EXPECT_EQ(datas().lastDailyGiftDateStamp(), now + 3);
    EXPECT_EQ(datas().lastDailyGiftDate(), ApplicationManager::ConvertTimeStampToDateTime(now + 3));
    EXPECT_FALSE(datas().hasDailyGiftAvailable());
}

TEST_F(LaunchTimesTest, APauseBeforeTheLaunchIsRecordedLeavesTheQuitTime) {
    world.Frame(1.0 / 60); // data loaded; the launch is recorded one frame later
    world.ApplicationPause(true);
    EXPECT_EQ(datas().lastApplicationQuitTime(), 0u);
    world.ApplicationPause(false);
    // Resuming records the launch at once, without another frame.
    EXPECT_TRUE(ApplicationManager::utcInitialized());
    now += 50;
    world.ApplicationPause(true);
    // No frame has run since the launch was recorded, so the running clock has not moved although
    // the source is 50 seconds ahead. The resume below reads the source again.
    EXPECT_EQ(datas().lastApplicationQuitTime(), now - 50);
    world.ApplicationPause(false);
    EXPECT_EQ(datas().lastApplicationLaunchTime(), now);
}

} // namespace
} // namespace Kestro
