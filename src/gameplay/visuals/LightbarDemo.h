#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Kestro {

// A rooftop light bar: while on, its lights show and its rotors spin.
class LightbarDemo : public Engine::Component {
public:
    static constexpr float kDegreesPerSpeedUnit = 45;

    std::vector<Engine::Ref<Engine::Transform>> rotor;
    std::vector<Engine::Ref<Engine::GameObject>> lights;
    bool Lightbar = false;
    bool lightOn = false;
    int speed = 2;

    void OnStart() override;
    void OnUpdate() override;

private:
    void SetLights(bool on);
};

} // namespace Kestro
