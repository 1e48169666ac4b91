#include "core/GameConfig.h"
#include "data/TestContent.h"
#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenBot.h"
#include "platform/storage/SaveStream.h"
#include "scenario/GameplayRun.h"
#include "ui/meta/BonusCardsPanel.h"
#include "ui/meta/ChestRoomPanel.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Kestro {
namespace {

struct Outcome {
    std::vector<std::string> taps;
    std::vector<std::pair<int, bool>> levels; // index, won
    int levelProgression = 0;
    std::uint64_t softCurrency = 0;

    // Memberwise equality, so a field added above joins the same-seed comparison by itself.
    bool operator==(const Outcome&) const = default;
};

void Autoplay(Engine::AppOptions& options) {
    options.autoplay = true;
}

// The bot lives in the run's world, so the reference is good only while the run is; PlayFor copies
// what it needs into an Outcome before its run ends.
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

// Counts the visits of a screen: each time its object comes on.
class Visits {
public:
    explicit Visits(const Engine::Component* screen) : m_screen(screen) {}
    // Call once per frame: it compares with the look before and counts only a change from off to
    // on. Off, on, on, off, on gives 2. A null screen reads as off.
    void Look() {
        const bool on = m_screen && m_screen->gameObject().activeInHierarchy();
        m_count += on && !m_wasOn ? 1 : 0;
        m_wasOn = on;
    }
    int count() const { return m_count; }

private:
    Engine::Ref<const Engine::Component> m_screen;
    // Starts false, so a screen already on at the first look counts as a visit.
    bool m_wasOn = false;
    int m_count = 0;
};

nlohmann::json SavedRecord(const std::filesystem::path& dataDir) {
    std::string text;
    EXPECT_TRUE(Engine::DecodeStringStream(Testing::ReadBytes(dataDir / "product.sav"), text));
    return nlohmann::json::parse(text);
}

// Twenty minutes of play from a new player's first start, every level started, ended and continued by
// taps on the screens, with ads off (the shipped settings) and on: the bot must win every level it meets,
// and the save must hold what was earned.
TEST(RewardLoopScenario, TwentyMinutesOfAutoplayWinEveryLevelAndBankTheRewards) {
    for (const bool ads : {false, true}) {
        SCOPED_TRACE(ads ? "ads on" : "ads off");
        Testing::GameplayRun run(1, Autoplay);
        std::vector<int> won, failed;
        Engine::Subscription levelEnd = GameManager::onLevelEnd.In(run.world()).Add([&](bool win) {
            (win ? won : failed).push_back(GameManager::Instance()->currentLevelIndex());
        });
        run.Frames(1);
        ApplicationManager::config().application.enableAds = ads;
        Visits chestRooms(run.world().FindObjectOfType<Scene::MainScene::UI::ChestRoomPanel>(true));
        Visits bonusCards(run.world().FindObjectOfType<Scene::MainScene::UI::BonusCardsPanel>(true));
        for (int frame = 0; frame < 1200 * 60; ++frame) {
            run.Frames(1);
            chestRooms.Look();
            bonusCards.Look();
        }
        levelEnd.Reset();
        run.world().ApplicationPause(true); // the game saves at once when it is paused
        const nlohmann::json record = SavedRecord(run.dataDir());
        const auto levelEarning = static_cast<std::uint64_t>(ApplicationManager::config().meta.levelEarning);
        const int levels = static_cast<int>(ApplicationManager::assets().levels().size());
        std::printf("reward loop, ads %s: %zu levels won, %zu failed, balance %llu, %d keys, %d chest rooms, "
                    "%d bonus cards\n",
                    ads ? "on" : "off", won.size(), failed.size(),
                    static_cast<unsigned long long>(record["softCurrency"].get<std::uint64_t>()),
                    record["keyCount"].get<int>(), chestRooms.count(), bonusCards.count());

        EXPECT_TRUE(failed.empty()) << "first failed level index " << failed.front();
        // Twenty minutes reach the last level only when the game has few enough of them.
        EXPECT_EQ(record["levelProgression"], std::min(levels, static_cast<int>(won.size())))
            << "every level won moved the progression on, up to the last";
        EXPECT_EQ(record["totalLevelDoneCount"], won.size());
        EXPECT_GE(record["softCurrency"].get<std::uint64_t>(), levelEarning * won.size());
        EXPECT_LE(record["keyCount"].get<int>(), 3);
        EXPECT_GE(chestRooms.count(), 1);
        EXPECT_GE(bonusCards.count(), 1);
    }
}

TEST(RewardLoopScenario, TheSameSeedPlaysTheSameRunThroughTheScreens) {
    const Outcome first = PlayFor(7, 90);
    // Two empty outcomes would also be equal, so the run must first prove that it ended levels and
    // tapped both screens' buttons.
    ASSERT_GE(first.levels.size(), 3u);
    EXPECT_NE(std::find(first.taps.begin(), first.taps.end(), "StartButton"), first.taps.end());
    EXPECT_NE(std::find(first.taps.begin(), first.taps.end(), "CollectButton"), first.taps.end());
    EXPECT_EQ(PlayFor(7, 90), first);
}

// A player's own weak pull fails the first level; the bot, taking over at the lose popup, goes on
// through it and the menu and wins that same level.
TEST(RewardLoopScenario, AfterAFailedLevelTheBotLeavesThroughTheLosePopupAndWinsTheLevelAgain) {
    // Built without the autoplay option, so that the first pull is the test's own.
    Testing::GameplayRun run(3);
    std::vector<std::pair<int, bool>> ends;
    Engine::Subscription levelEnd = GameManager::onLevelEnd.In(run.world()).Add([&](bool won) {
        ends.emplace_back(GameManager::Instance()->currentLevelIndex(), won);
    });
    ASSERT_TRUE(run.StartLevel());
    ASSERT_TRUE(run.RunUntil([&] { return TapPoint(run.world(), "HomeButton").has_value(); }, 5));
    run.PullDown({270, 720}, run.PullFor(10));
    ASSERT_TRUE(run.RunUntil([&] { return !ends.empty(); }, 30));
    ASSERT_FALSE(ends.front().second) << "the weak pull was meant to fall short";

    const ScreenBot& bot = run.world().CreateGameObject("Bot").AddComponent<ScreenBot>();
    // The player's loss is the first entry, so a size of 2 means that the bot has ended its first
    // level.
    ASSERT_TRUE(run.RunUntil([&] { return ends.size() == 2; }, 60));
    levelEnd.Reset();
    // After a loss recorded as (0, false) the bot's entry has to be (0, true): the same level, not
    // the next one.
    EXPECT_EQ(ends.back(), std::pair(ends.front().first, true));
    ASSERT_GE(bot.taps().size(), 2u);
    EXPECT_EQ(bot.taps()[0], "NextButton");
    EXPECT_EQ(bot.taps()[1], "StartButton");
}

} // namespace
} // namespace Kestro
