#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MixerGroups.h"

#include <array>
#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

namespace Engine {

// The mixing itself, free of any device: voices play clips through their group's gain and are
// summed into an interleaved float buffer. Render allocates nothing, so an audio thread can call it
// (the owner serialises the calls).
class VoiceMixer {
public:
    static constexpr std::size_t kMaxVoices = 32;

    explicit VoiceMixer(std::vector<AudioClip> clips = {});

    const AudioClip* FindClip(std::string_view name) const;
    // A clip made after the mixer started; the clips voices play stay where they are.
    void AddClip(AudioClip clip);
    MixerLevels& levels() { return m_levels; }
    const MixerLevels& levels() const { return m_levels; }

    // When every voice is busy the oldest one-shot gives way; loops are never cut.
    bool Start(SoundHandle handle, std::string_view clip, MixerGroup group, float volume, bool loop);
    void Stop(SoundHandle handle);
    bool IsPlaying(SoundHandle handle) const;
    void SetVolume(SoundHandle handle, float volume);
    std::size_t activeVoices() const;

    // Overwrites `frames` frames of `channels` interleaved samples; gain changes ramp over the
    // buffer instead of clicking, and the sum is softly limited to [-1, 1].
    void Render(float* interleaved, std::size_t frames, int channels);

    static float SoftClip(float sample);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        SoundHandle handle;
        MixerGroup group = MixerGroup::Sfx;
        float volume = 1;
        float appliedGain = 0;
        std::size_t position = 0;
        std::uint64_t startOrder = 0;
        bool loop = false;
        bool active = false;
    };

    Voice* FreeVoice();
    Voice* Find(SoundHandle handle);
    const Voice* Find(SoundHandle handle) const;
    float TargetGain(const Voice& voice) const;
    void MixVoice(Voice& voice, float* interleaved, std::size_t frames, int channels);

    std::deque<AudioClip> m_clips;
    std::array<Voice, kMaxVoices> m_voices{};
    MixerLevels m_levels;
    std::uint64_t m_starts = 0;
};

} // namespace Engine
