/*
 * Judges the finished clips by measurement instead of by ear: peak level, length, edge samples and
 * zero crossings stand in for loudness, duration, clicks and pitch. Each clip is made at two
 * sample rates and held to common limits, with the music as the exception because it loops. The
 * remaining tests cover repeatability, refused requests, the tone and folding helpers, and the
 * seam of the music loop.
 */
#include "platform/audio/ClipSynthesis.h"

#include "platform/audio/Synth.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Compares neighbours inside [from, to), so a window of one sample or none gives 0.
int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings;
}
} // namespace

TEST(ClipSynthesisTest, EveryClipIsAudibleFiniteBoundedAndFreeOfEdgeClicks) {
    for (int rate : {22050, 48000}) {
        const std::vector<AudioClip> clips = SynthesizeAllClips(rate);
        // Checked before the loop, which could not notice a clip that is absent.
        ASSERT_EQ(clips.size(), ClipNames::kAll.size());
        for (const AudioClip& clip : clips) {
            SCOPED_TRACE(clip.name + " at " + std::to_string(rate));
            EXPECT_EQ(clip.sampleRate, rate);
            // Must stop the test when it fails, since front() and back() below are undefined on an
            // empty vector.
            ASSERT_FALSE(clip.samples.empty());
            bool finite = true;
            // Gathered into one flag so that a broken clip reports one failure instead of one for
            // each sample.
            for (float s : clip.samples)
                finite = finite && std::isfinite(s);
            EXPECT_TRUE(finite);
            const float peak = Synth::Peak(clip.samples);
            EXPECT_GT(peak, 0.3f);
            EXPECT_LE(peak, 0.81f) << "headroom for several sounds at once";
            if (clip.name == ClipNames::Music) {
                // Sixteen beats of half a second make 8 s, which is 384000 samples at 48 kHz. An
                // inexact length would shift the beat on each turn of the loop.
                EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(8 * rate)) << "four bars at 120 bpm";
            } else {
                // The music is left out of the edge checks because its end runs into its start;
                // its seam has a test of its own below.
                EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f);
                EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
                EXPECT_LE(clip.duration(), 2.0) << "effects stay short";
            }
        }
    }
}

TEST(ClipSynthesisTest, SynthesisIsDeterministicAndRefusesWhatItCannotMake) {
    const auto a = SynthesizeClip(ClipNames::IceCrack, 48000);
    const auto b = SynthesizeClip(ClipNames::IceCrack, 48000);
    ASSERT_TRUE(a && b);
    // Compares sample by sample without tolerance, so any noise in the clip has to repeat exactly
    // from call to call.
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_FALSE(SynthesizeClip("trumpet", 48000));
    EXPECT_FALSE(SynthesizeClip(ClipNames::Coin, 0));
    EXPECT_FALSE(SynthesizeClip(ClipNames::Coin, -48000));
}

TEST(SynthTest, ATonePlaysAtItsPitchAndGlidesToItsTarget) {
    constexpr int kRate = 48000;
    std::vector<float> steady;
    Synth::AddTone(steady, kRate, {.duration = 1.0, .frequency = 440, .amplitude = 0.5f, .decay = 0});
    EXPECT_EQ(steady.size(), std::size_t(kRate));
    EXPECT_NEAR(ZeroCrossings(steady, 0, kRate), 880, 2);
    EXPECT_NEAR(Synth::Peak(steady), 0.5f, 1e-3f);

    std::vector<float> glide;
    Synth::AddTone(glide, kRate,
                   {.duration = 1.0, .frequency = 200, .endFrequency = 800, .amplitude = 0.5f, .decay = 0});
    const int early = ZeroCrossings(glide, 0, kRate / 10);
    // Covers the last 4800 samples, where the glide has almost reached its target.
    const int late = ZeroCrossings(glide, kRate * 9 / 10, kRate);
    EXPECT_NEAR(early, 2 * 200 * 0.1 * 1.07, 6) << "starts near 200 Hz";
    EXPECT_NEAR(late, 2 * 800 * 0.1 * 0.93, 10) << "ends near 800 Hz";
}

TEST(SynthTest, FoldingWrapsTheTailOntoTheStart) {
    std::vector<float> samples{1, 2, 3, 4, 5, 6, 7};
    Synth::FoldIntoLoop(samples, 3);
    EXPECT_EQ(samples, (std::vector<float>{1 + 4 + 7, 2 + 5, 3 + 6}));
    std::vector<float> shorter{1, 2};
    Synth::FoldIntoLoop(shorter, 4);
    EXPECT_EQ(shorter, (std::vector<float>{1, 2, 0, 0})) << "a short buffer is padded with silence";
}

TEST(SynthTest, TheMusicLoopJoinsWithoutAJump) {
    const auto music = SynthesizeClip(ClipNames::Music, 48000);
    ASSERT_TRUE(music);
    const std::vector<float>& s = music->samples;
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        sum += std::fabs(s[i] - s[i - 1]);
    // There is one step fewer than there are samples, hence the - 1.
    const double typicalStep = sum / double(s.size() - 1);
    // Last to first is the step a listener hears at the wrap. It is measured against the clip's
    // own average step, so the limit follows the loudness of the music.
    EXPECT_LT(std::fabs(s.front() - s.back()), 4 * typicalStep) << "the wrap is as smooth as the rest";
}
