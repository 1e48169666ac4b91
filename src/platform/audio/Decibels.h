#pragma once

namespace Engine {

// -80 dB and below is silence, as the volume sliders of the game reach -80 at zero.
inline constexpr float kSilenceDecibels = -80.0f;
// Louder than this would only clip; the gain stops growing there.
inline constexpr float kMaxDecibels = 20.0f;

// gain = 10^(dB / 20); 0 at or below kSilenceDecibels; NaN reads as silence.
float DecibelsToGain(float decibels);
// The inverse, with silence (gain 0 or less) as kSilenceDecibels.
float GainToDecibels(float gain);

} // namespace Engine
