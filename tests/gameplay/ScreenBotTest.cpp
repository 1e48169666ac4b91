/*
 * Checks that the bot plays through screens by tapping the right buttons in the right order. Each
 * test lays out named buttons and popups on a canvas, with click callbacks that change the screen
 * as the game would, and then lets time run. Seconds drives the world frame by frame and notes
 * when touches begin and end. The bot's own tap list is then compared with the expected names, and
 * the click counts and touch frames confirm that real input took place.
 */
#include "gameplay/bot/ScreenBot.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kestro {
namespace {

constexpr double kFrame = 1.0 / 60;
using Names = std::vector<std::string>;

// A canvas of named buttons and the bot, with a record of every press and release the screen saw.
class ScreenBotTest : public testing::Test {
protected:
    Engine::World world;
    Engine::GameObject* canvas = nullptr;
    ScreenBot* bot = nullptr;
    std::map<std::string, int> clicks;
    std::vector<std::function<void(Engine::Button&)>> onClick;
    // Counts frames over the whole test, so press and release frames from separate Seconds calls
    // share one scale.
    int frame = 0;
    std::vector<int> pressFrames, releaseFrames;

    void SetUp() override {
        canvas = &world.CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::RectTransform::Ensure(*canvas);
        bot = &world.CreateGameObject("Bot").AddComponent<ScreenBot>();
    }
    // Click callbacks can hold references to locals of the test body, which are gone by now. They
    // are dropped while the world and its buttons still exist.
    void TearDown() override {
        for (auto& [button, id] : m_subscriptions)
            id.Reset();
    }

    // A button of the given name at a place in reference units from the centre; `clicked` runs on a click.
    Engine::Button& AddButton(const std::string& name, Engine::Vector2 at,
                              Engine::GameObject* parent = nullptr,
                              std::function<void(Engine::Button&)> clicked = {}) {
        // Without a parent the button goes directly on the canvas.
        Engine::GameObject& object = world.CreateGameObject(name, &(parent ? parent : canvas)->transform());
        Engine::RectTransform::Ensure(object).setSizeDelta({260, 120});
        Engine::RectTransform::Of(object)->setAnchoredPosition(at);
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        // The name and the callback are captured by value because they must outlive this call. The
        // click is counted before the callback runs, so it counts even if the callback hides the
        // button.
        m_subscriptions.emplace_back(&button, button.onClick.Add([this, name, &button, clicked] {
            ++clicks[name];
            if (clicked) clicked(button);
        }));
        return button;
    }
    // A full-screen layer whose backdrop takes every touch, as a popup's does.
    Engine::GameObject& AddPopup(const std::string& name) {
        Engine::GameObject& popup = world.CreateGameObject(name, &canvas->transform());
        Engine::RectTransform::Ensure(popup).Stretch();
        popup.AddComponent<Engine::Image>();
        return popup;
    }
    // Runs whole frames: 3 seconds are 180. The small margin absorbs the rounding error of the
    // repeated addition, which could otherwise add one frame too many.
    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            world.Frame(kFrame);
            ++frame;
            // The phases are read after every frame, since a began or ended touch would be missed
            // by looking only at the end.
            for (const Engine::Touch& touch : Engine::InputSystem::Of(world).touches()) {
                if (touch.phase == Engine::TouchPhase::Began) pressFrames.push_back(frame);
                if (touch.phase == Engine::TouchPhase::Ended) releaseFrames.push_back(frame);
            }
        }
    }
    const Names& taps() const { return bot->taps(); }

private:
    std::vector<std::pair<Engine::Ref<Engine::Button>, Engine::Subscription>> m_subscriptions;
};

