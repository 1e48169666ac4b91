#pragma once

#include "platform/core/Math.h"

#include <array>
#include <cstdint>

namespace Engine {

// One axis of shake: smooth noise summed over octaves, each faster and weaker than the last.
struct NoiseChannel {
    float amplitude = 0;      // peak of the sum (world units for position, degrees for rotation)
    float frequency = 1;      // of the first octave, in cycles per second
    int octaves = 3;          // 1 to kMaxOctaves
    float lacunarity = 2;     // frequency factor from one octave to the next
    float persistence = 0.5f; // amplitude factor from one octave to the next

    static constexpr int kMaxOctaves = 8;
    // Value at a time in seconds, within [-amplitude, amplitude]; `seed` decorrelates channels.
    float Evaluate(double time, std::uint32_t seed) const;
};

// A shake on the three axes of position (camera space) and of rotation (pitch, yaw, roll).
struct NoiseProfile {
    std::array<NoiseChannel, 3> position{};
    std::array<NoiseChannel, 3> rotation{};

    // A hand-held shake: mostly turning, a little sliding.
    static NoiseProfile Handheld();
    bool empty() const;
};

// Smooth gradient noise of one variable, within [-1, 1], 0 at whole numbers.
float GradientNoise1D(double x, std::uint32_t seed);

} // namespace Engine
