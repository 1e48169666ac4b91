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
};

} // namespace Kestro
