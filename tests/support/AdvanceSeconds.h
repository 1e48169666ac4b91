#pragma once

#include "platform/core/World.h"

namespace TestSupport {

// Runs the world in frames of a sixtieth of a second until `seconds` of game time have passed; a part of
// a frame left over is run as a whole one.
inline void AdvanceSeconds(Engine::World& world, double seconds) {
    constexpr double kFrame = 1.0 / 60;
    for (double t = 0; t < seconds - 1e-9; t += kFrame)
        world.Frame(kFrame);
}

} // namespace TestSupport
