#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenBot.h"
#include "scenario/GameplayRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Kestro {
namespace {

struct Outcome {
    std::vector<std::string> taps;
    std::vector<std::pair<int, bool>> levels; // index, won
    int levelProgression = 0;
    std::uint64_t softCurrency = 0;

    bool operator==(const Outcome&) const = default;
};

void Autoplay(Engine::AppOptions& options) {
    options.autoplay = true;
}

ScreenBot& BotOf(Testing::GameplayRun& run) {
    Engine::GameObject* object = run.world().Find("Autoplay");
    EXPECT_TRUE(object);
    return *object->GetComponent<ScreenBot>();
}

Outcome PlayFor(std::uint64_t seed, float seconds) {
    Testing::GameplayRun run(seed, Autoplay);
    run.Seconds(seconds);
    const ScreenBot& bot = BotOf(run);
    Outcome outcome;
    outcome.taps = bot.taps();
    for (const LevelBot::Result& result : bot.levelBot().results())
        outcome.levels.emplace_back(result.levelIndex, result.won);
    outcome.levelProgression = run.datas().levelProgression();
    outcome.softCurrency = run.datas().softCurrency();
    return outcome;
}

TEST(RewardLoopScenario, TheSameSeedPlaysTheSameRunThroughTheScreens) {
    const Outcome first = PlayFor(7, 90);
    // Until the result screens lead on after a level, a run through the menu plays its first level only.
    ASSERT_GE(first.levels.size(), 1u);
    EXPECT_NE(std::find(first.taps.begin(), first.taps.end(), "StartButton"), first.taps.end());
    EXPECT_EQ(PlayFor(7, 90), first);
}

} // namespace
} // namespace Kestro
