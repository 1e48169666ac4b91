/*
 * Covers two things: a library that turns recipes registered by name into clips at a requested
 * sample rate, and the synthesis helpers for tones and loops. Recipes outlive the test that
 * registers them, so the tests use names of their own and compare counts with Names() instead of
 * fixed numbers. The recipes hold one constant level, so a scaled or faded sample in the result
 * can only come from the library.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Zero counts as positive here, so a tone gives about two crossings per cycle: 440 Hz for one
// second gives about 880.
int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings;
}

// A tenth of a second held at `level`, at any rate.
ClipRecipe Flat(std::string name, float level, bool loops = false) {
    // The level is captured by value because the recipe runs long after this call has returned.
    return {std::move(name), [level](int rate) { return std::vector<float>(std::size_t(rate / 10), level); },
            loops};
}
} // namespace

TEST(ClipLibraryTest, RegisteredRecipesAreMadeAtTheAskedRateNormalisedAndFaded) {
    ClipLibrary::Register(Flat("library_effect", 0.1f));
    ClipLibrary::Register(Flat("library_loop", 0.1f, true));
    for (int rate : {8000, 44100}) {
        SCOPED_TRACE(rate);
        const auto effect = ClipLibrary::Synthesize("library_effect", rate);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->sampleRate, rate);
        EXPECT_EQ(effect->samples.size(), std::size_t(rate / 10));
        EXPECT_NEAR(Synth::Peak(effect->samples), ClipLibrary::kEffectPeak, 1e-5f);
        EXPECT_LT(std::fabs(effect->samples.front()), 1e-3f) << "an effect starts at silence";
        const auto loop = ClipLibrary::Synthesize("library_loop", rate);
        ASSERT_TRUE(loop);
        EXPECT_NEAR(loop->samples.front(), ClipLibrary::kLoopPeak, 1e-5f) << "a loop keeps its edges";
    }
}

TEST(ClipLibraryTest, AKnownNameKeepsItsFirstRecipeAndBadOnesAreRefused) {
    ClipLibrary::Register(Flat("library_once", 0.5f));
    // Differs from the first registration only in the loop flag, so a faded first sample further
    // down shows which of the two was kept.
    ClipLibrary::Register(Flat("library_once", 0.5f, true));
    ClipLibrary::Register({"library_empty", nullptr, false});
    ClipLibrary::Register(Flat("", 0.5f));
    const std::vector<std::string> names = ClipLibrary::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "library_once"), 1);
    EXPECT_FALSE(ClipLibrary::IsKnown("library_empty"));
    EXPECT_FALSE(ClipLibrary::IsKnown(""));
    const auto once = ClipLibrary::Synthesize("library_once", 48000);
    ASSERT_TRUE(once);
    EXPECT_LT(std::fabs(once->samples.front()), 1e-3f) << "still the first recipe, an effect";

    // 7999 is just below the 8000 that the test above accepts.
    for (int rate : {0, -48000, 7999, 384001})
        EXPECT_FALSE(ClipLibrary::Synthesize("library_once", rate)) << rate;
    EXPECT_FALSE(ClipLibrary::Synthesize("never_registered", 48000));
    const std::vector<AudioClip> all = ClipLibrary::SynthesizeAll(48000);
    EXPECT_EQ(all.size(), ClipLibrary::Names().size());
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
    // Each window is a tenth of a second, short enough for the pitch to stay close to one end of
    // the glide.
    const int early = ZeroCrossings(glide, 0, kRate / 10);
    const int late = ZeroCrossings(glide, kRate * 9 / 10, kRate);
    // The factor 1.07 allows for the pitch climbing inside the window: about 214 Hz on average, so
    // 42.8 crossings are expected.
    EXPECT_NEAR(early, 2 * 200 * 0.1 * 1.07, 6) << "starts near 200 Hz";
    EXPECT_NEAR(late, 2 * 800 * 0.1 * 0.93, 10) << "ends near 800 Hz";
}

TEST(SynthTest, FoldingWrapsTheTailOntoTheStart) {
    std::vector<float> samples{1, 2, 3, 4, 5, 6, 7};
    Synth::FoldIntoLoop(samples, 3);
    // Sample i lands on i % 3, so 1, 4 and 7 add up to 12 at the start.
    EXPECT_EQ(samples, (std::vector<float>{1 + 4 + 7, 2 + 5, 3 + 6}));
    std::vector<float> shorter{1, 2};
    Synth::FoldIntoLoop(shorter, 4);
    EXPECT_EQ(shorter, (std::vector<float>{1, 2, 0, 0})) << "a short buffer is padded with silence";
}
