/*
 * Tests the button from touch to effect: when it may be pressed, what a click sets off, how
 * holding repeats it and how its animations behave. A reward button is usable when its screen
 * wants it and an offer is available, so those tests change the two separately. Input goes through
 * the input system at the centre of the screen, where the button sits, or through Press when the
 * touch does not matter. Sounds and haptics are recorded instead of being played, and both records
 * are reached through static calls, so the fixture resets them around the tests.
 */
#include "ui/framework/PushButton.h"

#include "core/ApplicationManager.h"
#include "data/TestContent.h"
#include "gameplay/audio/GameClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/UISounds.h"

#include <gtest/gtest.h>
#include <memory>

namespace Kestro::UI {
namespace {

constexpr double kFrame = 1.0 / 60;
// A frame time that adds up without rounding, for exact hold timings.
constexpr double kExactFrame = 0.125;
// The default window is 540x960: its centre is where the test button sits.
constexpr Engine::Vector2 kButtonOnScreen{270, 480};

// Supplies an application with reward offers enabled, a canvas for the buttons and a mixer that
// makes no sound but remembers what it was asked to play.
class PushButtonTest : public testing::Test {
protected:
    Testing::TestContent content;
    Engine::World world;
    Engine::GameObject* canvas = nullptr;
    ApplicationManager* application = nullptr;

    void SetUp() override {
        content.config->application.enableAds = true;
        application = &world.CreateGameObject("ApplicationManager")
                           .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        world.Frame(kFrame);
        canvas = &world.CreateGameObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::AudioMixer::SetMain(std::make_unique<Engine::SilentMixer>());
        // The record is shared by the whole program, so what an earlier test left there would
        // spoil the counts.
        Engine::Haptics::ClearRecord();
    }
    // The main mixer outlives the fixture, so it is taken away before the next test.
    void TearDown() override { Engine::AudioMixer::SetMain(nullptr); }

