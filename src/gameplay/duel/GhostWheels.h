#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Kestro {

// The wheels of the ghost opponent's car, turned and steered as the recorded car's were.
class GhostWheels : public Engine::Component {
public:
    struct Wheel {
        Engine::Ref<Engine::GameObject> model;
        bool steers = false; // a front wheel
    };

    // Authored with the car.
    std::vector<Wheel> m_wheels;

    // Every wheel rolled by `spinDegrees` about its axle, the front ones first steered by `steerDegrees`.
    void Show(float steerDegrees, float spinDegrees);
};

} // namespace Kestro
