/*
 * Converts between decibels and linear gain: 20 dB is gain 10, and -20 dB is 0.1.
 */
#include "platform/audio/Decibels.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float DecibelsToGain(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

float GainToDecibels(float gain) {
    // Negated so that NaN also takes this branch.
    if (!(gain > 0.0f)) return kSilenceDecibels;
    return std::max(kSilenceDecibels, 20.0f * std::log10(gain));
}

} // namespace Engine