    // A button at the centre of the screen; `author` sets its fields before it is created.
    template <class Author> PushButton& MakeButton(Author author) {
        // The button is created when the batch ends. Fields such as `m_adButton` have to be set
        // before that, because creation acts on them: it is then that a reward button joins the
        // availability event.
        world.BeginBatch();
        Engine::GameObject& object = world.CreateGameObject("Button", &canvas->transform());
        Engine::RectTransform::Ensure(object).setSizeDelta({300, 150});
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<PushButton>();
        // The button animates its own object, which is why the bounce tests read the scale of the
        // button itself.
        button.m_animationTransform = &object.transform();
        author(button);
        world.EndBatch();
        return button;
    }
    PushButton& MakeButton() {
        return MakeButton([](PushButton&) {});
    }
    void SetOfferAvailable(bool available) {
        // The state is changed before the event is raised, so a button that asks the application
        // while handling the event finds the new value.
        application->SetRewardedAvailable(available);
        ApplicationManager::onRewardedVideoAvailabilityChange.In(world).Invoke(available);
    }
    Engine::InputSystem& input() { return Engine::InputSystem::Of(world); }
    const Engine::SilentMixer& mixer() const {
        // The cast holds because SetUp installs a SilentMixer; a test that sets another mixer must
        // not call this.
        return static_cast<const Engine::SilentMixer&>(Engine::AudioMixer::Main());
    }
};

TEST_F(PushButtonTest, ARewardButtonIsInteractableOnlyWhenTheScreenWantsItAndAnOfferIsAvailable) {
    struct Case {
        bool screenWants, offerAvailable, interactable;
    };
    const Case cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        PushButton& button = MakeButton([](PushButton& b) { b.m_adButton = true; });
        // The wish of the screen is set first and the offer changes afterwards, so the button has
        // to remember the one when the other arrives.
        button.setIsInteractable(c.screenWants);
        SetOfferAvailable(c.offerAvailable);
        EXPECT_EQ(button.isInteractable(), c.interactable) << c.screenWants << c.offerAvailable;
        // The button is gone before the next row adds its own at the same place; the frame lets
        // the destruction finish.
        Engine::Destroy(&button.gameObject());
        world.Frame(kFrame);
    }
}

TEST_F(PushButtonTest, AvailabilityChangingWhileTheScreenDisablesTheButtonAnnouncesNothing) {
    SetOfferAvailable(true);
    PushButton& button = MakeButton([](PushButton& b) { b.m_adButton = true; });
    ASSERT_TRUE(button.isInteractable());
    int announcements = 0;
    button.onInteractableChangeAction.AddUnowned([&](bool) { ++announcements; });
    // The button is interactable already, so setting the same value again is no change and is not
    // announced.
    button.setIsInteractable(true);
    EXPECT_EQ(announcements, 0);
    button.setIsInteractable(false);
    EXPECT_EQ(announcements, 1);
    // The offer goes and returns while the screen keeps the button disabled. The result is false
    // throughout, so the count stays at 1 until the screen enables the button again.
    SetOfferAvailable(false);
    SetOfferAvailable(true);
    EXPECT_EQ(announcements, 1);
    EXPECT_FALSE(button.isInteractable());
    button.setIsInteractable(true);
    EXPECT_EQ(announcements, 2);
    EXPECT_TRUE(button.isInteractable());
}

TEST_F(PushButtonTest, ARewardButtonTurnedPlainStillLeavesTheAvailabilityEventWhenDestroyed) {
    const std::size_t before = ApplicationManager::onRewardedVideoAvailabilityChange.In(world).count();
    PushButton& button = MakeButton([](PushButton& b) { b.m_adButton = true; });
    ASSERT_EQ(ApplicationManager::onRewardedVideoAvailabilityChange.In(world).count(), before + 1);
    // The flag is cleared after the button has joined the event. Leaving must therefore not depend
    // on the flag, or the handler would stay behind and the count would not return to `before`.
    button.SetAdButton(false);
    Engine::Destroy(&button.gameObject());
    world.Frame(kFrame);
    EXPECT_EQ(ApplicationManager::onRewardedVideoAvailabilityChange.In(world).count(), before);
    SetOfferAvailable(true); // would reach the destroyed button through a left-over handler
}

TEST_F(PushButtonTest, WithoutRewardOffersInTheBuildRewardButtonsAreSwitchedOff) {
    // Set before the buttons are made. A reward button then switches its whole object off, while a
    // plain one is unaffected.
    content.config->application.enableAds = false;
    PushButton& reward = MakeButton([](PushButton& b) { b.m_adButton = true; });
    PushButton& plain = MakeButton();
    EXPECT_FALSE(reward.gameObject().activeSelf());
    EXPECT_TRUE(plain.gameObject().activeSelf());
}

TEST_F(PushButtonTest, AClickPlaysTheSoundOnTheEffectsGroupAHapticAndRaisesOnClick) {
    PushButton& button = MakeButton();
    int clicks = 0;
    button.onClick.AddUnowned([&] { ++clicks; });
    button.Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(mixer().played().empty()); // no UISounds yet: silent

    auto& source = world.CreateGameObject("UISounds").AddComponent<Engine::AudioSource>();
    source.clip = std::string(Kestro::ClipNames::ButtonClick);
    auto& sounds = source.gameObject().AddComponent<UISounds>();
    sounds.m_clicSound = &source;
    // There is one UISounds at a time: the second asks for its own object to be destroyed and the
    // first stays the singleton.
    auto& second = world.CreateGameObject("SecondSounds").AddComponent<UISounds>();
    EXPECT_TRUE(second.gameObject().destroyRequested());
    EXPECT_EQ(UISounds::singleton(), &sounds);

    // A click by touch needs both the press and the release over the button, with a frame after
    // each so that the event is handled.
    input().PressTouch(0, kButtonOnScreen);
    world.Frame(kFrame);
    input().ReleaseTouch(0, kButtonOnScreen);
    world.Frame(kFrame);
    EXPECT_EQ(clicks, 2);
    // Two clicks have left one sound but two haptics, since the first click came before there was
    // a UISounds and was silent.
    ASSERT_EQ(mixer().played().size(), 1u);
    EXPECT_EQ(mixer().played()[0].clip, Kestro::ClipNames::ButtonClick);
    EXPECT_EQ(mixer().played()[0].group, Engine::MixerGroup::Sfx);
    EXPECT_EQ(Engine::Haptics::recorded().size(), 2u);
    EXPECT_EQ(Engine::Haptics::recorded().back(), Engine::HapticType::Selection);

    button.setIsInteractable(false);
    // Press obeys the interactable state too, so calling it directly is no way round a disabled
    // button.
    button.Press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(PushButtonTest, HoldingRepeatsAfterTheDelayThenEachTimeMoreThanTheFrequencyHasPassed) {
    PushButton& button = MakeButton([](PushButton& b) {
        b.m_repeatOnHold = true;
        b.m_holdDelay = 0.25f;
        b.m_holdFrequency = 0.25f;
    });
    std::vector<int> clickFrames;
    int frame = 0;
    // The listener reads the loop counter itself, so each click notes the frame in which it was
    // raised.
    button.onClick.AddUnowned([&] { clickFrames.push_back(frame); });
    input().PressTouch(0, kButtonOnScreen);
    for (frame = 1; frame <= 8; ++frame)
        world.Frame(kExactFrame);
    // Frame 2 reaches the delay; after that 0.25 s is not yet more than the frequency, 0.375 s is.
    EXPECT_EQ(clickFrames, (std::vector<int>{2, 5, 8}));
    input().ReleaseTouch(0, kButtonOnScreen);
    world.Frame(kExactFrame);
    EXPECT_EQ(clickFrames.size(), 4u); // the release over the button is a click of its own
    EXPECT_FALSE(button.isHolding());
    // Eight frames are enough for two more repeats at one every three frames, so a hold that had
    // not ended would be seen.
    for (int i = 0; i < 8; ++i)
        world.Frame(kExactFrame);
    EXPECT_EQ(clickFrames.size(), 4u);
}

TEST_F(PushButtonTest, HoldingStopsWhenTheButtonStopsBeingInteractable) {
    PushButton& button = MakeButton([](PushButton& b) { b.m_repeatOnHold = true; });
    input().PressTouch(0, kButtonOnScreen);
    world.Frame(kFrame);
    EXPECT_TRUE(button.isHolding());
    // The hold ends within this call; no frame is run before the check.
    button.setIsInteractable(false);
    EXPECT_FALSE(button.isHolding());
}

TEST_F(PushButtonTest, APressStopsTheIdleBounceAndTheReleaseStartsItAgainAfterItsDelay) {
    PushButton& button = MakeButton([](PushButton& b) {
        b.m_isBouncing = true;
        b.m_bounceOnClick = true;
    });
    Engine::Transform& scaled = button.transform();
    // Runs up to 12 frames and stops at the first in which the button is larger than normal. It
    // moves time forward, so where it is called matters to the frame counts around it.
    const auto bouncing = [&] {
        for (int i = 0; i < 12; ++i) {
            world.Frame(kFrame);
            if (scaled.localScale().x > 1.001f) return true;
        }
        return false;
    };
    for (int i = 0; i < 31; ++i)
        world.Frame(kFrame);
    EXPECT_TRUE(bouncing());

    input().PressTouch(0, kButtonOnScreen);
    world.Frame(kFrame);
    // A button left alone bounced within 31 + 12 = 43 frames. Sixty frames of holding go beyond
    // that, so an idle bounce still running would have disturbed the pressed scale.
    for (int i = 0; i < 60; ++i)
        world.Frame(kFrame);
    EXPECT_NEAR(scaled.localScale().x, 0.85f, 1e-4); // held down: pressed, no bounce

    input().ReleaseTouch(0, kButtonOnScreen);
    world.Frame(kFrame);
    // With the frame of the release this makes 16 frames, and the ten below bring it to 26. The
    // scale must be normal at both points, and the idle bounce must follow within the next 12.
    for (int i = 0; i < 15; ++i)
        world.Frame(kFrame);
    EXPECT_NEAR(scaled.localScale().x, 1, 1e-4); // the click bounce is over, the idle one waits
    for (int i = 0; i < 10; ++i)
        world.Frame(kFrame);
    EXPECT_NEAR(scaled.localScale().x, 1, 1e-4);
    EXPECT_TRUE(bouncing());

    button.setIsInteractable(false);
    // Disabling puts the scale back at once, even in the middle of a bounce, and the second that
    // follows must not bring another one.
    EXPECT_EQ(scaled.localScale(), Engine::Vector3(1));
    for (int i = 0; i < 60; ++i)
        world.Frame(kFrame);
    EXPECT_EQ(scaled.localScale(), Engine::Vector3(1));
}

TEST_F(PushButtonTest, TheShineSweepsAcrossWhileInteractableAndWaitsOutsideOtherwise) {
    Engine::Image* shine = nullptr;
    PushButton& button = MakeButton([&](PushButton& b) {
        b.m_isShining = true;
        b.m_shineDuration = 1;
        // The shine is made while the batch is open, so the button already has its image when it
        // is created.
        Engine::GameObject& object = world.CreateGameObject("Shine", &b.transform());
        Engine::RectTransform::Ensure(object).setSizeDelta({40, 150});
        shine = &object.AddComponent<Engine::Image>();
        b.m_shineImage = shine;
    });
    Engine::RectTransform& rect = shine->rectTransform();
    for (int i = 0; i < 30; ++i)
        world.Frame(kFrame);
    const float start = rect.anchoredPosition().x;
    for (int i = 0; i < 40; ++i)
        world.Frame(kFrame);
    // Forty frames are two thirds of a sweep of one second; the shine must have moved more than
    // 100 to the right in that time.
    EXPECT_GT(rect.anchoredPosition().x, start + 100);
    button.setIsInteractable(false);
    // Minus 20 is half the width of 40, the place where the shine waits outside the button. It
    // must go there at once and still be there after 120 frames, the length of two sweeps.
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -20);
    for (int i = 0; i < 120; ++i)
        world.Frame(kFrame);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -20);
}

