#pragma once

#include <memory>
#include <string_view>

namespace Engine {

// The audio mixer the game talks to: exposed float parameters in decibels ("Master", "Music",
// "Sfx", one per group; "Music" and "Sfx" play under "Master"). Unknown names and NaN are refused.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual bool SetFloat(std::string_view exposedParameter, float decibels) = 0;
    virtual bool GetFloat(std::string_view exposedParameter, float& decibels) const = 0;

    // The process's mixer: a SilentMixer until a device mixer is installed.
    static AudioMixer& Main();
    // Installs `mixer` as the main one; null puts a fresh SilentMixer back.
    static void SetMain(std::unique_ptr<AudioMixer> mixer);
};

} // namespace Engine
