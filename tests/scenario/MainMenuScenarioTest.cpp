#include "gameplay/input/TapTarget.h"
#include "gameplay/slingshot/ObjectToShoot.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/vehicle/CarController.h"
#include "platform/camera/Camera.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenario/GameplayRun.h"
#include "ui/framework/MainSceneUIManager.h"
#include "ui/level/GamePanel.h"
#include "ui/meta/MainPanel.h"

#include <gtest/gtest.h>

namespace Kestro {
namespace {

using Engine::Vector2;
using Scene::MainScene::UI::GamePanel;
using Scene::MainScene::UI::MainPanel;

const Vector2 kFingerStart{270, 720};

// The real main scene from a new player's first launch.
class MainMenuScenario : public testing::Test {
protected:
    Testing::GameplayRun run;
    int shots = 0;
    int starts = 0;
    Engine::EventId shotSubscription = Slingshot::onObjectShot.Add([this](ObjectToShoot*) { ++shots; });
    Engine::EventId startSubscription = GameManager::onLevelStart.Add([this] { ++starts; });

    void TearDown() override {
        Slingshot::onObjectShot.Remove(&shotSubscription);
        GameManager::onLevelStart.Remove(&startSubscription);
    }
    bool Shown(std::string_view name) { return TapPoint(run.world(), name).has_value(); }
    UI::MainSceneUIManager& ui() { return *run.world().FindObjectOfType<UI::MainSceneUIManager>(); }
    GameState state() { return run.game().gameState(); }
    std::string TextOf(std::string_view name) {
        Engine::GameObject* object = run.world().Find(name);
        Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    int LitKeys() {
        int lit = 0;
        for (const char* key : {"Key0", "Key1", "Key2"}) {
            Engine::GameObject* object = run.world().Find(key);
            Engine::Image* image = object ? object->GetComponent<Engine::Image>() : nullptr;
            lit += image && image->enabled() ? 1 : 0;
        }
        return lit;
    }
    // The first launch offers a gift; claiming it leaves the menu free.
    void ClaimTheFirstGift() {
        ASSERT_TRUE(run.TapWhenShown("ClaimButton"));
        ASSERT_TRUE(run.RunUntil([&] { return Shown("StartButton"); }, 5));
    }
    void Tap(Vector2 at) {
        run.Press(at);
        run.Frames(2);
        run.Release(at);
        run.Frames(2);
    }
};

TEST_F(MainMenuScenario, ANewPlayerBootsToTheMainPanelWhereOnlyTheStartButtonStartsTheLevel) {
    ASSERT_TRUE(run.RunUntil([&] { return Shown("ClaimButton"); }, 5));
    EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<MainPanel>());
    EXPECT_EQ(TextOf("PlayerName"), "PLAYER");
    EXPECT_EQ(TextOf("PlayerRank"), "RANK 0");
    EXPECT_EQ(LitKeys(), 0);
    ClaimTheFirstGift();

    Tap({270, 520}); // the backdrop, over the track
    run.PullDown(kFingerStart, 0.45f);
    run.Seconds(1);
    EXPECT_EQ(state(), GameState::InMenu);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(run.level()->car()->m_rb->isKinematic());

    ASSERT_TRUE(run.Tap("StartButton"));
    EXPECT_EQ(state(), GameState::InGame);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ui().currentPanel.get(), ui().GetPanel<GamePanel>());
    run.PullDown(kFingerStart, 0.45f); // the same pull launches once play is on
    EXPECT_EQ(shots, 1);
}

TEST_F(MainMenuScenario, ASecondTapOnStartWhileTheMenuFadesAwayStartsNothingMore) {
    ClaimTheFirstGift();
    const std::optional<Vector2> start = TapPoint(run.world(), "StartButton");
    ASSERT_TRUE(start);
    Tap(*start);
    EXPECT_FALSE(Shown("StartButton")); // still on screen, fading, but it takes no tap
    Tap(*start);
    run.Seconds(1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(ui().GetPanel<MainPanel>()->gameObject().activeSelf());
}

TEST_F(MainMenuScenario, TappingTheUpgraderPaysForItWithoutStartingTheLevel) {
    ClaimTheFirstGift();
    ApplicationManager::AddSoftCurrency(500);
    run.Seconds(1.5f); // the start camera settles and the button has popped up
    Engine::GameObject* upgrader = run.level()->m_fakeUpgrader.get();
    ASSERT_TRUE(upgrader && upgrader->activeInHierarchy());
    const Engine::Vector3 onScreen =
        Engine::Camera::main()->WorldToScreenPoint(upgrader->transform().position());
    ASSERT_TRUE(InputControllers::TapTarget::AnyUnder({onScreen.x, onScreen.y}));

    const std::uint64_t before = run.datas().softCurrency();
    Tap({onScreen.x, onScreen.y});
    EXPECT_EQ(run.datas().softCurrency(), before - 100);
    EXPECT_FALSE(run.level()->isUpgraderActive());
    EXPECT_EQ(state(), GameState::InMenu);
}

} // namespace
} // namespace Kestro
