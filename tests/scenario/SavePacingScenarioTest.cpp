#include "core/ApplicationManager.h"
#include "core/UtcClock.h"
#include "data/BestStars.h"
#include "data/SaveFile.h"
#include "data/SavedDatasJson.h"
#include "data/TestContent.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStream.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Testing::ReadBytes;

struct RunFiles {
    std::string save, preferences, stars;
    std::uint64_t writes = 0;
};

// Two minutes of the bot's play, then the quit; the files as the run leaves them.
RunFiles PlayAndQuit(bool clockAheadOfWall) {
    UtcClock::SetSource([] { return std::int64_t{1'800'000'000}; });
    const std::uint64_t writesBefore = Engine::AtomicWritesSoFar();
    Testing::GameplayRun run(4, [&](Engine::AppOptions& options) {
        options.autoplay = true;
        options.clockAheadOfWall = clockAheadOfWall;
    });
    const std::filesystem::path preferences = Engine::Preferences::filePath();
    ApplicationManager& manager = *ApplicationManager::singleton();
    EXPECT_EQ(manager.leastWallSecondsBetweenSaves(),
              clockAheadOfWall ? ApplicationManager::kLeastWallSecondsBetweenPacedSaves : 0);
    // Held for the whole run, so that a slow machine, whose frames the wall gap would not hold, still
    // compares a paced run with an unpaced one.
    if (clockAheadOfWall) manager.setLeastWallSecondsBetweenSaves(3600);
    run.Seconds(120);
    run.Quit();
    UtcClock::ResetSource();
    return {ReadBytes(run.dataDir() / SaveFile::kFileName), ReadBytes(preferences),
            ReadBytes(run.dataDir() / BestStars::kFileName), Engine::AtomicWritesSoFar() - writesBefore};
}

// Saves held back by the wall clock change when the data reaches the disk, never what it ends as.
TEST(SavePacingScenario, ARunPacedByTheWallClockEndsWithTheSameFilesInFewerWrites) {
    const RunFiles paced = PlayAndQuit(true);
    const RunFiles unpaced = PlayAndQuit(false);
    std::string text;
    ASSERT_TRUE(Engine::DecodeStringStream(unpaced.save, text));
    SavedDatas record;
    ASSERT_TRUE(ReadSavedDatasJson(text, record).readable);
    ASSERT_GE(record.totalLevelDoneCount, 2) << "the bot should have won levels worth saving";
    EXPECT_EQ(paced.save, unpaced.save);
    EXPECT_EQ(paced.preferences, unpaced.preferences);
    EXPECT_EQ(paced.stars, unpaced.stars);
    EXPECT_LT(paced.writes, unpaced.writes);
}

} // namespace
} // namespace Kestro
