#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MixerGroups.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The mixer of headless runs and tests: plays nothing, keeps every value and every change it was
// given, and records every clip started. Loops count as playing until stopped; one-shots end at once.
class SilentMixer : public AudioMixer {
public:
    struct PlayedClip {
        std::string clip;
        MixerGroup group;
        float volume;
        bool loop;
        SoundHandle handle;
    };

    SilentMixer();

    bool SetFloat(std::string_view exposedParameter, float decibels) override;
    bool GetFloat(std::string_view exposedParameter, float& decibels) const override;

    SoundHandle Play(std::string_view clip, MixerGroup group, float volume, bool loop) override;
    void Stop(SoundHandle sound) override;
    bool IsPlaying(SoundHandle sound) const override;
    void SetVolume(SoundHandle sound, float volume) override;
    std::vector<PlayingLoop> PlayingLoops() const override;
    bool ContinueLoop(const PlayingLoop& loop) override;

    const MixerLevels& levels() const { return m_levels; }
    // Every accepted SetFloat, in order.
    const std::vector<std::pair<std::string, float>>& changes() const { return m_changes; }
    // Every clip started, in order (bounded: the oldest go first in a long run).
    const std::vector<PlayedClip>& played() const { return m_played; }

private:
    MixerLevels m_levels;
    std::vector<std::pair<std::string, float>> m_changes;
    std::vector<PlayedClip> m_played;
    std::vector<PlayingLoop> m_loops;
};

} // namespace Engine
