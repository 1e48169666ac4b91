/*
 * Runs a fever gauge through filling, fever, reset and draining by advancing the world's simulated
 * time, then checks its fill, its image alphas and its announcements. The fixture sets up the
 * application manager, the game manager and a five-step gauge, in that order. A subscription
 * appends each fever status change to a vector, which the tests compare as an ordered history.
 * Several tests take the gauge through more than one fever, so what one phase leaves behind
 * matters to the next.
 */
#include "ui/level/CircularFeverGauge.h"

#include "core/ApplicationManager.h"
#include "data/TestContent.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AdvanceSeconds.h"

#include <gtest/gtest.h>
#include <vector>

namespace Kestro::Scene::MainScene::UI {
namespace {

constexpr double kFrame = 1.0 / 60;

// A gauge with every part it animates, under a game manager whose state the test sets.
class CircularFeverGaugeTest : public testing::Test {
protected:
    // Members are destroyed in reverse order, so the world goes before the content its application
    // manager was built from.
    Testing::TestContent content;
    Engine::World world;
    GameManager* game = nullptr;
    CircularFeverGauge* gauge = nullptr;
    std::vector<bool> announced;
    // As a member initialiser this subscribes before SetUp makes the gauge, so no early
    // announcement is missed. Declared last, it is destroyed before the vector its callback writes
    // to.
    Engine::Subscription subscription = CircularFeverGauge::OnFeverStatusChangeAction.In(world).Add(
        [this](bool active) { announced.push_back(active); });

    void SetUp() override {
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        // The application manager gets a frame of its own before the game manager is created.
        world.Frame(kFrame);
        game = &world.CreateGameObject("GameManager").AddComponent<GameManager>();
        gauge = &MakeGauge(5);
    }

    // Each call builds a separate canvas, so a test can add a second gauge beside the fixture's.
    // The parts are assigned inside the batch, before it closes.
    CircularFeverGauge& MakeGauge(int steps) {
        world.BeginBatch();
        Engine::GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<Engine::Canvas>();
        Engine::RectTransform::Ensure(root);
        auto& made = root.AddComponent<CircularFeverGauge>();
        made.m_incCountToMaxFill = steps;
        made.m_fillMaskImg = &Part<Engine::Image>(root, "Fill");
        made.m_iconBackImg = &Part<Engine::Image>(root, "IconBack");
        made.m_iconAddImg = &Part<Engine::Image>(root, "IconFlash");
        made.m_fillFXImg = &Part<Engine::Image>(root, "Ring");
        made.m_feverfillImg = &Part<Engine::Image>(root, "FeverFill");
        made.m_feverIconRawImg = &Part<Engine::Image>(root, "FeverIcon");
        made.m_feverTMP = &Part<Engine::Text>(root, "FeverTitle");
        world.EndBatch();
        return made;
    }
    template <class T> T& Part(Engine::GameObject& root, const std::string& name) {
        Engine::GameObject& object = world.CreateGameObject(name, &root.transform());
        Engine::RectTransform::Ensure(object);
        return object.AddComponent<T>();
    }
    // The count matches the five steps SetUp asks for: each call with -1 adds 1/5, so five of them
    // reach exactly 1.
    void FiveSteps(bool instant = false) {
        for (int i = 0; i < 5; ++i)
            gauge->UpdateGaugeFill(-1, instant, true);
    }
    float Alpha(const Engine::Ref<Engine::Image>& image) { return image->alpha(); }
};

TEST_F(CircularFeverGaugeTest, FiveStepsFillTheGaugeButOnlyPlayStartsTheFever) {
    const GameState states[] = {GameState::InMenu, GameState::InShop, GameState::InFinisher,
                                GameState::EndGame, GameState::InGame};
    for (const GameState state : states) {
        SCOPED_TRACE(GameStateName(state));
        // The previous pass ended with a fever running, and steps are ignored during a fever.
        // Without this reset the next five would not count. The history is cleared after it, so
        // each pass starts from an empty one.
        gauge->ResetAll();
        announced.clear();
        game->setGameState(state);
        FiveSteps();
        // The target is full at once, while the visible fill still has to animate; hence the
        // second of simulated time before fillAmount is read.
        EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 1);
        TestSupport::AdvanceSeconds(world, 1);
        const bool inGame = state == GameState::InGame;
        EXPECT_EQ(gauge->feverModeActive(), inGame);
        EXPECT_EQ(announced, inGame ? std::vector<bool>{true} : std::vector<bool>{});
        if (inGame) continue;
        EXPECT_FLOAT_EQ(gauge->fillAmount(), 1); // full, and waiting for play
        game->setGameState(GameState::InGame);
        // A single frame in play is enough, with no further step, because the gauge is already
        // full.
        TestSupport::AdvanceSeconds(world, kFrame);
        EXPECT_TRUE(gauge->feverModeActive());
        EXPECT_EQ(announced, std::vector<bool>{true});
    }
}

TEST_F(CircularFeverGaugeTest, TheFeverLastsItsDurationIgnoresStepsAndEndsWithItsVisualsOff) {
    game->setGameState(GameState::InGame);
    FiveSteps(true);
    TestSupport::AdvanceSeconds(world, kFrame);
    ASSERT_TRUE(gauge->feverModeActive());
    EXPECT_EQ(announced, std::vector<bool>{true});
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_FLOAT_EQ(Alpha(gauge->m_feverfillImg), 1);
    EXPECT_FLOAT_EQ(Alpha(gauge->m_iconBackImg), 0);

    TestSupport::AdvanceSeconds(world, 2);
    // About 2.5 seconds of fever have passed. With a steady drain, half full at this point means a
    // duration near 5 seconds (1 - 2.5/5 = 0.5), so a clearly different m_feverDuration would fail
    // here.
    const float halfway = gauge->fillAmount();
    EXPECT_NEAR(halfway, 0.5f, 0.05f); // drains from full to empty over the fever
    // Both updates are instant, so any effect would show without advancing time.
    gauge->UpdateGaugeFill(-1, true, true);
    gauge->UpdateGaugeFill(1, true, false);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), halfway);

    // Added to the 2.5 seconds already run, this stops about 0.1 seconds before the end; the next
    // 0.2 seconds cross it.
    TestSupport::AdvanceSeconds(world, gauge->m_feverDuration - 2.5 - 0.1);
    EXPECT_TRUE(gauge->feverModeActive());
    TestSupport::AdvanceSeconds(world, 0.2);
    EXPECT_FALSE(gauge->feverModeActive());
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0);
    EXPECT_FLOAT_EQ(Alpha(gauge->m_feverfillImg), 0);
    EXPECT_FLOAT_EQ(gauge->m_feverIconRawImg->alpha(), 0);
    EXPECT_FLOAT_EQ(Alpha(gauge->m_iconBackImg), 1);

    // Back to filling from empty: the next five steps earn the next fever.
    FiveSteps(true);
    TestSupport::AdvanceSeconds(world, kFrame);
    EXPECT_EQ(announced, (std::vector<bool>{true, false, true}));
}

