#pragma once

#include "platform/core/Math.h"

#include <string>

namespace Kestro {

// One visual theme: the sky, the fog and the colours of the ground and the ice.
struct ThemeProfile {
    std::string name;
    std::string skybox; // identifier of the sky material, resolved by the content code
    Engine::Color skyTopColor = Engine::Color::FromHex(0x3a7bd5);
    Engine::Color skyHorizonColor = Engine::Color::FromHex(0xbfe6ff);
    Engine::Color skyBottomColor = Engine::Color::FromHex(0xffffff);
    bool enableFog = false;
    Engine::Color fogColor = Engine::Color::Black();
    Engine::Color groundColor = Engine::Color::FromHex(0xf4f8fb);
    Engine::Color iceColor = Engine::Color::FromHex(0x9fd8f0);
    // The weather beyond the sky: snowflakes falling across the view each second (0: none), bands of
    // light in the sky, the sun's height over the horizon in degrees (0: the scene's own sun) and the
    // length of the shadows it casts, in shadow widths (0: round shadows under the objects).
    float snowfall = 0;
    bool auroraBands = false;
    float sunElevation = 0;
    float shadowLength = 0;
};

} // namespace Kestro
