#pragma once

#include "platform/audio/AudioClip.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// The game's sounds, made from small additive and FM voices with envelopes: short and soft for the
// interface, round for the hits, a seamless loop for the music.
std::optional<AudioClip> SynthesizeClip(std::string_view name, int sampleRate);
// Every clip of ClipNames::kAll, in that order.
std::vector<AudioClip> SynthesizeAllClips(int sampleRate);

} // namespace Engine
