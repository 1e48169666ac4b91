/*
 * Checks sound playback at three levels. VoiceMixer is driven directly: Start adds a voice under a
 * handle chosen by the caller, and Render sums the voices into a buffer whose samples are compared
 * with worked numbers. SilentMixer makes no sound but records plays and tracks loops, so its tests
 * need no audio device. AudioSource reaches whichever mixer is installed as the main one, a global
 * that its test puts in place and takes out again.
 */
#include "platform/audio/VoiceMixer.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SilentMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

AudioClip Clip(std::string name, std::vector<float> samples) {
    return AudioClip{std::move(name), 48000, std::move(samples)};
}

// The clips are made to be recognised in the output: flat is constant, steps has three different
// samples that give away the playing position, and loud overshoots full scale as soon as two
// voices add up.
VoiceMixer MixerWithTestClips() {
    return VoiceMixer({Clip("flat", std::vector<float>(100, 0.5f)), Clip("steps", {0.1f, 0.2f, 0.3f}),
                       Clip("loud", std::vector<float>(64, 0.9f))});
}

// Clips the mixers of these tests play by name, as a game would register its own.
void RegisterTestClips() {
    // Each clip lasts a twentieth of a second, 2400 samples at a rate of 48000. The string_view
    // makes the last field compare text and not pointers; it is true for hum alone.
    for (const char* name : {"hum", "blip"})
        ClipLibrary::Register({name,
                               [](int rate) { return std::vector<float>(std::size_t(rate / 20), 0.5f); },
                               std::string_view(name) == "hum"});
}

SoundHandle Handle(std::uint64_t value) {
    return SoundHandle{value};
}

std::vector<float> Render(VoiceMixer& mixer, std::size_t frames, int channels = 2) {
    // Filled with a value no mix produces, so a sample that Render leaves unwritten fails the
    // checks.
    std::vector<float> out(frames * std::size_t(channels), 99.0f);
    mixer.Render(out.data(), frames, channels);
    return out;
}

} // namespace

TEST(VoiceMixerTest, AVoiceSoundsAtItsVolumeTimesItsGroupAndMasterGains) {
    VoiceMixer mixer = MixerWithTestClips();
    // -6.0206 dB is a gain of 0.5, as 10^(-6.0206/20) shows. Sample, voice volume, group and
    // master are each 0.5, which gives 0.0625.
    mixer.levels().Set("Sfx", -6.0206f);
    mixer.levels().Set("Master", -6.0206f);
    ASSERT_TRUE(mixer.Start(Handle(1), "flat", MixerGroup::Sfx, 0.5f, false));
    const std::vector<float> out = Render(mixer, 10);
    for (float s : out)
        EXPECT_NEAR(s, 0.5f * 0.5f * 0.5f * 0.5f, 1e-4f);

    mixer.levels().Set("Master", -80);
    // Only the last sample is checked, because a gain change ramps across the buffer and the
    // earlier samples may still be fading.
    const std::vector<float> muted = Render(mixer, 20);
    EXPECT_EQ(muted.back(), 0.0f) << "master at -80 dB silences every group";
}

TEST(VoiceMixerTest, OneShotsEndWithTheirClipAndLoopsWrap) {
    VoiceMixer mixer = MixerWithTestClips();
    ASSERT_TRUE(mixer.Start(Handle(1), "flat", MixerGroup::Sfx, 1, false));
    ASSERT_TRUE(mixer.Start(Handle(2), "steps", MixerGroup::Music, 1, true));
    // The one-shot has 100 frames and the loop 3. Frame 99 is at loop position 0 (0.1), frame 100
    // at position 1 (0.2) and frame 149 at position 2 (0.3).
    const std::vector<float> out = Render(mixer, 150, 1);
    EXPECT_NEAR(out[0], 0.5f + 0.1f, 1e-6f);
    EXPECT_NEAR(out[99], 0.5f + 0.1f, 1e-6f) << "frame 99 is the clip's last and the loop's 34th turn";
    EXPECT_NEAR(out[100], 0.2f, 1e-6f) << "the one-shot is over";
    EXPECT_NEAR(out[149], 0.3f, 1e-6f);
    EXPECT_FALSE(mixer.IsPlaying(Handle(1)));
    EXPECT_TRUE(mixer.IsPlaying(Handle(2)));
    mixer.Stop(Handle(2));
    EXPECT_EQ(mixer.activeVoices(), 0u);
    // Four frames of two channels make eight samples.
    EXPECT_EQ(Render(mixer, 4), std::vector<float>(8, 0.0f));
}

