/*
 * Checks that handlers and tweens wired through a screen's base class end with the screen, and
 * that a TweenSet keeps one tween per slot. The typed suite runs one body over a panel and a
 * popup, both extended by WiredScreen, which listens to a button and an event and counts what it
 * hears. Climb supplies a linear tween that writes into a test's float, so a value that stops
 * moving shows that its tween has stopped.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "ui/framework/AUIPanel.h"
#include "ui/framework/AUIPopup.h"
#include "ui/framework/PushButton.h"
#include "ui/framework/TweenSet.h"

#include <gtest/gtest.h>

namespace Kestro::UI {
namespace {

constexpr double kFrame = 0.125;

// A value that climbs from 0 to 1 in a second while its tween plays.
Engine::Tween Climb(float& value) {
    // The setter captures value by reference, so the float has to outlive the tween.
    return Engine::Tweens::Value(0.f, 1.f, 1.f, [&value](float v) { value = v; })
        .SetEase(Engine::Ease::Linear);
}

// Heard through the base: a button, a button it was built without, an event, and one tween.
template <class Base> class WiredScreen : public Base {
public:
    Engine::Ref<PushButton> m_button;
    Engine::Ref<PushButton> m_missingButton;
    // Must be set before OnCreate runs, which dereferences it without a check.
    Engine::Event<int>* source = nullptr;
    int clicks = 0;
    int heard = 0;

    void OnCreate() override {
        Base::OnCreate();
        this->Listen(m_button, [this] { ++clicks; });
        // SetUp leaves m_missingButton empty, so this call requires Listen to accept a null
        // reference.
        this->Listen(m_missingButton, [this] { ++clicks; });
        this->Listen(*source, [this](int value) { heard += value; });
    }
    Engine::Tween StartClimb(float& value) { return this->m_tweens.Play("climb", Climb(value)); }
};

template <class Screen> class ScreenBaseTest : public testing::Test {
protected:
    Engine::World world;
    Engine::Event<int> source;
    PushButton* button = nullptr;
    Screen* screen = nullptr;

    void SetUp() override {
        // The batch has to hold OnCreate back until EndBatch, because m_button and source are
        // assigned only after AddComponent returns.
        world.BeginBatch();
        button = &world.CreateGameObject("Button").AddComponent<PushButton>();
        Engine::GameObject& object = world.CreateGameObject("Screen");
        screen = &object.AddComponent<Screen>();
        screen->m_button = button;
        screen->source = &source;
        world.EndBatch();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }
};

// Named classes, so that the tests' names say which screen they ran on in a few words.
class WiredPanel : public WiredScreen<AUIPanel> {};
class WiredPopup : public WiredScreen<AUIPopup> {};
using Screens = testing::Types<WiredPanel, WiredPopup>;
TYPED_TEST_SUITE(ScreenBaseTest, Screens);

TYPED_TEST(ScreenBaseTest, HandlersAndTweensLastAsLongAsTheScreen) {
    this->button->InvokeOnClick();
    this->source.Invoke(3);
    float climbed = 0;
    const Engine::Tween climb = this->screen->StartClimb(climbed);
    this->Frames(2);
    EXPECT_EQ(this->screen->clicks, 1);
    EXPECT_EQ(this->screen->heard, 3);
    EXPECT_GT(climbed, 0);

    // Nothing the screen wired outlives it: the button and the event keep no handler of it, and the
    // tween it played no longer moves the value it drove.
    Engine::Destroy(&this->screen->gameObject());
    // One frame passes before the value is sampled, then two more in which it must not change.
    this->Frames(1);
    const float stoppedAt = climbed;
    this->Frames(2);
    EXPECT_FALSE(climb.IsActive());
    EXPECT_EQ(climbed, stoppedAt);
    EXPECT_TRUE(this->source.empty());
    EXPECT_TRUE(this->button->onClick.empty());
}

class TweenSetTest : public testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(kFrame);
    }

    Engine::World world;
    float first = 0, second = 0, other = 0;
};

TEST_F(TweenSetTest, ATweenPlayedUnderATakenSlotReplacesTheOneThereAndLeavesTheOthers) {
    TweenSet tweens;
    const Engine::Tween replaced = tweens.Play("bar", Climb(first));
    // The pair names a slot of its own, so replacing plain "bar" below must not touch this tween.
    tweens.Play({"bar", 1}, Climb(other));
    Frames(2);
    tweens.Play("bar", Climb(second));
    Frames(2);
    EXPECT_FALSE(replaced.IsActive());
    const float stoppedAt = first;
    Frames(2);
    EXPECT_EQ(first, stoppedAt);
    EXPECT_GT(second, 0);
    // By now other has played for six frames and second for four, about 0.75 against 0.5.
    EXPECT_GT(other, second);
    EXPECT_TRUE(tweens.Get({"bar", 1}).IsActive());
    EXPECT_FALSE(tweens.Get("never played").IsActive());

    tweens.Kill({"bar", 1});
    EXPECT_FALSE(tweens.Get({"bar", 1}).IsActive());
    EXPECT_TRUE(tweens.Get("bar").IsActive());
}

TEST_F(TweenSetTest, KillingWithCompletionLeavesTheEndValue) {
    TweenSet tweens;
    tweens.Play("bar", Climb(first));
    Frames(1);
    // One frame has brought the value to about 0.125; passing true makes the kill write the end
    // value 1.
    tweens.Kill("bar", true);
    EXPECT_FLOAT_EQ(first, 1);
}

TEST_F(TweenSetTest, EveryTweenStillPlayingDiesWithTheSet) {
    // Declared outside the block so that the handle can still be asked after the set is destroyed.
    Engine::Tween kept;
    {
        TweenSet tweens;
        kept = tweens.Play("bar", Climb(first));
        tweens.Play("other", Climb(other));
        Frames(1);
    }
    const float stoppedAt = other;
    Frames(2);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(other, stoppedAt);
}

} // namespace
} // namespace Kestro::UI