TEST_F(ScreenBotTest, ItTapsAPopupsButtonBeforeThePanelsUnderItWithAPressAndALaterRelease) {
    // Each button takes itself or its popup off the screen when clicked, so the bot has no reason
    // to tap it twice.
    AddButton("StartButton", {0, -500}, nullptr, [](Engine::Button& b) { b.gameObject().SetActive(false); });
    Engine::GameObject& popup = AddPopup("ItemUnlockPopup");
    AddButton("ClaimButton", {0, 0}, &popup, [&](Engine::Button&) { popup.SetActive(false); });

    Seconds(3);
    EXPECT_EQ(taps(), (Names{"ClaimButton", "StartButton"}));
    EXPECT_EQ(clicks["ClaimButton"], 1);
    EXPECT_EQ(clicks["StartButton"], 1);
    ASSERT_EQ(pressFrames.size(), 2u);
    ASSERT_EQ(releaseFrames.size(), 2u);
    // A press and release within one frame would not be a real tap, so the release must fall in a
    // later frame.
    for (std::size_t i = 0; i < pressFrames.size(); ++i)
        EXPECT_GT(releaseFrames[i], pressFrames[i]);
}

TEST_F(ScreenBotTest, ItOpensTheChestsInTurnWhileKeysRemainThenTakesTheWayOn) {
    int keys = 3;
    Engine::GameObject& room = AddPopup("ChestRoom");
    Engine::GameObject& itemPopup = AddPopup("ItemUnlockPopup");
    AddButton("ClaimButton", {0, 0}, &itemPopup, [&](Engine::Button&) { itemPopup.SetActive(false); });
    itemPopup.SetActive(false);
    // The callbacks refer to this list while it is still being filled. That works because they run
    // only on clicks, after all nine chests exist.
    std::vector<Engine::Button*> chests;
    // Lays the chests out in three rows of three, 300 units apart: chest 0 is at (-300, 300) and
    // chest 5 at (300, 0).
    for (int i = 0; i < 9; ++i)
        chests.push_back(&AddButton("Chest" + std::to_string(i), {(i % 3 - 1) * 300.f, (1 - i / 3) * 300.f},
                                    &room, [&, i](Engine::Button& chest) {
                                        chest.setInteractable(false);
                                        if (i == 1) itemPopup.SetActive(true); // the best chest holds an item
                                        // The third opening uses the last key and locks every
                                        // chest, which leaves the decline button as the way on.
                                        if (--keys > 0) return;
                                        for (Engine::Button* other : chests)
                                            other->setInteractable(false);
                                    }));
    AddButton("ChestRoomDeclineButton", {0, -750}, &room, [&](Engine::Button&) { room.SetActive(false); });

    Seconds(8);
    // Opening Chest1 brings up the item popup over the room, so its claim must come before Chest2.
    EXPECT_EQ(taps(), (Names{"Chest0", "Chest1", "ClaimButton", "Chest2", "ChestRoomDeclineButton"}));
    EXPECT_EQ(keys, 0);
}

TEST_F(ScreenBotTest, ItWaitsForASlidingButtonToSettleAndTriesARefusedTapAgain) {
    bool accepting = false;
    int accepted = 0;
    Engine::Button& start = AddButton("StartButton", {0, -900}, nullptr, [&](Engine::Button&) {
        if (accepting) ++accepted;
        accepting = true; // the first tap came while the panel still refused clicks
    });
    Engine::RectTransform& rect = *Engine::RectTransform::Of(start.gameObject());
    for (int i = 0; i < 60; ++i) { // sliding in for a second, 10 units a frame
        // The last step puts the button at -310. Up to then it has moved in each frame, so no tap
        // may have happened.
        rect.setAnchoredPosition({0, -900 + 10.f * static_cast<float>(i)});
        Seconds(kFrame);
    }
    EXPECT_TRUE(taps().empty());
    // Long enough for the refused tap and one retry. The button stays on screen after being
    // accepted, so a third tap must not fall within this time.
    Seconds(4);
    EXPECT_EQ(taps(), (Names{"StartButton", "StartButton"}));
    EXPECT_EQ(accepted, 1);
}

TEST_F(ScreenBotTest, ItLeavesAloneTheButtonsThatLeadAwayFromTheLoop) {
    for (const char* name : {"HomeButton", "ShopButton", "SettingsButton", "WinNoThanksButton"})
        AddButton(name, {0, 0});
    Seconds(5);
    EXPECT_TRUE(taps().empty());
    // No touch began at all, so the bot did not press a button and merely leave it out of its
    // list.
    EXPECT_TRUE(pressFrames.empty());
}

} // namespace
} // namespace Kestro
