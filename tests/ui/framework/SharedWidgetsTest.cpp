/*
 * Tests the small widgets that screens share: number formatting, the currency counter and the bar
 * that feeds two of them, a position lerp, the launch cover and the key animation. Most of them
 * build a little object tree inside a batch and assign the component's references before EndBatch.
 * They then call the widget, advance the world frame by frame and read back text, position, scale,
 * alpha or particle state. Durations are therefore checked as frame counts.
 */
#include "core/ApplicationManager.h"
#include "data/TestContent.h"
#include "gameplay/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AdvanceSeconds.h"
#include "ui/framework/CurrencyCounter.h"
#include "ui/framework/KeyPop.h"
#include "ui/framework/LaunchGameFade.h"
#include "ui/framework/MathHelper.h"
#include "ui/framework/MoneyTopCanvas.h"
#include "ui/framework/OptionsTopCanvas.h"
#include "ui/framework/RectPositionsLerp.h"

#include <gtest/gtest.h>
#include <limits>
#include <tuple>

namespace Kestro::UI {
namespace {

// At 60 frames a second, 90 frames stand for 1.5 s and 30 for half a second.
constexpr double kFrame = 1.0 / 60;

TEST(EngineeringNotationTest, CutsToThreeSignificantDigitsWithAPointAndASuffix) {
    // Digits are cut, not rounded: 1999 gives 1.99K where rounding would give 2K, and 999999 stays
    // at 999K instead of becoming 1M. Trailing zeros go too, so 1500000 is 1.5M. The last row is
    // the largest 64-bit value.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1234, "1.23K"},
        {12345, "12.3K"},
        {123456, "123K"},
        {1500000, "1.5M"},
        {1999, "1.99K"},
        {19999, "19.9K"},
        {999999, "999K"},
        {1000000000, "1B"},
        {2050000000000, "2.05T"},
        {18446744073709551615ull, "18.4Qi"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(Utils::MathHelper::ConvertToEngineeringNotation(value, 3, 3), text) << value;
    // The second argument sets how many digits may stand unshortened: 123456 has six and stays
    // whole under 6, while the seven digits of 1234567 exceed 5 and are shortened.
    EXPECT_EQ(Utils::MathHelper::ConvertToEngineeringNotation(123456, 6, 3), "123456");
    EXPECT_EQ(Utils::MathHelper::ConvertToEngineeringNotation(1234567, 5, 1), "1.2M");
}

TEST(EngineeringNotationTest, PlainFormatsRoundToTheirDecimals) {
    // A half rounds away from zero here; rounding to even would give 12.
    EXPECT_EQ(Utils::MathHelper::FormatWithPattern(12.5, "0"), "13");
    EXPECT_EQ(Utils::MathHelper::FormatWithPattern(12.44, "0.0"), "12.4");
    // The value rounds to zero and must not keep its minus sign as "-0".
    EXPECT_EQ(Utils::MathHelper::FormatWithPattern(-0.2, "0"), "0");
}

// One counter with a pulse-able icon, loop and burst particles, inside a canvas.
class CurrencyCounterTest : public testing::Test {
protected:
    Engine::World world;
    CurrencyCounter* counter = nullptr;
    Engine::Text* text = nullptr;
    Engine::ParticleSystem* loop = nullptr;
    Engine::ParticleSystem* burst = nullptr;

    void SetUp() override {
        world.BeginBatch();
        Engine::GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<Engine::Canvas>();
        Engine::GameObject& object = world.CreateGameObject("Counter", &root.transform());
        Engine::RectTransform& rect = Engine::RectTransform::Ensure(object);
        // This is the shown position. Hidden positions are measured from it, so an offset of (0,
        // 200) later gives (100, 240).
        rect.setAnchoredPosition({100, 40});
        text = &world.CreateGameObject("Text", &object.transform()).AddComponent<Engine::Text>();
        // An uneven colour lets the shake test tell a restored tint from a default one; it checks
        // the green of 0.3.
        text->setColor(Engine::Color(0.2f, 0.3f, 0.4f, 1));
        loop = &MakeParticles(object, "Loop");
        burst = &MakeParticles(object, "Burst");
        counter = &object.AddComponent<CurrencyCounter>();
        counter->m_counterTextArray = {text};
        counter->m_iconRect =
            &Engine::RectTransform::Ensure(world.CreateGameObject("Icon", &object.transform()));
        // The rect the counter moves is the one on its own object, so the position tests read it
        // through this field.
        counter->m_rectTransformParent = &rect;
        counter->m_loopParticleSystem = loop;
        counter->m_burstParticleSystem = burst;
        world.EndBatch();
    }
    Engine::ParticleSystem& MakeParticles(Engine::GameObject& parent, const std::string& name) {
        auto& particles =
            world.CreateGameObject(name, &parent.transform()).AddComponent<Engine::ParticleSystem>();
        // With play on awake off, any particles seen playing were started by the counter.
        particles.main.playOnAwake = false;
        return particles;
    }
    // Frames until the count is over.
    int FramesToFinish() {
        // The cap of 1000 frames, over 16 s, turns a count that does not end into a failed
        // expectation instead of a hang.
        int frames = 0;
        while (counter->isCounting() && frames < 1000) {
            world.Frame(kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(CurrencyCounterTest, SmallChangesShowAtOnceWithABurstAndParticlesOnlyForAGain) {
    // Targets in turn from 0: a gain of 3, no change, a loss of 3, a gain of 1; and whether particles play.
    const std::tuple<std::uint64_t, bool> cases[] = {{3, true}, {3, false}, {0, false}, {1, true}};
    counter->SetCurrencyInstant(0);
    for (auto [target, particles] : cases) {
        // No frame runs between the cases, so the call itself has to set the text and also end the
        // burst left over from the previous gain.
        counter->UpdateDisplay(target);
        EXPECT_FALSE(counter->isCounting()) << target;
        EXPECT_EQ(counter->CounterText(), std::to_string(target));
        EXPECT_EQ(burst->isEmitting(), particles) << target;
        EXPECT_FALSE(loop->isEmitting());
    }
}

TEST_F(CurrencyCounterTest, LargerChangesCountLinearlyForTheConfiguredGainOrLossTime) {
    counter->SetCurrencyInstant(100);
    // A change of 4 is the smallest one tested that counts; the changes of up to 3 in the test
    // above show at once.
    counter->UpdateDisplay(104);
    EXPECT_TRUE(counter->isCounting());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FLOAT_EQ(counter->countDuration(), 1.5f);
    // The text still shows the old balance, since the count has had no frame yet.
    EXPECT_EQ(counter->CounterText(), "100");
    const int gainFrames = FramesToFinish();
    // The gain time of 1.5 s is 90 frames; one frame of slack allows for rounding in the summed
    // time.
    EXPECT_NEAR(gainFrames, 90, 1);
    EXPECT_EQ(counter->CounterText(), "104");
    EXPECT_FALSE(loop->isPlaying());
    // Whatever pulse the text had during the count, its scale must be back at 1 when the count
    // ends.
    EXPECT_EQ(text->transform().localScale(), Engine::Vector3(1));

    counter->UpdateDisplay(100);
    EXPECT_TRUE(counter->isCounting());
    EXPECT_FALSE(loop->isPlaying());
    // A loss takes 60 frames, one second, and runs without the loop particles.
    EXPECT_NEAR(FramesToFinish(), 60, 1);
    EXPECT_EQ(counter->CounterText(), "100");

    // The prefix and the duration given here override the configured ones: this gain takes 0.5 s,
    // or 30 frames, instead of 90.
    counter->UpdateDisplay(2000000, "+", 0.5f);
    EXPECT_NEAR(FramesToFinish(), 30, 1);
    EXPECT_EQ(counter->CounterText(), "+2M");
}

TEST_F(CurrencyCounterTest, ANewTargetDuringACountStartsFromTheValueShownThen) {
    counter->SetCurrencyInstant(0);
    counter->UpdateDisplay(1500);
    for (int i = 0; i < 45; ++i)
        world.Frame(kFrame);
    const float shown = counter->currentCurrency();
    // After 45 of 90 frames the count stands halfway to 1500. The tolerance of 20 is a little more
    // than one frame's step, 1500 / 90 or about 17.
    EXPECT_NEAR(shown, 750, 20);
    counter->UpdateDisplay(3000);
    // Retargeting must not make the number jump: the new count starts from the value on screen,
    // not from 0 or 1500.
    EXPECT_FLOAT_EQ(counter->currentCurrency(), shown);
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_GT(counter->currentCurrency(), shown);
    // The new count gets its full 90 frames, of which two have already run.
    EXPECT_NEAR(FramesToFinish(), 88, 2);
    EXPECT_EQ(counter->CounterText(), "3K");
}

TEST_F(CurrencyCounterTest, ACountOnAnInactiveCounterShowsTheTargetAtOnce) {
    counter->SetCurrencyInstant(0);
    counter->gameObject().SetActive(false);
    // The same change would count on an active counter. Here the target has to be shown by the
    // call itself, with no count left pending.
    counter->UpdateDisplay(5000);
    EXPECT_FALSE(counter->isCounting());
    EXPECT_EQ(counter->CounterText(), "5K");
}

// A float cannot hold the largest balance: it rounds up to 2^64, past every 64-bit count.
TEST_F(CurrencyCounterTest, TheLargestBalancesShowInTheCompactFormat) {
    const float largest = static_cast<float>(std::numeric_limits<std::uint64_t>::max());
    // Converting a float of 2^64 or more, an infinity or a NaN to a 64-bit integer is undefined in
    // C++, so such values must be dealt with before any cast. The expected texts hold infinity to
    // the largest balance, keep the sign of a negative one and show NaN as 0.
    const std::pair<float, const char*> instant[] = {
        {largest, "18.4Qi"},
        {1.82e19f, "18.2Qi"},
        {-largest, "-18.4Qi"},
        {std::numeric_limits<float>::infinity(), "18.4Qi"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (auto [value, text] : instant) {
        counter->SetCurrencyInstant(value);
        EXPECT_EQ(counter->CounterText(), text) << value;
    }
    counter->SetCurrencyInstant(0);
    // Reaches the same limit by counting, so the last step of a count has to cope with it as well.
    counter->UpdateDisplay(std::numeric_limits<std::uint64_t>::max());
    FramesToFinish();
    EXPECT_EQ(counter->CounterText(), "18.4Qi");
}

TEST_F(CurrencyCounterTest, ShakeTintsTheTextAndFadesItBack) {
    counter->ShakeFx();
    EXPECT_EQ(text->color(), counter->m_shakeTextColor);
    // 70 frames, about 1.17 s, leave time for the tint to fade back to the authored colour.
    for (int i = 0; i < 70; ++i)
        world.Frame(kFrame);
    EXPECT_NEAR(text->color().g, 0.3f, 1e-4);
}

TEST_F(CurrencyCounterTest, ACounterWithoutAnOffsetNeverMovesAndWithoutFadeNeverFades) {
    auto* group = &counter->gameObject().AddComponent<Engine::CanvasGroup>();
    counter->m_canvasGroup = group;
    // With the default zero offset and fading off, hiding changes neither position nor alpha, even
    // though a canvas group is assigned.
    counter->SetVisible(false, true);
    counter->Fade(false);
    world.Frame(kFrame);
    EXPECT_EQ(counter->m_rectTransformParent->anchoredPosition(), Engine::Vector2(100, 40));
    EXPECT_FLOAT_EQ(group->alpha(), 1);

    counter->m_hiddenOffset = {0, 200};
    counter->m_useFade = true;
    // The instant hide applies at once: y becomes 40 + 200 = 240 and alpha 0, without a frame.
    counter->SetVisible(false, true);
    EXPECT_EQ(counter->m_rectTransformParent->anchoredPosition(), Engine::Vector2(100, 240));
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    counter->SetVisible(true);
    for (int i = 0; i < 40; ++i)
        world.Frame(kFrame);
    EXPECT_NEAR(counter->m_rectTransformParent->anchoredPosition().y, 40, 1e-3);
    EXPECT_NEAR(group->alpha(), 1, 1e-4);
    // The offset must be added to the remembered shown position: after the round trip y is 240
    // again, so offsets do not pile up.
    counter->ResetToHiddenPos();
    EXPECT_EQ(counter->m_rectTransformParent->anchoredPosition(), Engine::Vector2(100, 240));
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

// The currency bar over a booted application.
class MoneyTopCanvasTest : public testing::Test {
protected:
    // Declared before world, so it is destroyed after it; the ApplicationManager living in that
    // world was given its config, assets and datas.
    Testing::TestContent content;
    Engine::World world;
    MoneyTopCanvas* bar = nullptr;
    CurrencyCounter* soft = nullptr;
    CurrencyCounter* hard = nullptr;

    void SetUp() override {
        // The application is created and given a frame before the bar exists, so the bar finds it
        // running.
        world.CreateGameObject("ApplicationManager")
            .AddComponent<ApplicationManager>(content.config, content.assets, content.datas);
        world.Frame(kFrame);
        world.BeginBatch();
        Engine::GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<Engine::Canvas>();
        soft = &MakeCounter(root, "Soft");
        hard = &MakeCounter(root, "Hard");
        bar = &root.AddComponent<MoneyTopCanvas>();
        bar->m_softCounter = soft;
        bar->m_hardCounter = hard;
        world.EndBatch();
        world.Frame(kFrame);
    }
    CurrencyCounter& MakeCounter(Engine::GameObject& root, const std::string& name) {
        Engine::GameObject& object = world.CreateGameObject(name, &root.transform());
        Engine::RectTransform& rect = Engine::RectTransform::Ensure(object);
        auto& counter = object.AddComponent<CurrencyCounter>();
        counter.m_counterTextArray = {
            &world.CreateGameObject("Text", &object.transform()).AddComponent<Engine::Text>()};
        counter.m_rectTransformParent = &rect;
        counter.m_hiddenOffset = {0, 300};
        return counter;
    }
};

TEST_F(MoneyTopCanvasTest, ShowingJumpsToTheBalancesAndEventsCountEvenWhileHidden) {
    // The counters start at their hidden offset without any call to hide them.
    EXPECT_EQ(soft->m_rectTransformParent->anchoredPosition(), Engine::Vector2(0, 300));
    // The balances go straight into the data. The texts are read right after SetVisible, with no
    // frame between, so showing has to set them instead of counting up to them.
    content.datas->setSoftCurrency(1234);
    content.datas->setHardCurrency(7);
    bar->SetVisible(true);
    EXPECT_TRUE(bar->Visible());
    EXPECT_EQ(soft->CounterText(), "1.23K");
    EXPECT_EQ(hard->CounterText(), "7");
    for (int i = 0; i < 40; ++i)
        world.Frame(kFrame);
    EXPECT_NEAR(soft->m_rectTransformParent->anchoredPosition().y, 0, 1e-3);

    bar->SetVisible(false);
    // The bar is hidden, yet the counter must follow: 1234 + 1000 = 2234, cut to 2.23K. The 100
    // frames below cover the 1.5 s gain time.
    ApplicationManager::AddSoftCurrency(1000);
    EXPECT_TRUE(soft->isCounting());
    for (int i = 0; i < 100; ++i)
        world.Frame(kFrame);
    EXPECT_EQ(soft->CounterText(), "2.23K");
    ApplicationManager::AddHardCurrency(10);
    for (int i = 0; i < 100; ++i)
        world.Frame(kFrame);
    EXPECT_EQ(hard->CounterText(), "17");
}

TEST(RectPositionsLerpTest, EasesTowardsTheAskedPositionAndIgnoresTheSameIndexUnlessInstant) {
    Engine::World world;
    world.BeginBatch();
    Engine::GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<Engine::Canvas>();
    Engine::GameObject& object = world.CreateGameObject("Bar", &root.transform());
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(object);
    auto& lerp = object.AddComponent<RectPositionsLerp>();
    lerp.m_rect = &rect;
    // Index 0 is the hidden place and index 1 the shown one; OptionsTopCanvas picks between them
    // through SetVisible.
    lerp.m_poses = {{0, 300}, {0, 0}};
    auto& options = object.AddComponent<OptionsTopCanvas>();
    options.m_posLerp = &lerp;
    world.EndBatch();

    lerp.SetPos(0, true);
    EXPECT_EQ(rect.anchoredPosition(), Engine::Vector2(0, 300));
    options.SetVisible(true);
    EXPECT_TRUE(lerp.isInLerp());
    world.Frame(kFrame);
    const float early = rect.anchoredPosition().y;
    EXPECT_LT(early, 300);
    EXPECT_GT(early, 0);
    // The rect is moved by hand in mid-lerp to show that asking again for the current target
    // neither ends the lerp nor keeps it from arriving.
    rect.setAnchoredPosition({0, 123});
    lerp.SetPos(1, false); // already the target: the running lerp goes on, nothing restarts
    // The bound of 600 frames, 10 s, keeps a lerp that does not settle from looping forever.
    for (int i = 0; i < 600 && lerp.isInLerp(); ++i)
        world.Frame(kFrame);
    EXPECT_FALSE(lerp.isInLerp());
    EXPECT_EQ(rect.anchoredPosition(), Engine::Vector2(0, 0));

    lerp.SetPos(1, false);
    EXPECT_FALSE(lerp.isInLerp());
    rect.setAnchoredPosition({0, 50});
    // The index is still 1, but an instant request writes the position anyway and so repairs the
    // manual move to 50.
    lerp.SetPos(1, true);
    EXPECT_EQ(rect.anchoredPosition(), Engine::Vector2(0, 0));

    options.SetVisible(false);
    world.Frame(kFrame);
    // Switching the object off in mid-lerp must finish the move at its target, or the bar would be
    // left part of the way when it comes back.
    object.SetActive(false);
    EXPECT_EQ(rect.anchoredPosition(), Engine::Vector2(0, 300));
    EXPECT_FALSE(lerp.isInLerp());
}

TEST(LaunchGameFadeTest, CoversFromCreationAndFadesAwayAfterTheFirstLevelHasLoaded) {
    Engine::World world;
    world.BeginBatch();
    Engine::GameObject& object = world.CreateGameObject("Cover");
    auto& image = object.AddComponent<Engine::Image>();
    // The alpha of 0.2 shows that the cover makes itself opaque, while the green of 0.6 shows that
    // it keeps the authored colour.
    image.setColor(Engine::Color(0.5f, 0.6f, 0.7f, 0.2f));
    auto& cover = object.AddComponent<LaunchGameFade>();
    cover.m_img = &image;
    // The event is taken for this world, so the cover lifts only on the level event raised in the
    // same world.
    cover.m_liftOn = &GameManager::onLevelLoaded.In(world);
    world.EndBatch();
    EXPECT_FLOAT_EQ(image.alpha(), 1);
    EXPECT_FLOAT_EQ(image.color().g, 0.6f);
    // A second passes without the event, and the cover must stay: it waits for the level, not for
    // time.
    for (int i = 0; i < 60; ++i)
        world.Frame(kFrame);
    EXPECT_FLOAT_EQ(image.alpha(), 1);
    GameManager::onLevelLoaded.In(world).Invoke();
    for (int i = 0; i < 9; ++i)
        world.Frame(kFrame);
    EXPECT_FLOAT_EQ(image.alpha(), 1); // still within the delay
    // Frame 29 after the event, about 0.48 s, falls inside the fade; by frame 49, about 0.82 s,
    // the cover has switched its object off.
    for (int i = 0; i < 20; ++i)
        world.Frame(kFrame);
    EXPECT_GT(image.alpha(), 0);
    EXPECT_LT(image.alpha(), 1);
    for (int i = 0; i < 20; ++i)
        world.Frame(kFrame);
    EXPECT_FALSE(object.activeSelf());
}

// A key over a glow with sparkles, as the chest room authors it; the HUD's leaves the glow out and stays on.
class KeyPopTest : public testing::Test {
protected:
    Engine::World world;
    KeyPop* pop = nullptr;
    Engine::RectTransform* key = nullptr;
    Engine::RectTransform* glow = nullptr;
    Engine::ParticleSystem* sparkles = nullptr;

    void SetUp() override {
        world.BeginBatch();
        Engine::GameObject& root = world.CreateGameObject("Canvas");
        root.AddComponent<Engine::Canvas>();
        Engine::GameObject& holder = world.CreateGameObject("Key", &root.transform());
        Engine::RectTransform::Ensure(holder);
        key = &Engine::RectTransform::Ensure(world.CreateGameObject("Picture", &holder.transform()));
        glow = &Engine::RectTransform::Ensure(world.CreateGameObject("Glow", &holder.transform()));
        sparkles =
            &world.CreateGameObject("Sparkles", &holder.transform()).AddComponent<Engine::ParticleSystem>();
        sparkles->main.playOnAwake = false;
        pop = &holder.AddComponent<KeyPop>();
        pop->m_keyImg = key;
        pop->m_glowImg = glow;
        pop->m_showPS = sparkles;
        // Makes ResetAll switch the whole object off as well as shrink the pictures.
        pop->m_offWhenReset = true;
        world.EndBatch();
        // Runs after EndBatch, once the component is set up, so each test starts from a key that
        // is reset and off.
        pop->ResetAll();
    }
};

TEST_F(KeyPopTest, AResetKeyIsOffAndAShownOneGrowsInWithItsGlowAndSparkles) {
    EXPECT_FALSE(pop->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(key->localScale().x, 0);
    EXPECT_FLOAT_EQ(glow->localScale().x, 0);

    // The second argument asks for an instant change; false plays the animation.
    pop->SetVisible(true, false);
    EXPECT_TRUE(pop->gameObject().activeSelf());
    EXPECT_TRUE(sparkles->isPlaying());
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_GT(key->localScale().x, 0);
    EXPECT_GT(glow->localScale().x, 0);
    // 1.1 s after the start both pictures have to be at full size, not just growing.
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_FLOAT_EQ(key->localScale().x, 1);
    EXPECT_FLOAT_EQ(glow->localScale().x, 1);

    // The reset takes effect at once: object, sparkles and scale are checked without a frame in
    // between.
    pop->ResetAll();
    EXPECT_FALSE(pop->gameObject().activeSelf());
    EXPECT_FALSE(sparkles->isPlaying());
    EXPECT_FLOAT_EQ(key->localScale().x, 0);
}

TEST_F(KeyPopTest, ANewStateReplacesTheOneOnItsWay) {
    pop->SetVisible(true, true);
    EXPECT_FLOAT_EQ(key->localScale().x, 1);
    pop->SetVisible(false, false);
    TestSupport::AdvanceSeconds(world, 0.5);
    EXPECT_NEAR(key->localScale().x, 0.5f, 0.05f);
    // Shown at once halfway through the shrink: the older hide no longer pulls it down.
    pop->SetVisible(true, true);
    // Half of the shrink was left after 0.5 s, so 0.6 s more would bring the key to zero if the
    // old hide were still running.
    TestSupport::AdvanceSeconds(world, 0.6);
    EXPECT_FLOAT_EQ(key->localScale().x, 1);
    EXPECT_FLOAT_EQ(glow->localScale().x, 1);
}

} // namespace
} // namespace Kestro::UI