TEST_F(PushButtonTest, LabelsIconsAndBadgeAreWrittenTogether) {
    world.BeginBatch();
    Engine::GameObject& badge = world.CreateGameObject("Badge", &canvas->transform());
    auto& iconA = world.CreateGameObject("IconA", &canvas->transform()).AddComponent<Engine::Image>();
    auto& iconB = world.CreateGameObject("IconB", &canvas->transform()).AddComponent<Engine::Image>();
    world.EndBatch();
    // The badge starts switched off, so the check after ShowNotification proves that the button
    // switched it on.
    badge.SetActive(false);
    PushButton& button = MakeButton([&](PushButton& b) {
        b.m_icons = {&iconA, &iconB};
        b.m_notificationParent = &badge;
    });
    // A null icon hides the icon objects instead of leaving them empty, and a sprite set later has
    // to bring them back.
    button.setIcon(nullptr);
    EXPECT_FALSE(iconA.gameObject().activeSelf());
    EXPECT_FALSE(iconB.gameObject().activeSelf());
    auto sprite = std::make_shared<Engine::Sprite>();
    button.setIcon(sprite);
    EXPECT_TRUE(iconB.gameObject().activeSelf());
    EXPECT_EQ(button.icon(), sprite);
    button.setIconColor(Engine::Color(1, 0, 0, 1));
    // The second image is the one checked, since a button that wrote only to the first in the list
    // would fail here.
    EXPECT_EQ(iconB.color(), Engine::Color(1, 0, 0, 1));
    button.ShowNotification("3");
    EXPECT_TRUE(badge.activeSelf());
    button.HideNotification();
    EXPECT_FALSE(badge.activeSelf());
}

} // namespace
} // namespace Kestro::UI
