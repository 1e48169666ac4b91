/*
 * Draws the game's random numbers from one 64-bit state. Next advances that state and the other
 * draws are built on it, so an extra draw anywhere shifts the ones that follow.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// PCG32: small state, good quality, identical everywhere.
std::uint64_t g_state = 0x853c49e6748fea9bULL;
constexpr std::uint64_t kIncrement = 0xda3e39cb94b95bdbULL;
} // namespace

void Random::InitState(std::uint64_t seed) {
    g_state = 0;
    Next();
    g_state += seed;
    Next();
}

std::uint64_t Random::state() {
    return g_state;
}
void Random::SetState(std::uint64_t state) {
    g_state = state;
}

std::uint32_t Random::Next() {
    const std::uint64_t old = g_state;
    g_state = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask turns a left shift of 32,
    // undefined when rot is 0, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, because the span of two ints can overflow an int. For Range(-3, 4) the span
    // is 7, and a draw of 10 gives -3 + 3 = 0.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::value() {
    return static_cast<float>(Next()) / 4294967295.f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.f, 2 * Mathf::PI);
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.f, 1.f);
    const float angle = Range(0.f, 2 * Mathf::PI);
    // Rounding could take the difference just below zero, where the root would be NaN.
    const float r = std::sqrt(std::max(0.f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

} // namespace Engine
