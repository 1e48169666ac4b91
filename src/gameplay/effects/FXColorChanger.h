#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Kestro {

// Plays and recolours a set of particle effects, as for an effect skin bought in the shop.
class FXColorChanger : public Engine::Component {
public:
    Engine::Color m_targetColor = Engine::Color::White();
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_fxList;

    // Nothing for an index outside the list.
    void Play(int index);
    void ShiftHue();
    // Each system takes the hue of `color`, keeping its own saturation, value and alpha.
    void ShiftHue(const Engine::Color& color);
    // Each system's start colour takes `color`'s red, green and blue, keeping its own alpha.
    void ChangeColor(const Engine::Color& color);
};

} // namespace Kestro
