#pragma once

#include "platform/core/Math.h"

#include <cstdint>

namespace Engine {

// The global random generator of the game; seeded once, it repeats the same draws on every machine.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // The generator's whole state: draws made between taking it and putting it back leave the game's
    // sequence as it was.
    static std::uint64_t state();
    static void SetState(std::uint64_t state);

private:
    static std::uint32_t Next();
};

} // namespace Engine
