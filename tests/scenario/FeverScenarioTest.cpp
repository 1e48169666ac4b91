/*
 * Checks the fever gauge by handing coins to the car and watching the level's earnings. A touched
 * coin is reported after a delay; in play it fills the gauge, and a full gauge starts a fever in
 * which coins count double until its time runs out. The fixture records each status change, so the
 * tests can compare the order of starts and ends as well as the amounts.
 */
#include "core/GameConfig.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "platform/physics/BoxCollider.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/CircularFeverGauge.h"
#include "ui/level/GamePanel.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Scene::MainScene::UI::CircularFeverGauge;
using Scene::MainScene::UI::GamePanel;

class FeverScenario : public testing::Test {
protected:
    Testing::GameplayRun run;
    std::vector<bool> heard;
    // Declared after run and heard because its initializer uses the run's world and its handler
    // writes to heard; members are built in the order they are declared.
    Engine::Subscription listening =
        CircularFeverGauge::OnFeverStatusChangeAction.In(run.world()).Add([this](bool active) {
            heard.push_back(active);
        });

    CircularFeverGauge& gauge() {
        return *run.world()
                    .FindObjectOfType<UI::MainSceneUIManager>()
                    ->GetPanel<GamePanel>()
                    ->m_circularFeverGauge;
    }
    int gain() const { return ApplicationManager::config().meta.softGainPerCollectible; }
    // The car meets the next `count` coins of the level that are still there, as if it drove through them.
    void PickUpCoins(int count) {
        // Calls the trigger handler directly with the car's collider, so the pickups do not depend
        // on where the car is.
        auto coins = run.level()->gameObject().GetComponentsInChildren<CollectibleSoftCurrency>();
        Engine::Collider& car = *run.level()->car()->GetComponent<Engine::BoxCollider>();
        for (CollectibleSoftCurrency* coin : coins) {
            if (count == 0) break;
            // Coins taken by an earlier call can still be in the list, and must not use up the
            // count.
            if (coin->m_collected) continue;
            coin->OnTriggerEnter(car);
            --count;
        }
        ASSERT_EQ(count, 0) << "the level has coins enough";
        run.Seconds(Collectible::kReportDelay + 0.1f); // the pickup is reported a moment after the touch
    }
};

TEST_F(FeverScenario, FiveCoinsInPlayFillItAndTheCoinsAfterCountDoubleForTheFeversLength) {
    ASSERT_TRUE(run.StartLevel());
    ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::InGame; }, 2));
    PickUpCoins(gauge().m_incCountToMaxFill);
    // The literal 5 also pins the number of coins the gauge needs: another setting would fail
    // here.
    EXPECT_EQ(run.level()->softCurrencyCollected(), 5 * gain()) << "the coins that fill it count once";
    ASSERT_TRUE(run.RunUntil([&] { return gauge().feverModeActive(); }, 1));
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(run.level()->coinMultiplier(), 2);

    PickUpCoins(2);
    // Five single coins and two double ones make 9 gains, although 7 coins were touched.
    EXPECT_EQ(run.level()->softCurrencyCollected(), (5 + 2 * 2) * gain());
    EXPECT_EQ(run.level()->coinsPickedUp(), 7) << "the duel counts coins, not their worth";
    // Part of the fever has already passed during the pickups, so its full length is enough as the
    // limit.
    EXPECT_TRUE(run.RunUntil([&] { return !gauge().feverModeActive(); }, gauge().m_feverDuration));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    PickUpCoins(1);
    EXPECT_EQ(run.level()->softCurrencyCollected(), (5 + 2 * 2 + 1) * gain()) << "single again after it";
}

TEST_F(FeverScenario, CoinsOutsidePlayNeitherFillItNorStartIt) {
    ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    ASSERT_EQ(run.game().gameState(), GameState::InMenu);
    // Six is one more than the gauge needs in play, so a gauge that counted these coins would
    // fill.
    PickUpCoins(6);
    run.Seconds(1);
    EXPECT_FLOAT_EQ(gauge().fillAmount(), 0);
    EXPECT_TRUE(heard.empty());
    // The coins still earn their single value in the menu; it is the gauge that ignores them.
    EXPECT_EQ(run.level()->softCurrencyCollected(), 6 * gain());
}

} // namespace
} // namespace Kestro
