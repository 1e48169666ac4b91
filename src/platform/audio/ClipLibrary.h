#pragma once

#include "platform/audio/AudioClip.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How one clip is made: its raw samples at a given rate. Effects get faded edges and a louder peak
// than loops, which keep their edges so that they join.
struct ClipRecipe {
    std::string name;
    std::function<std::vector<float>(int sampleRate)> make;
    bool loops = false;
};

// The clips that can be played by name. The game registers its recipes at start-up; every mixer
// makes them at its own sample rate.
class ClipLibrary {
public:
    // A name already registered keeps its first recipe, so setting the game up twice changes nothing.
    static void Register(ClipRecipe recipe);
    static bool IsKnown(std::string_view name);
    // In the order they were registered.
    static std::vector<std::string> Names();

    // The clip made at `sampleRate` and normalised; empty for an unknown name or a rate outside
    // 8 to 384 kHz.
    static std::optional<AudioClip> Synthesize(std::string_view name, int sampleRate);
    // Every registered clip, in the order of Names().
    static std::vector<AudioClip> SynthesizeAll(int sampleRate);

    static constexpr float kEffectPeak = 0.8f;
    static constexpr float kLoopPeak = 0.55f;
};

} // namespace Engine