TEST_F(CircularFeverGaugeTest, AResetDuringTheFeverEmptiesTheGaugeWithoutAnnouncingAnEnd) {
    game->setGameState(GameState::InGame);
    FiveSteps(true);
    TestSupport::AdvanceSeconds(world, 1);
    ASSERT_TRUE(gauge->feverModeActive());
    gauge->ResetAll();
    // One second of fever is already over, so a further full duration runs past the moment it
    // would have ended. A leftover end would show up as a false in the history.
    TestSupport::AdvanceSeconds(world, gauge->m_feverDuration);
    EXPECT_FALSE(gauge->feverModeActive());
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0);
    EXPECT_EQ(announced, std::vector<bool>{true});
}

TEST_F(CircularFeverGaugeTest, ADrainingGaugeLetsAStepFinishBeforeDrainingIt) {
    gauge->m_gaugeDecreaseOnTime = true;
    gauge->m_gaugeDecreaseSpeed = 0.5f;
    gauge->UpdateGaugeFill(-1, false, false);
    float previous = 0;
    // The loop stops within the tween's duration, so a drain that began too early would appear as
    // a falling fill.
    for (double t = 0; t < gauge->m_fillTweenDuration - kFrame; t += kFrame) {
        TestSupport::AdvanceSeconds(world, kFrame);
        EXPECT_GE(gauge->fillAmount(), previous);
        previous = gauge->fillAmount();
    }
    // This lands one to two frames past the tween. The drain can take at most 0.5 * 2/60, about
    // 0.017, by then, which the 0.02 tolerance allows for.
    TestSupport::AdvanceSeconds(world, 2 * kFrame);
    EXPECT_NEAR(gauge->fillAmount(), 0.2f, 0.02f);
    // At 0.5 per second, 0.2 seconds take off 0.1, leaving 0.1 of the single 0.2 step.
    TestSupport::AdvanceSeconds(world, 0.2);
    EXPECT_NEAR(gauge->fillAmount(), 0.1f, 0.02f);
    TestSupport::AdvanceSeconds(world, 1);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0);
    // The target drains along with the fill, so a later step would start from empty.
    EXPECT_FLOAT_EQ(gauge->targetFillAmount(), 0);
}

// A step is worth one over the step count, which zero would leave undefined. The gauge treats zero
// as one step, so a single instant update fills it.
TEST_F(CircularFeverGaugeTest, AGaugeOfNoStepsFillsInOneInsteadOfNever) {
    CircularFeverGauge& single = MakeGauge(0);
    single.UpdateGaugeFill(-1, true, false);
    EXPECT_FLOAT_EQ(single.fillAmount(), 1);
}

} // namespace
} // namespace Kestro::Scene::MainScene::UI
