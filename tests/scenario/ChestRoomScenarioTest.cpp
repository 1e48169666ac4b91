/*
 * Plays a whole visit to the chest room in the running game and checks both what the player sees
 * and what is saved. The fixture's helpers build on each other: a level is won with two keys
 * already held, the result is collected, and the room opens with three. The test then taps chests
 * by element name, while reading the panel's own fields to learn which chest holds what. Keys,
 * coins and the item are checked in the live data at each step, and at the end in the decoded save
 * file.
 */
#include "core/GameConfig.h"
#include "data/TestContent.h"
#include "gameplay/effects/FXManager.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveStream.h"
#include "platform/ui/Image.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/meta/ChestBehaviour.h"
#include "ui/meta/ChestRoomPanel.h"
#include "ui/meta/MainPanel.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Kestro {
namespace {

using Engine::Vector2;
using Scene::MainScene::UI::ChestBehaviour;
using Scene::MainScene::UI::ChestRoomPanel;
using Scene::MainScene::UI::MainPanel;

const Vector2 kFingerStart{270, 720};
constexpr int kLevelWithAKey = 1; // a key on the line of a straight pull

// The real main scene: two keys banked by earlier levels, a won level with one more, and the chest room.
class ChestRoomScenario : public testing::Test {
protected:
    // The seed is fixed at 3 for repeatable runs, but the test still asks the room which chest is
    // the best one instead of assuming a position.
    Testing::GameplayRun run{3};

    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so the helpers below can
        // dereference the world's objects without checks.
        ASSERT_TRUE(run.RunUntil([&] { return run.LevelReady(); }, 5));
    }

    UI::MainSceneUIManager& ui() { return *run.world().FindObjectOfType<UI::MainSceneUIManager>(); }
    ChestRoomPanel& room() { return *ui().GetPanel<ChestRoomPanel>(); }
    bool Shown(std::string_view name) { return TapPoint(run.world(), name).has_value(); }
    bool InTheRoom() { return ui().currentPanel.get() == &room(); }
    // Alpha of the full-screen fade image: near 1 the screen is hidden, near 0 it is clear.
    float FadeCover() { return FXManager::Instance()->m_fadeImg->color().a; }

    void WinALevelWithAKey() {
        // Set before the level is loaded and played, so the one key picked up there makes 2 + 1 =
        // 3.
        run.datas().setKeyCount(2);
        run.LoadLevel(kLevelWithAKey);
        ASSERT_TRUE(run.StartLevel());
        run.PullDown(kFingerStart, 0.45f);
        ASSERT_TRUE(run.RunUntil([&] { return run.game().gameState() == GameState::EndGame; }, 20));
        ASSERT_EQ(run.level()->keyCollected(), 1);
    }
    void ReachTheRoom() {
        WinALevelWithAKey();
        EXPECT_EQ(run.datas().keyCount(), 3) << "the level's key is banked with the two held";
        ASSERT_TRUE(run.TapWhenShown("CollectButton"));
        ASSERT_TRUE(run.RunUntil([&] { return Shown("Chest0"); }, 10));
    }
    // Indices come out in ascending order. If chest 0 is the best one, the first two entries are 1
    // and 2; if it is chest 4, they are 0 and 1.
    std::vector<int> OrdinaryChests() {
        std::vector<int> chests;
        for (int i = 0; i < 9; ++i)
            if (!room().m_chestBehaviours[i]->isBestReward()) chests.push_back(i);
        return chests;
    }
    int BestChest() {
        for (int i = 0; i < 9; ++i)
            if (room().m_chestBehaviours[i]->isBestReward()) return i;
        // With no best chest the caller would tap "Chest-1", which fails its assertion.
        return -1;
    }
    ChestBehaviour& Chest(int i) { return *room().m_chestBehaviours[i]; }
    nlohmann::json SavedRecord() {
        std::string text;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. The parse
        // below has exceptions turned off, so bad text gives a discarded value.
        EXPECT_TRUE(Engine::DecodeStringStream(Testing::ReadBytes(run.dataDir() / "product.sav"), text));
        return nlohmann::json::parse(text, nullptr, false);
    }
    void PressBack() {
        // The key is held for two frames and then left up for two, so the game steps through both
        // states.
        Engine::InputSystem::Of(run.world()).SetKey(Engine::Key::Escape, true);
        run.Frames(2);
        Engine::InputSystem::Of(run.world()).SetKey(Engine::Key::Escape, false);
        run.Frames(2);
    }
};

