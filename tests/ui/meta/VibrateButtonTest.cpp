/*
 * Taps a VibrateButton and follows the result through the stored preference, the haptics switch,
 * the sprite shown and the recorded pulses. Each round sets the starting state, builds a fresh
 * button, taps it and destroys its canvas again. The haptics state is static and outlives a
 * fixture, so the record is cleared before the test and haptics are switched back on after it.
 */
#include "ui/meta/VibrateButton.h"

#include "core/ApplicationManager.h"
#include "data/TestContent.h"
#include "gameplay/bot/ScreenTaps.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "support/Tap.h"
#include "ui/framework/PushButton.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace Kestro::Scene::MainScene::UI {
namespace {

constexpr double kFrame = 1.0 / 60;

class VibrateButtonTest : public testing::Test {
protected:
    Testing::TestContent content;
    Engine::World world;
    std::shared_ptr<Engine::Sprite> vibration = std::make_shared<Engine::Sprite>();
    std::shared_ptr<Engine::Sprite> noVibration = std::make_shared<Engine::Sprite>();
    VibrateButton* toggle = nullptr;

    void SetUp() override {
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        world.Frame(kFrame);
        Engine::Haptics::ClearRecord();
    }
    void TearDown() override { Engine::Haptics::SetEnabled(true); }
    // Kept out of SetUp because the first sprite depends on the preference, which the test has to
    // set before the button exists.
    void Build() {
        world.BeginBatch();
        Engine::GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& object = world.CreateGameObject("Vibrate", &canvas.transform());
        Engine::RectTransform::Ensure(object).setSizeDelta({200, 200});
        auto& image = object.AddComponent<Engine::Image>();
        toggle = &object.AddComponent<VibrateButton>();
        toggle->m_pushButton = &object.AddComponent<Kestro::UI::PushButton>();
        toggle->m_image = &image;
        toggle->m_vibration = vibration;
        toggle->m_noVibration = noVibration;
        world.EndBatch();
        world.Frame(kFrame);
    }
    void Tap() {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // check.
        ASSERT_TRUE(TestSupport::Tap(world, "Vibrate", [&] { world.Frame(kFrame); }));
    }
    const Engine::Sprite* Shown() { return toggle->m_image->sprite().get(); }
};

TEST_F(VibrateButtonTest, ATapFlipsThePreferenceAndTheHapticsSwitchAndIsFeltOnlyWhenSwitchedOn) {
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "from on" : "from off");
        content.datas->setIsVibrationActive(before);
        Engine::Haptics::SetEnabled(before);
        Build();
        EXPECT_EQ(Shown(), before ? vibration.get() : noVibration.get());
        // Drops whatever was recorded while the button was built, so that the count below covers
        // the tap alone.
        Engine::Haptics::ClearRecord();
        Tap();
        EXPECT_EQ(content.datas->isVibrationActive(), !before);
        EXPECT_EQ(Engine::Haptics::enabled(), !before);
        EXPECT_EQ(Shown(), before ? noVibration.get() : vibration.get());
        const std::vector<Engine::HapticType>& felt = Engine::Haptics::recorded();
        // Going from on to off must give no MediumImpact, going from off to on exactly one; other
        // kinds of pulse are not counted.
        EXPECT_EQ(std::count(felt.begin(), felt.end(), Engine::HapticType::MediumImpact), before ? 0 : 1);
        // The next round builds another object named Vibrate, and Tap looks its target up by that
        // name, so the old canvas has to go first.
        world.Destroy(&toggle->gameObject().transform().parent()->gameObject());
        world.Frame(kFrame);
    }
}

} // namespace
} // namespace Kestro::Scene::MainScene::UI
