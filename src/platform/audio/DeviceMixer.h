#pragma once

#include "platform/audio/AudioMixer.h"

#include <memory>

namespace Engine {

// A mixer that plays through the sound device: opens the default output, synthesises every registered
// clip at its rate and starts mixing. Null (with a warning) when no device opens.
std::unique_ptr<AudioMixer> CreateDeviceMixer();

} // namespace Engine