TEST_F(ChestRoomScenario, ThreeKeysOpenTwoCoinChestsAndTheBestChestsItemThenTheMainPanelComesUnderTheFade) {
    ReachTheRoom();
    ASSERT_TRUE(InTheRoom());
    EXPECT_EQ(run.datas().keyCount(), 3);
    PressBack();
    EXPECT_TRUE(InTheRoom()) << "the back key does nothing in the room";

    // Read inside the room, so that anything earned on the way here stays out of the sums.
    const std::uint64_t before = run.datas().softCurrency();
    std::uint64_t coins = 0;
    for (int opened = 0; opened < 2; ++opened) {
        const int chest = OrdinaryChests()[opened];
        ASSERT_TRUE(run.Tap("Chest" + std::to_string(chest)));
        // The saved count drops to 0 at once, though two chests are still to be opened; from here
        // the room's own remainingKeys() carries the rest.
        EXPECT_EQ(run.datas().keyCount(), 0) << "the banked keys are spent with the first chest";
        // The coins arrive late: right after the tap the balance is still the old one, and half a
        // second later it has grown by this chest's amount.
        EXPECT_EQ(run.datas().softCurrency(), before + coins);
        run.Seconds(0.5f);
        coins += static_cast<std::uint64_t>(Chest(chest).coins());
        EXPECT_EQ(run.datas().softCurrency(), before + coins);
        run.Seconds(0.3f);
    }

    const UnlockableContent* item = room().winnable();
    ASSERT_NE(item, nullptr);
    // Type and index are noted before the chest is opened, since they identify the item later both
    // in the live data and in the save record.
    const int type = static_cast<int>(item->unlockableContentType);
    const int index = run.datas().GetContentIndex(*item);
    ASSERT_TRUE(run.Tap("Chest" + std::to_string(BestChest())));
    EXPECT_EQ(room().remainingKeys(), 0);
    ASSERT_TRUE(run.RunUntil([&] { return Shown("ClaimButton"); }, 3));
    EXPECT_FALSE(run.datas().IsContentUnlocked(type, index)) << "nothing is given before the claim";
    run.Seconds(0.5f); // the popup has grown to its size
    ASSERT_TRUE(run.Tap("ClaimButton"));
    EXPECT_TRUE(run.datas().IsContentUnlocked(type, index));

    // The room goes under the cover once the popup has gone, and the main panel comes up with the level.
    bool coveredAtTheSwitch = false;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            const bool onMain = ui().currentPanel.get() == ui().GetPanel<MainPanel>();
            // The flag latches: one frame with the main panel current under a full cover is
            // enough, and later frames of the fade-out cannot clear it.
            if (onMain && !coveredAtTheSwitch) coveredAtTheSwitch = FadeCover() > 0.99f;
            return onMain && run.LevelReady() && FadeCover() < 0.01f;
        },
        10));
    EXPECT_TRUE(coveredAtTheSwitch);
    EXPECT_FALSE(room().gameObject().activeSelf());
    EXPECT_EQ(run.datas().softCurrency(), before + coins);

    // Nothing here forces a save, so the game gets time to write the file by itself.
    run.Seconds(1.2f);
    const nlohmann::json record = SavedRecord();
    EXPECT_EQ(record["keyCount"], 0);
    EXPECT_EQ(record["softCurrency"], before + coins);
    const nlohmann::json& owned = record["unlockableContentDataList"][type];
    EXPECT_EQ(owned["currentUnlockableContentID"], index) << "worn, as the toggle stayed ticked";
    const std::vector<int> unlocked = owned["unlockedContentList"];
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), index), unlocked.end());
}

} // namespace
} // namespace Kestro
