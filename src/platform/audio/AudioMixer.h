#pragma once

#include "platform/audio/MixerGroups.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One playing sound; handles are unique in the process, so one from a replaced mixer matches nothing.
struct SoundHandle {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SoundHandle&) const = default;
};

// The audio mixer the game talks to: exposed float parameters in decibels ("Master", "Music",
// "Sfx", one per group; "Music" and "Sfx" play under "Master"), and the playing of named clips on
// a group. Unknown names and NaN are refused.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual bool SetFloat(std::string_view exposedParameter, float decibels) = 0;
    virtual bool GetFloat(std::string_view exposedParameter, float& decibels) const = 0;

    // Starts the clip (registered with ClipLibrary) on `group` at `volume` (0 to 1); empty when the clip is
    // unknown or no voice is free. A mixer without output plays nothing and returns an empty handle.
    virtual SoundHandle Play(std::string_view clip, MixerGroup group, float volume, bool loop);
    virtual void Stop(SoundHandle sound);
    virtual bool IsPlaying(SoundHandle sound) const;
    virtual void SetVolume(SoundHandle sound, float volume);
    // Holds every sound while the application is in the background.
    virtual void SetPaused(bool paused);

    // A loop still playing, as a mixer installed in this one's place takes it over.
    struct PlayingLoop {
        SoundHandle handle;
        std::string clip;
        MixerGroup group;
        float volume;
    };
    virtual std::vector<PlayingLoop> PlayingLoops() const;
    // Plays `loop` on from its start under the handle it had, so its owner can still stop it.
    virtual bool ContinueLoop(const PlayingLoop& loop);
    // Gives `next` this mixer's levels and loops: music started before the device opened plays on it.
    void HandOverTo(AudioMixer& next) const;

    // The process's mixer: a SilentMixer until a device mixer is installed.
    static AudioMixer& Main();
    // Installs `mixer` as the main one; null puts a fresh SilentMixer back.
    static void SetMain(std::unique_ptr<AudioMixer> mixer);

protected:
    static SoundHandle NextHandle();
};

} // namespace Engine
