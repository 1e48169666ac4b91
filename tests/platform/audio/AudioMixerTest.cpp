/*
 * Tests the conversion between decibels and gain, the silent mixer's parameters and group levels,
 * and the process-wide main mixer. The silent mixer records accepted changes, which lets the tests
 * see what reached it without playing sound.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/Decibels.h"
#include "platform/audio/SilentMixer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;

TEST(DecibelsTest, GainIsTenToTheDecibelsOverTwentyWithSilenceAtMinusEighty) {
    // At -80 the plain formula would still give 0.0001, so silence is a deliberate cut, while
    // -79.9 follows the formula. Gain is capped at 10, reached at 20 dB, and nan counts as
    // silence.
    const struct {
        float decibels, gain;
    } cases[] = {{0, 1},
                 {-20, 0.1f},
                 {-6.0206f, 0.5f},
                 {-40, 0.01f},
                 {-79.9f, 1.0116e-4f},
                 {-80, 0},
                 {-200, 0},
                 {20, 10},
                 {60, 10},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {-std::numeric_limits<float>::infinity(), 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-9f) << c.decibels;
    for (float gain : {1.0f, 0.5f, 0.01f})
        EXPECT_NEAR(DecibelsToGain(GainToDecibels(gain)), gain, 1e-5f);
    // The logarithm of 0 is minus infinity, so a gain of 0 has to map to the finite silence level.
    EXPECT_EQ(GainToDecibels(0), kSilenceDecibels);
}

TEST(SilentMixerTest, KeepsTheThreeExposedParametersAndRefusesOthers) {
    SilentMixer mixer;
    // Starts at a value other than the expected 0, so a read that wrote nothing would be noticed.
    float value = 1;
    for (const char* name : {"Master", "Music", "Sfx"}) {
        ASSERT_TRUE(mixer.GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << "groups start at full volume";
    }
    EXPECT_TRUE(mixer.SetFloat("Music", -40));
    EXPECT_TRUE(mixer.SetFloat("Master", -80));
    EXPECT_FALSE(mixer.SetFloat("music", -10)) << "names are exact";
    EXPECT_FALSE(mixer.SetFloat("Voice", -10));
    EXPECT_FALSE(mixer.SetFloat("Sfx", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(mixer.GetFloat("Voice", value));
    ASSERT_TRUE(mixer.GetFloat("Music", value));
    EXPECT_EQ(value, -40.0f);
    // Five sets were tried and two accepted; refused ones leave no record.
    ASSERT_EQ(mixer.changes().size(), 2u);
    EXPECT_EQ(mixer.changes()[0], (std::pair<std::string, float>{"Music", -40.0f}));
}

TEST(SilentMixerTest, MusicAndSfxPlayThroughMaster) {
    SilentMixer mixer;
    mixer.SetFloat("Music", -20);
    mixer.SetFloat("Master", -6.0206f);
    // Gains multiply along the path: -20 dB is 0.1 and -6.0206 dB is 0.5, giving 0.05. Sfx is
    // still at 0 dB, so it gets master's 0.5 alone.
    EXPECT_NEAR(mixer.levels().EffectiveGain(MixerGroup::Music), 0.05f, 1e-4f);
    EXPECT_NEAR(mixer.levels().EffectiveGain(MixerGroup::Sfx), 0.5f, 1e-4f);
    mixer.SetFloat("Master", -80);
    EXPECT_EQ(mixer.levels().EffectiveGain(MixerGroup::Sfx), 0.0f) << "muting master mutes every group";
}

TEST(AudioMixerTest, TheMainMixerIsSilentUntilOneIsInstalled) {
    // The main mixer is shared by the whole process, so one left behind by another test is removed
    // first.
    AudioMixer::SetMain(nullptr);
    ASSERT_NE(dynamic_cast<SilentMixer*>(&AudioMixer::Main()), nullptr);
    auto installed = std::make_unique<SilentMixer>();
    // Kept for looking inside after ownership moves to AudioMixer; it must not be used once the
    // mixer is replaced below.
    SilentMixer* raw = installed.get();
    AudioMixer::SetMain(std::move(installed));
    AudioMixer::Main().SetFloat("Sfx", -12);
    EXPECT_EQ(raw->changes().size(), 1u);
    AudioMixer::SetMain(nullptr);
    float value = 1;
    ASSERT_TRUE(AudioMixer::Main().GetFloat("Sfx", value));
    // Reading 0 and not -12 shows that the level set on the removed mixer was not carried over.
    EXPECT_EQ(value, 0.0f) << "a fresh silent mixer replaces the removed one";
}
