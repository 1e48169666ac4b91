#include "gameplay/bot/LevelBot.h"
#include "gameplay/bot/ScreenBot.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "scenario/GameplayRun.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

LevelBot* TheBot(Engine::World& world) {
    for (const auto& object : world.objects())
        if (auto* screens = object->GetComponent<ScreenBot>()) return &screens->levelBot();
    return nullptr;
}

// Put in when the scene loads, as --autoplay does, the bot's per-frame look comes before the
// slingshot's: it must still see its own launch and never pull a second time at a car on its way.
TEST(LevelBotScenario, PutInAtTheScenesLoadItPullsOncePerLevelAndWins) {
    Testing::GameplayRun run(1, [](Engine::AppOptions& options) { options.autoplay = true; });
    ASSERT_TRUE(run.RunUntil([&] { return TheBot(run.world()) != nullptr; }, 2));
    LevelBot* bot = TheBot(run.world());
    ASSERT_TRUE(run.RunUntil([&] { return bot->results().size() >= 6; }, 240));
    for (const LevelBot::Result& result : bot->results())
        EXPECT_TRUE(result.won) << "level " << result.levelIndex + 1;
    EXPECT_EQ(bot->pullsBegun(), static_cast<int>(bot->results().size()));
}

// A person grabs the car where it is drawn and slides no faster than a finger goes.
TEST(LevelBotScenario, APersonPullsFromTheCarAndSlidesWithinTheFingersPace) {
    const PlayerStyle person = PlayerStyle::Human();
    Testing::GameplayRun run(2);
    run.LoadLevel(3);
    LevelBot* bot = &run.world().CreateGameObject("Person").AddComponent<ScreenBot>().levelBot();
    bot->setStyle(person);
    bot->levelsToPlay = 1;
    const float fastest = person.fingerScreensPerSecond * static_cast<float>(run.world().screenHeight()) / 60;
    Engine::Vector2 last{0, 0};
    bool down = false, sawPress = false;
    float quickest = 0;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            const bool touching = Engine::Input::touchCount() > 0;
            if (touching && bot->playing()) {
                const Engine::Vector2 at = Engine::Input::GetTouch(0).position;
                if (!down && !sawPress) {
                    sawPress = true;
                    const Engine::Vector3 car = Engine::Camera::main()->WorldToScreenPoint(
                        run.level()->car()->transform().position());
                    EXPECT_LT(glm::length(at - Engine::Vector2(car)), 3) << "the pull starts on the car";
                }
                if (down) quickest = std::max(quickest, glm::length(at - last));
                last = at;
            }
            down = touching && bot->playing();
            return bot->finished();
        },
        60));
    EXPECT_TRUE(sawPress);
    EXPECT_GT(quickest, 0);
    EXPECT_LE(quickest, fastest + 0.5f);
}

} // namespace
} // namespace Kestro
