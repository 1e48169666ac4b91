/*
 * Synthesizes the game's sounds and checks the samples themselves, so nothing has to be played.
 * Each registered name is made at two sample rates and tested for level, length and clean edges.
 * The music is held to other rules than the effects, because it loops: its exact length matters,
 * and its last sample must lead smoothly into its first.
 */
#include "gameplay/audio/GameClips.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"

#include <cmath>
#include <gtest/gtest.h>

using Engine::AudioClip;
using Engine::ClipLibrary;
namespace ClipNames = Kestro::ClipNames;

class GameClipsTest : public testing::Test {
protected:
    // Runs before each test, so within one process the clips are registered repeatedly and that
    // must do no harm.
    void SetUp() override { Kestro::RegisterGameClips(); }
};

TEST_F(GameClipsTest, EveryClipIsAudibleFiniteBoundedAndFreeOfEdgeClicks) {
    for (std::string_view name : Kestro::GameClipNames())
        EXPECT_TRUE(ClipLibrary::IsKnown(name)) << name;
    for (int rate : {22050, 48000}) {
        for (std::string_view name : Kestro::GameClipNames()) {
            const auto made = ClipLibrary::Synthesize(name, rate);
            ASSERT_TRUE(made) << name;
            const AudioClip& clip = *made;
            SCOPED_TRACE(clip.name + " at " + std::to_string(rate));
            EXPECT_EQ(clip.sampleRate, rate);
            ASSERT_FALSE(clip.samples.empty());
            // Gathered in one flag, so a broken clip reports one failure and not one for each
            // sample.
            bool finite = true;
            for (float s : clip.samples)
                finite = finite && std::isfinite(s);
            EXPECT_TRUE(finite);
            const float peak = Engine::Synth::Peak(clip.samples);
            EXPECT_GT(peak, 0.3f);
            EXPECT_LE(peak, 0.81f) << "headroom for several sounds at once";
            if (clip.name == ClipNames::Music) {
                // Four bars of four beats at half a second each are 8 seconds, 384000 samples at
                // 48000.
                EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(8 * rate)) << "four bars at 120 bpm";
            } else {
                EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f);
                EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
                EXPECT_LE(clip.duration(), 2.0) << "effects stay short";
            }
        }
    }
}

TEST_F(GameClipsTest, SynthesisIsDeterministicAndRefusesWhatItCannotMake) {
    const auto a = ClipLibrary::Synthesize(ClipNames::IceCrack, 48000);
    const auto b = ClipLibrary::Synthesize(ClipNames::IceCrack, 48000);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_FALSE(ClipLibrary::Synthesize("trumpet", 48000));
    EXPECT_FALSE(ClipLibrary::Synthesize(ClipNames::Coin, 0));
    EXPECT_FALSE(ClipLibrary::Synthesize(ClipNames::Coin, -48000));
}

TEST_F(GameClipsTest, TheMusicLoopJoinsWithoutAJump) {
    const auto music = ClipLibrary::Synthesize(ClipNames::Music, 48000);
    ASSERT_TRUE(music);
    const std::vector<float>& s = music->samples;
    // The mean step between neighbouring samples is the yardstick for the one step that playback
    // makes from the end to the start.
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        sum += std::fabs(s[i] - s[i - 1]);
    const double typicalStep = sum / double(s.size() - 1);
    EXPECT_LT(std::fabs(s.front() - s.back()), 4 * typicalStep) << "the wrap is as smooth as the rest";
}
