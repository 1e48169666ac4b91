#pragma once

#include "platform/services/Haptics.h"

#include <cstdint>
#include <memory>

namespace Engine {

// How one kind of impulse feels on a rumbling controller: motor strengths in 0..1 and a length.
struct RumblePattern {
    float lowFrequency;
    float highFrequency;
    std::uint32_t milliseconds;
};
RumblePattern RumbleFor(HapticType type);

// The first game controller that can rumble, as the haptic device; null when none is plugged in.
std::unique_ptr<HapticDevice> OpenRumbleDevice();

} // namespace Engine
