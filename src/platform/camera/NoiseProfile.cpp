/*
 * Produces repeatable shake values from a time and a seed, with no stored state. Hash gives each
 * whole number a pseudo-random slope, GradientNoise1D joins neighbouring slopes smoothly, and
 * NoiseChannel::Evaluate sums several such curves at rising speeds.
 */
#include "platform/camera/NoiseProfile.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
std::uint32_t Hash(std::int64_t lattice, std::uint32_t seed) {
    std::uint64_t h =
        static_cast<std::uint64_t>(lattice) * 0x9E3779B97F4A7C15ull + seed * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h);
}

// A gradient in [-1, 1] for one lattice point.
float Gradient(std::int64_t lattice, std::uint32_t seed) {
    // Maps the full 32-bit range: hash 0 gives -1, the middle gives about 0 and the largest gives
    // 1.
    return Hash(lattice, seed) / 2147483647.5f - 1.f;
}
} // namespace

float GradientNoise1D(double x, std::uint32_t seed) {
    const double cell = std::floor(x);
    const auto i = static_cast<std::int64_t>(cell);
    // Because of the floor, f runs from 0 up to 1 for negative x too: -0.25 lies in cell -1 with f
    // = 0.75.
    const float f = static_cast<float>(x - cell);
    const float fade = f * f * f * (f * (f * 6 - 15) + 10);
    // Each slope is multiplied by the signed distance from its own lattice point. Slopes 1 and -1
    // at f = 0.5 both give 0.5, which the doubling below turns into the peak of 1.
    const float a = Gradient(i, seed) * f, b = Gradient(i + 1, seed) * (f - 1);
    // The raw value stays within [-0.5, 0.5].
    return std::clamp(2 * (a + (b - a) * fade), -1.f, 1.f);
}

float NoiseChannel::Evaluate(double time, std::uint32_t seed) const {
    if (amplitude == 0 || !std::isfinite(time)) return 0;
    const int count = std::clamp(octaves, 1, kMaxOctaves);
    float sum = 0, weight = 1, total = 0;
    double speed = frequency;
    for (int octave = 0; octave < count; ++octave) {
        // Each octave starts at its own point so that no two line up at time zero.
        sum += weight * GradientNoise1D(time * speed + 0.37 + octave * 17.13, seed + octave * 7919u);
        total += weight;
        weight *= persistence;
        speed *= lacunarity;
    }
    // Dividing by the summed weights (1 + 0.5 + 0.25 = 1.75 by default) keeps the peak at the
    // amplitude whatever the octave count. The test avoids a division by zero when a negative
    // persistence cancels the weights.
    return total > 0 ? amplitude * sum / total : 0;
}

NoiseProfile NoiseProfile::Handheld() {
    NoiseProfile p;
    p.position = {NoiseChannel{0.05f, 0.6f}, NoiseChannel{0.05f, 0.7f}, NoiseChannel{0.03f, 0.5f}};
    p.rotation = {NoiseChannel{1.0f, 0.5f}, NoiseChannel{1.0f, 0.45f}, NoiseChannel{0.5f, 0.4f}};
    return p;
}

bool NoiseProfile::empty() const {
    auto silent = [](const NoiseChannel& c) { return c.amplitude == 0; };
    return std::all_of(position.begin(), position.end(), silent) &&
           std::all_of(rotation.begin(), rotation.end(), silent);
}

} // namespace Engine