TEST(VoiceMixerTest, AClipAddedLaterPlaysAndLeavesPlayingVoicesOnTheirSamples) {
    VoiceMixer mixer = MixerWithTestClips();
    ASSERT_TRUE(mixer.Start(Handle(1), "steps", MixerGroup::Sfx, 1, true));
    EXPECT_FALSE(mixer.Start(Handle(2), "late", MixerGroup::Sfx, 1, false));
    // Enough additions to make a growing container move its elements, while voice 1 must go on
    // reading the samples it started with.
    for (int i = 0; i < 200; ++i)
        mixer.AddClip(Clip("late" + std::to_string(i), {0.25f}));
    mixer.AddClip(Clip("steps", {0.9f}));
    mixer.AddClip(Clip("late", {0.25f, 0.25f}));
    EXPECT_EQ(mixer.FindClip("steps")->samples.size(), 3u) << "a known name keeps its clip";
    ASSERT_TRUE(mixer.Start(Handle(2), "late", MixerGroup::Sfx, 1, false));
    // The late clip has two samples, so the third frame holds the loop alone.
    const std::vector<float> out = Render(mixer, 3, 1);
    EXPECT_NEAR(out[0], 0.1f + 0.25f, 1e-6f);
    EXPECT_NEAR(out[1], 0.2f + 0.25f, 1e-6f);
    EXPECT_NEAR(out[2], 0.3f, 1e-6f);
}

