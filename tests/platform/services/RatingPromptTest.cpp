/*
 * Drives a RatingPrompt through its conditions for asking and through the answers of a
 * RatingPromptAlert. Two clocks are in play: RunSeconds moves the world's time in frames, which
 * the delay after launch is measured by, while m_now is the wall clock the cool-down reads and
 * moves only when a test adds to it. Calling Initialize again on the same prompt plays the part of
 * a new run, with the stored answers kept.
 */
#include "platform/services/RatingPrompt.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDirectory.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class RatingPromptTest : public testing::Test {
protected:
    void SetUp() override {
        DataDirectory::Set(m_dir.path());
        Preferences::DeleteAll();
        GameObject& holder = m_world.CreateGameObject("prompt");
        m_prompt = &holder.AddComponent<RatingPrompt>();
        m_alert = &m_world.CreateGameObject("popup").AddComponent<RatingPromptAlert>();
        m_alert->showRequested.AddUnowned([this] { ++m_shown; });
        // No custom events needed, a delay of 2/60 hour, which is 120 seconds, and a cool-down of
        // 8 hours.
        m_prompt->settings = {0, 2.0f / 60.0f, 8.0f};
        m_prompt->SetWallClock([this] { return m_now; });
    }

    void RunSeconds(double seconds) {
        // Works in steps of a tenth: 110 seconds are 1100 frames, and a rest below a tenth is
        // dropped.
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i)
            m_world.Frame(0.1);
    }

    // Declared before the world, so it is destroyed after it.
    TempDirectory m_dir;
    World m_world;
    RatingPrompt* m_prompt = nullptr;
    RatingPromptAlert* m_alert = nullptr;
    std::int64_t m_now = 1'700'000'000;
    int m_shown = 0;
};

} // namespace

TEST_F(RatingPromptTest, ShowsOnlyOnceInitialisedWithAnAlertAndPastTheDelay) {
    EXPECT_FALSE(m_prompt->TryShow()) << "not initialised";
    m_prompt->Initialize();
    EXPECT_FALSE(m_prompt->TryShow()) << "no alert installed";
    m_prompt->SetAlert(m_alert);
    RunSeconds(110);
    EXPECT_FALSE(m_prompt->TryShow()) << "two minutes have not passed";
    RunSeconds(11);
    EXPECT_TRUE(m_prompt->TryShow());
    EXPECT_EQ(m_shown, 1);
}

TEST_F(RatingPromptTest, WaitsForTheCustomEvents) {
    m_prompt->settings = {2, 0.0f, 0.0f};
    m_prompt->Initialize();
    m_prompt->SetAlert(m_alert);
    m_prompt->RegisterCustomEvent();
    EXPECT_FALSE(m_prompt->ShouldShow());
    m_prompt->RegisterCustomEvent();
    EXPECT_TRUE(m_prompt->ShouldShow());
}

TEST_F(RatingPromptTest, AnswersPostponeOrEndTheAskingAcrossRuns) {
    m_prompt->settings.delayAfterLaunchHours = 0;
    m_prompt->Initialize();
    m_prompt->SetAlert(m_alert);
    ASSERT_TRUE(m_prompt->TryShow());
    m_alert->Answer(RatingAnswer::Neutral);
    EXPECT_FALSE(m_prompt->ShouldShow()) << "postponed";
    // One second short of 8 hours, then exactly 8: the end of the cool-down counts as over.
    m_now += 8 * 3600 - 1;
    EXPECT_FALSE(m_prompt->ShouldShow());
    m_now += 1;
    EXPECT_TRUE(m_prompt->ShouldShow()) << "the cool-down is over";

    m_prompt->Initialize();
    EXPECT_TRUE(m_prompt->ShouldShow()) << "a new run reads the stored postponement";
    ASSERT_TRUE(m_prompt->TryShow());
    m_alert->Answer(RatingAnswer::Negative);
    EXPECT_FALSE(m_prompt->ShouldShow());
    // About 277 hours, far past the cool-down, so only the refusal can hold the prompt back.
    m_now += 1'000'000;
    m_prompt->Initialize();
    EXPECT_FALSE(m_prompt->ShouldShow()) << "a refusal is for good";
}

TEST_F(RatingPromptTest, AnAlertAnswersOnlyThePromptThatShowedIt) {
    m_prompt->settings.delayAfterLaunchHours = 0;
    m_prompt->Initialize();
    m_prompt->SetAlert(m_alert);
    m_alert->Answer(RatingAnswer::Positive);
    EXPECT_TRUE(m_prompt->ShouldShow()) << "an answer without a question is ignored";
    ASSERT_TRUE(m_prompt->TryShow());
    m_alert->Answer(RatingAnswer::Positive);
    EXPECT_FALSE(m_prompt->ShouldShow());
}