TEST(VoiceMixerTest, VolumeChangesRampAcrossABufferInsteadOfJumping) {
    VoiceMixer mixer = MixerWithTestClips();
    ASSERT_TRUE(mixer.Start(Handle(1), "steps", MixerGroup::Sfx, 1, true));
    // An unknown clip adds no voice, so the sums below come from voice 1 alone.
    mixer.Start(Handle(2), "nothing", MixerGroup::Sfx, 1, true);
    // Plays exactly one turn of the loop, so the next buffer starts at 0.1 again, with the voice
    // at full volume.
    Render(mixer, 3, 1);
    mixer.SetVolume(Handle(1), 0);
    const std::vector<float> ramp = Render(mixer, 3, 1);
    // The gain falls from 1 to 0 over three frames and reaches its target on the last one: 2/3,
    // 1/3, 0.
    EXPECT_NEAR(ramp[0], 0.1f * 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(ramp[1], 0.2f * 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(ramp[2], 0.0f, 1e-6f);
    EXPECT_EQ(Render(mixer, 3, 1), std::vector<float>(3, 0.0f));
}

TEST(VoiceMixerTest, TheSumIsLimitedSmoothlyToFullScale) {
    for (float x : {0.0f, 0.3f, -0.74f, 0.75f})
        EXPECT_EQ(VoiceMixer::SoftClip(x), x) << "quiet sums pass untouched";
    float previous = 0;
    // Walks up in steps of 0.01. The output may not fall, may not pass 1 and may not rise faster
    // than the input; the extra 0.0001 allows for float rounding. Negative input must mirror
    // positive input.
    for (float x = 0.0f; x < 20.0f; x += 0.01f) {
        const float y = VoiceMixer::SoftClip(x);
        EXPECT_GE(y, previous);
        EXPECT_LE(y, 1.0f);
        EXPECT_LT(y - previous, 0.0101f) << "no step at the knee";
        EXPECT_EQ(VoiceMixer::SoftClip(-x), -y);
        previous = y;
    }
    // A NaN becomes silence instead of reaching the output.
    EXPECT_EQ(VoiceMixer::SoftClip(std::nanf("")), 0.0f);

    VoiceMixer mixer = MixerWithTestClips();
    for (std::uint64_t i = 1; i <= 4; ++i)
        mixer.Start(Handle(i), "loud", MixerGroup::Sfx, 1, false);
    // The four voices sum to 3.6 before limiting, and 16 frames stay well inside the 64 of the
    // clip.
    for (float s : Render(mixer, 16)) {
        EXPECT_LE(s, 1.0f);
        EXPECT_GT(s, 0.95f) << "four loud voices still sound loud";
    }
}

TEST(VoiceMixerTest, WhenVoicesRunOutTheOldestOneShotGivesWayButLoopsStay) {
    VoiceMixer mixer = MixerWithTestClips();
    // Fills every voice. Only handle 1 gets i > 1 as false, so it is the single one-shot among
    // loops.
    for (std::uint64_t i = 1; i <= VoiceMixer::kMaxVoices; ++i)
        ASSERT_TRUE(mixer.Start(Handle(i), "flat", MixerGroup::Sfx, 1, i > 1));
    EXPECT_TRUE(mixer.Start(Handle(100), "flat", MixerGroup::Sfx, 1, false));
    EXPECT_FALSE(mixer.IsPlaying(Handle(1))) << "the only one-shot was taken";
    EXPECT_TRUE(mixer.Start(Handle(101), "flat", MixerGroup::Sfx, 1, false))
        << "the newer one-shot gives way";
    EXPECT_FALSE(mixer.IsPlaying(Handle(100)));
    // Frees one voice, which the loop 102 takes; now every voice is a loop and a further Start has
    // nothing to replace.
    mixer.Stop(Handle(101));
    EXPECT_TRUE(mixer.Start(Handle(102), "flat", MixerGroup::Sfx, 1, true));
    EXPECT_FALSE(mixer.Start(Handle(103), "flat", MixerGroup::Sfx, 1, false)) << "loops are never cut";
    EXPECT_EQ(mixer.activeVoices(), VoiceMixer::kMaxVoices);
    EXPECT_FALSE(mixer.Start(Handle(104), "unknown", MixerGroup::Sfx, 1, false));
}

TEST(SilentMixerTest, RecordsThePlaysAndKeepsLoopsUntilStopped) {
    RegisterTestClips();
    SilentMixer mixer;
    const SoundHandle music = mixer.Play("hum", MixerGroup::Music, 0.8f, true);
    const SoundHandle coin = mixer.Play("blip", MixerGroup::Sfx, 2.0f, false);
    // The level and the capture belong to the whole process, so the level is set back to Error
    // once the warning has been looked for.
    Log::SetLevel(LogLevel::Warning);
    Log::StartCapture();
    EXPECT_FALSE(mixer.Play("kazoo", MixerGroup::Sfx, 1, false));
    EXPECT_NE(Log::StopCapture().find("kazoo"), std::string::npos);
    Log::SetLevel(LogLevel::Error);
    // The refused play is not recorded.
    ASSERT_EQ(mixer.played().size(), 2u);
    EXPECT_EQ(mixer.played()[1].clip, "blip");
    EXPECT_EQ(mixer.played()[1].volume, 1.0f) << "volumes are clamped to 1";
    EXPECT_NE(music, coin);
    EXPECT_TRUE(mixer.IsPlaying(music));
    // With no sound to wait for, a one-shot does not count as playing even right after Play.
    EXPECT_FALSE(mixer.IsPlaying(coin));
    mixer.Stop(music);
    EXPECT_FALSE(mixer.IsPlaying(music));
}

TEST(SilentMixerTest, HandsItsLevelsAndPlayingLoopsToTheMixerThatTakesOver) {
    RegisterTestClips();
    SilentMixer before;
    before.SetFloat("Music", -12);
    const SoundHandle music = before.Play("hum", MixerGroup::Music, 0.5f, true);
    const SoundHandle stopped = before.Play("hum", MixerGroup::Music, 1, true);
    before.Stop(stopped);
    before.Play("blip", MixerGroup::Sfx, 1, false);

    SilentMixer after;
    before.HandOverTo(after);
    float decibels = 0;
    ASSERT_TRUE(after.GetFloat("Music", decibels));
    EXPECT_EQ(decibels, -12);
    ASSERT_EQ(after.PlayingLoops().size(), 1u) << "only the loop still playing carries over";
    EXPECT_TRUE(after.IsPlaying(music)) << "under the handle its owner holds";
    EXPECT_EQ(after.PlayingLoops()[0].group, MixerGroup::Music);
    EXPECT_EQ(after.PlayingLoops()[0].volume, 0.5f);
    after.Stop(music);
    EXPECT_FALSE(after.IsPlaying(music)) << "the owner can still stop it";
}

TEST(AudioSourceTest, PlaysThroughTheMainMixerAndStopsWithItsObject) {
    RegisterTestClips();
    auto installed = std::make_unique<SilentMixer>();
    // Taken before the move, since the pointer is empty afterwards; the reference is good until
    // the mixer is replaced.
    SilentMixer& mixer = *installed;
    AudioMixer::SetMain(std::move(installed));
    World world;
    GameObject& object = world.CreateGameObject("radio");
    auto& source = object.AddComponent<AudioSource>();
    source.clip = "hum";
    source.group = MixerGroup::Music;
    source.loop = true;
    source.volume = 0.5f;
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    source.PlayOneShot("blip", 0.5f);
    ASSERT_EQ(mixer.played().size(), 2u);
    EXPECT_EQ(mixer.played()[1].group, MixerGroup::Music);
    // The one-shot's 0.5 is multiplied by the source's volume of 0.5, and the group is the
    // source's own.
    EXPECT_EQ(mixer.played()[1].volume, 0.25f);
    EXPECT_TRUE(source.isPlaying()) << "a one-shot leaves the source's own sound alone";

    const SoundHandle first = mixer.played()[0].handle;
    source.Play();
    EXPECT_FALSE(mixer.IsPlaying(first)) << "playing again restarts";
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Uninstalled so that later tests do not play into this mixer.
    AudioMixer::SetMain(nullptr);
}
